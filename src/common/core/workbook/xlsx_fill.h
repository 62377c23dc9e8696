#pragma once
// Numbers written into a copy of an .xlsx workbook that keeps the rest of it
// as it stands: every other cell, the cells' styles (a written cell keeps its
// own; a cell the template lacks takes its row's or its column's), the
// column widths and row heights, merged cells, print settings, the other
// sheets and the shared strings.  The sheet's part is changed where the
// numbers go and nowhere else; every other part is copied as it was.
//
//   std::vector<NumberCell> n{{9, 4, 1234.5}};            // E10
//   Result r = fillCopy(templatePath, "Bilans", n, target);
//
// A number is written as a number cell (its shortest exact text).  A
// formula a written cell held goes with it (and so does the formula of the
// cells that shared it, which keep their values), the calculation chain is
// left out, and the workbook is marked to calculate its formulas when it is
// opened, so that the form's own totals follow the figures written.
#include <QString>
#include <vector>

#include "common/core/result.h"

namespace dx::workbook {

struct NumberCell {
  int row = 0, col = 0;  // from 0
  double value = 0;
};

// Refused with kMsgWorkbookUnreadable and the name of `from` when it is no
// .xlsx workbook or lacks the sheet; with kMsgWorkbookNotWritten and the
// name of `to` when the copy cannot be written (nothing is left there then).
Result fillCopy(const QString& from, const QString& sheet, const std::vector<NumberCell>& numbers, const QString& to);

inline constexpr const char* kMsgWorkbookNotWritten = "Dokumentot ne moze da se zapise: ";

}  // namespace dx::workbook
