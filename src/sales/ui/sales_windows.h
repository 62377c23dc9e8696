#pragma once
// The windows of the sales analyses, entered in the window registry at
// start-up.

namespace dx::sales {

void registerSalesWindows();

}  // namespace dx::sales
