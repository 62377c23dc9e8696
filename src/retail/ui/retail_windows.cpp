#include "retail/ui/retail_windows.h"

#include "common/ui/windows.h"

namespace dx::retail {

void registerRetailWindows() {}

}  // namespace dx::retail
