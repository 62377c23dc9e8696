#include "warehouse/ui/warehouse_windows.h"

#include "common/ui/windows.h"
#include "warehouse/ui/frmfakturamag.h"
#include "warehouse/ui/frmfaktpregled.h"
#include "warehouse/ui/frmlagermag.h"
#include "warehouse/ui/frmpriemmag.h"
#include "warehouse/ui/frmprodprimag.h"
#include "warehouse/ui/frmtrgprimag.h"
#include "warehouse/ui/whole_document_windows.h"

namespace dx::warehouse {

void registerWarehouseWindows() {
  registerReviewWindow();
  registerReceiptWindow();
  registerIssueWindow();
  registerWholeDocumentWindows();
  registerTradeBookWindow();
  registerBillReviewWindow();
  registerStockReportWindows();
}

}  // namespace dx::warehouse
