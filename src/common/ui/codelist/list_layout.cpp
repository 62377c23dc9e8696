#include "common/ui/codelist/list_layout.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx::codelist {

ListLayout::ListLayout(QWidget* window, QWidget* grid, QWidget* panel, int panelWidthTw)
    : QLayout(window), grid_(new QWidgetItem(grid)), panel_(new QWidgetItem(panel)), panelWidthTw_(panelWidthTw) {
  setContentsMargins(0, 0, 0, 0);
  addChildWidget(grid);
  addChildWidget(panel);
}

ListLayout::~ListLayout() {
  delete grid_;
  delete panel_;
}

int ListLayout::panelWidth() const {
  return std::max(twipsToPixelsX(panelWidthTw_, parentWidget()), panel_->widget()->sizeHint().width());
}

int ListLayout::count() const { return 2; }

QLayoutItem* ListLayout::itemAt(int index) const {
  if (index == 0) return grid_;
  if (index == 1) return panel_;
  return nullptr;
}

QLayoutItem* ListLayout::takeAt(int) { return nullptr; }

QSize ListLayout::minimumSize() const {
  const QWidget* grid = grid_->widget();
  return {grid->minimumWidth() + panelWidth(),
          std::max(panel_->widget()->minimumSizeHint().height(), grid->minimumHeight())};
}

QSize ListLayout::sizeHint() const { return minimumSize(); }

void ListLayout::setGeometry(const QRect& r) {
  QLayout::setGeometry(r);
  const int panelW = panelWidth();
  const int gridW = std::max(0, r.width() - panelW);
  QWidget* grid = grid_->widget();
  grid->setGeometry(r.x(), r.y(), gridW, grid->height());
  panel_->widget()->setGeometry(r.x() + gridW, r.y(), panelW, r.height());
}

void setUpListGrid(QTableView* grid, QAbstractItemModel* model) {
  grid->setModel(model);
  grid->setItemDelegate(new CyrItemDelegate(grid));
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->verticalHeader()->hide();
}

QTableView* listGrid(QWidget* window, const QString& name, QAbstractItemModel* model) {
  auto* grid = new QTableView(window);
  grid->setObjectName(name);
  setUpListGrid(grid, model);
  return grid;
}

QTableView* listGrid(QWidget* window, const QString& name, QAbstractItemModel* model,
                     const std::vector<ListColumn>& columns) {
  QTableView* grid = listGrid(window, name, model);
  std::vector<int> widths;
  for (const ListColumn& c : columns) widths.push_back(c.widthTw);
  setColumnWidthsTw(grid, widths);
  return grid;
}

}  // namespace dx::codelist
