#pragma once
// The employee list "Pregled na Kadrova Evidencija" (frmKadrova1): every
// employee of dKadrova, those who have left included, in a grid read a page
// at a time, by key, surname or business unit, under one of four filters
// (all; surnames beginning with typed letters, taken literally; one bank;
// one method of payment).  It is the picker of an employee for the payroll
// windows and prints four personnel lists, each once per opening.  The grid
// is read-only.
#include <QString>

#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"

namespace dx::payroll {

inline constexpr const char* kEmployeeListWindow = "frmKadrova1";

codelist::ListDef employeeList();

// The callers the list answers (PovikuvacOpsto): the monthly work lines
// (5, 6), the deductions (7, 8) and the employee ranges of the point value,
// control, pay list and the two annual returns (15-18, 21, 22, 27, 28, 30,
// 31), each only when it asked and is still open.
AnswerTable employeeListAnswers();

// "first-name surname" of a picked employee; an empty part stays blank.
QString employeeName(const PickRow& row);

}  // namespace dx::payroll
