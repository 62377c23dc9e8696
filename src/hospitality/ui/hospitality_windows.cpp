#include "hospitality/ui/hospitality_windows.h"

#include "common/ui/windows.h"
#include "hospitality/ui/frmugopoluproizvod.h"
#include "hospitality/ui/frmugopriem.h"
#include "hospitality/ui/frmugoprodazba.h"
#include "hospitality/ui/frmugoprodazbapregl.h"

namespace dx::hospitality {

void registerHospitalityWindows() {
  // The purchase window and its dependent costs.
  registerPurchaseWindows();
  // The review of purchases and its prints.
  // The sale window and the review of sales.
  registerSaleWindow();
  registerSaleReviewWindow();
  // The semi-products an outlet makes.
  registerSemiProductWindow();
}

}  // namespace dx::hospitality
