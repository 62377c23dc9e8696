#pragma once
// What the month-parameter window needs beside the pay itself: the range of
// its year and month boxes, the reading of its number boxes and its two
// prints, the month's parameters and the prepared pay rows.
#include <QString>
#include <optional>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kPrepWindow = "frmPlataPodgotovka";
inline constexpr const char* kPrepCaption = "Podgotovka za Presmetka na Plata";
inline constexpr const char* kMsgPrepMonth = kMsgMonth;
inline constexpr const char* kMsgPrepYear = kMsgYear;
inline constexpr int kPrepFirstYear = 2004, kPrepLastYear = 2050;
inline constexpr const char* kMonthTemplate = "J:\\Plata\\crMesecniPodatoci.rpt";
inline constexpr const char* kPreparedTemplate = "J:\\Plata\\crPodgotvenaPlata.rpt";

// The year and month of a pay: a month outside 1-12 or a year outside
// 2004-2050 is refused with its box.
std::optional<Result> payMonthRefusal(int godina, int mesec);

// A box's amount as the window reads it: the number its text begins with
// ("1,234.5", "12a" is 12), 0 for text that begins with none.
Money leadingAmount(const QString& text);
double leadingNumber(const QString& text);

// The pay rows of one pay whose employee and unit lie within the bounds
// (all inclusive).
struct PayRowRange {
  PayKey key;
  qint64 vrabotenOd = 1, vrabotenDo = 9999;
  qint64 delEdinicaOd = 1, delEdinicaDo = 999;
  bool operator==(const PayRowRange&) const = default;
};

// The print of the month's parameters and the print of the prepared pay
// rows of one pay: of all employees and units, or of those of a range.
report::Launch monthParamsPrint(int godina, int mesec, int broj);
report::Launch preparedPayPrint(int godina, int mesec, int broj);
report::Launch preparedPayPrint(const PayRowRange& range);

}  // namespace dx::payroll
