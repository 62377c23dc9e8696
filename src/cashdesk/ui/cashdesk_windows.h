#pragma once
// The windows of the cash desk, entered in the window registry at start-up.

namespace dx::cashdesk {

void registerCashDeskWindows();

}  // namespace dx::cashdesk
