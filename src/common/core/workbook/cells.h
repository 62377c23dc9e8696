#pragma once
// The cells of a client's workbook sheet as the imports read them, and the
// small readings every import makes of a cell's text.
//
//   const Cells& s = ...;                    // a reader's sheet, or GridCells in a test
//   QString a = s.text(7, col('A'));         // trimmed
//   LeadingNumber n = leadingNumber(a);      // "12A" -> 12, "abc" -> none (0)
//   QString nr = format00000(s.text(7, col('B')));      // "123" -> "00123", "A-12" unchanged
//   QDate d = dateByPositions(s.text(7, col('C')));     // "15.03.2013", "15-03-2013"
//   QString q = characters(s.raw(7, col('B')), 4, 7);   // characters 4 to 7, untrimmed
//
// A sheet is addressed by row and column counted from 1 at cell A1.  An
// empty cell reads as an empty text.  A text reads whole, however long (the
// import cuts it to its column: cutTo), and a text of the client's in
// Unicode Cyrillic in the 7-bit form the program stores, as if typed (the
// workbook reader reads it so).  A cell the reader could not read (an
// error value) reads as empty text and names its reason in problem(), so
// that a section can report the row instead of storing it.
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::workbook {

// The column number of a column letter: 'A' is 1, 'L' is 12.
constexpr int col(char letter) { return letter - 'A' + 1; }

// The rows an import reads at most.
inline constexpr int kLastSheetRow = 7000;

class Cells {
 public:
  virtual ~Cells() = default;
  // The cell's value as text, as the reader renders it (numbers in plain
  // digits with "." as decimal sign, dates "dd-mm-yyyy"), untrimmed.
  virtual QString raw(int row, int column) const = 0;
  // Why the cell could not be read; empty when it was read.
  virtual QString problem(int row, int column) const {
    (void)row;
    (void)column;
    return {};
  }
  // The text with its leading and trailing blanks removed.
  QString text(int row, int column) const { return raw(row, column).trimmed(); }
  // The cell as a date's text: a date cell as "dd-mm-yyyy", any other cell
  // as its trimmed text (which dateByPositions reads).
  virtual QString dateText(int row, int column) const { return text(row, column); }
  // True for a cell that holds a number (not a text of digits).
  virtual bool isNumber(int row, int column) const {
    (void)row;
    (void)column;
    return false;
  }
  // The sheet's name, as the workbook lists it.
  virtual QString name() const { return {}; }
};

// A sheet held in memory: the cells set one by one.
class GridCells : public Cells {
 public:
  GridCells& set(int row, char column, const QString& text) {
    cells_[{row, col(column)}] = text;
    return *this;
  }
  GridCells& setProblem(int row, char column, const QString& why) {
    problems_[{row, col(column)}] = why;
    return *this;
  }
  // A number cell, its text as a workbook's reader renders it.
  GridCells& setNumber(int row, char column, double v);
  GridCells& setName(const QString& name) {
    name_ = name;
    return *this;
  }
  QString raw(int row, int column) const override;
  QString problem(int row, int column) const override;
  bool isNumber(int row, int column) const override { return numbers_.count({row, column}) > 0; }
  QString name() const override { return name_; }

 private:
  std::map<std::pair<int, int>, QString> cells_;
  std::map<std::pair<int, int>, QString> problems_;
  std::map<std::pair<int, int>, bool> numbers_;
  QString name_;
};

// A code read from a cell: its trimmed text; a number cell only when it
// holds a whole number of at most `width` digits (1e300 or 12.5 is no
// code).  nullopt for a number cell that is no code.
std::optional<QString> cellCode(const Cells& sheet, int row, int column, int width);
// Whether a number cell, read as a numeric code (a partner, a unit),
// holds a whole number from `least` to `most`; true for a cell of text,
// which its reader tests by its own rules.
bool numberCellFits(const Cells& sheet, int row, int column, qint64 most, qint64 least = 0);

// ---- recognising a sheet ------------------------------------------------------------
//
// Every import tests its first data rows against the cells its layout
// has there before it writes anything; another sheet is refused whole,
// by its name.
//
//   static const SheetLayout kLayout{"delovni partneri", {{'A', Holds::Whole, 99998}, {'B', Holds::Text}}};
//   Result x = recogniseSheet(sheet, kLayout, 1, [&](int r) { return sheet.text(r, 1).isEmpty() ? RowIs::End : RowIs::Data; });
//   if (!x) return x;                        // nothing read, nothing written

enum class Holds {
  Text,     // a text, not empty (a number cell only as a code of at most `most` digits, when `most` > 0)
  Number,   // a number as a whole
  Leading,  // a text that begins with a number (a document's number)
  Whole,    // a whole number as a whole, from `least` (0 unless told) to `most` (when above 0)
  Date,     // a date (a date cell, or day, month and year by their places)
  NoDate,   // anything but a date's text (a code list's text where other sheets have their dates)
  Store,    // a store code: one character and digits ("M03")
  Empty,    // nothing: the place of another layout's column
  WholeOrEmpty,  // a whole number as Whole, or nothing
  Currency,      // a currency's code: letters, at most three ("EUR")
  Foreign,       // a currency's code other than "MKD"
};
struct LayoutCell {
  char column;
  Holds holds;
  qint64 most = 0;
  qint64 least = 0;  // Whole, WholeOrEmpty: the lowest number (a code below 0 for a negative one)
};
struct SheetLayout {
  QString name;  // what the refusal calls the layout (a box's caption, a workbook's kind)
  std::vector<LayoutCell> cells;
};

// The refusal of a sheet not in `layout`: its name, the row and the cell.
Result sheetRefusal(const Cells& sheet, const SheetLayout& layout, int row, const LayoutCell& cell);
// The first cell of `layout` that row `row` does not hold; nullopt when it
// holds them all.
std::optional<LayoutCell> layoutMismatch(const Cells& sheet, int row, const SheetLayout& layout);

// What an importer makes of a row: data it takes, a row it passes over (a
// heading), or the end of its data.
enum class RowIs { Data, Skip, End };
// Tests the sheet's first `rows` data rows (its first one unless told), as
// `kind` tells them from row `first` on, against the layout: refused by the
// first that differs.  An importer calls it before it reads its rows for
// writing (a later row that does not read is its own to leave out); a
// layout whose rows need another test beside (a row's own choice of column)
// gives it as `more`, which names the cell that differs.
Result recogniseSheet(const Cells& sheet, const SheetLayout& layout, int first,
                      const std::function<RowIs(int row)>& kind, int rows = 1,
                      const std::function<std::optional<LayoutCell>(int row)>& more = {});


// The number a text begins with: an optional sign, digits with at most one
// "." as decimal sign, blanks inside the number passed over ("1 234" is
// 1234); none (value 0) when the text begins with no digit.
struct LeadingNumber {
  double value = 0;
  bool found = false;
  // True when the number is whole (no fraction).
  bool whole() const;
  // The whole value (the fraction cut off).
  qint64 asWhole() const { return static_cast<qint64>(value); }
};
LeadingNumber leadingNumber(const QString& text);

// A text that is a number as a whole (blanks around it allowed): its value.
std::optional<double> wholeTextNumber(const QString& text);

// The number format "00000" applied to a cell's text: a number is rounded to
// a whole number (a half away from zero) and written with at least five
// digits ("123" -> "00123", "123456" -> "123456", "-12" -> "-00012"); a text
// that is not a number comes back unchanged.
QString format00000(const QString& text);

// A date whose day stands in characters 1-2, its month in 4-5 and its year
// in 7-10 of the text, whatever stands between them ("15.03.2013",
// "15-03-2013", "15/03/2013 00:00"); invalid when those places hold no
// digits or no valid date of the books.
QDate dateByPositions(const QString& text);

// Characters `from` to `to` (counted from 1) of the text, fewer when it is
// shorter.
QString characters(const QString& text, int from, int to);

// The first `n` characters; the text padded with blanks on the right to
// exactly `n` characters (a field of fixed width).
inline QString cutTo(const QString& text, int n) { return text.left(n); }
QString fixedWidth(const QString& text, int n);

// An amount of a cell: a number as the reader renders it ("1180.5",
// "-12") or a text as it is written here (workbook::plainAmount: "590,00",
// "1.234,56"); nullopt for an empty cell or a text that is no amount.
std::optional<Money> cellAmount(const QString& text);

// A number written as plain text: "61.5", "44", "0".
QString plainNumber(double v);

}  // namespace dx::workbook
