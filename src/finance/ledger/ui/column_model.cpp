#include "finance/ledger/ui/column_model.h"

#include <QTableView>

#include "finance/cards/ui/summary_grid.h"

namespace dx::ledger {

QTableView* columnGrid(QWidget* parent, const char* name, ColumnModel* model) {
  return cards::resultGrid(parent, name, model, model->widthsTw());
}

}  // namespace dx::ledger
