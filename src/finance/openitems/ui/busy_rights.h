#pragma once
// Small pieces the open-item windows share: the busy pointer over a
// computation, and the right every road into an analytic window needs.
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/busy_cursor.h"

namespace dx::openitems {

inline constexpr const char* kMsgNemateAnalitika = "Nemate dozvola za pristap do Analitikata";

// A road into another analytic window needs the view level; without it the
// user is told so and the road is not taken.
inline bool analyticsAllowed() {
  if (firma().DozvoliKorisnik.level("dozAnalitika") >= 1) return true;
  msgBox(kMsgNemateAnalitika, MsgIcon::Information);
  return false;
}

}  // namespace dx::openitems
