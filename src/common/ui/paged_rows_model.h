#pragma once
// A grid model over rows read a page at a time (a cash journal's documents,
// the reviews' slips and service documents): the next page is read when the
// grid scrolls to the end; a failed read is reported and the grid keeps what
// it has.  After the rows are opened anew, reload() shows them.
#include <QAbstractTableModel>

#include "common/core/messages.h"
#include "common/core/result.h"

namespace dx {

// `Rows` gives rows(), atEnd() and fetchMore(Result*).
template <class Rows>
class PagedRowsModel : public QAbstractTableModel {
 public:
  PagedRowsModel(Rows& rows, QObject* parent) : QAbstractTableModel(parent), rows_(rows) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.rows().size()); }
  bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && !rows_.atEnd(); }
  void fetchMore(const QModelIndex& p) override {
    if (p.isValid()) return;
    const int before = rowCount();
    Result err;
    if (!rows_.fetchMore(&err)) {
      if (!err.isOk()) reportResult(err);
      return;
    }
    beginInsertRows({}, before, rowCount() - 1);
    endInsertRows();
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }

 protected:
  Rows& rows_;
};

}  // namespace dx
