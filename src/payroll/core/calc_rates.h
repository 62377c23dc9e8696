#pragma once
// The rates a calculation window holds from its opening: those of the
// municipality of the first business unit, taken for every employee.
#include <QSqlDatabase>
#include <optional>

#include "common/core/result.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

struct FirstUnitRates {
  int opstina = 0;                // 0: the company has no business unit
  std::optional<RateSums> rates;  // nullopt: the municipality has no rate rows
};
ResultOf<FirstUnitRates> firstUnitRates(const QSqlDatabase& db);

}  // namespace dx::payroll
