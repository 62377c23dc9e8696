#include "posting/core/takeover.h"

#include <QHash>
#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/closing_text.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/schema.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/stock_price.h"
#include "posting/core/posting_list.h"
#include "posting/core/posting_texts.h"
#include "warehouse/core/warehouse_lines.h"

namespace dx::posting {

namespace {

constexpr TakeoverSource col(const char* c) { return {TakeoverSource::Column, c}; }
constexpr TakeoverSource text(const char* t) { return {TakeoverSource::Text, t}; }
constexpr TakeoverSource zero() { return {TakeoverSource::Zero, nullptr}; }

// The dMater row of a warehouse line: a receipt's, and an issue's.
constexpr TakeoverColumn kColumns[] = {
    {"matMagacin", col("magMagacin"), col("magMagacin")},
    {"matVidDok", col("magVidDok"), col("magVidDok")},
    {"matBrojDok", col("magBrojDok"), col("magBrojDok")},
    {"matStavka", col("magStavka"), col("magStavka")},
    {"matDatum", col("magDatum"), col("magDatum")},
    {"matDospeva", col("magDospeva"), col("magDospeva")},
    {"matPartner", col("magPartner"), col("magPartner")},
    {"matPatnik", col("magPatnik"), col("magPatnik")},
    {"matVidNalog", text("PRIEM"), text("F")},
    {"matBrojNalog", zero(), zero()},
    {"matOrgDokum", col("magOrgDokum"), col("magBrojDok")},
    {"matOrgDatum", col("magOrgDatum"), col("magDatum")},
    {"matZabeleska", col("magZabeleska"), col("magZabeleska")},
    {"matArtikal", col("magArtikal"), col("magArtikal")},
    {"matEdm", col("magEdm"), col("magEdm")},
    {"matKolicina", col("magKolicina"), col("magKolicina")},
    {"matPaketi", col("magPaketi"), col("magPaketi")},
    {"matGrupa", col("magGrupa"), col("magGrupa")},
    {"matFaktCena", col("magFaktCena"), col("magFaktCena")},
    {"matZavTros", zero(), zero()},
    {"matProdazna", zero(), col("magProdazna")},
    {"matDanok", col("magDanok"), col("magDanok")},
    {"matTarifa", col("magTarifa"), col("magTarifa")},
    {"matProcent", col("magProcent"), col("magProcent")},
    {"matRabatIzn", zero(), col("magRabatIzn")},
    {"matRabatProc", zero(), col("magRabatProc")},
    {"matRabatIzn1", zero(), zero()},
    {"matRabatProc1", zero(), zero()},
    {"matRabatIzn2", zero(), zero()},
    {"matRabatProc2", zero(), zero()},
    {"matDeviza", text("MKD"), text("MKD")},
    {"matDevCena", zero(), zero()},
    {"matDevKurs", zero(), zero()},
    {"matProfCentar", text(" "), text(" ")},
};
constexpr int kFaktCena = 18;  // matFaktCena in kColumns

// A value as the dMater column stores it; a number column without a value
// holds 0.
QVariant stored(const char* column, const QVariant& v) {
  using schema::ColType;
  switch (schema::columnType("dMater", QString::fromLatin1(column))) {
    case ColType::Date: return value::dateToDb(value::dateFromDb(v));
    case ColType::Money: return Money::fromDb(v).toDb();
    case ColType::Long:
    case ColType::YesNo: return QVariant(v.toLongLong());
    case ColType::Double: return QVariant(v.toDouble());
    case ColType::Text: break;
  }
  return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
}

QString insertSql() {
  QStringList cols, marks;
  for (const TakeoverColumn& c : kColumns) {
    cols << QString::fromLatin1(c.mat);
    marks << "?";
  }
  return "INSERT INTO dMater (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
}

}  // namespace

bool isTakeoverKind(int kind) { return kind == 1 || kind == 3 || kind == 41 || kind == 42; }

std::span<const TakeoverColumn> takeoverColumns() { return kColumns; }

QStringList TakeoverListing::numbers() const {
  QStringList out;
  for (const TakeoverRow& r : rows) out << r.brojMagac;
  return out;
}

// ---- the comparison list -------------------------------------------------------------------

ResultOf<TakeoverListing> buildTakeoverList(const QSqlDatabase& db, const QSqlDatabase& companion,
                                            const TakeoverSelection& s) {
  TakeoverListing l;
  ResultOf<StoreAndKind> head = lookupStoreAndKind(db, s.magacin, s.vidDok, kMsgBadStoreMag, kMsgBadKindMag);
  if (!head) return Result(head);
  if (!isTakeoverKind(s.vidDok))
    return Result::refused(QString::fromLatin1(kMsgTakeoverKinds)).shownAs(MsgIcon::Information, QString());
  l.magacinIme = head.value.store.name;
  l.vidDokOpis = head.value.kind.name;

  const bool nabavna = s.vidDok == 1;
  const Dialect& d = Dialect::of(db);
  const QString amount = nabavna ? "COALESCE(matFaktCena, 0)" : "COALESCE(matProdazna, 0) + COALESCE(matDanok, 0)";
  const QString sql = "SELECT g.b, " + d.moneyResult("g.s") + " FROM (SELECT matBrojDok AS b, " +
                      d.sumTimes(amount, "matKolicina") +
                      " AS s FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matDatum >= ? AND matDatum <= ? "
                      "GROUP BY matBrojDok) g";
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, {s.magacin, s.vidDok, value::dateToDb(s.od), value::dateToDb(s.doDatum)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  QHash<QString, std::pair<QString, Money>> mater;  // by number as text compares: without regard to case
  while (q.next()) {
    const QString broj = q.value(0).toString();
    mater.insert(broj.toUpper(), {broj, Money::fromDb(q.value(1))});
  }
  q.finish();

  ResultOf<std::vector<warehouse::DocTotal>> magac =
      warehouse::documentTotals(companion, {s.magacin, s.vidDok, s.od, s.doDatum});
  if (!magac) return Result(magac);
  for (const warehouse::DocTotal& t : magac.value) {
    TakeoverRow row;
    row.brojMagac = t.brojDok;
    row.iznosMagac = nabavna ? t.nabavna : t.prodSo;
    l.vkupnoMagac += row.iznosMagac;
    const auto found = mater.constFind(t.brojDok.toUpper());
    if (found != mater.cend()) {
      row.brojMater = found->first;
      row.iznosMater = found->second;
      l.vkupnoMater += row.iznosMater;
      const Money diff = row.iznosMater > row.iznosMagac ? row.iznosMater - row.iznosMagac
                                                          : row.iznosMagac - row.iznosMater;
      if (!(diff > s.prag)) continue;
    }
    l.rows.push_back(std::move(row));
  }
  return ResultOf<TakeoverListing>::okWith(std::move(l));
}

// ---- the take-over ---------------------------------------------------------------------------

ResultOf<TakeoverOutcome> takeOver(const QSqlDatabase& db, const QSqlDatabase& companion, const RightsRow& rights,
                                   const TakeoverRun& runSel) {
  if (rights.level(QString::fromLatin1(kRightsField)) < finance::kLevelAdd)
    return Result::refused(QString::fromLatin1(kMsgNoRightTake));
  if (!isTakeoverKind(runSel.vidDok)) return Result::refused(QString::fromLatin1(kMsgTakeoverKinds));
  TakeoverOutcome out;
  if (runSel.numbers.isEmpty()) return ResultOf<TakeoverOutcome>::okWith(out);
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return Result(locks);

  // The warehouse lines of the listed range, by document.
  QString od = runSel.numbers.front(), doBroj = runSel.numbers.front();
  for (const QString& n : runSel.numbers) {
    if (n < od) od = n;
    if (n > doBroj) doBroj = n;
  }
  ResultOf<std::vector<warehouse::Line>> lines =
      warehouse::readLines(companion, {runSel.magacin, runSel.vidDok, runSel.od, runSel.doDatum}, od, doBroj);
  if (!lines) return Result(lines);
  QHash<QString, std::vector<const warehouse::Line*>> byDoc;
  for (const warehouse::Line& l : lines.value) byDoc[l.brojDok()].push_back(&l);

  const bool receipt = runSel.vidDok == 1;
  const materials::AverageRule rule = materials::AverageRule::takeOver(runSel.doDatumDok);
  const QString insert = insertSql();
  std::vector<int> sourceOf;  // the dMagac column of each dMater column, -1 for none
  for (const TakeoverColumn& c : kColumns) {
    const TakeoverSource& src = receipt ? c.receipt : c.issue;
    sourceOf.push_back(src.kind == TakeoverSource::Column ? warehouse::columnIndex(QString::fromLatin1(src.value))
                                                          : -1);
  }

  for (const QString& broj : runSel.numbers) {
    const auto found = byDoc.constFind(broj);
    if (found == byDoc.cend()) continue;  // nothing of it in the period any more
    const std::vector<const warehouse::Line*>& docLines = *found;
    const QDate datum = value::dateFromDb(docLines.front()->value("magDatum"));
    if (locks.value.isLocked(datum)) {
      out.notes << QString(kNoteLocked).arg(broj, value::date(datum));
      continue;
    }
    bool skipped = false;
    Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
      QSqlError e;
      {
        KeptQuery q = runKept(db,
                              "SELECT 1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? LIMIT 1",
                              {runSel.magacin, runSel.vidDok, broj}, &e);
        if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
        if (q->next()) {
          skipped = true;
          return Result::ok();
        }
      }
      for (const warehouse::Line* l : docLines) {
        QVariantList values;
        values.reserve(int(std::size(kColumns)));
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
          const TakeoverColumn& c = kColumns[i];
          const TakeoverSource& src = receipt ? c.receipt : c.issue;
          switch (src.kind) {
            case TakeoverSource::Column: values << stored(c.mat, l->values[std::size_t(sourceOf[i])]); break;
            case TakeoverSource::Text: values << QString::fromLatin1(src.value); break;
            case TakeoverSource::Zero: values << stored(c.mat, QVariant(0)); break;
          }
        }
        if (!receipt && Money::fromDb(values[kFaktCena]).isZero()) {
          const QString artikal = l->value("magArtikal").toString();
          ResultOf<materials::StockPrice> p = materials::nabavnaCena(
              db, runSel.magacin, artikal, value::dateFromDb(l->value("magDatum")), rule);
          if (!p) return Result(p);
          Money cena = p.value.cena;
          while (cena.isZero()) {
            const std::optional<QString> typed =
                inputBox(QString(kPromptPrice).arg(artikal),
                         QString(kTitlePrice).arg(broj, l->value("magStavka").toString()), "0");
            if (!typed) {
              out.stopped = true;
              out.stopText = QString(kMsgTakeoverStopped).arg(broj, l->value("magStavka").toString()).arg(out.taken);
              return Result::refused(out.stopText);
            }
            const std::optional<double> n = value::readNumber(typed->trimmed());
            if (!n || *n < 0 || Money::fromDouble(*n).isOverflow()) continue;  // asked again
            cena = Money::fromDouble(*n);
            break;
          }
          values[kFaktCena] = cena.toDb();
        }
        KeptQuery w = runKept(db, insert, values, &e);
        if (e.isValid()) return Result::dbError(e, kTitleGreskaZapisuvanje);
      }
      return Result::ok();
    });
    if (out.stopped) break;
    if (!r) return r;
    if (skipped)
      out.notes << QString(kNoteTakenAlready).arg(broj);
    else
      ++out.taken;
  }
  return ResultOf<TakeoverOutcome>::okWith(out);
}

QString takeoverMessage(const TakeoverOutcome& o) {
  if (o.stopped) {
    QString text = o.stopText;
    if (!o.notes.isEmpty()) text += "\n\n" + QString::fromLatin1(kMsgNotTaken) + "\n" + o.notes.join("\n");
    return text;
  }
  const ClosingTexts texts{BulkRun::Takeover, kMsgTaken, kMsgSomeTaken, kMsgNoneTaken, kMsgNothingToTake, kMsgNotTaken};
  return closingText(texts, o.taken, o.notes);
}

void showTakeoverMessage(const TakeoverOutcome& o) { msgBox(takeoverMessage(o), MsgIcon::Information); }

}  // namespace dx::posting
