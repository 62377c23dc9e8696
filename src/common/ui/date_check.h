#pragma once
// The check of dates typed in boxes.
#include <QString>

class QWidget;

namespace dx {

inline constexpr const char* kPrefixPocetenDatum = "Pogresen poceten datum: ";
inline constexpr const char* kPrefixKraenDatum = "Pogresen kraen datum: ";
inline constexpr const char* kPrefixDatum = "Pogresen datum: ";

// True when `text` reads as a date (day-month-year, or the eight digits
// "ddmmyyyy").  Otherwise shows prefix + text with the question icon under
// the application's title, puts the focus back on `box` (when given) and
// returns false.  A date typed as eight digits in `box` itself is then
// shown there as "dd-mm-yyyy".
bool ProveriDatum(const QString& text, const QString& prefix, QWidget* box);

}  // namespace dx
