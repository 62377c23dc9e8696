#include "production/ui/production_windows.h"

#include "common/ui/windows.h"

namespace dx::production {

void registerProductionWindows() {}

}  // namespace dx::production
