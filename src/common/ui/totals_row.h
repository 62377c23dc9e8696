#pragma once
// The row of totals under a grid, for a window's layout: each total (a box
// or a label, with its column) stands under its column, its right edge on
// the column's, and `caption` just left of the first; they follow the
// columns as they are resized and as the grid scrolls sideways.  A total
// whose column is not wholly in sight is hidden with it.
//
//   v->addWidget(totalsUnderColumns(grid, label(this, "lblVkupno", "vkupno"),
//                                   {{2, lblNabavna}, {3, lblDdv}}));
#include <utility>
#include <vector>

class QLabel;
class QTableView;
class QWidget;

namespace dx {

QWidget* totalsUnderColumns(QTableView* grid, QLabel* caption, const std::vector<std::pair<int, QWidget*>>& boxes);

}  // namespace dx
