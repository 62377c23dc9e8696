#include "payments/ui/payments_windows.h"

#include "common/ui/windows.h"

namespace dx::payments {

void registerPaymentsWindows() {}

}  // namespace dx::payments
