#pragma once

namespace dx::assets {

// Registers the windows of the fixed-asset register.
void registerAssetsWindows();

}  // namespace dx::assets
