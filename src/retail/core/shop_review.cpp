#include "retail/core/shop_review.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/journal_number.h"
#include "materials/core/stock_left.h"
#include "materials/core/transfer_review.h"
#include "retail/core/daily_takings.h"
#include "retail/core/shop_document.h"

namespace dx::retail {

namespace {

using materials::WriteRefusal;

// The VAT a sale price with VAT holds, as a factor of the price.
const char* const kContainedFactor =
    "(CASE WHEN COALESCE(m.matProcent, 0) + 100 <> 0 THEN COALESCE(m.matProcent, 0) / "
    "(COALESCE(m.matProcent, 0) + 100) ELSE 0 END)";

// The documents of the list, each with its sums per line amount (every unit
// value times the quantity, as a window adds them up): f supplier's price,
// z dependent costs, r customs, v VAT paid, p sale value, o VAT the sale
// value holds, x currency.  Not yet read through moneyResult.
SqlQuery groupedDocuments(const ShopReviewFilter& f) {
  // The lines are summed per document first; the partner is then joined to
  // the documents (its key's name adds nothing to the grouping, and a
  // document whose partner is missing drops out as the join would drop its
  // lines).
  const Dialect& d = Dialect::company();
  auto sum = [&](const char* column) {
    return d.sumPrinted(QString("COALESCE(m.%1, 0)").arg(column), "m.matKolicina");
  };
  SqlQuery q;
  q.sql = "SELECT s.*, p.dobIme1 FROM (SELECT m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva, m.matOrgDokum, "
          "m.matDeviza, " +
          sum("matFaktCena") + " AS f, " + sum("matZavTros") + " AS z, " + sum("matRabatIzn") + " AS r, " +
          sum("matDanok") + " AS v, " + sum("matProdazna") + " AS p, " +
          d.sumWithin("COALESCE(m.matProdazna, 0)", "COALESCE(m.matProcent, 0)", "m.matKolicina") + " AS o, " +
          sum("matDevCena") +
          " AS x FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ?";
  q.values << f.magacin << f.vid << value::dateToDb(f.od) << value::dateToDb(f.doDatum);
  if (f.partner < kAllSuppliers) {
    q.sql += " AND m.matPartner = ?";
    q.values << f.partner;
  }
  q.sql +=
      " GROUP BY m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva, m.matOrgDokum, m.matDeviza) s "
      "INNER JOIN dDobkup p ON p.dobKluc = s.matPartner";
  return q;
}

// The purchase value of a document: with customs on an import.  A daily
// report sells at sale prices and holds no purchase value (its VAT column
// is the VAT its takings contain), so it shows none.
QString nabavnaOf(const Dialect& d, int vid) {
  if (isTakingsKind(vid)) return "NULL";
  return d.moneyResult(vid == 2 ? "g.f + g.z + g.r + g.v" : "g.f + g.z + g.v");
}
const char* const kRazlika = "g.p - g.f - g.z - g.r - g.o";

}  // namespace

SqlQuery shopReviewQuery(const ShopReviewFilter& f) {
  const Dialect& d = Dialect::company();
  SqlQuery inner = groupedDocuments(f);
  SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, " + nabavnaOf(d, f.vid) + " AS VkNabavna, " +
          d.moneyResult("g.v") + " AS VkDDV, " + d.moneyResult(kRazlika) + " AS VkRazlika, " +
          d.moneyResult("g.o") + " AS VkupenDDV, " + d.moneyResult("g.p") +
          " AS VkProdazna, g.matPartner, g.dobIme1 AS Dobavuvac, g.matOrgDokum, g.matDospeva, g.matDeviza, " +
          d.moneyResult("g.x") + " AS VkDevizna, " + d.moneyResult("g.f") + " AS VkFakt, " +
          d.moneyResult("g.z + g.r") + " AS VkZavTros FROM (" + inner.sql +
          ") g ORDER BY g.matDatum, g.matBrojDok";
  q.values = inner.values;
  return q;
}

ShopReviewTotals shopReviewTotals(QSqlQuery& q) {
  ShopReviewTotals t;
  while (q.next()) {
    ++t.count;
    t.nabavna += Money::fromDb(q.value(2));
    t.ddv += Money::fromDb(q.value(3));
    t.razlika += Money::fromDb(q.value(4));
    t.vkupenDdv += Money::fromDb(q.value(5));
    t.prodazna += Money::fromDb(q.value(6));
  }
  return t;
}

ResultOf<ShopReviewTotals> shopReviewTotals(const QSqlDatabase& db, const ShopReviewFilter& f) {
  const SqlQuery list = shopReviewQuery(f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, list.sql, list.values, kTitleGreskaCitanje); !r) return r;
  return ResultOf<ShopReviewTotals>::okWith(shopReviewTotals(q));
}

SqlQuery shopReviewLinesQuery(const DocKey& key) {
  const QString fakt = "COALESCE(m.matFaktCena, 0)", zav = "COALESCE(m.matZavTros, 0)",
                rab = "COALESCE(m.matRabatIzn, 0)", dan = "COALESCE(m.matDanok, 0)", prod = "COALESCE(m.matProdazna, 0)";
  const QString obvrska = "(" + prod + " * " + kContainedFactor + ")";
  const QString nabCena = isTakingsKind(key.vid) ? "NULL" : fakt + " + " + zav + " + " + rab + " + " + dan;
  return {"SELECT m.matStavka, m.matArtikal, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, " + nabCena +
              " AS NabCena, m.matDanok, m.matProdazna, " + obvrska +
              " AS ObvrskaDDV, " + prod + " - " + fakt + " - " + zav + " - " + rab + " - " + obvrska +
              " AS RazlCena, m.matDeviza, m.matDevCena, m.matProcent, m.matRabatProc, m.matFaktCena, " + zav +
              " + " + rab +
              " AS Trosoci FROM dMater m INNER JOIN dArtikal a ON a.artKluc = m.matArtikal "
              "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
          {key.magacin, key.vid, key.broj}};
}

QString deleteQuestion(const DocKey& key) {
  return materials::deleteDocumentQuestion(QString::number(key.magacin), QString::number(key.vid), key.broj);
}

Result deleteShopDocument(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key) {
  if (Result r = materials::checkDocRight(rights, kShopReviewRights, 4); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        const ResultOf<std::vector<QDate>> dates = materials::documentDates(db, key);
        if (!dates) return dates;
        if (dates.value.empty())
          return Result::refused(
                     QString(kMsgNothingDeleted).arg(materials::docLabel(key.magacin, key.vid, key.broj)))
              .because(WriteRefusal::NotFound);
        const ResultOf<QString> vidNalog = materials::journalKindOf(db, key.vid);
        if (!vidNalog) return vidNalog;
        if (!vidNalog.value.trimmed().isEmpty()) {
          const ResultOf<bool> posted = shopDocumentPosted(db, vidNalog.value, key.broj);
          if (!posted) return posted;
          if (posted.value)
            return Result::refused(materials::postedMessage()).because(WriteRefusal::Posted);
        }
        if (Result c = materials::checkLocks(db, dates.value); !c) return c;
        const QVariantList k{key.magacin, key.vid, key.broj};
        if (Result c = materials::checkStockAfterDelete(db, "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?", k);
            !c)
          return c;
        QSqlQuery q(db);
        if (Result c = run(q, "DELETE FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?", k,
                           kTitleGreskaBrisenje);
            !c)
          return c;
        return run(q, "DELETE FROM dTrosoci WHERE trsMagacin = ? AND trsVidPriem = ? AND trsBrojPriem = ?", k,
                   kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

}  // namespace dx::retail
