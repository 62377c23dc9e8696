#pragma once
// "Every account whose code begins with the digits typed" as a key range,
// so that an index on the account drives the read:
//   nalKonto >= lo AND nalKonto < hi
// The prefix "22" gives ["22", "23"); a prefix whose last characters are
// the highest character drops them and carries ("2\uffff" gives ["2\uffff",
// "3")).  An empty prefix has no upper bound (hi empty: every account).
#include <QString>

namespace dx::cards {

struct KeyRange {
  QString lo, hi;  // hi empty: no upper bound
  bool unbounded() const { return hi.isEmpty(); }
};

KeyRange prefixRange(const QString& prefix);

}  // namespace dx::cards
