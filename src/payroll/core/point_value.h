#pragma once
// A point value of its own for a group of employees within one pay: the
// pay rows of a range of employees and a range of business units get a new
// plaVrednostBod, which the calculation multiplies by each row's points.
//
//   PayRowRange r{{2013, 3, 1}, 1, 9999, 2, 2};
//   ResultOf<std::vector<PointValueRow>> rows = pointValueRows(db, r);   // the grid
//   ResultOf<int> n = setPointValue(db, rights, r, Money::fromDenars(120));
//
// Rights (dozPlata): 3 to change the point value.  A pay that is already
// calculated (empty it first), whose month is locked for posting or that is
// posted is not changed.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"
#include "payroll/core/pay_month.h"

namespace dx::payroll {

inline constexpr const char* kPointValueWindow = "frmPlaVrednostBod";
inline constexpr const char* kPointValueCaption = "Vrednost na bodot";
inline constexpr const char* kMsgPayNumberRange = kMsgPayNumber;
inline constexpr const char* kMsgPointValueCalculated =
    "Platata e veke presmetana: za nova vrednost na bodot prvo ISPRAZNETE ja platata.";

// One row of the list.
struct PointValueRow {
  qint64 vraboten = 0;
  QString ime, prezime;
  Money vrednostBod;
  double bodoviRZ = 0, bodoviMT = 0;
};

// The pay rows of the range, in the order of plaVraboten.
ResultOf<std::vector<PointValueRow>> pointValueRows(const QSqlDatabase& db, const PayRowRange& range);

// Gives every pay row of the range the point value `vrednost`, in one
// transaction; the number of rows written comes back (0 when the range
// holds none).  Refused without dozPlata 3, for a value not above 0, for a
// calculated pay (kMsgPointValueCalculated), a locked month or a posted pay.
ResultOf<int> setPointValue(const QSqlDatabase& db, const RightsRow& rights, const PayRowRange& range, Money vrednost);

}  // namespace dx::payroll
