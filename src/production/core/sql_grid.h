#pragma once
// A read-only grid over a query, read a page at a time as the grid scrolls
// (LIMIT / OFFSET over the query's own order): the reviews' lists and the
// lines of a bill or an order.  Each column names its caption and how its
// value shows; Qt::UserRole gives the value as read.  A failed read is
// reported once under "Greska pri citanje !!!" and the grid keeps what it
// has.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

#include "common/core/result.h"

namespace dx::production {

struct SqlGridColumn {
  QString caption;  // 7-bit, shown in the display font
  // The shown text of the value; none: the value as text.
  std::function<QString(const QVariant&)> shown = {};
  int widthTw = 0;
  bool right = false;  // numbers align right
};

// Shown forms the grids use.
QString shownQuantity(const QVariant& v, int decimals);  // thousands grouped, a leading blank
QString shownDate(const QVariant& v);                    // "dd-mm-yyyy"
QString shownWhole(const QVariant& v);

class SqlGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kPage = 200;

  SqlGridModel(std::vector<SqlGridColumn> columns, QObject* parent = nullptr);
  // Shows the rows of `sql` (ordered by the query itself) on `db`; the first
  // page is read now.  A failed read leaves the grid empty and is returned.
  Result setQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& params);
  // Empties the grid.
  void clear();
  // The value of `column` (from 0) of row `row` as read.
  QVariant value(int row, int column) const;
  const std::vector<SqlGridColumn>& columns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  // The next page (after the rows held) into *into.
  Result readPage(std::vector<QVariantList>* into);

  std::vector<SqlGridColumn> columns_;
  QSqlDatabase db_;
  QString sql_;
  QVariantList params_;
  std::vector<QVariantList> rows_;
  bool atEnd_ = true;
};

}  // namespace dx::production
