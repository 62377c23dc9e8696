#include "finance/reconcile/ui/reconcile_windows.h"

#include "common/ui/windows.h"
#include "finance/reconcile/ui/frmkontrola.h"
#include "finance/reconcile/ui/frmmatfin.h"
#include "finance/reconcile/ui/frmpoviddokument.h"
#include "finance/reconcile/ui/frmpovidnalog.h"
#include "finance/reconcile/ui/frmveveza.h"

namespace dx::reconcile {

void registerReconcileWindows() {
  registerWindow(FrmPoVidNalog::kName, [] { return new FrmPoVidNalog; });
  registerWindow(FrmPoVidDokument::kName, [] { return new FrmPoVidDokument; });
  registerWindow(FrmMatFin::kName, [] { return new FrmMatFin; });
  registerWindow(FrmVevEza::kName, [] { return new FrmVevEza; });
  for (const CompareWindowDef& d : compareWindows())
    registerWindow(d.name, [&d] { return new FrmKontrola(d); });
}

}  // namespace dx::reconcile
