#include "hospitality/ui/hospitality_windows.h"

#include "common/ui/windows.h"
#include "hospitality/ui/frmugoprodazbapregl.h"
#include "hospitality/ui/frmugoprenosnica.h"
#include "hospitality/ui/frmugoprenospregl.h"

namespace dx::hospitality {

void registerHospitalityWindows() {
  // The purchase window and its dependent costs.
  // The review of purchases and its prints.
  // The review of sales.
  registerSaleReviewWindow();
  // The transfers between outlet stores and their review.
  registerTransferWindow();
  registerTransferReviewWindow();
}

}  // namespace dx::hospitality
