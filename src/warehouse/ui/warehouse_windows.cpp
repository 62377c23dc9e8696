#include "warehouse/ui/warehouse_windows.h"

#include "common/ui/windows.h"
#include "warehouse/ui/frmfaktpregled.h"
#include "warehouse/ui/frmlagermag.h"
#include "warehouse/ui/whole_document_windows.h"

namespace dx::warehouse {

void registerWarehouseWindows() {
  registerReviewWindow();
  registerWholeDocumentWindows();
  registerStockReportWindows();
}

}  // namespace dx::warehouse
