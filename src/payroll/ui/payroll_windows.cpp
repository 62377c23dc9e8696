#include "payroll/ui/payroll_windows.h"

#include "common/ui/codelist/register_windows.h"
#include "payroll/core/units.h"
#include "payroll/ui/frmvidrabota.h"

namespace dx::payroll {

void registerPayrollWindows() {
  // The business units and their list, the picker of a unit.
  codelist::registerCodeListPair(&unitEntry, &unitList);
  // The month's hours and amounts of work, with its review.
  registerWorkLinesWindow();
}

}  // namespace dx::payroll
