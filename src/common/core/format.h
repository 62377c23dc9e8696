#pragma once
// Display formats of numbers and dates.  "," groups thousands and "." marks
// decimals whatever the machine's locale.
#include <QDate>
#include <QString>
#include <optional>

#include "common/core/money.h"

namespace dx::fmt {

// "##,##0.00" and friends: `decimals` places, thousands grouped.
QString number(double v, int decimals);
QString amount(double v);     // "##,##0.00"
QString amount(Money m);      // "##,##0.00"
QString quantity(double v);   // "##,##0.000"
QString price(double v);      // "##,##0.0000"
QString whole(double v);      // "##,##0"
QString date(const QDate& d); // "dd-mm-yyyy"; empty for an invalid date

// Applies a pattern of the kind the windows name ("##,##0.00", "#,##0.0",
// "0.00000000", "dd-mm-yyyy" is not a number pattern).
QString byPattern(double v, const QString& pattern);

// Reads a number as shown ("1,234.50" -> 1234.5).
std::optional<double> parseNumber(const QString& text);
// Reads "dd-mm-yyyy" (also with "." or "/"); invalid date when it is no date.
QDate parseDate(const QString& text);
// A date inside a database criterion of the old form: "#mm-dd-yyyy#".
QString criterionDate(const QDate& d);

}  // namespace dx::fmt
