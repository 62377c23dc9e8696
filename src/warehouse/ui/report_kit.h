#pragma once
// What the warehouse stock windows share: the right that opens them, the
// reading of their number boxes (refused with a message before anything is
// read), a total box under a grid.
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace dx::warehouse::repkit {

inline constexpr const char* kRightsField = "dozSostojbaMag";
inline constexpr const char* kMsgNemate = "Nemate dozvola za pristap do Sostojbata vo Magacin";
inline constexpr const char* kSiteDokumenti = "site dokumenti";

// The user may see the warehouse stock (dozSostojbaMag at least 1); else
// says so.
bool mayOpen();
// The whole number of a box (empty: 0, written back); nullopt after the
// message `notNumber` followed by the text, the focus back in the box.
std::optional<qint64> number(QLineEdit* box, const char* notNumber);
// A total under a grid: locked, right-aligned, "0".
QLineEdit* totalBox(QWidget* parent, const char* name, bool amount);

}  // namespace dx::warehouse::repkit
