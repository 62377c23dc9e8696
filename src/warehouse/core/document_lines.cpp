#include "warehouse/core/document_lines.h"

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/kept.h"
#include "common/core/money.h"
#include "common/core/value.h"

namespace dx::warehouse {

Direction directionOf(int vidDok) {
  if (vidDok < 40) return Direction::In;
  if (vidDok < 80) return Direction::Out;
  return Direction::None;
}

ResultOf<double> stockOn(const QSqlDatabase& db, const QString& artikal, int magacin, const QDate& datum) {
  static const QString sql =
      "SELECT SUM(CASE WHEN magVidDok < 40 THEN magKolicina ELSE -magKolicina END) FROM dMagac "
      "WHERE magArtikal = ? AND magMagacin = ? AND magDatum <= ? AND magVidDok < 80";
  QSqlError e;
  const KeptQuery q = runKept(db, sql, {artikal, magacin, value::dateToDb(datum)}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  const double sum = q->next() ? q->value(0).toDouble() : 0.0;
  return ResultOf<double>::okWith(roundTenThousandth(sum));
}

QString packRemark(const QString& shop, const QString& vehicle) {
  return shop.leftJustified(kShopWidth, ' ', true) + vehicle.left(kVehicleWidth);
}

Remark unpackRemark(const QString& stored) { return {stored.left(kShopWidth), stored.right(kVehicleWidth)}; }

}  // namespace dx::warehouse
