#pragma once
// The coded boxes of the employee window: the texts of each code (as shown
// while the user enters it and as shown for a stored employee, which differ
// in places), the seven choice lists of the "..." buttons, the qualification
// code of a choice-list row, and the window's boxes in Enter order with the
// page each lies on, its length and the keys it takes.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dx::payroll {

// The coded columns of an employee.
enum class EmployeeCode {
  Isplata,   // kadNacinIsplata, method of payment
  RabOdnos,  // kadRabOdnos, kind of employment
  FondPIO,   // kadRbrSpisok, private pension fund
  Hrana,     // kadHrana, food allowance
  Prevoz,    // kadPrevoz, commuting allowance
  Mleko,     // kadMleko, union membership
  Stepen,    // kadStepenKval, qualification (text codes, matched exactly)
};

// While the user enters the code, or for a stored employee shown.
enum class CodeShown { Entering, Display };

// The text of the code in the box's text; nullopt when the text is no code
// of the list (empty, no number, outside the list).
std::optional<QString> codeText(EmployeeCode code, CodeShown shown, const QString& boxText);
// The text a label shows for a value outside the list ("POGRE[NA ISPLATA").
// For the pension fund while entering there is none: the label stays and
// kMsgChooseFund is shown instead.
QString otherCodeText(EmployeeCode code, CodeShown shown);
// codeText, or the text for a value outside the list.
QString codeLabel(EmployeeCode code, CodeShown shown, const QString& boxText);

inline constexpr const char* kMsgChooseFund = "Molam odberete Privaten Fond za PIO";

// Every text a label of the code shows, both ways, those for a value
// outside the list included.
QStringList allCodeTexts(EmployeeCode code);

// The items of the choice list of the code's "..." button, in order.
QStringList choiceItems(EmployeeCode code);
// The qualification code of row `row` of its choice list; nullopt for no row.
std::optional<QString> PopolniStepen(int row);

// The tab page a box lies on; Above: above the tab strip.
enum class EmployeePage { Above = -1, Osnovni = 0, RabOdnos = 1, Plata = 2 };

// One box of the employee window in Enter order.
struct EmployeeBox {
  const char* name;     // txtKluc, ...
  EmployeePage page;
  int maxLength;        // 0: no limit
  const char* keys;     // key set; nullptr: any key as typed
  const char* caption;  // the caption beside it
};
// The 31 boxes in Enter order; Enter in the last moves to cmdPisi.
const std::vector<EmployeeBox>& employeeBoxes();

}  // namespace dx::payroll
