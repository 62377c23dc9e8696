#pragma once
// The windows of production, entered in the window registry at start-up.

namespace dx::production {

void registerProductionWindows();

}  // namespace dx::production
