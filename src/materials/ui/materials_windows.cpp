#include "materials/ui/materials_windows.h"

#include "materials/ui/cost_windows.h"
#include "materials/ui/frmpriemmat.h"
#include "materials/ui/frmpriempreglmat.h"

namespace dx::materials {

void registerMaterialsWindows() {
  registerReceiptWindow();
  registerCostWindows();
  registerReviewWindow();
}

}  // namespace dx::materials
