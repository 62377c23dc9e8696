#include "hospitality/ui/hospitality_windows.h"

#include "common/ui/windows.h"
#include "hospitality/ui/frmugopriempregl.h"
#include "hospitality/ui/frmugoprodazba.h"
#include "hospitality/ui/frmugoprodazbapregl.h"

namespace dx::hospitality {

void registerHospitalityWindows() {
  // The purchase window and its dependent costs.
  // The review of purchases and its prints.
  registerPurchaseReviewWindow();
  // The sale window and the review of sales.
  registerSaleWindow();
  registerSaleReviewWindow();
}

}  // namespace dx::hospitality
