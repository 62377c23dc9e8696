#include "retail/ui/retail_windows.h"

#include "common/ui/windows.h"
#include "retail/ui/frmpriemprod.h"

namespace dx::retail {

void registerRetailWindows() { registerShopReceiptWindow(); }

}  // namespace dx::retail
