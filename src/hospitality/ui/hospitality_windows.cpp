#include "hospitality/ui/hospitality_windows.h"

#include "common/ui/windows.h"
#include "hospitality/ui/frmugopoluproizvod.h"
#include "hospitality/ui/frmugopriem.h"
#include "hospitality/ui/frmugopriempregl.h"
#include "hospitality/ui/frmugoprodazba.h"
#include "hospitality/ui/frmugoprodazbapregl.h"
#include "hospitality/ui/frmugoprenosnica.h"
#include "hospitality/ui/frmugoprenospregl.h"
#include "hospitality/ui/recipe_windows.h"

namespace dx::hospitality {

void registerHospitalityWindows() {
  // The purchase window and its dependent costs.
  registerPurchaseWindows();
  // The review of purchases and its prints.
  registerPurchaseReviewWindow();
  // The sale window and the review of sales.
  registerSaleWindow();
  registerSaleReviewWindow();
  // The transfers between outlet stores and their review.
  registerTransferWindow();
  registerTransferReviewWindow();
  // The recipes and their review.
  registerWindow(FrmUgoNormativi::kName, [] { return new FrmUgoNormativi; });
  registerWindow(FrmUgoNormatPregl::kName, [] { return new FrmUgoNormatPregl; });
  // The semi-products an outlet makes.
  registerSemiProductWindow();
}

}  // namespace dx::hospitality
