#include "materials/core/services.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <vector>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/journal_number.h"
#include "materials/core/line_changes.h"

namespace dx::materials {

// ---- kinds ---------------------------------------------------------------------------

bool isServiceKind(const QString& kind) {
  return kind.size() == 1 && QString(kServiceKinds).contains(kind.toUpper());
}

int serviceKindCode(const QString& kind) {
  const QString k = kind.trimmed().toUpper();
  if (k == "F") return 1;
  if (k == "P") return 2;
  if (k == "Z") return 3;
  if (k == "O") return 4;
  if (k == "D") return 5;
  return 0;
}

QString serviceJournalKind(const QString& kind) {
  const QString k = kind.trimmed().toUpper();
  if (k == "F") return "F";
  if (k == "D") return "D-Usl";
  return {};
}

// ---- numbering -----------------------------------------------------------------------

numbering::Scope serviceScope(const QString& kind) {
  return numbering::Scope{"dUslugi", "uslBrojDok", {{"uslVidDok", kind}}};
}

ResultOf<QString> proposeServiceNumber(const QSqlDatabase& db, const QString& kind, const QDate& today) {
  return numbering::proposeDocumentNumber(db, serviceScope(kind), today);
}

// ---- amounts -----------------------------------------------------------------------------

Money serviceVat(Money cena, double procent) { return cena.percentWithin(Percent::fromDouble(procent)); }

Money serviceAmount(Money cena, double kolicina) { return cena.times(kolicina); }

// ---- the document --------------------------------------------------------------------------

namespace svc_detail {

const QStringList kLineColumns = {"uslDatum",  "uslDospeva", "uslPartner",  "uslVidNalog", "uslBrojNalog",
                                  "uslZabeleska", "uslSifra", "uslOpis",    "uslEdm",      "uslKolicina",
                                  "uslCena",   "uslDanok",   "uslTarifa",   "uslProcent",  "uslDeviza",
                                  "uslDevCena"};

QString blankIfEmpty(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

QDate dateOf(const doc::Line& l) { return value::dateFromDb(l.value("uslDatum")); }

Result refuse(const QString& text, ServiceRefusal why, MsgIcon icon = MsgIcon::Critical, const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

// The values of a line written: a date and due date of the calendar, a
// buyer, a price and quantity the books hold.
Result checkLineValues(const doc::Line& l) {
  const QDate datum = dateOf(l);
  if (!datum.isValid() || !value::dateInRange(datum))
    return refuse(kMsgBadDate + l.value("uslDatum").toString(), ServiceRefusal::BadDate, MsgIcon::Question);
  const QDate dospeva = value::dateFromDb(l.value("uslDospeva"));
  if (!dospeva.isValid() || !value::dateInRange(dospeva))
    return refuse(kMsgBadDueDate + l.value("uslDospeva").toString(), ServiceRefusal::BadDate, MsgIcon::Question);
  if (l.value("uslPartner").toLongLong() <= 0)
    return refuse(kMsgNoBuyer, ServiceRefusal::NoPartner, MsgIcon::Critical, kTitleNoBuyer);
  const Money cena = l.money("uslCena");
  if (cena.isOverflow() || cena < Money() || cena > Money::fromDenars(kMaxServicePrice))
    return refuse(kMsgBadServicePrice + value::price(cena), ServiceRefusal::BadPrice);
  const double kol = l.value("uslKolicina").toDouble();
  if (!std::isfinite(kol) || std::fabs(kol) > 1e12)
    return refuse(kMsgBadServiceQuantity + l.value("uslKolicina").toString(), ServiceRefusal::BadQuantity);
  if (serviceAmount(cena, kol).isOverflow())
    return refuse(kMsgBadServiceQuantity + l.value("uslKolicina").toString(), ServiceRefusal::BadQuantity);
  return Result::ok();
}

// The months of the dates, each once, as "(zabGodina = ? AND zabMesec = ?)".
QString lockedMonthsSql(const std::vector<QDate>& dates, QVariantList* params) {
  std::vector<std::pair<int, int>> months;
  for (const QDate& d : dates) {
    if (!d.isValid()) continue;
    const std::pair<int, int> m{d.year(), d.month()};
    if (std::find(months.begin(), months.end(), m) == months.end()) months.push_back(m);
  }
  QStringList marks;
  for (const auto& [y, m] : months) {
    marks << "(zabGodina = ? AND zabMesec = ?)";
    *params << y << m;
  }
  return marks.join(" OR ");
}

Result beforeWrite(doc::SaveContext& ctx, ServiceRules& rules) {
  const doc::Document& d = ctx.document();
  const QString vid = ctx.head("uslVidDok").toString();
  const QString broj = ctx.head("uslBrojDok").toString();
  const LineChanges changes = lineChanges(d, d.removedLines(), dateOf);
  const std::vector<QDate>& dates = changes.dates;
  const std::vector<const doc::Line*>& written = changes.written;
  const int need = changes.need;
  const bool adds = changes.adds;
  if (need == 0) return Result::ok();
  if (Result r = checkDocRight(rules.rights, kServiceRights, need); !r)
    return std::move(r).because(ServiceRefusal::NoRight);
  if (!isServiceKind(vid)) return refuse(kMsgBadServiceKind + vid, ServiceRefusal::BadKind);
  const QString trimmed = broj.trimmed();
  if (adds && (trimmed.isEmpty() || trimmed == "0"))
    return refuse(kMsgNoNumber, ServiceRefusal::BadNumber, MsgIcon::Critical, kTitleNoNumber);

  CodeCheck codes;
  std::vector<qint64> tariffs;
  for (const doc::Line* l : written) {
    if (Result r = checkLineValues(*l); !r) return r;
    codes.need(codelists::kPartners, l->value("uslPartner"));
    const qint64 t = l->value("uslTarifa").toLongLong();
    if (std::find(tariffs.begin(), tariffs.end(), t) == tariffs.end()) tariffs.push_back(t);
  }
  // Every check of the stored data in one read: the codes, the tariffs, the
  // journal, the locked months and whether the number has been taken.
  QVariantList params;
  QStringList reads = codes.foundCounts(ctx.db(), &params);
  const int codeReads = static_cast<int>(reads.size());
  if (!tariffs.empty()) {
    reads << QString("(SELECT COUNT(*) FROM dDanok WHERE danKluc IN (%1))")
                 .arg(QStringList(static_cast<int>(tariffs.size()), "?").join(", "));
    for (qint64 t : tariffs) params << t;
  }
  const QString vidNalog = serviceJournalKind(vid);
  if (!vidNalog.isEmpty()) {
    reads << "(SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? LIMIT 1)";
    params << vidNalog << journalNumberValue(broj);
  }
  const QString months = lockedMonthsSql(dates, &params);
  if (!months.isEmpty()) reads << QString("(SELECT COUNT(*) FROM dZabrana WHERE %1)").arg(months);
  const bool newNumber = adds && !d.isStored();
  if (newNumber) {
    reads << "(SELECT 1 FROM dUslugi WHERE uslVidDok = ? AND uslBrojDok = ? LIMIT 1)";
    params << vid << broj;
  }
  std::vector<qint64> found;
  bool tariffMissing = false, posted = false, locked = false, taken = false;
  {
    QSqlError e;
    KeptQuery q = runKept(ctx.db(), "SELECT " + reads.join(", "), params, &e);
    if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
    if (!q->next()) return Result::dbError(statementError(*q), kTitleGreskaCitanje);
    int at = 0;
    for (; at < codeReads; ++at) found.push_back(q->value(at).toLongLong());
    if (!tariffs.empty()) tariffMissing = q->value(at++).toLongLong() < static_cast<qint64>(tariffs.size());
    if (!vidNalog.isEmpty()) posted = !q->value(at++).isNull();
    if (!months.isEmpty()) locked = q->value(at++).toLongLong() > 0;
    if (newNumber) taken = !q->value(at++).isNull();
  }
  if (Result c = codes.found(ctx.db(), found); !c) return std::move(c).because(ServiceRefusal::NoPartner);
  if (tariffMissing) return refuse(kMsgBadTariff, ServiceRefusal::BadTariff, MsgIcon::Information, kTitleBadTariff);
  if (posted) return refuse(postedMessage(), ServiceRefusal::Posted, MsgIcon::Information);
  if (locked) return refuse(access::kMsgPeriodLocked, ServiceRefusal::Locked);
  if (taken) {
    // Opened as a new document: another station has stored lines under the
    // number since it was proposed.
    const ResultOf<QString> next = numbering::takeDocumentNumber(ctx.db(), serviceScope(vid), rules.today);
    if (!next) return next;
    rules.nextNumber = next.value;
    return refuse(QString(kMsgServiceNumberTaken).arg(broj, next.value), ServiceRefusal::NumberTaken,
                  MsgIcon::Information);
  }
  return Result::ok();
}

}  // namespace svc_detail
using namespace svc_detail;

doc::DocumentDef serviceDocumentDef(std::shared_ptr<ServiceRules> rules) {
  doc::DocumentDef def;
  def.table = "dUslugi";
  def.keyColumns = {"uslVidDok", "uslBrojDok"};
  def.lineColumn = "uslStavka";
  def.lineColumns = kLineColumns;
  def.order = doc::LineOrder::NewestFirst;
  def.sharedColumns = {"uslPartner", "uslDatum", "uslDospeva", "uslZabeleska", "uslDeviza"};
  // Every line carries the head: a line added takes it as stored.
  def.addedLinesTakeSharedHead = true;
  def.blankLine = {{"uslKolicina", 1.0}, {"uslTarifa", 1}, {"uslProcent", 18.0}, {"uslDeviza", "MKD"}};
  def.totals = {{"vkupno", {}, [](const doc::Line& l) {
                   return serviceAmount(l.money("uslCena"), l.value("uslKolicina").toDouble()).asPrinted();
                 }}};
  def.beforeWrite = [rules](doc::SaveContext& ctx) { return beforeWrite(ctx, *rules); };
  return def;
}

QVariantMap serviceKey(const QString& vid, const QString& broj) {
  return {{"uslVidDok", vid}, {"uslBrojDok", broj}};
}

doc::Line serviceDocLine(const ServiceHead& h, const ServiceLine& in) {
  doc::Line l;
  l.set("uslVidDok", h.vid);
  l.set("uslBrojDok", h.broj);
  if (in.stavka > 0) l.set("uslStavka", in.stavka);
  l.set("uslDatum", value::dateToDb(h.datum));
  l.set("uslDospeva", value::dateToDb(h.dospeva));
  l.set("uslPartner", h.partner);
  l.set("uslVidNalog", QString(kServiceJournalMark));
  l.set("uslBrojNalog", journalNumberValue(h.broj));
  l.set("uslZabeleska", blankIfEmpty(h.zabeleska));
  l.set("uslSifra", blankIfEmpty(in.sifra));
  l.set("uslOpis", blankIfEmpty(in.opis));
  l.set("uslEdm", blankIfEmpty(in.edm));
  l.set("uslKolicina", in.kolicina);
  l.set("uslCena", in.cena.toDb());
  l.set("uslDanok", serviceVat(in.cena, in.procent).toDb());
  l.set("uslTarifa", in.tarifa);
  l.set("uslProcent", in.procent);
  l.set("uslDeviza", h.deviza.isEmpty() ? QStringLiteral("MKD") : h.deviza);
  l.set("uslDevCena", Money().toDb());
  return l;
}

ServiceHead serviceHeadOf(const doc::Line& l) {
  ServiceHead h;
  h.vid = l.value("uslVidDok").toString();
  h.broj = l.value("uslBrojDok").toString();
  h.datum = value::dateFromDb(l.value("uslDatum"));
  h.dospeva = value::dateFromDb(l.value("uslDospeva"));
  h.partner = l.value("uslPartner").toLongLong();
  h.zabeleska = l.value("uslZabeleska").toString();
  h.deviza = l.value("uslDeviza").toString();
  return h;
}

ServiceLine serviceLineOf(const doc::Line& l) {
  ServiceLine s;
  s.stavka = l.value("uslStavka").toLongLong();
  s.sifra = l.value("uslSifra").toString();
  s.opis = l.value("uslOpis").toString();
  s.edm = l.value("uslEdm").toString();
  s.kolicina = l.value("uslKolicina").toDouble();
  s.cena = l.money("uslCena");
  s.tarifa = l.value("uslTarifa").toLongLong();
  s.procent = l.value("uslProcent").toDouble();
  return s;
}

ResultOf<bool> isServicePosted(const QSqlDatabase& db, const QString& vid, const QString& broj) {
  const QString vidNalog = serviceJournalKind(vid);
  if (vidNalog.isEmpty()) return ResultOf<bool>::okWith(false);
  return finance::isPosted(db, vidNalog, journalNumberValue(broj));
}

Result deleteServiceDocument(const QSqlDatabase& db, const RightsRow& rights, const QString& vid, const QString& broj) {
  if (Result r = checkDocRight(rights, kServiceRights, 4); !r) return std::move(r).because(ServiceRefusal::NoRight);
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        const ResultOf<bool> posted = isServicePosted(db, vid, broj);
        if (!posted) return posted;
        if (posted.value) return refuse(postedMessage(), ServiceRefusal::Posted, MsgIcon::Information);
        QSqlQuery q(db);
        if (Result r = run(q, "SELECT DISTINCT uslDatum FROM dUslugi WHERE uslVidDok = ? AND uslBrojDok = ?",
                           {vid, broj}, kTitleGreskaCitanje);
            !r)
          return r;
        std::vector<QDate> dates;
        while (q.next()) dates.push_back(value::dateFromDb(q.value(0)));
        QVariantList params;
        const QString months = lockedMonthsSql(dates, &params);
        if (!months.isEmpty()) {
          if (Result r = run(q, QString("SELECT COUNT(*) FROM dZabrana WHERE %1").arg(months), params,
                             kTitleGreskaCitanje);
              !r)
            return r;
          if (q.next() && q.value(0).toLongLong() > 0) return refuse(access::kMsgPeriodLocked, ServiceRefusal::Locked);
        }
        return run(q, "DELETE FROM dUslugi WHERE uslVidDok = ? AND uslBrojDok = ?", {vid, broj},
                   kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

// ---- the review ----------------------------------------------------------------------------

namespace svc_detail {

QString orderBy(ServiceOrder o) {
  switch (o) {
    case ServiceOrder::Datum:
      return "z.uzDatum, z.uzVidDok, z.uzBrojDok";
    case ServiceOrder::Kupec:
      return "z.uzPartner, z.uzVidDok, z.uzBrojDok";
    case ServiceOrder::Dokument:
      break;
  }
  return "z.uzVidDok, z.uzBrojDok";
}

// The sum of a money column's line amounts as printed, before storing
// (past the range of money a value read as an overflow).
QString printedSum(const Dialect& d, const QString& money) {
  return d.sumPrinted("COALESCE(" + money + ", 0)", "u.uslKolicina");
}

// The documents of the filter from their sums (z), each with its buyer (p):
// a document whose buyer has no row in dDobkup is left out.  `byOrder`: the
// period is tested on each document read along the order's index rather
// than driving the read (a period that holds most documents).
SqlQuery documentsOf(const ServiceFilter& f, const QString& columns, bool byOrder = false) {
  SqlQuery q;
  const QString datum = byOrder ? Dialect::company().testedOnly("z.uzDatum") : QString("z.uzDatum");
  q.sql = "SELECT " + columns + " FROM dUslugiZbir z JOIN dDobkup p ON p.dobKluc = z.uzPartner WHERE " + datum +
          " >= ? AND " + datum + " <= ?";
  q.values << value::dateToDb(f.od) << value::dateToDb(f.doDatum);
  if (!f.vid.trimmed().isEmpty()) {
    q.sql += " AND z.uzVidDok = ?";
    q.values << f.vid.trimmed();
  }
  if (f.partner < kAllPartners) {
    q.sql += " AND z.uzPartner = ?";
    q.values << f.partner;
  }
  return q;
}

}  // namespace svc_detail
using namespace svc_detail;

namespace svc_detail {

const char* const kSumsColumns =
    "INSERT INTO dUslugiZbir (uzVidDok, uzBrojDok, uzDatum, uzPartner, uzDospeva, uzDeviza, uzBezDdv, uzDdv, "
    "uzProdazna, uzDevizna) ";

// The sums of the documents whose lines (alias u) meet `where`, in the
// columns of kSumsColumns.
QString sumsSelect(const Dialect& d, const QString& where) {
  return "SELECT u.uslVidDok, u.uslBrojDok, MAX(u.uslDatum), MAX(u.uslPartner), MAX(u.uslDospeva), "
         "MAX(u.uslDeviza), " +
         // Without VAT: each line's amount with VAT as printed less its VAT
         // as printed, as the invoice prints them.
         d.storedMoney(printedSum(d, "u.uslCena") + " - " + printedSum(d, "u.uslDanok")) + ", " +
         d.storedMoney(printedSum(d, "u.uslDanok")) + ", " + d.storedMoney(printedSum(d, "u.uslCena")) + ", " +
         d.storedMoney(printedSum(d, "u.uslDevCena")) + " FROM dUslugi u WHERE " + where +
         " GROUP BY u.uslVidDok, u.uslBrojDok";
}

}  // namespace svc_detail

QString serviceSumsSql(const Dialect& d, const QString& where) {
  return QString::fromLatin1(kSumsColumns) + sumsSelect(d, where);
}

QString serviceSumsOfRowsSql(const Dialect& d, const QString& rows, bool removed) {
  // Each document of the rows once, its lines read along the index on kind
  // and number whatever the number of rows: a statement of one line costs
  // one probe, one of thousands one probe each.
  const QString docs = "(SELECT DISTINCT r.uslVidDok, r.uslBrojDok FROM " + rows + " r) g";
  QString sql = QString::fromLatin1(kSumsColumns) + "SELECT s.* FROM " + docs + " CROSS JOIN LATERAL (" +
                sumsSelect(d, "u.uslVidDok = g.uslVidDok AND u.uslBrojDok = g.uslBrojDok") +
                ") s ON CONFLICT (uzVidDok, uzBrojDok) DO UPDATE SET uzDatum = excluded.uzDatum, "
                "uzPartner = excluded.uzPartner, uzDospeva = excluded.uzDospeva, uzDeviza = excluded.uzDeviza, "
                "uzBezDdv = excluded.uzBezDdv, uzDdv = excluded.uzDdv, uzProdazna = excluded.uzProdazna, "
                "uzDevizna = excluded.uzDevizna;";
  // A document whose last line went keeps no sums.
  if (removed)
    sql += " DELETE FROM dUslugiZbir z USING " + docs +
           " WHERE z.uzVidDok = g.uslVidDok AND z.uzBrojDok = g.uslBrojDok AND NOT EXISTS (SELECT 1 FROM dUslugi u "
           "WHERE u.uslVidDok = g.uslVidDok AND u.uslBrojDok = g.uslBrojDok);";
  return sql;
}

static QString reviewColumns(const Dialect& d) {
  return "z.uzVidDok AS uslVidDok, z.uzBrojDok AS uslBrojDok, z.uzDatum AS uslDatum, z.uzPartner AS uslPartner, "
         "p.dobIme1 AS Dobavuvac, " +
         d.moneyResult("z.uzBezDdv") + " AS VkBezDDV, " + d.moneyResult("z.uzDdv") + " AS VkDDV, " +
         d.moneyResult("z.uzProdazna") + " AS VkProdazna, z.uzDospeva AS uslDospeva, z.uzDeviza AS uslDeviza, " +
         d.moneyResult("z.uzDevizna") + " AS VkDevizna";
}

SqlQuery serviceReviewQuery(const ServiceFilter& f) {
  SqlQuery q = documentsOf(f, reviewColumns(Dialect::company()));
  q.sql += " ORDER BY " + orderBy(f.order);
  return q;
}

// A list longer than this many pages is read along the order's index.
constexpr int kPagesByOrder = 5;

Result ServiceReviewRows::open(const QSqlDatabase& db, const ServiceFilter& f, int count) {
  byOrder_ = f.order != ServiceOrder::Datum && count > kPagesByOrder * kPage;
  return PagedRead::open(db, f);
}

bool ServiceReviewRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  SqlQuery q = documentsOf(filter_, reviewColumns(Dialect::of(db_)), byOrder_);
  if (!rows_.empty()) {
    // After the last row held, in the order's columns: the date or the
    // buyer (by their order), then kind and number.
    const QSqlRecord& last = rows_.back();
    QString after = "(z.uzVidDok > ? OR (z.uzVidDok = ? AND z.uzBrojDok > ?))";
    QVariantList keys{last.value("uslVidDok"), last.value("uslVidDok"), last.value("uslBrojDok")};
    const char* lead = filter_.order == ServiceOrder::Datum ? "uzDatum"
                       : filter_.order == ServiceOrder::Kupec ? "uzPartner"
                                                               : nullptr;
    if (lead) {
      const QVariant v = last.value(filter_.order == ServiceOrder::Datum ? "uslDatum" : "uslPartner");
      after = QString("(z.%1 > ? OR (z.%1 = ? AND %2))").arg(lead, after);
      keys = QVariantList{v, v} + keys;
    }
    q.sql += " AND " + after;
    q.values += keys;
  }
  q.sql += QString(" ORDER BY %1 LIMIT %2").arg(orderBy(filter_.order)).arg(kPage);
  return readPage(q.sql, q.values, error, [](const QSqlQuery& r) { return r.record(); },
                  Dialect::of(db_).pagesForwardOnly());
}

SqlQuery serviceLinesQuery(const QString& vid, const QString& broj) {
  return {"SELECT uslStavka, uslSifra, uslOpis, uslEdm, uslKolicina, "
          "COALESCE(uslCena, 0) - COALESCE(uslDanok, 0) AS NabCenaBez, uslProcent, uslDanok, uslCena, uslDeviza, "
          "uslDevCena FROM dUslugi WHERE uslVidDok = ? AND uslBrojDok = ? ORDER BY uslStavka",
          {vid, broj}};
}

ResultOf<ServiceTotals> serviceReviewTotals(const QSqlDatabase& db, const ServiceFilter& f) {
  const Dialect& d = Dialect::of(db);
  const SqlQuery sums = documentsOf(f, "COUNT(*), " + d.sumMoney("z.uzBezDdv") + ", " + d.sumMoney("z.uzDdv") + ", " +
                                           d.sumMoney("z.uzProdazna"));
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sums.sql, sums.values, kTitleGreskaCitanje); !r) return r;
  ServiceTotals t;
  if (q.next()) {
    t.count = q.value(0).toInt();
    t.bezDdv = Money::fromDb(q.value(1));
    t.ddv = Money::fromDb(q.value(2));
    t.prodazna = Money::fromDb(q.value(3));
  }
  return ResultOf<ServiceTotals>::okWith(t);
}

// ---- printing ----------------------------------------------------------------------------

QString serviceTemplate(const QString& profil) {
  return profil == "ProfilTirvan" ? kTemplateFakturaUslugi : kTemplateFakturaUslugiS;
}

QString serviceDocFormula(const QString& vid) {
  return "{Duslugi.uslVidDok} = '" + vid + "'" + " and {Duslugi.uslBrojDok} = {Naslov.Tekst7}";
}

QString serviceListFormula(const ServiceFilter& f) {
  QString s = "{Duslugi.uslDatum} >= {Naslov.Datum1} and {Duslugi.uslDatum} <= {Naslov.Datum2}";
  // The kind letter is one of the five letters; nothing typed reaches the formula.
  if (isServiceKind(f.vid.trimmed())) s = "{Duslugi.uslVidDok} = '" + f.vid.trimmed().toUpper() + "' and " + s;
  if (f.partner < kAllPartners) s += " and {Duslugi.uslPartner} = {Naslov.Broj3}";
  return s;
}

QString serviceListSort(ServiceOrder order) {
  switch (order) {
    case ServiceOrder::Datum:
      return "+{Duslugi.uslDatum}";
    case ServiceOrder::Kupec:
      return "+{Duslugi.uslPartner}";
    case ServiceOrder::Dokument:
      break;
  }
  return "+{Duslugi.uslBrojDok}";
}

namespace svc_detail {

Result addCompany(const QSqlDatabase& db, report::Params& p) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT dobIme1, dobAdresa, dobDanBroj, dobTelefon, dobFaks, dobZiro, dobBanka FROM dDobkup "
                     "ORDER BY dobKluc LIMIT 1",
                     {}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    const char* cols[] = {"Tekst1", "Tekst2", "Tekst3", "Tekst4", "Tekst5", "Tekst6"};
    for (int i = 0; i < 6; ++i) p.emplace_back(cols[i], q.value(i).toString());
    p.emplace_back("Broj7", q.value(6).toLongLong());
  }
  return Result::ok();
}

}  // namespace svc_detail
using namespace svc_detail;

ResultOf<report::Params> serviceNaslov(const QSqlDatabase& db, const QString& vid, const QString& broj) {
  report::Params p{{"Broj1", 1}, {"Broj4", 1}, {"Broj5", serviceKindCode(vid)}, {"Tekst7", broj}};
  if (Result r = addCompany(db, p); !r) return r;
  return ResultOf<report::Params>::okWith(std::move(p));
}

ResultOf<report::Params> serviceReviewNaslov(const QSqlDatabase& db, const ServiceFilter& f, const QString& vid,
                                             const QString& broj) {
  report::Params p{{"Datum1", f.od},  {"Datum2", f.doDatum}, {"Broj1", 1},
                   {"Broj3", f.partner}, {"Broj4", 1},       {"Tekst7", broj.isEmpty() ? QString(" ") : broj}};
  if (serviceKindCode(vid) > 0) p.emplace_back("Broj5", serviceKindCode(vid));
  if (Result r = addCompany(db, p); !r) return r;
  return ResultOf<report::Params>::okWith(std::move(p));
}

}  // namespace dx::materials
