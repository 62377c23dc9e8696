#include "finance/yearend/ui/yearend_windows.h"

#include "common/ui/windows.h"
#include "finance/yearend/ui/frmcarryover.h"
#include "finance/yearend/ui/frmpsbilansi.h"
#include "finance/yearend/ui/frmpsdefbilans1.h"
#include "finance/yearend/ui/frmpsdefbilansi.h"
#include "finance/yearend/ui/frmpszavrs.h"

namespace dx::yearend {

void registerYearEndWindows() {
  registerWindow(FrmPSdefBilansi::kName, [] { return new FrmPSdefBilansi; });
  registerWindow(FrmPSdefBilans1::kName, [] { return new FrmPSdefBilans1; });
  registerWindow(FrmPSbilansi::kName, [] { return new FrmPSbilansi; });
  registerWindow(FrmPSzavrs::kName, [] { return new FrmPSzavrs; });
  for (CarryWindow w : {CarryWindow::Balances, CarryWindow::OpenItems, CarryWindow::Foreign, CarryWindow::Stock})
    registerWindow(FrmCarryOver::nameOf(w), [w] { return new FrmCarryOver(w); });
}

}  // namespace dx::yearend
