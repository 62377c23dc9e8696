#include "payroll/core/point_value.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

constexpr const char* kRangeWhere =
    "plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? AND plaVraboten >= ? AND plaVraboten <= ? AND "
    "plaDelEdinica >= ? AND plaDelEdinica <= ?";

QVariantList rangeValues(const PayRowRange& r) {
  return {r.key.godina, r.key.mesec, r.key.broj, r.vrabotenOd, r.vrabotenDo, r.delEdinicaOd, r.delEdinicaDo};
}

}  // namespace

ResultOf<std::vector<PointValueRow>> pointValueRows(const QSqlDatabase& db, const PayRowRange& range) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     QString("SELECT plaVraboten, plaIme, plaPrezime, plaVrednostBod, plaBodoviRZ, plaBodoviMT "
                             "FROM dPlata WHERE %1 ORDER BY plaVraboten")
                         .arg(kRangeWhere),
                     rangeValues(range), kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<PointValueRow> rows;
  while (q.next())
    rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), Money::fromDb(q.value(3)),
                    q.value(4).toDouble(), q.value(5).toDouble()});
  return ResultOf<std::vector<PointValueRow>>::okWith(std::move(rows));
}

ResultOf<int> setPointValue(const QSqlDatabase& db, const RightsRow& rights, const PayRowRange& range, Money vrednost) {
  if (rights.level(kRightsField) < kPayLevelChange)
    return Result::refused(kMsgNoRightPayChange).shownAs(MsgIcon::Information);
  if (vrednost <= Money() || vrednost.isOverflow())
    return Result::refused(kMsgPointValue, "txtNova").shownAs(MsgIcon::Information);
  int written = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (std::optional<Result> closed = payClosedRefusal(db, range.key)) return *closed;
    ResultOf<PayState> state = payState(db, range.key);
    if (!state) return state;
    if (state.value == PayState::Calculated)
      return Result::refused(kMsgPointValueCalculated).shownAs(MsgIcon::Information);
    QSqlQuery q(db);
    QVariantList values{vrednost.toDb()};
    values += rangeValues(range);
    if (Result e = run(q, QString("UPDATE dPlata SET plaVrednostBod = ? WHERE %1").arg(kRangeWhere), values); !e)
      return e;
    written = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(written);
}

}  // namespace dx::payroll
