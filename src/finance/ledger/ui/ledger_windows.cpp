#include "finance/ledger/ui/ledger_windows.h"

#include "common/ui/windows.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "finance/ledger/ui/frmmisbankballance.h"
#include "finance/ledger/ui/frmmispomesec.h"

namespace dx::ledger {

void registerLedgerWindows() {
  registerWindow(FrmGlKniga::kName, [] { return new FrmGlKniga; });
  registerWindow(FrmMisBankBallance::kName, [] { return new FrmMisBankBallance; });
  registerWindow(FrmMISpoMesec::kName, [] { return new FrmMISpoMesec; });
}

}  // namespace dx::ledger
