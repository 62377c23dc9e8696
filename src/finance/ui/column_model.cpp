#include "finance/ui/column_model.h"

#include "finance/ui/journal_ui.h"

namespace dx::finance {

ColumnModel::ColumnModel(std::span<const GridColumnDef> columns, QObject* parent, Captions captions)
    : QAbstractTableModel(parent), columns_(columns), captions_(captions) {}

int ColumnModel::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(columns_.size()); }

QVariant ColumnModel::headerData(int s, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < columnCount())
    return captions_ == Captions::Display ? cyrText(columns_[s].caption)
                                          : QString::fromLatin1(columns_[s].caption);
  return QAbstractTableModel::headerData(s, o, role);
}

QVariant ColumnModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[i.column()].align | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  return cell(i.row(), i.column());
}

void ColumnModel::reload() {
  beginResetModel();
  endResetModel();
}

std::vector<int> ColumnModel::widthsTw() const {
  std::vector<int> widths;
  for (const GridColumnDef& c : columns_) widths.push_back(c.widthTw);
  return widths;
}

}  // namespace dx::finance
