#include "finance/ledger/ui/ledger_windows.h"

#include "common/ui/windows.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "finance/ledger/ui/frmsinkartica.h"

namespace dx::ledger {

void registerLedgerWindows() {
  registerWindow(FrmGlKniga::kName, [] { return new FrmGlKniga; });
  registerWindow(FrmSinKartica::kName, [] { return new FrmSinKartica; });
}

}  // namespace dx::ledger
