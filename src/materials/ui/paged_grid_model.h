#pragma once
// A list read a page at a time (common/ui/paged_rows_model.h) whose columns
// show in the document grids' formats (grid_model.h), captions given per
// column:
//   class ReviewModel : public PagedGridModel<ReviewRows> { using PagedGridModel::PagedGridModel; };
//   model->setColumns({{"datum", CellFormat::Plain}, {"iznos", CellFormat::Amount}});
#include <QString>
#include <utility>
#include <vector>

#include "common/core/cyrillic.h"
#include "common/ui/paged_rows_model.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

template <class Rows>
class PagedGridModel : public PagedRowsModel<Rows> {
 public:
  PagedGridModel(Rows& rows, QObject* parent) : PagedRowsModel<Rows>(rows, parent) {}
  void setColumns(std::vector<std::pair<QString, CellFormat>> columns) { columns_ = std::move(columns); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(columns_.size()); }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < int(columns_.size()))
      return cyr::toDisplay(columns_[s].first);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= this->rowCount() || i.column() >= int(columns_.size())) return {};
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return {};
    return formatCell(this->rows_.rows()[i.row()].value(i.column()), columns_[i.column()].second, role);
  }

 private:
  std::vector<std::pair<QString, CellFormat>> columns_;
};

}  // namespace dx::materials
