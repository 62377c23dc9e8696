#include "retail/ui/retail_windows.h"

#include "common/ui/windows.h"
#include "retail/ui/frmnivelacija.h"
#include "retail/ui/frmnivelpregl.h"

namespace dx::retail {

void registerRetailWindows() {
  registerLevellingWindow();
  registerLevellingReviewWindow();
}

}  // namespace dx::retail
