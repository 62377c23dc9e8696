#include "materials/ui/materials_windows.h"

#include "materials/ui/cost_windows.h"
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/frmfaktpreglmat.h"
#include "materials/ui/frmlagerlista.h"
#include "materials/ui/frmnabavnacena.h"
#include "materials/ui/frmpopis.h"
#include "materials/ui/frmprikazdokmat.h"
#include "materials/ui/frmfaktmat.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/frmpriempreglmat.h"
#include "materials/ui/frmuslugi.h"
#include "materials/ui/frmprenospregl.h"
#include "materials/ui/transfer_window.h"

namespace dx::materials {

void registerMaterialsWindows() {
  registerReceiptWindow();
  registerCostWindows();
  registerReviewWindow();
  registerInvoiceReviewWindow();
  registerDocEditWindows();
  registerDisplayWindows();
  registerInvoiceWindow();
  registerStockListWindows();
  registerCountWindow();
  registerPurchasePriceWindow();
  registerServiceWindows();
  registerTransferReviewWindow();
  registerTransferWindows();
}

}  // namespace dx::materials
