#pragma once
// The two code lists of the tax on other income, on the code-list frame:
// the descriptions of payments (PDZaSto: what a payment was for, with the
// kind of income it proposes) and the revenue office's kinds of income
// (PDvidIsplata: the kind's code in the annual return and what its PP-30 and
// PP-50 orders carry).  A description or kind that payments carry stays.
#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"

namespace dx::othertax {

inline constexpr const char* kDescriptionEntry = "frmPDZaSto";
inline constexpr const char* kDescriptionList = "frmPDZaSto1";
inline constexpr const char* kKindEntry = "frmPDvidIsplata";
inline constexpr const char* kKindList = "frmPDvidIsplata1";

// "Opis na Isplatata" and "Pregled na vidovi OPISI".
codelist::EntryDef descriptionEntry();
codelist::ListDef descriptionList();
// The callers the description list answers: the taxpayer entry (51), the
// payment entry (77) and the review of payments (78), each only when it
// asked.
AnswerTable descriptionAnswers();

// "Vidovi Isplati - UJP" and "Pregled na vidovi Isplati".
codelist::EntryDef kindEntry();
codelist::ListDef kindList();
// The callers the kind list answers: the description entry (76), the
// payment entry (77) and the review of payments (78), each only when it
// asked.
AnswerTable kindAnswers();

}  // namespace dx::othertax
