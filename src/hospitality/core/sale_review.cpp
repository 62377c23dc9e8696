#include "hospitality/core/sale_review.h"

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"

namespace dx::hospitality {

materials::SqlQuery saleReviewHeadQuery(const SaleReviewFilter& f) {
  // The lines are summed per document first and the partner joined to the
  // documents; the margin is the difference of the sums.
  const Dialect& d = Dialect::company();
  auto sum = [&](const char* column) { return d.sumPrinted(QString("COALESCE(m.%1, 0)").arg(column), "m.matKolicina"); };
  materials::SqlQuery q;
  q.sql = "SELECT g.matBrojDok, g.matDatum, g.matPartner, COALESCE(p.dobIme1, '" +
          QString(materials::kMissingCodeName) + "') AS Dobavuvac, g.matDospeva, " + d.moneyResult("g.n") +
          " AS VkNabavna, " + d.moneyResult("g.s - g.v") + " AS VkBezDDV, " + d.moneyResult("g.v") + " AS VkDDV, " +
          d.moneyResult("g.s") + " AS VkProdazna, " + d.moneyResult("g.s - g.v - g.n") +
          " AS VkRazlika FROM (SELECT m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva, " + sum("matFaktCena") +
          " AS n, " + sum("matProdazna") + " AS s, " + sum("matDanok") + " AS v FROM dMater m WHERE ";
  materials::ReviewFilter rf;
  rf.magacin = f.magacin;
  rf.vid = f.vid;
  rf.od = f.od;
  rf.doDatum = f.doDatum;
  rf.grupaOd = f.grupaOd;
  rf.grupaDo = f.grupaDo;
  rf.partner = materials::kAllPartners;
  materials::addReviewConditions(q, rf);
  q.sql +=
      " GROUP BY m.matBrojDok, m.matDatum, m.matPartner, m.matDospeva) g "
      "LEFT JOIN dDobkup p ON p.dobKluc = g.matPartner ORDER BY g.matBrojDok";
  return q;
}

materials::SqlQuery saleReviewLinesQuery(int magacin, int vid, const QString& broj) {
  return {"SELECT m.matStavka, m.matArtikal, COALESCE(a.artOpis, '" + QString(materials::kMissingCodeName) +
              "') AS ImeArtikal, m.matFaktCena, m.matEdm, m.matKolicina, m.matPaketi, "
              "COALESCE(m.matProdazna, 0) - COALESCE(m.matDanok, 0) - COALESCE(m.matFaktCena, 0) AS Razlika, "
              "m.matDanok, m.matProdazna, m.matProcent, m.matRabatProc, m.matRabatIzn, "
              "COALESCE(m.matProdazna, 0) + COALESCE(m.matRabatIzn, 0) AS CenaBezRabat, m.matProdazna AS Prodazna, "
              "m.matDeviza, m.matDevCena FROM dMater m LEFT JOIN dArtikal a ON a.artKluc = m.matArtikal "
              "WHERE m.matMagacin = ? AND m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
          {magacin, vid, broj}};
}

SaleReviewTotals saleReviewTotals(QSqlQuery& q) {
  SaleReviewTotals t;
  while (q.next()) {
    ++t.count;
    t.nabavna += Money::fromDb(q.value(kSaleReviewFirstSum));
    t.bezDdv += Money::fromDb(q.value(kSaleReviewFirstSum + 1));
    t.ddv += Money::fromDb(q.value(kSaleReviewFirstSum + 2));
    t.prodazna += Money::fromDb(q.value(kSaleReviewFirstSum + 3));
    t.razlika += Money::fromDb(q.value(kSaleReviewFirstSum + 4));
  }
  return t;
}

ResultOf<SaleReviewTotals> saleReviewTotals(const QSqlDatabase& db, const SaleReviewFilter& f) {
  const materials::SqlQuery head = saleReviewHeadQuery(f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, head.sql, head.values, kTitleGreskaCitanje); !r) return r;
  return ResultOf<SaleReviewTotals>::okWith(saleReviewTotals(q));
}

QString saleDeleteQuestion(const QString& store, const QString& kind, const QString& broj) {
  return QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?").arg(store, kind, broj);
}

}  // namespace dx::hospitality
