#pragma once
// What production's windows share: the refusals of a save shown box by box,
// then the one message that nothing was written.
#include <vector>

#include "common/core/messages.h"
#include "production/core/articles.h"
#include "production/core/production_rules.h"

namespace dx::production {

// Shows each refusal in its own box (critical icon, its title) and then
// kMsgIncomplete; true when there was none.
inline bool showRefusals(const std::vector<BoxRefusal>& refusals) {
  if (refusals.empty()) return true;
  for (const BoxRefusal& r : refusals) msgBox(r.text, MsgIcon::Critical, r.title);
  msgBox(kMsgIncomplete, MsgIcon::Warning, kTitleIncomplete);
  return false;
}

}  // namespace dx::production
