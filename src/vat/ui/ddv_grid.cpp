#include "vat/ui/ddv_grid.h"

#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"

#include <QHeaderView>
#include <QTableView>

#include "common/ui/placement.h"
#include "finance/ui/journal_ui.h"

namespace dx::vat {

DdvGridModel::DdvGridModel(std::vector<DdvColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int DdvGridModel::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }
int DdvGridModel::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(columns_.size()); }

QVariant DdvGridModel::headerData(int s, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < columnCount())
    return finance::cyrText(columns_[s].title);
  return QAbstractTableModel::headerData(s, o, role);
}

QVariant DdvGridModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[i.column()].align | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  return rows_[i.row()].value(i.column());
}

void DdvGridModel::setRows(std::vector<QStringList> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

QTableView* ddvGrid(QWidget* parent, const char* name, DdvGridModel* model, const std::vector<DdvColumn>& columns) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->hide();
  finance::setGridFont(grid);
  std::vector<int> widths;
  for (const DdvColumn& c : columns) widths.push_back(c.widthTw);
  setColumnWidthsTw(grid, widths);
  return grid;
}

void printDdvList(QWidget* parent, const char* templ, const report::Params& naslov, const std::vector<QStringList>& rows,
                  const report::GridColumns& columns, const std::vector<qint64>& stavki) {
  report::Launch l = report::Launch::forSession(templ);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  l.naslov = naslov;
  if (!report::polniIzlez(rows, columns, stavki, bazaNaslov())) return;
  report::showReport(l, parent);
}

}  // namespace dx::vat
