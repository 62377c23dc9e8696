#pragma once
// The statement workbook the program brings: the balance sheet and the
// income statement laid out as the official forms, one sheet each, every
// line with its AOP number in column 3 and the note, the current and the
// previous year's amounts in columns 4 to 6 left empty for the export to
// fill.  It is written into K/Bilansi when that folder lacks it, beside the
// workbooks an office puts there itself (the authority's own forms).
//
//   ensureStatementWorkbook();                // at the statement window's opening
//   statementWorkbooks("Bil");                // "Bilansi.xlsx" among them
#include <QString>
#include <vector>

#include "common/core/result.h"

namespace dx::yearend {

inline constexpr const char* kShippedWorkbook = "Bilansi.xlsx";

// One row of a form: its AOP number (empty for a heading row) and its text.
struct FormLine {
  const char* aop;
  const char* text;
};
struct FormSheet {
  const char* name;
  const char* title;
  std::vector<FormLine> lines;
};
// The balance sheet, then the income statement.
const std::vector<FormSheet>& statementForms();

// Writes kShippedWorkbook into K/Bilansi unless a file of that name (without
// regard to case) is there; the folder is made when missing.  Its path, also
// when it was there already.
ResultOf<QString> ensureStatementWorkbook();

}  // namespace dx::yearend
