#pragma once
// The ledger windows' grids: the finance column model (finance/ui/column_model.h)
// in a read-only result grid.
#include "finance/ui/column_model.h"

class QTableView;
class QWidget;

namespace dx::ledger {

using finance::ColumnModel;
using finance::GridColumnDef;

// A read-only grid of whole rows named `name` over `model`, its columns at
// their widths.
QTableView* columnGrid(QWidget* parent, const char* name, ColumnModel* model);

}  // namespace dx::ledger
