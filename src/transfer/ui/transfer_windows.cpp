#include "transfer/ui/transfer_windows.h"

#include "common/ui/windows.h"
#include "transfer/core/cashbook_distribution.h"
#include "transfer/ui/frmprevzqelvan.h"
#include "transfer/ui/frmprevzqelvanraspored.h"
#include "transfer/ui/frmslika.h"

namespace dx::transfer {

void registerTransferWindows() {
  // The take-over of a client's workbooks, with its diary and postings.
  registerWindow(kImportWindow, [] { return new FrmPrevzQelvan; });
  // The units of posted lines from a client's revenues and expenses by unit.
  registerWindow(distributionDef(DistributionSide::Output).window,
                 [] { return new FrmPrevzQelvanRaspored(DistributionSide::Output); });
  registerWindow(distributionDef(DistributionSide::Input).window,
                 [] { return new FrmPrevzQelvanRaspored(DistributionSide::Input); });
  // The scanned pages of an invoice of the client's invoice book.
  registerWindow(kScanWindow, [] { return new FrmSlika; });
}

}  // namespace dx::transfer
