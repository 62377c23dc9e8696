#include "sales/ui/sales_windows.h"

#include "common/ui/windows.h"

namespace dx::sales {

void registerSalesWindows() {
}

}  // namespace dx::sales
