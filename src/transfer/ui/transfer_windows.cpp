#include "transfer/ui/transfer_windows.h"

#include "common/ui/windows.h"
#include "transfer/ui/frmprevzemi.h"
#include "transfer/ui/frmvcitajkplan.h"

namespace dx::transfer {

void registerTransferWindows() {
  // The copy of chosen code lists from another company.
  registerWindow(kCopyWindow, [] { return new FrmPrevzemi; });
  // The distribution of a template's common lists to the year's companies.
  registerWindow(kDistributionWindow, [] { return new FrmVcitajKPlan; });
}

}  // namespace dx::transfer
