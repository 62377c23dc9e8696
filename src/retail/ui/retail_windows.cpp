#include "retail/ui/retail_windows.h"

#include "common/ui/windows.h"
#include "materials/ui/frmlagerlista.h"
#include "materials/ui/frmmatkartica.h"
#include "retail/ui/frmtrgmalo.h"

namespace dx::retail {

void registerRetailWindows() {
  // The shop's and the outlet's stock lists and cards.
  registerWindow("frmLagerListaProd", [] { return new materials::FrmLagerLista(materials::StockListDef::prodavnica()); });
  registerWindow("frmUgoLagerLista",
                 [] { return new materials::FrmLagerLista(materials::StockListDef::ugostitelstvo()); });
  materials::registerShopCardWindows();
  registerTradeBookWindow();
}

}  // namespace dx::retail
