#pragma once
// What the windows that read a calculated pay share: the number boxes of a
// pay and its ranges, a read-only grid of titled columns whose cells the
// window writes, and the check of a range bound that opens a list window
// when the bound names nothing.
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

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace dx::payroll {

// The list of business units, the picker of a unit.
inline constexpr const char* kReviewUnitList = "frmDelEdinici1";

// A box of a whole number: right aligned, `digits` wide.
QLineEdit* payNumberBox(QWidget* parent, const char* name, const QString& text, int digits);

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
