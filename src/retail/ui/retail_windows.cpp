#include "retail/ui/retail_windows.h"

#include "common/ui/windows.h"
#include "retail/ui/frmdnevenpazar.h"
#include "retail/ui/frmpriemprodpregl.h"

namespace dx::retail {

void registerRetailWindows() {
  registerShopReviewWindow();
  registerTakingsWindow();
}

}  // namespace dx::retail
