#include "payments/ui/payments_windows.h"

#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"
#include "payments/core/codes.h"
#include "payments/ui/frmcekovi.h"
#include "payments/ui/frmvirman.h"
#include "payments/ui/frmvirmani1.h"

namespace dx::payments {

void registerPaymentsWindows() {
  // The payment orders, filled and printed on their forms.
  registerWindow("frmVirman", [] { return new FrmVirman; });
  // The review of the saved orders, opened by the order window.
  registerWindow(kVirmaniListWindow, [] { return new FrmVirmani1; });
  // The four code lists of the orders, each an entry window and its list.
  for (CodeKind k : kCodeKinds)
    codelist::registerCodeListPair([k] { return codeEntry(k); }, [k] { return codeList(k); });
  // The cheques received.
  registerWindow(FrmCekovi::kName, [] { return new FrmCekovi; });
}

}  // namespace dx::payments
