#pragma once
// The computed statement written into the official statement workbook: the
// template is read (its every sheet, texts and numbers), each row of the
// chosen sheet whose AOP cell begins with the number of a line of the
// statement gets the line's note (or its column-1 amount), current and
// previous amounts in the columns named, and the workbook is saved in the
// company's own folder under K/Bilansi as .xlsx, so the templates stay as
// they are.  An .xlsx template is saved as a copy of itself with the figures
// in their cells, in the form's own format: its cell styles, column widths,
// merged cells and print settings (common/core/workbook/xlsx_fill.h); an
// .xls or .ods one as its cells.  A template that cannot be read writes
// nothing; a failure while filling saves what was filled as "SoGreska_" and
// the name.
//
//   ExportColumns c;   // AOP 3, note 4, current 5, previous 6 (1 = A; 0 leaves a column alone)
//   ResultOf<QString> r = exportStatement(templatePath, "Bilans", c, statement, notes, companyCode);
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

#include "common/core/result.h"
#include "common/core/workbook/xlsx_fill.h"
#include "finance/yearend/core/statement.h"

namespace dx::yearend {

inline constexpr const char* kMsgExportDone = "Uspesen zapis";
inline constexpr const char* kMsgExportFailed = "Greska pri zapis vo Excel";
inline constexpr const char* kMsgChooseWorkbook = "Molam odberete Eksel dokument vo koj ke zapisete !!!";
inline constexpr const char* kWorkbookFolder = "Bilansi";
inline constexpr const char* kErrorPrefix = "SoGreska_";

struct ExportColumns {
  int aop = 3, note = 4, current = 5, previous = 6;
};

// One sheet: its cells by row and column (from 0), a QString or a double;
// an invalid value is an empty cell.
struct WorkSheet {
  QString name;
  std::vector<std::vector<QVariant>> cells;
  QVariant cell(int row, int col) const;
  void set(int row, int col, const QVariant& v);
};

// Every sheet of a workbook (.xlsx, .ods or .xls); refused (kMsgExportFailed)
// when the file cannot be read as one.
ResultOf<std::vector<WorkSheet>> readWorkbook(const QString& path);
ResultOf<QStringList> sheetNames(const QString& path);

// The template workbooks of the statements: K/Bilansi, the names beginning
// with `prefix` (the first three letters of the scheme's name after a
// computation), without regard to case.
QStringList statementWorkbooks(const QString& prefix = {});

// Fills the sheet: rows 1 to 2 x highestPlusOne; a row whose AOP cell begins
// with a number above 0 names the line (rounded, a half to the even one);
// only lines of the statement are written, and the previous year's column
// only for a statement that has one (not a company's first year).  Refused for an AOP above 1000
// and for a column of no number.
// `written`, when given, receives every cell the fill wrote.
Result fillStatementSheet(WorkSheet& sheet, const Statement& s, const std::map<int, double>& notes,
                          const ExportColumns& c, std::vector<workbook::NumberCell>* written = nullptr);

// The whole export; the path written.
ResultOf<QString> exportStatement(const QString& templatePath, const QString& sheet, const ExportColumns& c,
                                  const Statement& s, const std::map<int, double>& notes, const QString& companyCode);

}  // namespace dx::yearend
