#include "finance/openitems/ui/openitem_windows.h"

#include "finance/openitems/ui/frmios.h"

namespace dx::openitems {

void registerOpenItemWindows() { registerStatementWindow(); }

}  // namespace dx::openitems
