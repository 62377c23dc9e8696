#include "payroll/ui/payroll_windows.h"

#include "common/ui/codelist/register_windows.h"
#include "payroll/core/units.h"
#include "payroll/ui/frmkadrova.h"
#include "common/ui/windows.h"

namespace dx::payroll {

void registerPayrollWindows() {
  // The business units and their list, the picker of a unit.
  codelist::registerCodeListPair(&unitEntry, &unitList);
  // The employee file.
  registerWindow("frmKadrova", [] { return new FrmKadrova; });
}

}  // namespace dx::payroll
