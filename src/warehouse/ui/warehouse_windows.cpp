#include "warehouse/ui/warehouse_windows.h"

#include "common/ui/windows.h"

namespace dx::warehouse {

void registerWarehouseWindows() {
}

}  // namespace dx::warehouse
