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
#include "materials/ui/frmlagerlista.h"
#include "materials/ui/frmmatkartica.h"
#include "retail/ui/frmtrgmalo.h"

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
  // The shop's and the outlet's stock lists and cards.
  registerWindow("frmLagerListaProd", [] { return new materials::FrmLagerLista(materials::StockListDef::prodavnica()); });
  registerWindow("frmUgoLagerLista",
                 [] { return new materials::FrmLagerLista(materials::StockListDef::ugostitelstvo()); });
  materials::registerShopCardWindows();
  registerTradeBookWindow();
}

}  // namespace dx::retail
