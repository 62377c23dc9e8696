#include "vat/ui/vat_windows.h"

#include "common/ui/windows.h"
#include "vat/ui/frmddv04.h"
#include "vat/ui/frmddvqelvan.h"
#include "vat/ui/frmddv120.h"
#include "vat/ui/frmddv220.h"
#include "vat/ui/frmkniga.h"
#include "vat/ui/frmknigaqelvan.h"

namespace dx::vat {

void registerVatWindows() {
  registerWindow(FrmDDV04::kName, [] { return new FrmDDV04; });
  registerWindow(FrmDDV120::kName, [] { return new FrmDDV120; });
  registerWindow(FrmDDV220::kName, [] { return new FrmDDV220; });
  registerWindow(FrmKniga::kName, [] { return new FrmKniga; });
  registerWindow(FrmKnigaQelvan::kName, [] { return new FrmKnigaQelvan; });
  registerWindow(FrmDDVQelvan::kName, [] { return new FrmDDVQelvan; });
}

}  // namespace dx::vat
