#include "materials/core/receipt.h"

#include <QSqlQuery>
#include <algorithm>
#include <QSqlRecord>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/numbering.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "materials/core/costs.h"
#include "materials/core/journal_number.h"
#include "materials/core/line_changes.h"
#include "materials/core/receipt_document.h"
#include "materials/core/stock_left.h"
#include "materials/core/stock_price.h"

namespace dx::materials {

namespace {

const char* const kColumns =
    "matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matPatnik, matVidNalog, "
    "matBrojNalog, matOrgDatum, matOrgDokum, matZabeleska, matArtikal, matEdm, matKolicina, matPaketi, matGrupa, "
    "matFaktCena, matZavTros, matProdazna, matDanok, matTarifa, matProcent, matRabatIzn, matRabatProc, "
    "matRabatIzn1, matRabatProc1, matRabatIzn2, matRabatProc2, matDeviza, matDevCena, matDevKurs, matProfCentar";

QVariantList valuesOf(const MaterLine& l) {
  using value::dateToDb;
  return {l.matMagacin, l.matVidDok, l.matBrojDok, l.matStavka, dateToDb(l.matDatum), dateToDb(l.matDospeva),
          l.matPartner, l.matPatnik, nalog::storedKind(l.matVidNalog), l.matBrojNalog, dateToDb(l.matOrgDatum), l.matOrgDokum,
          l.matZabeleska, l.matArtikal, l.matEdm, l.matKolicina, l.matPaketi, l.matGrupa, l.matFaktCena.toDb(),
          l.matZavTros.toDb(), l.matProdazna.toDb(), l.matDanok.toDb(), l.matTarifa, l.matProcent,
          l.matRabatIzn.toDb(), l.matRabatProc, l.matRabatIzn1.toDb(), l.matRabatProc1, l.matRabatIzn2.toDb(),
          l.matRabatProc2, l.matDeviza, l.matDevCena.toDb(), l.matDevKurs, l.matProfCentar};
}

const QStringList& columnNames() {
  static const QStringList names = QString(kColumns).split(", ");
  return names;
}

// A line from its 34 values in the order of kColumns.
template <class Get>
MaterLine lineFrom(Get get) {
  using value::dateFromDb;
  MaterLine l;
  int i = 0;
  auto next = [&]() { return get(i++); };
  l.matMagacin = next().toInt();
  l.matVidDok = next().toInt();
  l.matBrojDok = next().toString();
  l.matStavka = next().toInt();
  l.matDatum = dateFromDb(next());
  l.matDospeva = dateFromDb(next());
  l.matPartner = next().toLongLong();
  l.matPatnik = next().toLongLong();
  l.matVidNalog = next().toString();
  l.matBrojNalog = next().toLongLong();
  l.matOrgDatum = dateFromDb(next());
  l.matOrgDokum = next().toString();
  l.matZabeleska = next().toString();
  l.matArtikal = next().toString();
  l.matEdm = next().toString();
  l.matKolicina = next().toDouble();
  l.matPaketi = next().toLongLong();
  l.matGrupa = next().toLongLong();
  l.matFaktCena = Money::fromDb(next());
  l.matZavTros = Money::fromDb(next());
  l.matProdazna = Money::fromDb(next());
  l.matDanok = Money::fromDb(next());
  l.matTarifa = next().toLongLong();
  l.matProcent = next().toDouble();
  l.matRabatIzn = Money::fromDb(next());
  l.matRabatProc = next().toDouble();
  l.matRabatIzn1 = Money::fromDb(next());
  l.matRabatProc1 = next().toDouble();
  l.matRabatIzn2 = Money::fromDb(next());
  l.matRabatProc2 = next().toDouble();
  l.matDeviza = next().toString();
  l.matDevCena = Money::fromDb(next());
  l.matDevKurs = next().toDouble();
  l.matProfCentar = next().toString();
  return l;
}

MaterLine lineOf(const QSqlQuery& q) {
  return lineFrom([&](int i) { return q.value(i); });
}

Result checkRight(const RightsRow& rights, int level) { return checkDocRight(rights, kReceiptRights, level); }

}  // namespace

Result checkLocks(const QSqlDatabase& db, const std::vector<QDate>& dates) {
  if (dates.empty()) return Result::ok();
  const ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return locks;
  for (const QDate& d : dates)
    if (locks.value.isLocked(d))
      return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical).because(WriteRefusal::Locked);
  return Result::ok();
}

