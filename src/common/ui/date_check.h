#pragma once
// The check of dates typed in boxes.
#include <QDate>
#include <QString>

class QLineEdit;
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
// The two ends of a period as typed: true when both read as dates;
// otherwise the message of the first that does not ("Pogresen poceten
// datum: ...", "Pogresen kraen datum: ...") with the question icon, no box
// taking the focus, and false.
bool periodHoldsDates(const QString& datPoc, const QString& datZav);
// The date a plain box holds as it is left (value::readDate; invalid when
// none); one typed as eight digits ("26012026") is then shown as the box
// formats dates ("26-01-2026").  A box of a mask is left as it is.
QDate takeTypedDate(QLineEdit* box);
// The period boxes check themselves: leaving one whose text is not a date
// says so ("Pogresen poceten datum: ...", "Pogresen kraen datum: ...") and
// keeps the focus in it.
void checkPeriodOnLeave(QLineEdit* datPoc, QLineEdit* datZav);

}  // namespace dx
