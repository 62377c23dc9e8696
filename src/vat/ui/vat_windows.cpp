#include "vat/ui/vat_windows.h"

#include "common/ui/windows.h"
#include "vat/ui/frmddv04.h"

namespace dx::vat {

void registerVatWindows() {
  registerWindow(FrmDDV04::kName, [] { return new FrmDDV04; });
}

}  // namespace dx::vat
