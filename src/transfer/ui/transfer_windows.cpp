#include "transfer/ui/transfer_windows.h"

#include "common/ui/windows.h"
#include "transfer/core/article_takeover.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/ui/frmprevzartikli.h"
#include "transfer/ui/frmprevzartvyx.h"

namespace dx::transfer {

void registerTransferWindows() {
  registerWindow(kBranchWindow, [] { return new FrmPrevzArtVyx; });
  registerWindow(kArticleWindow, [] { return new FrmPrevzArtikli; });
}

}  // namespace dx::transfer