namespace {

Result checkNotPosted(const QSqlDatabase& db, const DocKey& key, const QString& vidNalog, const QString& profil,
                      const DocRights& area) {
  const ResultOf<bool> posted =
      area.posted ? area.posted(db, key, vidNalog) : isPosted(db, key.broj, vidNalog, key.vid, profil);
  if (!posted) return posted;
  if (posted.value) return Result::refused(postedMessage()).because(WriteRefusal::Posted);
  return Result::ok();
}

QString keyWhere() { return "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?"; }
QVariantList keyValues(const DocKey& k) { return {k.magacin, k.vid, k.broj}; }

Result refusedNotFound() {
  return Result::refused(kMsgLineNotFound).because(WriteRefusal::NotFound);
}

}  // namespace

QStringList materColumns() { return columnNames(); }
QVariantList materValues(const MaterLine& l) { return valuesOf(l); }
MaterLine materLineFromValues(const QVariantList& v) {
  return lineFrom([&](int i) { return v.value(i); });
}

Result checkDocRight(const RightsRow& rights, const DocRights& area, int level) {
  if (rights.level(area.field) >= level) return Result::ok();
  const char* text = level >= 4 ? area.msgDelete : level == 3 ? area.msgChange : area.msgAdd;
  return Result::refused(text).because(WriteRefusal::NoRight);
}

ResultOf<QString> proposeNumber(const QSqlDatabase& db, int kind, const QDate& today, const QString& profil) {
  return numbering::proposeDocumentNumber(
      db, kind, today,
      isPelmora(profil) ? numbering::DocNumbering::PlainAfterLongNumber : numbering::DocNumbering::FiveDigitsYear);
}

ResultOf<std::optional<QString>> numberOfAnotherStore(const QSqlDatabase& db, const DocKey& key,
                                                      const std::function<ResultOf<QString>()>& next,
                                                      numbering::Book book) {
  using Out = ResultOf<std::optional<QString>>;
  if (key.broj.trimmed().isEmpty()) return Out::okWith(std::nullopt);
  const ResultOf<bool> held = numbering::heldByAnotherStore(db, key.magacin, key.vid, key.broj, book);
  if (!held) return static_cast<const Result&>(held);
  if (!held.value) return Out::okWith(std::nullopt);
  const ResultOf<QString> n = next();
  if (!n) return static_cast<const Result&>(n);
  return Out::okWith(n.value);
}

LineAmounts computeLine(const LineInput& in) {
  LineAmounts a;
  const Money p = in.typedPrice - in.typedPrice.timesPercent(Percent::fromDouble(in.rabatProc));
  a.netPrice = p;
  const Percent r = Percent::fromDouble(in.procent);
  Money price = p;
  Money vat;
  if (in.priceWithVat) {
    vat = p.percentWithin(r);
    price = p - vat;
  } else {
    vat = p.timesPercent(r);
  }
  if (!in.vatPayer) {
    if (in.priceWithVat) price = price + vat;
    vat = Money();
  }
  if (in.import) {
    a.devCena = price;
    price = price.times(in.kurs);
  }
  a.faktCena = price;
  a.ddv = vat;
  a.iznos = price.times(in.kolicina);
  return a;
}

ResultOf<std::vector<MaterLine>> readDocument(const QSqlDatabase& db, const DocKey& key) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT %1 FROM dMater WHERE %2 ORDER BY matStavka DESC").arg(kColumns, keyWhere()),
                     keyValues(key), kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<MaterLine> out;
  while (q.next()) out.push_back(lineOf(q));
  return ResultOf<std::vector<MaterLine>>::okWith(std::move(out));
}

DocTotals totalsOf(const std::vector<MaterLine>& lines) {
  DocTotals t;
  for (const MaterLine& l : lines) {
    t.bezDdv += l.matFaktCena.times(l.matKolicina).asPrinted();
    t.ddv += l.matDanok.times(l.matKolicina).asPrinted();
    t.trosoci += l.matZavTros.times(l.matKolicina).asPrinted();
    t.carina += l.matRabatIzn.times(l.matKolicina).asPrinted();
  }
  t.soDdv = t.bezDdv + t.ddv;
  return t;
}

// ---- the document model ------------------------------------------------------------

QVariantMap documentKey(const DocKey& key) {
  return {{"matMagacin", key.magacin}, {"matVidDok", key.vid}, {"matBrojDok", key.broj}};
}

