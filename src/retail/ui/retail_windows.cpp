#include "retail/ui/retail_windows.h"

#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "retail/core/shop_posting.h"
#include "retail/ui/frmnivelacija.h"
#include "retail/ui/frmnivelpregl.h"
#include "retail/ui/frmpriemprod.h"
#include "retail/ui/frmdnevenpazar.h"
#include "retail/ui/frmpriemprodpregl.h"
#include "retail/ui/frmugokniga.h"

namespace dx::retail {

void registerRetailWindows() {
  // The receipt window's journal print goes where a window's print goes.
  static report::WindowOutput journalOutput;
  setShopReportOutput(&journalOutput);
  registerShopReceiptWindow();
  registerLevellingWindow();
  registerLevellingReviewWindow();
  registerShopReviewWindow();
  registerTakingsWindow();
  registerHospitalityBookWindow();
}

}  // namespace dx::retail
