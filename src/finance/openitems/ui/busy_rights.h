#pragma once
// Small pieces the open-item windows share: the busy pointer over a
// computation, and the right every road into an analytic window needs.
#include "common/ui/busy_cursor.h"
#include "finance/cards/ui/card_windows.h"

namespace dx::openitems {

inline constexpr const char* kMsgNemateAnalitika = "Nemate dozvola za pristap do Analitikata";

// A road into another analytic window needs the view level.
using cards::analyticsAllowed;

}  // namespace dx::openitems
