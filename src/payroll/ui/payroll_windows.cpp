#include "payroll/ui/payroll_windows.h"

#include "common/ui/codelist/register_windows.h"
#include "payroll/core/employee_list.h"
#include "payroll/core/pay_codes.h"
#include "payroll/core/units.h"

namespace dx::payroll {

void registerPayrollWindows() {
  // The business units and their list, the picker of a unit.
  codelist::registerCodeListPair(&unitEntry, &unitList);
  // The contributions and taxes on pay, the municipalities, the kinds of
  // earnings and deductions and the creditors, each with its list.
  codelist::registerCodeListPair(&contributionEntry, &contributionList);
  codelist::registerCodeListPair(&municipalityEntry, &municipalityList);
  codelist::registerCodeListPair(&kindEntry, &kindList);
  codelist::registerCodeListPair(&creditorEntry, &creditorList);
  // The employee list, the picker of an employee.
  codelist::registerCodeListPair(nullptr, &employeeList);
}

}  // namespace dx::payroll
