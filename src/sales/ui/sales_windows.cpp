#include "sales/ui/sales_windows.h"

#include "common/ui/windows.h"
#include "sales/core/breakdown_config.h"
#include "sales/ui/frmprodbreakdown.h"
#include "sales/ui/frmnabavka.h"
#include "sales/ui/frmprodpo.h"
#include "sales/ui/frmprodpomesto.h"

namespace dx::sales {

void registerSalesWindows() {
  // The five sales breakdowns: by business unit, articles by customer, by
  // customer and place, one retail chain and a chain in summary.
  for (const BreakdownConfig& c : allConfigs())
    registerWindow(c.window, [&c] { return new FrmProdBreakdown(c); });
  registerSalesSummaryWindows();
  registerTurnoverWindow();
  registerNeedsWindows();
}

}  // namespace dx::sales
