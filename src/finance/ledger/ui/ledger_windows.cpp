#include "finance/ledger/ui/ledger_windows.h"

#include "common/ui/windows.h"
#include "finance/ledger/ui/frmglkniga.h"

namespace dx::ledger {

void registerLedgerWindows() {
  registerWindow(FrmGlKniga::kName, [] { return new FrmGlKniga; });
}

}  // namespace dx::ledger
