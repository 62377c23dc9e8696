#pragma once
// The grid of a list window: the rows of the current listing, read from SQL
// a page at a time as the grid shows them (every column, for the pick), the
// shown columns with their captions, and, for a user allowed to, changes and
// deletes of rows straight in the grid.
#include <QAbstractTableModel>
#include <QSqlError>
#include <vector>

#include "common/core/codelist/list.h"
#include "common/core/codelist/paged_rows.h"
#include "common/core/codelist/definition.h"

namespace dx::codelist {

class ListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ListModel(const QString& table, std::vector<ListColumn> columns, QObject* parent = nullptr);

  // Opens the listing (its count and first page); on failure the grid is
  // empty and *error says why.  A later read of rows that fails (the grid
  // scrolled on, the database gone meanwhile) is reported once, under
  // kTitleGreskaCitanje, as soon as the program is back in its event loop;
  // its rows stay empty until the listing is loaded again.
  bool load(const QSqlDatabase& db, const ListQuery& query, QSqlError* error = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  const std::vector<ListColumn>& shownColumns() const { return columns_; }
  const PagedRows& rows() const { return rows_; }
  // Every column of a row, for the pick.
  PickRow pickRow(int row) const { return rows_.pickRow(row); }
  // The grid row of the first row in the order whose `column` equals
  // `value`; -1 when there is none, or when the read failed (reported).
  int find(const QString& column, const QVariant& value) const;

  // In-grid editing: cells may be changed when `editable`; writes need the
  // levels of `rights`.  `keyColumn` may not be emptied.
  void setEditing(bool editable, const Rights& rights, const QString& keyColumn);
  bool isEditable() const { return editable_; }
  // Deletes a row (after the caller asked); reports a failure itself.
  bool deleteRow(int row);

 private:
  // Reports a failed read of rows, if any, once the event loop runs.
  void reportReadError() const;

  QString table_;
  std::vector<ListColumn> columns_;
  PagedRows rows_;
  bool editable_ = false;
  Rights rights_;
  QString keyColumn_;
};

}  // namespace dx::codelist
