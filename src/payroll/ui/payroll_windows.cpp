#include "payroll/ui/payroll_windows.h"

#include "common/core/answer_registry.h"
#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee_list.h"
#include "payroll/core/pay_codes.h"
#include "payroll/core/pay_control.h"
#include "payroll/core/pay_month.h"
#include "payroll/core/rate_copy.h"
#include "payroll/core/units.h"
#include "payroll/ui/frmkadrova.h"
#include "payroll/ui/frmkopipridonesi.h"
#include "payroll/ui/frmosnpodfirma.h"
#include "payroll/ui/frmplataevt2.h"
#include "payroll/ui/frmplatapddmp.h"
#include "payroll/ui/frmplatamppp.h"
#include "payroll/ui/frmplakontrola.h"
#include "payroll/ui/frmplatalist.h"
#include "payroll/ui/frmplatapersopstini.h"
#include "payroll/ui/frmplatasmetk.h"
#include "payroll/ui/frmplatapodgotovka.h"
#include "payroll/ui/frmplataujp.h"
#include "payroll/ui/frmplatam4.h"
#include "payroll/ui/frmplatapresmetka.h"
#include "payroll/ui/frmplavrednostbod.h"
#include "payroll/ui/frmplatenspisok.h"
#include "payroll/ui/frmpodatocipio.h"
#include "payroll/ui/frmpridopstina.h"
#include "payroll/ui/frmpridopstina1.h"
#include "payroll/ui/frmvidrabota.h"
#include "payroll/ui/frmzadrska.h"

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
  // The rates and payee accounts per municipality and their list.
  registerWindow(FrmPridOpstina::kName, [] { return new FrmPridOpstina; });
  registerWindow(FrmPridOpstina1::kName, [] { return new FrmPridOpstina1; });
  // The month's hours and amounts of work, with its review.
  registerWorkLinesWindow();
  // The employee file.
  registerWindow("frmKadrova", [] { return new FrmKadrova; });
  // The company's own data, and its answer to the monthly return window.
  registerWindow(kCompanyWindow, [] { return new FrmOsnPodFirma; });
  for (int slot = 1; slot <= 3; ++slot)
    registerAnswerTable(kCompanyWindow, QString("slot %1").arg(slot), [slot] { return companySlotAnswer(slot); });
  // The copy of a municipality's rates from another company.
  registerWindow(kRateCopyWindow, [] { return new FrmKopiPridonesi; });
  // The month's deductions and loan instalments, with its review.
  registerWindow(FrmZadrska::kName, [] { return new FrmZadrska; });
  // The month's pay parameters and the preparation of the pay.
  registerWindow(kPrepWindow, [] { return new FrmPlataPodgotovka; });
  // The annual return of the pay to the revenue office.
  registerWindow(kAnnualWindow, [] { return new FrmPlataUJP; });
  // The yearly record cards EVT2 of the employees.
  registerWindow(kEvt2Window, [] { return new FrmPlataEVT2; });
  // The calculation of a prepared pay.
  registerWindow(kCalcWindow, [] { return new FrmPlataPresmetka; });
  // A point value of its own for ranges of employees and units of a pay.
  registerWindow(kPointValueWindow, [] { return new FrmPlaVrednostBod; });
  // The payment lists of a calculated pay.
  registerWindow(FrmPlatenSpisok::kName, [] { return new FrmPlatenSpisok; });
  // The monthly return PDD-MP, its orders and the posting of the pay.
  registerWindow(kPddmpWindow, [] { return new FrmPlataPDDMP; });
  // The filing of a pay for the pension fund's MPIN client.
  registerWindow(mpin::kWindow, [] { return new FrmPlataMPPP; });
  // The control, corrections, emptying and deletion of a pay.
  registerWindow(kControlWindow, [] { return new FrmPlaKontrola; });
  // The pension insurance form M4 and the fund's file.
  registerWindow(kM4Window, [] { return new FrmPlataM4; });
  // The pay slips, the summary by unit and the personal tax by municipality.
  registerWindow(kSlipWindow, [] { return new FrmPlataList; });
  registerWindow(kSummaryWindow, [] { return new FrmPlataSmetk; });
  registerWindow(kTaxWindow, [] { return new FrmPlataPersPoOpstini; });
  // The pension fund's data file of one pay's employees.
  registerWindow(kPioWindow, [] { return new FrmPodatociPIO; });
}

}  // namespace dx::payroll
