#include "finance/cards/core/key_range.h"

namespace dx::cards {

KeyRange prefixRange(const QString& prefix) {
  KeyRange r;
  r.lo = prefix;
  QString hi = prefix;
  while (!hi.isEmpty()) {
    const char16_t last = hi.back().unicode();
    if (last < 0xFFFF) {
      hi.back() = QChar(static_cast<char16_t>(last + 1));
      r.hi = hi;
      return r;
    }
    hi.chop(1);
  }
  return r;
}

}  // namespace dx::cards
