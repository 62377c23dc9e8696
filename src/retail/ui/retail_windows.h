#pragma once
// The windows of the retail shops and hospitality outlets, entered in the
// window registry at start-up.

namespace dx::retail {

void registerRetailWindows();

}  // namespace dx::retail
