#pragma once
// A session's rights row with one access level set, for the tests of the
// transfer area.
#include "common/core/session.h"

namespace transfertest {

inline dx::RightsRow rightsWith(const char* field, int level) {
  dx::RightsRow r;
  r.open = r.hasRow = true;
  r.levels[dx::rightsFieldIndex(field)] = level;
  return r;
}

}  // namespace transfertest