doc::Line toDocLine(const MaterLine& line) {
  MaterLine l = line;
  l.matBrojNalog = journalNumberValue(l.matBrojDok);
  return doc::Line::of(columnNames(), valuesOf(l));
}

MaterLine fromDocLine(const doc::Line& line) {
  return lineFrom([&](int i) { return line.value(columnNames()[i]); });
}

MaterLine keyedLine(const doc::Document& doc, int i) {
  MaterLine l = fromDocLine(doc.line(i));
  l.matMagacin = doc.head("matMagacin").toInt();
  l.matVidDok = doc.head("matVidDok").toInt();
  l.matBrojDok = doc.head("matBrojDok").toString();
  return l;
}

std::vector<MaterLine> linesOf(const doc::Document& doc) {
  std::vector<MaterLine> out;
  out.reserve(doc.lineCount());
  for (int i = 0; i < doc.lineCount(); ++i) out.push_back(keyedLine(doc, i));
  return out;
}

DocTotals totalsOf(const doc::Document& doc) {
  // The columns by place, as totalsOf(linesOf(doc)) reads them.
  const int kolicina = doc.slot("matKolicina"), faktCena = doc.slot("matFaktCena"), danok = doc.slot("matDanok"),
            zavTros = doc.slot("matZavTros"), rabatIzn = doc.slot("matRabatIzn");
  DocTotals t;
  for (int i = 0; i < doc.lineCount(); ++i) {
    const doc::Line& l = doc.line(i);
    const double q = l.doubleAt(kolicina);
    t.bezDdv += l.moneyAt(faktCena).times(q).asPrinted();
    t.ddv += l.moneyAt(danok).times(q).asPrinted();
    t.trosoci += l.moneyAt(zavTros).times(q).asPrinted();
    t.carina += l.moneyAt(rabatIzn).times(q).asPrinted();
  }
  t.soDdv = t.bezDdv + t.ddv;
  return t;
}

