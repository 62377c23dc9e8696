#include "production/core/requisition.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <vector>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/doc_texts.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt_document.h"
#include "materials/core/stock_left.h"
#include "materials/core/stock_price.h"

namespace dx::production {

namespace {

Result refused(const QString& text, RequisitionRefusal why, MsgIcon icon = MsgIcon::Critical,
               const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

void addDate(std::vector<QDate>& dates, const QVariant& stored) {
  const QDate d = value::dateFromDb(stored);
  if (d.isValid() && std::find(dates.begin(), dates.end(), d) == dates.end()) dates.push_back(d);
}

Result beforeWrite(doc::SaveContext& ctx, RequisitionRules& rules) {
  const doc::Document& d = ctx.document();
  const QSqlDatabase& db = ctx.db();
  std::vector<int> added;
  bool changed = false;
  for (int i : d.unsavedLines()) {
    if (d.lineState(i) == doc::LineState::Added)
      added.push_back(i);
    else
      changed = true;
  }
  const std::vector<doc::Line> removed = d.removedLines();
  if (added.empty() && !changed && removed.empty()) return Result::ok();

  for (int need : {2, 3, 4}) {
    if ((need == 2 && added.empty()) || (need == 3 && !changed) || (need == 4 && removed.empty())) continue;
    if (Result r = materials::checkDocRight(rules.rights, kRequisitionRights, need); !r)
      return Result::refused(r.message()).because(RequisitionRefusal::NoRight);
  }

  const QString broj = ctx.head("matBrojDok").toString();
  if (broj.trimmed().isEmpty() || broj.trimmed() == "0")
    return refused(materials::kMsgNoNumber, RequisitionRefusal::BadNumber, MsgIcon::Critical,
                   materials::kTitleNoNumber);

  const ResultOf<bool> posted = isRequisitionPosted(db, broj, rules.profil);
  if (!posted) return posted;
  if (posted.value) return refused(materials::postedMessage(), RequisitionRefusal::Posted, MsgIcon::Information);

  std::vector<QDate> dates;
  for (int i : added) addDate(dates, d.line(i).value("matDatum"));
  for (int i : d.unsavedLines())
    if (d.lineState(i) == doc::LineState::Changed) {
      addDate(dates, d.line(i).value("matDatum"));
      addDate(dates, d.storedLine(i).value("matDatum"));
    }
  for (const doc::Line& l : removed) addDate(dates, l.value("matDatum"));
  if (Result r = materials::checkLocks(db, dates); !r) {
    if (r.isRefused())
      return Result::refused(r.message()).shownAs(MsgIcon::Critical).because(RequisitionRefusal::Locked);
    return r;
  }
  // A line removed takes its receipt row out of the receiving store with it
  // (afterWrite), whose goods may have gone into production since.
  materials::StockLeft left;
  left.noteSave(ctx);
  for (const doc::Line& l : removed)
    if (Result c = left.deleting(db, "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?",
                                 {l.value("matPartner"), l.value("matPaketi"), broj, l.value("matStavka")});
        !c)
      return c;
  if (Result c = left.check(db); !c) {
    if (c.isRefused()) c.because(RequisitionRefusal::NoStock);
    return c;
  }
  if (added.empty()) return Result::ok();

  const int giving = ctx.head("matMagacin").toInt();
  if (!d.isStored()) {
    // Opened as a new requisition: another station may have written under
    // its number since, on either side.
    QSqlQuery q(db);
    if (Result c = run(q,
                       "SELECT 1 FROM dMater WHERE matBrojDok = ? AND ((matMagacin = ? AND matVidDok = ?) OR "
                       "(matMagacin = ? AND matVidDok = ?)) LIMIT 1",
                       {broj, giving, kIssueKind, d.line(added.front()).value("matPartner"), kReceiptKind},
                       kTitleGreskaCitanje);
        !c)
      return c;
    if (q.next()) {
      const ResultOf<QString> next = materials::takeTransferNumber(db, giving, kReqKinds, rules.today);
      if (!next) return next;
      rules.nextNumber = next.value;
      return refused(QString(materials::kMsgNumberTaken).arg(broj, next.value), RequisitionRefusal::NumberTaken,
                     MsgIcon::Information);
    }
  }
  CodeCheck codes;
  codes.need(codelists::kStores, giving);
  // The two kinds the pair of rows is written under.
  codes.need(codelists::kDocumentKinds, kIssueKind);
  codes.need(codelists::kDocumentKinds, kReceiptKind);
  // Each article once, with the quantity the save takes of it and the
  // latest date it is taken on.
  std::map<QString, std::pair<double, QDate>> taken;
  for (int i : added) {
    const doc::Line& l = d.line(i);
    const double kolicina = roundTenThousandth(l.value("matKolicina").toDouble());
    if (!value::isQuantity(kolicina))
      return refused(materials::kMsgNoQuantity, RequisitionRefusal::BadQuantity, MsgIcon::Information,
                     materials::kTitleBadQuantity);
    const QDate datum = value::dateFromDb(l.value("matDatum"));
    if (!datum.isValid())
      return refused(materials::kMsgBadDate, RequisitionRefusal::Missing, MsgIcon::Question);
    const QString artikal = l.value("matArtikal").toString();
    codes.need(codelists::kArticles, artikal);
    codes.need(codelists::kStores, l.value("matPartner"));
    auto& t = taken[artikal];
    t.first = roundTenThousandth(t.first + kolicina);
    if (!t.second.isValid() || datum > t.second) t.second = datum;
  }
  if (Result c = codes.run(db); !c) {
    if (c.isRefused()) return Result::refused(c.messages()).because(RequisitionRefusal::Missing);
    return c;
  }
  for (const auto& [artikal, t] : taken) {
    const ResultOf<RequisitionCost> cost = requisitionCost(db, giving, artikal, t.second);
    if (!cost) return cost;
    if (t.first > roundTenThousandth(cost.value.stock))
      return refused(QString(materials::kMsgNoStock).arg(materials::stockNumber(cost.value.stock)),
                     RequisitionRefusal::NoStock, MsgIcon::Critical, materials::kTitleNoStockLeft);
  }
  return Result::ok();
}

// The receipt side follows the issue side: the rows of lines removed go,
// and every issue row without its receipt row gets it, mirrored.
Result afterWrite(const doc::SaveContext& ctx) {
  const QSqlDatabase& db = ctx.db();
  const int giving = ctx.head("matMagacin").toInt();
  const int kind = ctx.head("matVidDok").toInt();
  const QString broj = ctx.head("matBrojDok").toString();
  for (const doc::Line& l : ctx.document().removedLines()) {
    QSqlQuery q(db);
    if (Result r = run(q,
                       "DELETE FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND "
                       "matStavka = ?",
                       {l.value("matPartner"), l.value("matPaketi"), broj, l.value("matStavka")});
        !r)
      return r;
  }
  bool adds = false;
  for (int i : ctx.document().unsavedLines())
    if (ctx.document().lineState(i) == doc::LineState::Added) adds = true;
  if (!adds) return Result::ok();
  static const QString sql = [] {
    QStringList into, from;
    for (const QString& c : materials::materColumns()) {
      into << c;
      if (c.compare("matMagacin", Qt::CaseInsensitive) == 0)
        from << "i.matPartner";
      else if (c.compare("matPartner", Qt::CaseInsensitive) == 0)
        from << "i.matMagacin";
      else if (c.compare("matVidDok", Qt::CaseInsensitive) == 0)
        from << "i.matPaketi";
      else if (c.compare("matPaketi", Qt::CaseInsensitive) == 0)
        from << "i.matVidDok";
      else
        from << "i." + c;
    }
    return QString("INSERT INTO dMater (%1) SELECT %2 FROM dMater i WHERE i.matMagacin = ? AND i.matVidDok = ? AND "
                   "i.matBrojDok = ? AND NOT EXISTS (SELECT 1 FROM dMater r WHERE r.matMagacin = i.matPartner AND "
                   "r.matVidDok = i.matPaketi AND r.matBrojDok = i.matBrojDok AND r.matStavka = i.matStavka)")
        .arg(into.join(", "), from.join(", "));
  }();
  QSqlQuery q(db);
  return run(q, sql, {giving, kind, broj});
}

}  // namespace

ResultOf<QString> proposeRequisitionNumber(const QSqlDatabase& db, int giving, const QDate& today) {
  return materials::proposeTransferNumber(db, giving, kReqKinds, today);
}

ResultOf<bool> isRequisitionPosted(const QSqlDatabase& db, const QString& broj, const QString& profil) {
  return finance::isPosted(db, kVidNalogTreb, materials::journalNumber(broj, profil));
}

ResultOf<bool> isOrderRequisitionPosted(const QSqlDatabase& db, const QString& broj) {
  return finance::isPosted(db, kVidNalogTreb, materials::journalNumberValue(broj));
}

ResultOf<RequisitionCost> requisitionCost(const QSqlDatabase& db, int giving, const QString& article,
                                          const QDate& date) {
  const ResultOf<materials::StockPrice> sp = materials::nabavnaCena(db, giving, article, date, materials::AverageRule{});
  if (!sp) return sp;
  return ResultOf<RequisitionCost>::okWith({sp.value.kolicina, sp.value.cena});
}

Money requisitionVat(Money cena, double procent) { return cena.timesPercent(Percent::fromDouble(procent)); }

std::pair<materials::MaterLine, materials::MaterLine> requisitionRows(const RequisitionLine& in, int stavka) {
  materials::TransferLine t;
  t.kinds = &kReqKinds;
  t.giving = in.giving;
  t.receiving = in.receiving;
  t.broj = in.broj;
  t.datum = in.datum;
  t.artikal = in.artikal;
  t.edm = in.edm;
  t.kolicina = in.kolicina;
  t.grupa = in.grupa;
  t.tarifa = in.tarifa;
  t.procent = in.procent;
  auto rows = materials::transferRows(t, stavka, in.cena);
  rows.first.matDanok = rows.second.matDanok = requisitionVat(in.cena, in.procent);
  return rows;
}

doc::DocumentDef requisitionDocumentDef(std::shared_ptr<RequisitionRules> rules) {
  doc::DocumentDef def;
  def.table = "dMater";
  def.keyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
  def.lineColumn = "matStavka";
  for (const QString& c : materials::materColumns())
    if (!def.keyColumns.contains(c, Qt::CaseInsensitive) && c.compare(def.lineColumn, Qt::CaseInsensitive) != 0)
      def.lineColumns << c;
  def.order = doc::LineOrder::NewestFirst;
  def.sharedColumns = {"matPartner", "matDatum"};
  def.totals = {{"iznos", {}, [](const doc::Line& l) {
                   return l.money("matFaktCena").times(l.value("matKolicina").toDouble());
                 }}};
  def.beforeWrite = [rules](doc::SaveContext& ctx) { return beforeWrite(ctx, *rules); };
  def.afterWrite = [](const doc::SaveContext& ctx) { return afterWrite(ctx); };
  return def;
}

QVariantMap requisitionKey(int giving, const QString& broj) {
  return {{"matMagacin", giving}, {"matVidDok", kIssueKind}, {"matBrojDok", broj}};
}

Money requisitionTotal(const doc::Document& doc) { return doc.total("iznos"); }

}  // namespace dx::production
