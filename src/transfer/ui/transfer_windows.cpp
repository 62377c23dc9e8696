#include "transfer/ui/transfer_windows.h"

#include "common/ui/windows.h"
#include "transfer/ui/frmprevzemi.h"
#include "transfer/ui/frmvcitajkplan.h"
#include "transfer/core/article_takeover.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/ui/frmprevzartikli.h"
#include "transfer/ui/frmprevzartvyx.h"

namespace dx::transfer {

void registerTransferWindows() {
  // The copy of chosen code lists from another company.
  registerWindow(kCopyWindow, [] { return new FrmPrevzemi; });
  // The distribution of a template's common lists to the year's companies.
  registerWindow(kDistributionWindow, [] { return new FrmVcitajKPlan; });
  registerWindow(kBranchWindow, [] { return new FrmPrevzArtVyx; });
  registerWindow(kArticleWindow, [] { return new FrmPrevzArtikli; });
}

}  // namespace dx::transfer