namespace {

DocKey keyOf(const doc::SaveContext& ctx) {
  return {ctx.head("matMagacin").toInt(), ctx.head("matVidDok").toInt(), ctx.head("matBrojDok").toString()};
}

QDate dateOf(const doc::Line& l) { return value::dateFromDb(l.value(QStringLiteral("matDatum"))); }

// The unit amount at place `amount` of a line times its quantity at place
// `quantity`, as the receipt note prints it.
Money placedValue(const doc::Line& l, int quantity, int amount) {
  return l.moneyAt(amount).times(l.doubleAt(quantity)).asPrinted();
}

// Lines of the document with a quantity or a date the windows refuse.
Result checkLineValues(const doc::Line& l) {
  if (!value::isQuantity(l.value(QStringLiteral("matKolicina")).toDouble()))
    return Result::refused(QString(kMsgNoQuantity))
        .shownAs(MsgIcon::Information, kTitleBadQuantity)
        .because(WriteRefusal::BadValue);
  if (!dateOf(l).isValid())
    return Result::refused(QString(doc::kMsgDateOutOfRange).arg(QString()))
        .shownAs(MsgIcon::Critical)
        .because(WriteRefusal::BadValue);
  return Result::ok();
}

// Lines of outgoing kinds take no more than the stock as stored now (under
// the write lock): each article's added quantity against its stock on the
// document's date, as the document's rule reads it.
Result checkStock(const doc::SaveContext& ctx, const DocKey& key, const ReceiptRules& rules) {
  const doc::Document& d = ctx.document();
  struct Need {
    QString article;
    double quantity = 0;
    qint64 group = 0;
    QDate date;
  };
  std::vector<Need> needs;
  for (int i : d.unsavedLines()) {
    if (d.lineState(i) != doc::LineState::Added) continue;
    const doc::Line& l = d.line(i);
    const QString article = l.value(QStringLiteral("matArtikal")).toString();
    auto it = std::find_if(needs.begin(), needs.end(),
                           [&](const Need& n) { return n.article.compare(article, Qt::CaseInsensitive) == 0; });
    if (it == needs.end()) {
      needs.push_back({article, 0, l.value(QStringLiteral("matGrupa")).toLongLong(), dateOf(l)});
      it = needs.end() - 1;
    }
    it->quantity += l.value(QStringLiteral("matKolicina")).toDouble();
  }
  for (const Need& n : needs) {
    const ResultOf<StockPrice> sp =
        nabavnaCena(ctx.db(), key.magacin, n.article, n.date, rules.stockRule, {key.vid, n.group});
    if (!sp) return sp;
    if (exceedsStock({key.vid, rules.odjavnica, false}, n.quantity, sp.value.kolicina))
      return Result::refused(QString(kMsgNoStock).arg(stockNumber(sp.value.kolicina)))
          .shownAs(MsgIcon::Critical, kTitleNoStockLeft)
          .because(WriteRefusal::NoStock);
  }
  return Result::ok();
}

// The checks of a save as beforeWrite makes them: a refusal before any
// read, or the one read of every check of the stored data.
struct Checks {
  bool none = false;  // nothing to check: nothing is written
  Result early = Result::ok();
  CodeCheck codes;
  int codeReads = 0;
  bool adds = false, newNumber = false, months = false;
  bool takesBack = false;  // lines removed or changed
  DocKey key;
  qint64 journal = 0;
  QStringList reads;
  QVariantList params;
  QString sql() const { return "SELECT " + reads.join(", "); }
};

Checks checksOf(const doc::SaveContext& ctx, const ReceiptRules& rules) {
  Checks c;
  const doc::Document& d = ctx.document();
  c.key = keyOf(ctx);
  const DocKey& key = c.key;
  const LineChanges changes = lineChanges(d, d.removedLines(), dateOf);
  const std::vector<QDate>& dates = changes.dates;
  const std::vector<const doc::Line*>& written = changes.written;
  const int need = changes.need;
  c.adds = changes.adds;
  c.takesBack = changes.takesBack;
  if (need == 0) {
    c.none = true;
    return c;
  }
  if (Result r = checkDocRight(rules.rights, rules.area, need); !r) {
    c.early = r;
    return c;
  }
  const QString broj = key.broj.trimmed();
  if (c.adds && (broj.isEmpty() || broj == "0")) {
    c.early = Result::refused("vnesete BROJ NA DOKUMENT").because(WriteRefusal::BadNumber);
    return c;
  }
  for (const doc::Line* l : written) {
    if (Result r = checkLineValues(*l); !r) {
      c.early = r;
      return c;
    }
    c.codes.need(codelists::kArticles, l->value("matArtikal"));
    c.codes.needUnlessZero(codelists::kPartners, l->value("matPartner"));
    c.codes.needUnlessZero(codelists::kUnits, l->value("matPatnik"));
  }
  if (!written.empty()) {
    c.codes.need(codelists::kStores, key.magacin);
    c.codes.need(codelists::kDocumentKinds, key.vid);
  }
  // Every check of the stored data in one read, each then judged in its
  // turn: the codes the lines name, the posted guard, the period locks on
  // the dates, and, for a document opened as new, whether another station
  // has taken its number meanwhile.
  c.reads = c.codes.foundCounts(ctx.db(), &c.params);
  c.codeReads = static_cast<int>(c.reads.size());
  c.journal = rules.journalNumberOf ? rules.journalNumberOf(key) : journalNumber(key.broj, rules.profil);
  c.reads << "(SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? LIMIT 1)";
  c.params << nalog::storedKind(rules.vidNalog) << c.journal;
  if (key.vid == 1) {
    c.reads << "(SELECT 1 FROM dNalog WHERE nalVid = ? AND nalBroj = ? LIMIT 1)";
    c.params << QString::fromLatin1(kJournalKindPriem) << c.journal;
  }
  // Each month of the dates once, as bound values.
  std::vector<std::pair<int, int>> months;
  for (const QDate& date : dates) {
    if (!date.isValid()) continue;
    const std::pair<int, int> m{date.year(), date.month()};
    if (std::find(months.begin(), months.end(), m) == months.end()) months.push_back(m);
  }
  QStringList monthMarks;
  QVariantList monthValues;
  for (const auto& [year, month] : months) {
    monthMarks << "(zabGodina = ? AND zabMesec = ?)";
    monthValues << year << month;
  }
  if (!monthMarks.isEmpty()) {
    c.months = true;
    c.reads << QString("(SELECT COUNT(*) FROM dZabrana WHERE %1)").arg(monthMarks.join(" OR "));
    c.params << monthValues;
  }
  c.newNumber = c.adds && !d.isStored();
  if (c.newNumber) {
    // A kind's numbers run over every store: a number another store's
    // document of the kind carries is taken too.
    if (rules.area.numbersPerStore) {
      c.reads << QString("(SELECT 1 FROM dMater WHERE %1 LIMIT 1)").arg(keyWhere());
      c.params << keyValues(key);
    } else {
      c.reads << "(SELECT 1 FROM dMater WHERE matVidDok = ? AND matBrojDok = ? LIMIT 1)";
      c.params << key.vid << key.broj;
    }
  }
  return c;
}

Result beforeWrite(doc::SaveContext& ctx, ReceiptRules& rules) {
  const Checks checks = checksOf(ctx, rules);
  const DocKey& key = checks.key;
  if (checks.none) return Result::ok();
  if (!checks.early) return checks.early;
  const CodeCheck& codes = checks.codes;
  const bool adds = checks.adds, newNumber = checks.newNumber;
  std::vector<qint64> found;
  bool posted = false, locked = false, taken = false;
  {
    const Flight::Answer q = ctx.read(checks.sql(), checks.params);
    if (q.error.isValid()) return Result::dbError(q.error, kTitleGreskaCitanje);
    if (!q.hasRow()) return Result::dbError(QSqlError(), kTitleGreskaCitanje);
    int at = 0;
    for (; at < checks.codeReads; ++at) found.push_back(q.value(at).toLongLong());
    posted = !q.value(at++).isNull();
    if (key.vid == 1) posted = !q.value(at++).isNull() || posted;
    if (checks.months) locked = q.value(at++).toLongLong() > 0;
    if (newNumber) taken = !q.value(at++).isNull();
  }
  if (Result c = codes.found(ctx.db(), found); !c) return c;
  if (posted) return Result::refused(postedMessage()).because(WriteRefusal::Posted);
  if (locked) return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Critical).because(WriteRefusal::Locked);
  if (newNumber) {
    // Opened as a new document: another station may have taken the number.
    if (taken) {
      const ResultOf<QString> next =
          rules.proposeNext ? rules.proposeNext(ctx.db(), key.magacin, key.vid)
          : rules.numbering
              ? numbering::proposeDocumentNumber(ctx.db(), key.vid, rules.today, *rules.numbering)
              : proposeNumber(ctx.db(), key.vid, rules.today, rules.profil);
      if (!next) return next;
      rules.nextNumber = next.value;
      return Result::refused(QString(kMsgNumberTaken).arg(key.broj, next.value))
          .shownAs(MsgIcon::Information)
          .because(WriteRefusal::NumberTaken);
    }
  }
  // Lines deleted or rewritten: what they leave in stock (stock_left.h).
  // A save that only adds lines, under the head as read, takes nothing back.
  const doc::Document& d = ctx.document();
  bool headAsRead = true;
  for (const QStringList* cols : {&d.def().keyColumns, &d.def().headColumns})
    for (const QString& c : *cols) headAsRead = headAsRead && ctx.head(c) == d.storedHead(c);
  if (checks.takesBack || (d.isStored() && !headAsRead)) {
    StockLeft left;
    left.noteSave(ctx);
    if (Result c = left.check(ctx.db()); !c) return c;
  }
  if (adds && rules.stockRefused && stockTested({key.vid, rules.odjavnica, false}))
    if (Result c = checkStock(ctx, key, rules); !c) return c;
  return Result::ok();
}

