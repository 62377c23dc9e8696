#include "transfer/ui/transfer_windows.h"

#include "common/ui/windows.h"
#include "transfer/ui/frmprevzemi.h"
#include "transfer/ui/frmvcitajkplan.h"
#include "transfer/core/article_takeover.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/ui/frmprevzartikli.h"
#include "transfer/ui/frmprevzartvyx.h"
#include "transfer/ui/frmprevzpelmoradok.h"
#include "transfer/core/cashbook_distribution.h"
#include "transfer/ui/frmprevzqelvan.h"
#include "transfer/ui/frmprevzqelvanraspored.h"
#include "transfer/ui/frmslika.h"

namespace dx::transfer {

void registerTransferWindows() {
  // The copy of chosen code lists from another company.
  registerWindow(kCopyWindow, [] { return new FrmPrevzemi; });
  // The distribution of a template's common lists to the year's companies.
  registerWindow(kDistributionWindow, [] { return new FrmVcitajKPlan; });
  registerWindow(kBranchWindow, [] { return new FrmPrevzArtVyx; });
  registerWindow(kArticleWindow, [] { return new FrmPrevzArtikli; });
  // The take-over of a client's workbooks, with its diary and postings.
  registerWindow(kImportWindow, [] { return new FrmPrevzQelvan; });
  // The units of posted lines from a client's revenues and expenses by unit.
  registerWindow(distributionDef(DistributionSide::Output).window,
                 [] { return new FrmPrevzQelvanRaspored(DistributionSide::Output); });
  registerWindow(distributionDef(DistributionSide::Input).window,
                 [] { return new FrmPrevzQelvanRaspored(DistributionSide::Input); });
  // The take-over of a client's stock workbooks (Pelmora, ZumRak).
  registerWindow(kStockImportWindow, [] { return new FrmPrevzPelmoraDok; });
  // The scanned pages of an invoice of the client's invoice book.
  registerWindow(kScanWindow, [] { return new FrmSlika; });
}

}  // namespace dx::transfer
