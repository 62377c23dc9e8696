#pragma once
// The windows that move code lists and documents between company databases,
// entered in the window registry at start-up.

namespace dx::transfer {

void registerTransferWindows();

}  // namespace dx::transfer