// A changed line: its dependent cost is spread again and an import line
// keeps its customs and customs VAT as stored.
Result afterWrite(const doc::SaveContext& ctx) {
  const doc::Document& d = ctx.document();
  const std::vector<int> unsaved = d.unsavedLines();
  if (std::none_of(unsaved.begin(), unsaved.end(),
                   [&d](int i) { return d.lineState(i) == doc::LineState::Changed; }))
    return Result::ok();
  const DocKey key = keyOf(ctx);
  for (int i : unsaved) {
    if (d.lineState(i) != doc::LineState::Changed) continue;
    QString sql = "UPDATE dMater SET matZavTros = 0";
    QVariantList v;
    if (key.vid == 2) {
      sql += ", matRabatIzn = ?, matDanok = ?";
      v << d.storedLine(i).money("matRabatIzn").toDb() << d.storedLine(i).money("matDanok").toDb();
    }
    sql += QString(" WHERE %1 AND matStavka = ?").arg(keyWhere());
    v << keyValues(key) << d.line(i).value(QStringLiteral("matStavka"));
    QSqlQuery q(ctx.db());
    if (Result r = run(q, sql, v); !r) return r;
  }
  const ResultOf<CostTotals> costs = costTotals(ctx.db(), key);
  if (!costs) return costs;
  return spreadCostsUnchecked(ctx.db(), key, costs.value.iznos);
}

