#pragma once
// The payroll's windows, entered in the window registry at start-up.

namespace dx::payroll {

void registerPayrollWindows();

}  // namespace dx::payroll
