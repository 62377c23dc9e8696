#include "sales/ui/summary_kit.h"

#include <QLineEdit>

#include "common/ui/key_filter.h"
#include "finance/ui/journal_ui.h"

namespace dx::sales {

CellsModel::CellsModel(QStringList titles7, std::vector<Qt::Alignment> aligns, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles7)), aligns_(std::move(aligns)) {}

int CellsModel::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }

int CellsModel::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(titles_.size()); }

QVariant CellsModel::headerData(int s, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole || s < 0 || s >= titles_.size())
    return QAbstractTableModel::headerData(s, o, role);
  return finance::cyrText(titles_[s]);
}

QVariant CellsModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) {
    const Qt::Alignment a = i.column() < static_cast<int>(aligns_.size()) ? aligns_[i.column()] : Qt::AlignLeft;
    return QVariant::fromValue(a | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const QStringList& r = rows_[i.row()];
  return i.column() < r.size() ? r[i.column()] : QString();
}

void CellsModel::setRows(std::vector<QStringList> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void CellsModel::setTitles(QStringList titles7) {
  titles_ = std::move(titles7);
  emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(titles_.size()) - 1);
}

}  // namespace dx::sales