// The model of one document: read, or started as new (the window opened its
// number as a new document).
struct Loaded {
  std::shared_ptr<ReceiptRules> rules;
  std::unique_ptr<doc::Document> doc;
};
ResultOf<Loaded> loadDocument(const QSqlDatabase& db, const DocKey& key, ReceiptRules rules, bool asNew) {
  Loaded l;
  l.rules = std::make_shared<ReceiptRules>(std::move(rules));
  l.doc = std::make_unique<doc::Document>(receiptDocumentDef(l.rules));
  if (asNew) {
    l.doc->startNew(documentKey(key));
  } else if (Result r = l.doc->load(db, documentKey(key)); !r) {
    return r;
  }
  return ResultOf<Loaded>::okWith(std::move(l));
}

}  // namespace

doc::DocumentDef receiptDocumentDef(std::shared_ptr<ReceiptRules> rules) {
  doc::DocumentDef def;
  def.table = "dMater";
  def.keyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
  def.lineColumn = "matStavka";
  // Every other column belongs to the line: the receipt window writes each
  // line with the header as its boxes hold it.
  for (const QString& c : columnNames())
    if (!def.keyColumns.contains(c) && c != def.lineColumn) def.lineColumns << c;
  def.order = doc::LineOrder::NewestFirst;
  // The amounts of the lines as the windows add them up (totalsOf): a save
  // that would leave one of them beyond the range of money is refused.
  // Each reads the quantity and the unit amounts by place.
  auto amount = [](const char* name, const char* column) {
    return doc::Total{name, {}, {}, {QStringLiteral("matKolicina"), QString::fromLatin1(column)},
                      [](const doc::Line& l, const std::vector<int>& at) { return placedValue(l, at[0], at[1]); }};
  };
  const doc::Total soDdv{"soDdv", {}, {}, {"matKolicina", "matFaktCena", "matDanok"},
                         [](const doc::Line& l, const std::vector<int>& at) {
                           return placedValue(l, at[0], at[1]) + placedValue(l, at[0], at[2]);
                         }};
  def.totals = {amount("bezDdv", "matFaktCena"), amount("ddv", "matDanok"), soDdv, amount("trosoci", "matZavTros"),
                amount("carina", "matRabatIzn")};
  // The head the windows write on every line, which the change window
  // rewrites on all of them at once.
  def.sharedColumns = {"matPartner", "matDatum", "matDospeva", "matOrgDokum", "matOrgDatum"};
  // Every line carries the head: a line added takes it as stored.
  def.addedLinesTakeSharedHead = true;
  def.beforeWrite = [rules](doc::SaveContext& ctx) { return beforeWrite(ctx, *rules); };
  def.firstRead = [rules](const doc::SaveContext& ctx) -> std::optional<doc::SaveRead> {
    const Checks c = checksOf(ctx, *rules);
    if (c.none || !c.early) return std::nullopt;
    return doc::SaveRead{c.sql(), c.params};
  };
  // Lines added to a stored document are judged on the first read alone,
  // unless their stock is tested (a read of the stock after it).
  def.checksAreFirstRead = [rules](const doc::Document& d) {
    return !rules->stockRefused || !stockTested({d.head("matVidDok").toInt(), rules->odjavnica, false});
  };
  if (rules->spreadCosts) def.afterWrite = [](const doc::SaveContext& ctx) { return afterWrite(ctx); };
  // Only a changed line has its cost spread again.
  def.afterWriteSkips = [](const doc::Document& d) {
    for (int i : d.unsavedLines())
      if (d.lineState(i) == doc::LineState::Changed) return false;
    return true;
  };
  return def;
}

// ---- line writes ----------------------------------------------------------------------

ResultOf<QString> addLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& line, bool newDocument,
                          const QDate& today, const QString& profil) {
  if (Result r = checkRight(rights, 2); !r) return r;
  ResultOf<Loaded> l = loadDocument(db, line.key(), {rights, profil, today, line.matVidNalog, {}}, newDocument);
  if (!l) return l;
  l.value.doc->addLine(toDocLine(line));
  Result r = l.value.doc->save(db);
  return ResultOf<QString>(std::move(r), l.value.rules->nextNumber);
}

