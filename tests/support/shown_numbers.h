#pragma once
// The numbers a window shows, held against the program's one format: every
// amount, quantity, price and rate grouped by "," with "." before at least
// two decimals ("0.00", "5,000.00", "15,288.4615"); never "0,00", never
// "5000" beside "260,000.00".  Codes, line numbers and counts are whole
// numbers: the controls and grid columns that hold them are named.
#include <QStringList>

class QWidget;

namespace dxtest {

// The texts of `window`'s visible labels, boxes and grid cells that read as
// numbers but are not in the format, each as "<control>: <text>" (a grid
// cell as "<grid>[<row>] <column caption>: <text>").  `wholeNumbers` names
// the controls and the grid column captions (as shown, blanks trimmed) whose
// numbers are whole: plain digits or grouped.
QStringList misshapenNumbers(QWidget* window, const QStringList& wholeNumbers = {});

}  // namespace dxtest
