#pragma once
// The grid of a document window over its lines model.
#include <functional>

class QTableView;

namespace dx::doc {

class LinesModel;

// Puts `model` into `view`: texts in the display font, whole rows selected
// one at a time, nothing edited in the grid, the columns' widths, a column
// header that keeps its sections painted (GridHeader).  A double click on a
// row hands `picked` the document line it shows.
void setUpLinesGrid(QTableView* view, LinesModel* model, std::function<void(int line)> picked = {});

}  // namespace dx::doc
