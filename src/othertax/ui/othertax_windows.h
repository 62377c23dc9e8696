#pragma once
// The windows of the tax on other income, entered in the window registry at
// start-up.

namespace dx::othertax {

void registerOtherTaxWindows();

}  // namespace dx::othertax
