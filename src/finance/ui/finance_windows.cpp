#include "finance/ui/finance_windows.h"

#include "common/ui/windows.h"
#include "finance/ui/frmkontapromena.h"
#include "finance/ui/frmkopinalog.h"
#include "finance/ui/frmnalog.h"
#include "finance/ui/frmnalpregled.h"

namespace dx::finance {

void registerFinanceWindows() {
  registerWindow(FrmNalog::kName, [] { return new FrmNalog; });
  registerWindow(FrmNalPregled::kName, [] { return new FrmNalPregled; });
  registerWindow(FrmKopiNalog::kName, [] { return new FrmKopiNalog; });
  registerWindow(FrmKontaPromena::kName, [] { return new FrmKontaPromena; });
}

}  // namespace dx::finance
