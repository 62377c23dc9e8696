#include "finance/openitems/ui/openitem_windows.h"

namespace dx::openitems {

void registerOpenItemWindows() {}

}  // namespace dx::openitems
