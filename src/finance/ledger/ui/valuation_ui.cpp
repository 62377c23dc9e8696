#include "finance/ledger/ui/valuation_ui.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <vector>

#include "common/ui/box_width.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/datebox.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

DateBox* periodBox(QWidget* parent, const char* name, int mode, const char* prefix) {
  auto* b = new DateBox(parent);
  b->setObjectName(name);
  b->setMode(static_cast<std::uint8_t>(mode));
  b->setPrefix(QString::fromLatin1(prefix));
  holdsValues(b, schema::ColType::Date);
  return b;
}

QTableView* valuationGrid(QWidget* parent, const char* name, QAbstractItemModel* model,
                          std::span<const GridColumnDef> columns) {
  auto* g = new QTableView(parent);
  g->setObjectName(name);
  g->setModel(model);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  finance::setGridFont(g);
  std::vector<int> widths;
  for (const GridColumnDef& c : columns) widths.push_back(c.widthTw);
  setColumnWidthsTw(g, widths);
  return g;
}

void holdsNameRoom(QLabel* label) {
  label->setMinimumWidth(QFontMetrics(label->font()).averageCharWidth() * 40);
}

}  // namespace dx::ledger
