#include "finance/openitems/core/held_items.h"

#include <utility>

namespace dx::openitems {

void HeldItems::hold(const Rules& rules) {
  rules_ = rules;
  at_ = datIosWrites();
}

bool HeldItems::pending() const { return rules_ && at_ == datIosWrites(); }

Result HeldItems::write(const QSqlDatabase& naslov, const std::vector<Item>& items, Progress& progress) {
  const bool due = pending();
  const std::optional<Rules> rules = std::exchange(rules_, std::nullopt);
  if (!due) return Result::ok();
  return writeHeldItems(naslov, items, *rules, progress);
}

}  // namespace dx::openitems
