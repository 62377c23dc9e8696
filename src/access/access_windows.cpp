#include "access/access_windows.h"

#include "access/frmpristap.h"
#include "access/frmpristap1.h"
#include "access/frmzabrana.h"
#include "access/frmzabrana1.h"
#include "common/windows.h"

namespace dx::access {

void registerAccessWindows() {
  registerWindow(FrmPristap::kName, [] { return new FrmPristap; });
  registerWindow(FrmPristap1::kName, [] { return new FrmPristap1; });
  registerWindow(FrmZabrana::kName, [] { return new FrmZabrana; });
  registerWindow(FrmZabrana1::kName, [] { return new FrmZabrana1; });
}

}  // namespace dx::access
