#pragma once
// The windows of the payment orders and the cheques, entered in the window
// registry at start-up.

namespace dx::payments {

void registerPaymentsWindows();

}  // namespace dx::payments
