#include "cashdesk/ui/cashdesk_windows.h"

#include "cashdesk/ui/frmblagdnevnik.h"
#include "common/ui/windows.h"

namespace dx::cashdesk {

void registerCashDeskWindows() {
  registerWindow(FrmBlagDnevnik::kName, [] { return new FrmBlagDnevnik; });
}

}  // namespace dx::cashdesk
