#include "warehouse/core/warehouse_review.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::warehouse {

namespace {

// The grouped rows of the search, each document's sums in raw form (g.b
// without VAT, g.v the VAT), each line's amounts as printed.
QString groupedSql(const ReviewFilter& f, QVariantList& values) {
  const Dialect& d = Dialect::company();
  auto sum = [&](const char* column) {
    return d.sumPrinted(QString("COALESCE(m.%1, 0)").arg(column), "m.magKolicina");
  };
  // The lines grouped by their header first; the names are joined to the
  // documents, not to every line.
  QString inner =
      "SELECT m.magBrojDok, m.magOrgDokum, m.magDatum, m.magPartner, m.magPatnik, m.magProfCentar, m.magDospeva, "
      "m.magZabeleska, " + sum("magProdazna") + " AS b, " + sum("magDanok") +
      " AS v FROM dMagac m WHERE m.magMagacin = ? AND m.magVidDok = ? AND m.magDatum >= ? AND m.magDatum <= ?";
  values << f.magacin << f.vidDok << value::dateToDb(f.od) << value::dateToDb(f.doDatum);
  if (f.partner < kAllCodes) {
    inner += " AND m.magPartner = ?";
    values << f.partner;
  }
  if (f.patnik < kAllCodes) {
    inner += " AND m.magPatnik = ?";
    values << f.patnik;
  }
  const QString prof = f.profCentar.isEmpty() ? QString(kAllProfitCentres) : f.profCentar;
  if (prof != kAllProfitCentres) {
    inner += " AND m.magProfCentar = ?";
    values << prof;
  }
  inner +=
      " GROUP BY m.magBrojDok, m.magOrgDokum, m.magDatum, m.magPartner, m.magPatnik, m.magProfCentar, m.magDospeva, "
      "m.magZabeleska";
  const QString z = "COALESCE(h.magZabeleska, '')";
  return "SELECT h.magBrojDok, h.magOrgDokum, h.magDatum, h.magPartner, h.magPatnik, h.magProfCentar, "
         "p.patIme AS ImePatnik, c.prfNaziv AS ImeProf, o.dobIme1 AS Dobavuvac, h.magDospeva, "
         "SUBSTR(" + z + ", 1, 35) AS Prevoznik, "
         "TRIM(CASE WHEN LENGTH(" + z + ") > 15 THEN SUBSTR(" + z + ", LENGTH(" + z + ") - 14) ELSE " + z +
         " END) AS Vozilo, h.b, h.v FROM (" + inner + ") h JOIN dDobkup o ON o.dobKluc = h.magPartner "
         "LEFT JOIN dPatnik p ON p.patKluc = h.magPatnik "
         "LEFT JOIN dProfCentar c ON c.prfKluc = h.magProfCentar "
         "WHERE (p.patKluc IS NOT NULL OR COALESCE(h.magPatnik, 0) = 0) "
         "AND (c.prfKluc IS NOT NULL OR COALESCE(h.magProfCentar, ' ') = ' ')";
}

}  // namespace

SqlQuery reviewQuery(const ReviewFilter& f) {
  const Dialect& d = Dialect::company();
  SqlQuery q;
  const QString inner = groupedSql(f, q.values);
  q.sql = "SELECT g.magBrojDok, g.magOrgDokum, g.magDatum, g.magPartner, g.magPatnik, g.magProfCentar, "
          "g.ImePatnik, g.ImeProf, g.Dobavuvac, g.magDospeva, g.Prevoznik, g.Vozilo, " +
          d.moneyResult("g.b") + " AS VkBezDDV, " + d.moneyResult("g.v") + " AS VkDDV, " +
          d.moneyResult("g.b + g.v") + " AS VkProdazna FROM (" + inner + ") g ORDER BY g.magBrojDok, g.magDatum";
  return q;
}

ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& f) {
  const Dialect& d = Dialect::company();
  QVariantList values;
  const QString inner = groupedSql(f, values);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT COUNT(*), " + d.moneyResult(d.rawSum("g.b")) + ", " + d.moneyResult(d.rawSum("g.v")) +
                         " FROM (" + inner + ") g",
                     values, kTitleGreskaCitanje);
      !r)
    return r;
  ReviewTotals t;
  if (q.next()) {
    t.count = q.value(0).toInt();
    t.bezDdv = Money::fromDb(q.value(1));
    t.ddv = Money::fromDb(q.value(2));
    t.soDdv = t.bezDdv + t.ddv;
  }
  return ResultOf<ReviewTotals>::okWith(t);
}

SqlQuery reviewLinesQuery(int magacin, int vidDok, const QString& broj) {
  return {"SELECT m.magStavka, m.magArtikal, a.artOpis AS ImeArtikal, m.magFaktCena, m.magEdm, m.magKolicina, "
          "m.magPaketi, m.magDanok, m.magProdazna, m.magProcent, m.magRabatProc, m.magRabatIzn, "
          "COALESCE(m.magProdazna, 0) + COALESCE(m.magRabatIzn, 0) AS CenaBezRabat, "
          "COALESCE(m.magProdazna, 0) + COALESCE(m.magDanok, 0) AS Prodazna "
          "FROM dMagac m JOIN dArtikal a ON a.artKluc = m.magArtikal "
          "WHERE m.magMagacin = ? AND m.magVidDok = ? AND m.magBrojDok = ? ORDER BY m.magStavka",
          {magacin, vidDok, broj}};
}

QString reviewCaption(int count) {
  return QString("za da prika`ete nekoj dokument kliknete 2 pati na nego         vkupno selektirani dokumenti: %1")
      .arg(count);
}

}  // namespace dx::warehouse
