#include "materials/core/review.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::materials {

SqlQuery reviewHeadQuery(const ReviewFilter& f) {
  // Each line's amounts as the receipt window adds them up: every unit
  // value times the quantity on its own (Money::times), as the paper prints
  // it (Money::asPrinted); the sums of totals are the totals of the sums.
  // The lines are summed per document first and the partner joined to the
  // documents after (its name adds nothing to the grouping of its key).
  const Dialect& d = Dialect::company();
  auto sum = [&](const char* column) {
    return d.sumPrinted(QString("COALESCE(m.%1, 0)").arg(column), "m.matKolicina");
  };
  SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, g.matPartner, COALESCE(p.dobIme1, '" + QString(kMissingCodeName) +
          "') AS Dobavuvac, g.matDospeva, g.matOrgDokum, g.matDeviza, "
          "g.matOrgDatum, " +
          d.moneyResult("g.f + g.z + g.r") + " AS VkBezDDV, " + d.moneyResult("g.v") + " AS VkDDV, " +
          d.moneyResult("g.f + g.z + g.r + g.v") + " AS VkNabavna, " + d.moneyResult("g.f") + " AS VkFakt, " +
          d.moneyResult("g.z + g.r") + " AS vkZavTros, " + d.moneyResult("g.x") +
          " AS VkDevizna FROM (SELECT m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva, "
          "m.matOrgDokum, m.matDeviza, m.matOrgDatum, " +
          sum("matFaktCena") + " AS f, " + sum("matZavTros") + " AS z, " + sum("matRabatIzn") + " AS r, " +
          sum("matDanok") + " AS v, " + sum("matDevCena") + " AS x FROM dMater m WHERE ";
  addReviewConditions(q, f);
  q.sql += QString(
               " GROUP BY m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva, m.matOrgDokum, m.matDeviza, "
               "m.matOrgDatum) g ") +
           (f.partnerRequired ? "INNER" : "LEFT") + " JOIN dDobkup p ON p.dobKluc = g.matPartner ORDER BY g.matBrojDok";
  return q;
}

SqlQuery reviewLinesQuery(int magacin, int vid, const QString& broj) { return reviewLinesQuery(magacin, vid, broj, {}); }

SqlQuery reviewLinesQuery(int magacin, int vid, const QString& broj, const ReviewLinesPage& page) {
  SqlQuery q{"SELECT m.matStavka, m.matArtikal, COALESCE(a.artOpis, '" + QString(kMissingCodeName) +
              "') AS ImeArtikal, m.matEdm, m.matKolicina, m.matFaktCena, "
          "COALESCE(m.matZavTros, 0) + COALESCE(m.matRabatIzn, 0) AS Trosoci, "
          "COALESCE(m.matFaktCena, 0) + COALESCE(m.matZavTros, 0) + COALESCE(m.matRabatIzn, 0) AS NabCenaBez, "
          "m.matDanok, "
          "COALESCE(m.matFaktCena, 0) + COALESCE(m.matZavTros, 0) + COALESCE(m.matRabatIzn, 0) + "
          "COALESCE(m.matDanok, 0) AS NabavnaSo, "
          "m.matDeviza, m.matDevCena, m.matProcent, m.matRabatProc "
          "FROM dMater m " + QString(page.articleRequired ? "INNER" : "LEFT") +
          " JOIN dArtikal a ON a.artKluc = m.matArtikal "
          "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ?",
          {magacin, vid, broj}};
  if (page.after) {
    q.sql += " AND m.matStavka > ?";
    q.values << *page.after;
  }
  q.sql += " ORDER BY m.matStavka";
  if (page.limit > 0) q.sql += QString(" LIMIT %1").arg(page.limit);
  return q;
}

ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& f) {
  const SqlQuery head = reviewHeadQuery(f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, head.sql, head.values, kTitleGreskaCitanje); !r) return r;
  return ResultOf<ReviewTotals>::okWith(reviewTotals(q));
}

ReviewTotals reviewTotals(QSqlQuery& q) {
  ReviewTotals t;
  auto sum = [&](const char* col) { return Money::fromDb(q.value(col)); };
  while (q.next()) {
    ++t.count;
    t.fakt += sum("VkFakt");
    t.zavTros += sum("vkZavTros");
    t.bezDdv += sum("VkBezDDV");
    t.ddv += sum("VkDDV");
    t.nabavna += sum("VkNabavna");
  }
  return t;
}

}  // namespace dx::materials
