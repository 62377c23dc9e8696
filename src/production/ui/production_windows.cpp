#include "production/ui/production_windows.h"

#include "common/ui/windows.h"
#include "production/ui/frmnormativi.h"

namespace dx::production {

void registerProductionWindows() {
  registerWindow(FrmNormativi::kName, [] { return new FrmNormativi; });
}

}  // namespace dx::production
