#include "sales/ui/sales_windows.h"

#include "common/ui/windows.h"
#include "sales/ui/frmnabavka.h"
#include "sales/ui/frmprodpo.h"
#include "sales/ui/frmprodpomesto.h"

namespace dx::sales {

void registerSalesWindows() {
  registerSalesSummaryWindows();
  registerTurnoverWindow();
  registerNeedsWindows();
}

}  // namespace dx::sales
