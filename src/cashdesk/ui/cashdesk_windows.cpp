#include "cashdesk/ui/cashdesk_windows.h"

#include "common/ui/windows.h"

namespace dx::cashdesk {

void registerCashDeskWindows() {
}

}  // namespace dx::cashdesk
