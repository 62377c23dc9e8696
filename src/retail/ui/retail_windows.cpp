#include "retail/ui/retail_windows.h"

#include "common/ui/windows.h"
#include "retail/ui/frmugokniga.h"

namespace dx::retail {

void registerRetailWindows() { registerHospitalityBookWindow(); }

}  // namespace dx::retail
