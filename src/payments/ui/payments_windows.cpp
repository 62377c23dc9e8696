#include "payments/ui/payments_windows.h"

#include "common/ui/windows.h"
#include "payments/ui/frmvirman.h"
#include "payments/ui/frmvirmani1.h"

namespace dx::payments {

void registerPaymentsWindows() {
  // The payment orders, filled and printed on their forms.
  registerWindow("frmVirman", [] { return new FrmVirman; });
  // The review of the saved orders, opened by the order window.
  registerWindow(kVirmaniListWindow, [] { return new FrmVirmani1; });
}

}  // namespace dx::payments
