#include "assets/core/movement_scan.h"

#include <QDate>

#include "common/core/db/row_reader.h"

namespace dx::assets {

Result scanMovements(const QSqlDatabase& db, const std::function<void(const ScannedMovement&)>& each,
                     const QString& extraColumn) {
  const int width = extraColumn.isEmpty() ? 4 : 5;
  RowReader rows(db,
                 "SELECT amoSifra, amoMesec, amoVidPromena, amoIznos" +
                     (extraColumn.isEmpty() ? QString() : ", " + extraColumn) + " FROM dAmort",
                 {});
  StoredValue v[5];
  ScannedMovement m;
  while (rows.next()) {
    rows.values(0, width, v);
    m.sifra = v[0].longValue();
    const QDate d = v[1].isNull() ? QDate() : v[1].dateValue();
    m.day = d.isValid() ? d.toJulianDay() : 0;
    m.vid = static_cast<int>(v[2].longValue());
    m.iznos = v[3].money();
    m.extra = width == 5 ? &v[4] : nullptr;
    each(m);
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return Result::ok();
}

}  // namespace dx::assets
