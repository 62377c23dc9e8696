#pragma once
// The windows of the hospitality outlets' purchases, entered in the window
// registry at start-up.

namespace dx::hospitality {

void registerHospitalityWindows();

}  // namespace dx::hospitality
