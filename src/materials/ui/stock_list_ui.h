#pragma once
// What the stock-list windows share: the access test of every road to a
// list or card, the reading of their number and date boxes (refused with a
// message before anything is read), the period of a new window.
#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;

namespace dx::materials {

inline constexpr const char* kMsgNoStockAccess = "Nemate dozvola za pristap do Sostojba vo Materijalnoto";
inline constexpr const char* kMsgVidNeBroj = "Vidot na dokumentot mora da bide cel broj: ";
inline constexpr const char* kMsgGrupaNeBroj = "Grupata mora da bide cel broj: ";

// The user may view the stock (dozSostojbaMat at least 1); else says so.
bool mayViewStock();
// The same test on another rights field, with its own refusal.
bool mayView(const char* field, const char* refusal);
// The whole number of a box, or the message `notNumber` followed by the text.
std::optional<qint64> wholeNumber(const QLineEdit* box, const char* notNumber);
// The date of a period box, or the message `prefix` followed by the text.
std::optional<QDate> periodDate(const QLineEdit* box, const char* prefix);
// 1 January of the active year and the work date, "dd-mm-yyyy".
QString defaultStart();
QString defaultEnd();

}  // namespace dx::materials
