#pragma once
// The payroll's code lists on the code-list frame: the contributions and
// taxes on pay (dMatPridones, codes 0-99 whose range is their treatment),
// the municipalities (dOpstina, 0-999), the kinds of earnings and
// deductions (dNacin, 0-99 whose range carries the pay rules) and the
// creditors of deductions (dKreditor; creditor 10 is the union).  Each has
// an entry window, a list window that picks for the windows that ask, and
// a printout.  A code that other rows name is not deleted.
#include "common/core/answer_table.h"
#include "common/core/code_check.h"
#include "common/core/codelist/definition.h"

namespace dx::payroll {

// The municipalities as a write that names one looks it up (a business
// unit's, an employee's).
inline constexpr CodeList kMunicipalities{"dOpstina", "opsKluc", false,
                                          "Opstinata %1 ne postoi vo sifrarnikot na opstini !!!"};

// The union: the final calculation writes each member's fee to it.
inline constexpr int kUnionCreditor = 10;

// The entry windows of the payroll's lists that propose the next key for a
// new row (the creditors, the business units): one silent step off the
// ends before the message, an empty key refused, a missed search keeps the
// boxes.
codelist::Variant proposedKeyStyle();

// The two orders of a payroll list, "po {ifra" and "po ime", each sorted by
// its column of `table` and filtering its letters on the name; the name
// order's letters prompt, where it has its own, `namePrompt`.
std::vector<codelist::ListOrder> codeAndName(const QString& table, const QString& key, const QString& name,
                                             const QString& prompt, const QString& namePrompt = {});
// The filters of a payroll list: every row (`allCaption`), or the rows whose
// name begins with the letters asked (`field` on paper).
std::vector<codelist::ListFilter> allOrLetters(const QString& allCaption, const QString& name, const QString& field);

codelist::EntryDef contributionEntry();
codelist::ListDef contributionList();
// The rates window (PovikuvacOpsto 1).
AnswerTable contributionAnswers();

codelist::EntryDef municipalityEntry();
codelist::ListDef municipalityList();
// PovikuvacOpsto 1 rates, 2 business units, 4 employees, 19 and 20 the
// range of the personal-tax list, 77 taxpayers; PovikuvacNalog 78 and 79
// the two municipalities of the rate copy.
AnswerTable municipalityAnswers();

codelist::EntryDef kindEntry();
codelist::ListDef kindList();
// The monthly work lines (PovikuvacOpsto 5) and their review (6).
AnswerTable kindAnswers();

codelist::EntryDef creditorEntry();
codelist::ListDef creditorList();
// The monthly deductions (PovikuvacOpsto 7) and their review (8).
AnswerTable creditorAnswers();

}  // namespace dx::payroll
