#pragma once
// The check of dates typed in boxes.
#include <QString>

class QWidget;

namespace dx {

inline constexpr const char* kPrefixPocetenDatum = "Pogresen poceten datum: ";
inline constexpr const char* kPrefixKraenDatum = "Pogresen kraen datum: ";
inline constexpr const char* kPrefixDatum = "Pogresen datum: ";

// True when `text` reads as a date (day-month-year).  Otherwise shows
// prefix + text with the question icon under the application's title, puts
// the focus back on `box` (when given) and returns false.
bool ProveriDatum(const QString& text, const QString& prefix, QWidget* box);

}  // namespace dx
