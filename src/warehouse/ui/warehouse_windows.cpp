#include "warehouse/ui/warehouse_windows.h"

#include "common/ui/windows.h"
#include "warehouse/ui/frmfaktpregled.h"

namespace dx::warehouse {

void registerWarehouseWindows() {
  registerReviewWindow();
}

}  // namespace dx::warehouse
