#include "finance/ledger/ui/ledger_windows.h"

#include "common/ui/windows.h"
#include "finance/ledger/ui/frmcenacinenje.h"
#include "finance/ledger/ui/frmcenacinenjekartica.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "finance/ledger/ui/frmmisbankballance.h"
#include "finance/ledger/ui/frmmispomesec.h"
#include "finance/ledger/ui/frmsinkartica.h"

namespace dx::ledger {

void registerLedgerWindows() {
  registerWindow(FrmGlKniga::kName, [] { return new FrmGlKniga; });
  registerWindow(FrmMisBankBallance::kName, [] { return new FrmMisBankBallance; });
  registerWindow(FrmMISpoMesec::kName, [] { return new FrmMISpoMesec; });
  registerWindow(FrmCenaCinenje::kName, [] { return new FrmCenaCinenje; });
  registerWindow(FrmCenaCinenjeKartica::kName, [] { return new FrmCenaCinenjeKartica; });
  registerWindow(FrmSinKartica::kName, [] { return new FrmSinKartica; });
}

}  // namespace dx::ledger