Result changeLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& line, const QString& profil) {
  if (Result r = checkRight(rights, 3); !r) return r;
  ResultOf<Loaded> l = loadDocument(db, line.key(), {rights, profil, {}, line.matVidNalog, {}}, false);
  if (!l) return l;
  const int i = l.value.doc->findLine(line.matStavka);
  if (i < 0) return refusedNotFound();
  l.value.doc->setLine(i, toDocLine(line));
  return l.value.doc->save(db);
}

Result deleteLine(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, int stavka,
                  const QString& vidNalog, const QString& profil) {
  if (Result r = checkRight(rights, 4); !r) return r;
  ResultOf<Loaded> l = loadDocument(db, key, {rights, profil, {}, vidNalog, {}}, false);
  if (!l) return l;
  const int i = l.value.doc->findLine(stavka);
  if (i < 0) return refusedNotFound();
  l.value.doc->removeLine(i);
  return l.value.doc->save(db);
}

Result deleteDocument(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, const QString& vidNalog,
                      const QString& profil, const DocRights& area) {
  if (Result r = checkDocRight(rights, area, 4); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = checkStoredDocumentWrite(db, rights, area, 4, key, vidNalog, profil); !c)
          return c.underTitle(kTitleGreskaBrisenje);
        if (Result c = checkStockAfterDelete(db, keyWhere(), keyValues(key)); !c)
          return c.underTitle(kTitleGreskaBrisenje);
        QSqlQuery q(db);
        if (Result c = run(q, QString("DELETE FROM dMater WHERE %1").arg(keyWhere()), keyValues(key),
                           kTitleGreskaBrisenje);
            !c)
          return c;
        return run(q, "DELETE FROM dTrosoci WHERE trsMagacin = ? AND trsVidPriem = ? AND trsBrojPriem = ?",
                   keyValues(key), kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

ResultOf<std::vector<QDate>> documentDates(const QSqlDatabase& db, const DocKey& key) {
  QSqlQuery q(db);
  if (Result r = run(q, QString("SELECT DISTINCT matDatum FROM dMater WHERE %1").arg(keyWhere()), keyValues(key),
                     kTitleGreskaCitanje);
      !r)
    return r;
  // Read whole before another statement runs on the connection.
  std::vector<QDate> out;
  while (q.next()) out.push_back(value::dateFromDb(q.value(0)));
  return ResultOf<std::vector<QDate>>::okWith(std::move(out));
}

Result checkStoredDocumentWrite(const QSqlDatabase& db, const RightsRow& rights, const DocRights& area, int level,
                                const DocKey& key, const QString& vidNalog, const QString& profil) {
  if (Result r = checkDocRight(rights, area, level); !r) return r;
  if (Result c = checkNotPosted(db, key, vidNalog, profil, area); !c) return c;
  const ResultOf<std::vector<QDate>> dates = documentDates(db, key);
  if (!dates) return dates;
  return checkLocks(db, dates.value);
}

Result insertLine(const QSqlDatabase& db, const MaterLine& line) {
  QSqlQuery q(db);
  return run(q, QString("INSERT INTO dMater (%1) VALUES (%2)").arg(kColumns, QStringList(34, "?").join(", ")),
             valuesOf(line));
}

namespace {

Result writeLines(const QSqlDatabase& db, const MaterLine* first, const std::vector<MaterLine>& lines) {
  BulkInsert rows(db, QStringLiteral("dMater"), columnNames());
  if (first && !rows.add(valuesOf(*first))) return Result::dbError(rows.error());
  for (const MaterLine& l : lines)
    if (!rows.add(valuesOf(l))) return Result::dbError(rows.error());
  if (!rows.flush()) return Result::dbError(rows.error());
  return Result::ok();
}

}  // namespace

Result insertLines(const QSqlDatabase& db, const std::vector<MaterLine>& lines) {
  if (lines.empty()) return Result::ok();
  return writeLines(db, nullptr, lines);
}

Result insertLines(const QSqlDatabase& db, const MaterLine& first, const std::vector<MaterLine>& rest) {
  return writeLines(db, &first, rest);
}

ResultOf<QString> journalKindOf(const QSqlDatabase& db, int kind) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {kind}, kTitleGreskaCitanje); !r)
    return r;
  return ResultOf<QString>::okWith(q.next() ? nalog::storedKind(q.value(0).toString()) : QString());
}

}  // namespace dx::materials
