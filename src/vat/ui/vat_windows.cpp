#include "vat/ui/vat_windows.h"

#include "common/ui/windows.h"
#include "vat/ui/frmkniga.h"

namespace dx::vat {

void registerVatWindows() {
  registerWindow(FrmKniga::kName, [] { return new FrmKniga; });
}

}  // namespace dx::vat
