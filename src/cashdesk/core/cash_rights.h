#pragma once
// The right the cash-desk windows ask.
#include <QString>

namespace dx::cashdesk {

inline constexpr const char* kBlagajnaField = "dozBlagajna";
inline constexpr const char* kMsgNemateBlagajna = "Nemate dozvola za pristap do Blagajnata";

// The logged-in user's level of the cash desk (0 when there is none).
int cashLevel();

}  // namespace dx::cashdesk
