#pragma once
// A client's workbook read whole into memory: .xlsx, .ods and .csv through
// liborcus, the old binary .xls through freexl; read as the users'
// spreadsheet programs write them.  The texts of an .xlsx are read whether
// it keeps them in its shared strings (each cell the entry at its index,
// whatever names the workbook defines) or in the cells themselves (inline
// strings).  A date cell is its day number in every format, as an .xlsx
// keeps it.  Cells are addressed as the user sees them: rows from 1,
// columns by their letters ("A", "AB").
// Formulas are never calculated: a formula cell gives the result the file
// was saved with (in .xlsx, .xls and .ods alike), and a cell holding a
// spreadsheet error (#DIV/0!, #N/A, ...) is reported as such instead of a
// value.  Every text is read whole, however long: the importer cuts it
// where it stores it.  A text written in Unicode Cyrillic ("Битола") is
// read in the 7-bit form the display layer shows ("Bitola"), as if the
// user had typed it, so that it finds and matches the texts typed into the
// program; a workbook read to be written back keeps its texts as written.
//
//   ResultOf<Workbook> r = Workbook::open(path);
//   if (!r) return r;                        // kMsgWorkbookUnreadable
//   const Workbook& wb = r.value;
//   int s = wb.sheetIndex("Fakturi");
//   QString no = wb.text(s, 5, "A");          // trimmed
//   std::optional<double> sum = wb.number(s, 5, "D");
//   QString when = wb.dateText(s, 5, "B");    // "dd-mm-yyyy" or empty
//   QString why = wb.problem(s, 5, "D");      // why D5 gives no value
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/result.h"

namespace dx::workbook {

inline constexpr const char* kMsgWorkbookUnreadable = "Dokumentot ne moze da se procita kako EXCEL dokument: ";
inline constexpr const char* kMsgNoSuchSheet = "Vo dokumentot nema list so ime: ";
// How the texts of the cells are read: as an import stores them (Unicode
// Cyrillic in its 7-bit form, cyr::fromDisplay), or as the file holds them.
enum class Texts { AsTyped, AsWritten };

enum class CellKind { Empty, Text, Number, Error };

struct Cell {
  CellKind kind = CellKind::Empty;
  QString text;       // Text: as read; Error: the error's name
  double number = 0;  // Number (dates are numbers: days since 30-12-1899)
};

// "A" = 0, "Z" = 25, "AA" = 26; -1 for no letters.
int columnIndex(const QString& letters);
QString columnLetters(int index);

// The number a text begins with, as the old Val did: leading blanks passed
// over, an optional sign, digits with one decimal point; 0 when none.
double leadingNumberOf(const QString& text);

// An amount written as text as it is written in North Macedonia, as the
// plain number it means ("1234.56"): a comma is its decimal sign, and
// points or blanks before it group the thousands ("590,00", "5000,50",
// "1.234,56", "1 234,56"); a text with thousands grouped by commas before
// a decimal point ("1,234.56") and a plain number ("1180.5") read as
// written.  Nothing for a text that is no amount ("12a", "1,2,3").
std::optional<QString> plainAmount(const QString& text);

// A date written as text: dd-mm-yyyy, dd.mm.yyyy, dd/mm/yyyy (one-digit
// days and months, two-digit years as 20yy) or yyyy-mm-dd with an optional
// time after it; invalid when none of these.
QDate dateFromText(const QString& text);
// A spreadsheet's day number as a date (1 = 31-12-1899 as the spreadsheets
// count, passing over their 29-02-1900); invalid below 1.
QDate dateFromSerial(double serial);

class Workbook {
 public:
  // Reads the file by its suffix (.xlsx/.xlsm, .ods, .csv, .xls).  Refused
  // with kMsgWorkbookUnreadable and the file name when it cannot be read.
  static ResultOf<Workbook> open(const QString& path, Texts texts = Texts::AsTyped);

  const QString& path() const { return path_; }
  QStringList sheetNames() const;
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  // The sheet of that name (compared without regard to case and outer
  // blanks); -1 when none.
  int sheetIndex(const QString& name) const;
  // The last row and column (1-based, 0 for an empty sheet) holding anything.
  int lastRow(int sheet) const;
  int lastColumn(int sheet) const;

  // The cell itself; an empty cell outside the sheet.
  const Cell& cell(int sheet, int row, int col) const;
  const Cell& cell(int sheet, int row, const QString& column) const { return cell(sheet, row, columnIndex(column)); }

  // Trimmed text: a number as the spreadsheet shows it in general format
  // (12, 12.5, -0.25), an error cell as empty.
  QString text(int sheet, int row, const QString& column) const;
  // A number cell, or a text that is an amount as a whole (plainAmount,
  // blanks around it); nothing for anything else.
  std::optional<double> number(int sheet, int row, const QString& column) const;
  // A date cell (a day number) or a date written as text, as "dd-mm-yyyy";
  // empty when the cell holds no date.
  QString dateText(int sheet, int row, const QString& column) const;
  QDate date(int sheet, int row, const QString& column) const;
  // The number the cell begins with: a number cell's value, else the
  // leading number of its text; 0 when none.
  double leadingNumber(int sheet, int row, const QString& column) const;
  // The reason the cell gives no value of its own (an error), naming the
  // cell as "C12"; empty for a good cell.
  QString problem(int sheet, int row, const QString& column) const;

  // For building workbooks in memory (tests, other sources).
  int addSheet(const QString& name);
  void setCell(int sheet, int row, int col, Cell c);
  // The cell as it is stored when a text of the file is read: an error
  // name is marked as such, a text read as the workbook reads its texts.
  Cell fromText(const QString& s) const;

 private:
  struct Sheet {
    QString name;
    std::vector<std::vector<Cell>> rows;  // rows[row - 1][col]
    int lastColumn = 0;
  };
  QString path_;
  Texts texts_ = Texts::AsTyped;
  std::vector<Sheet> sheets_;
};

// The text of a number as a spreadsheet's general format shows it.
QString numberText(double v);
// The error names a spreadsheet writes in place of a value.
bool isErrorName(const QString& text);

}  // namespace dx::workbook
