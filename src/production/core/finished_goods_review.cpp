#include "production/core/finished_goods_review.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::production {

namespace {

const char* const kGLines =
    " FROM dMater m JOIN dDelObj d ON d.delKluc = m.matPartner WHERE m.matMagacin = ? AND m.matVidDok = ? AND "
    "m.matDatum >= ? AND m.matDatum <= ?";
const char* const kGGroup = " GROUP BY m.matBrojDok, m.matDatum, m.matPartner, d.delIme, m.matPaketi";

QVariantList gValuesOf(const GoodsReviewFilter& f) {
  return {f.store, f.kind, value::dateToDb(f.from), value::dateToDb(f.to)};
}

}  // namespace

materials::SqlQuery goodsReviewQuery(const QSqlDatabase& db, const GoodsReviewFilter& f) {
  const Dialect& d = Dialect::of(db);
  materials::SqlQuery q;
  q.sql = "SELECT m.matBrojDok, m.matDatum, m.matPartner, d.delIme AS Dobavuvac, " +
          d.moneyResult(d.sumTimes("COALESCE(m.matFaktCena, 0)", "m.matKolicina")) + " AS VkFakt, m.matPaketi" +
          QString(kGLines) + kGGroup + " ORDER BY " + d.exactOrderKey("matBrojDok") +
          ", m.matDatum, m.matPartner, m.matPaketi";
  q.values = gValuesOf(f);
  return q;
}

ResultOf<GoodsReviewTotals> goodsReviewTotals(const QSqlDatabase& db, const GoodsReviewFilter& f) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  QVariantList values = gValuesOf(f);
  values << gValuesOf(f);
  if (Result r = run(q,
                     "SELECT (SELECT COUNT(*) FROM (SELECT 1 AS x" + QString(kGLines) + kGGroup + ") g), (SELECT " +
                         d.moneyResult(d.sumTimes("COALESCE(m.matFaktCena, 0)", "m.matKolicina")) + kGLines + ")",
                     values, kTitleGreskaCitanje);
      !r)
    return r;
  GoodsReviewTotals t;
  if (q.next()) {
    t.count = q.value(0).toInt();
    t.total = Money::fromDb(q.value(1));
  }
  return ResultOf<GoodsReviewTotals>::okWith(t);
}

materials::SqlQuery goodsReviewLinesQuery(int store, int kind, const QString& broj) {
  return {"SELECT m.matStavka, m.matArtikal, m.matRabatProc, a.artOpis AS ImeArtikal, m.matEdm, m.matKolicina, "
          "m.matFaktCena FROM dMater m JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE m.matMagacin = ? AND "
          "m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
          {store, kind, broj}};
}

QString goodsDeleteQuestion(const QString& store, const QString& kind, const QString& broj) {
  return "Dali sakate da go izbrisete prikazaniot dokument  " + store + "/" + kind + "-" + "'" + broj + "'" + " ?";
}

}  // namespace dx::production
