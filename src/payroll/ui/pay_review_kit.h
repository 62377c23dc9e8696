#pragma once
// What the windows that read a calculated pay share: the number boxes of a
// pay and its ranges, a read-only grid of titled columns whose cells the
// window writes, the check of a range bound that opens a list window when
// the bound names nothing, and the ranges of employees and units with their
// list buttons.
//
//   EmployeeUnitRange r = employeeUnitRange(this, {9, 10}, {9, 10}, kPickFrom, kPickTo);
//   placeRange(grid, 1, r, "del.edinici", cmdPrikazi_);
//   looksUpRangeOnArrival(r, cmdPrikazi_, kPickFrom, kPickTo, this);
#include <QSet>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace dx::payroll {

// The list of business units, the picker of a unit.
inline constexpr const char* kReviewUnitList = "frmDelEdinici1";

// A box of a whole number: right aligned, `digits` wide.
QLineEdit* payNumberBox(QWidget* parent, const char* name, const QString& text, int digits);

// A right-aligned box of at most `maxLength` characters (0: any), wide
// enough for `letters`: a narrow box no wider than that and a little room,
// one that grows as wide as its layout gives it.
enum class BoxWidth { Narrow, Grows };
QLineEdit* payBox(QWidget* parent, const char* name, const QString& text, int maxLength, int letters,
                  BoxWidth width = BoxWidth::Narrow);

// A grid or box on the tooltip's background, as the pay's lists show.
void tipBackground(QWidget* w);

// A sunken line across a column of boxes or buttons.
QFrame* separatorLine(QWidget* parent);

// A box whose value is only shown, on grey.
void greyBox(QLineEdit* box);

// The captioned rows of a pay's parameters in `grid`, from row `row` on:
// each caption a label in the display font in the first column, its
// control left aligned beside it.
struct CaptionedRows {
  QWidget* window;
  QGridLayout* grid;
  int row = 0;
  // A row of `control` under the label `name`.
  void line(const QString& name, const QString& caption7, QWidget* control);
  // The month and the year side by side under the label "lblMesec".
  void month(const QString& caption7, QLineEdit* mesec, QLineEdit* godina);
};

// The ranges of employees and of business units a window lists by: the
// bound boxes txtSifra1/2 ("1", "9999") and txtDelEdinica1/2 ("1", "999"),
// each with its list button (cmdVrab1/2, cmdDel1/2; "...", passed by the
// focus) that asks its list with the window's caller codes.
struct EmployeeUnitRange {
  QLineEdit *sifra1, *sifra2, *del1, *del2;
  QPushButton *vrab1, *vrab2, *delList1, *delList2;
};
struct BoundBox {
  int maxLength;  // 0: any
  int letters;
};
EmployeeUnitRange employeeUnitRange(QWidget* window, BoundBox employees, BoundBox units, std::uint8_t from,
                                    std::uint8_t to);
// The two ranges in rows `row` and `row + 1` of `grid` (caption, "od", the
// from-bound and its button, "do", the to-bound and its button), `show`
// beside both.
void placeRange(QGridLayout* grid, int row, const EmployeeUnitRange& r, const QString& unitsCaption7,
                QPushButton* show);
// Each bound is looked up as the focus passes on from it (to the next bound,
// and from the last to `show`): an empty bound takes its first text ("0" for
// the first employee), the widest to-bound (9999, 999) takes every row as it
// stands, and a bound that names no employee or unit where there are some
// asks its list with the caller code `from` or `to`.
void looksUpRangeOnArrival(const EmployeeUnitRange& r, QWidget* show, std::uint8_t from, std::uint8_t to,
                           QWidget* asker);

// A total shown under a grid column, right aligned; it takes the room its
// text needs, so that the totals of neighbouring columns stay apart.
QLabel* totalLabel(QWidget* parent, const char* name, const QString& text);

struct ReviewColumn {
  const char* title;  // as typed, shown in the display font
  int widthTw;
  Qt::Alignment align;
};
// A read-only grid with one title row: the columns' titles, widths and
// alignments; cells shown in the display font; a click selects a row.
QTableWidget* reviewGrid(QWidget* parent, const char* name, const std::vector<ReviewColumn>& columns);
// Puts `rows` into the grid below its titles, each cell aligned as its column.
void fillGrid(QTableWidget* grid, const std::vector<QStringList>& rows);

// The whole number in a box, 0 for text that begins with none.
qint64 boxNumber(const QLineEdit* box);

// A box checked on leaving it: an empty box becomes "0", then a refusal of
// its value is shown and the focus kept in the box.
void checksOnLeaving(QLineEdit* box, std::function<std::optional<Result>(qint64)> refusal);

// The check of a range bound when the focus arrives at `at`: an empty
// bound becomes `empty`; a bound at `skipFrom` or above (0: never) is taken
// as it stands; otherwise, while `keys` holds any key, a bound that is none
// of them asks `listWindow` for it with the caller code `code`.
void checksBoundOnArrival(QWidget* at, QLineEdit* bound, const char* empty, qint64 skipFrom,
                          std::function<const QSet<qint64>&()> keys, std::uint8_t code, const char* listWindow,
                          QWidget* asker);

}  // namespace dx::payroll
