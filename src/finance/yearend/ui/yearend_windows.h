#pragma once
// The year-end windows, registered under their names.

namespace dx::yearend {

void registerYearEndWindows();

}  // namespace dx::yearend
