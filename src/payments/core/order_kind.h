#pragma once
// The four payment-order forms and the caller code of the payment-order
// window.  The caller code (one byte) names the form and the side in use:
// 10 and 11 PP10 payer and receiver, 30 and 31 PP30, 40 and 41 PP40, 50 and
// 51 PP50 (and every value above), 0 none.  It is both the window's request
// to a list and its record of the form being worked on, so each operation
// reads it by its own rule:
//   saveKind     the kind a save or "podgotven virman" takes: below 30 PP10,
//                30-39 PP30, 40-49 PP40, 50 and above PP50;
//   printForm    the form a print prints: 10/11, 30/31, 40/41, 50 and above;
//                any other value names no form;
//   loadFits     whether a saved order of a kind loads at the code: PP10 at
//                10 or 11, PP30 at 30-39, PP40 at 40-49, PP50 at 50 and above.
#include <QString>
#include <optional>

namespace dx::payments {

// The rights of the payment orders: 2 to add, 3 to change, 4 to delete.
inline constexpr const char* kRightsField = "dozVirmani";

enum class OrderForm { PP10, PP30, PP40, PP50 };

// "PP10", "PP30", "PP40", "PP50".
QString kindText(OrderForm f);
std::optional<OrderForm> formOfKind(const QString& kind);  // exact text

OrderForm saveKind(int callerCode);
std::optional<OrderForm> printForm(int callerCode);
bool loadFits(const QString& kind, int callerCode);

// The payer's code of a form (10, 30, 40, 50) and the receiver's (11, 31,
// 41, 51).
int payerCode(OrderForm f);
int receiverCode(OrderForm f);

}  // namespace dx::payments
