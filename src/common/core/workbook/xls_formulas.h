#pragma once
// The results an old binary .xls (Excel 97 and later, BIFF8) was saved with
// in its formula cells, which freexl leaves empty: read from the workbook
// stream of the file's compound document.  Nothing is calculated.
//
//   for (const XlsFormulaResult& f : xlsFormulaResults(path)) ...   // empty
//   for a file it cannot read
#include <QString>
#include <vector>

namespace dx::workbook {

struct XlsFormulaResult {
  enum class Kind { Number, Text, Boolean, Error };
  QString sheet;   // the sheet's name, as the workbook gives it
  int row = 0;     // from 1
  int column = 0;  // from 0
  Kind kind = Kind::Number;
  double number = 0;  // Number; Boolean 1 or 0
  QString text;       // Text; Error the error's name ("#DIV/0!")
};

std::vector<XlsFormulaResult> xlsFormulaResults(const QString &path);

}  // namespace dx::workbook
