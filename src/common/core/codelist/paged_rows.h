#pragma once
// The rows of a listing by their place in it (0 .. count()-1), as a grid
// asks for them, read from SQL a page at a time.  Only a window of rows
// around the place last asked for is held.  A step beyond the window reads
// on from its edge by key; a jump far from it reads the row at the place
// through the order's index and the page from there by key.
#include <QSqlDatabase>
#include <QSqlError>
#include <deque>

#include "common/core/codelist/list.h"
#include "common/core/codelist/rowset.h"

namespace dx::codelist {

class PagedRows {
 public:
  static constexpr int kPage = 200;          // rows read at a time
  static constexpr int kWindow = 4 * kPage;  // rows held at most

  // Counts the listing and reads its first page.  False, with an empty
  // listing, when the table cannot be read.
  bool open(const QSqlDatabase& db, const ListQuery& query, QSqlError* error = nullptr);
  bool isOpen() const { return rows_.isOpen(); }
  void close();

  const TableRows& rows() const { return rows_; }
  const QStringList& columns() const { return rows_.columns(); }
  // The number of rows counted when the listing was opened, less those
  // deleted through it.
  int count() const { return count_; }

  // The row at `i`; null when `i` is outside the listing or the row can no
  // longer be read (deleted elsewhere), or when a read failed.
  const Row* row(int i) const;
  // The error of a read of rows that failed since the last call, NoError
  // when none did.  After a failed read no row is read again (each attempt
  // would wait for the database anew) until the listing is opened again.
  QSqlError takeReadError() const;
  QVariant value(int i, const QString& column) const;
  PickRow pickRow(int i) const;

  // The place of the first row in the order whose `column` equals `value`
  // (texts without regard to case, numbers by value); the rows around it
  // are read.  -1 when there is none.
  int find(const QString& column, const QVariant& value) const;

  // Changes the given columns of row `i`, provided it still holds what was
  // read; the row as stored then replaces it.
  bool update(int i, const QVariantMap& values, DbError* error);
  // Deletes row `i` in the database, provided it still holds what was read.
  bool deleteStored(int i, DbError* error);
  // Takes row `i` out of the listing; the rows after it move up by one.
  void take(int i);

  // The rows held now and where they start (for tests and measurements).
  int heldRows() const { return static_cast<int>(window_.size()); }
  int heldFrom() const { return start_; }

 private:
  bool holds(int i) const { return i >= start_ && i < start_ + heldRows(); }
  void load(int i) const;
  int findPlace(const QString& column, const QVariant& value) const;
  void jump(int i) const;
  void trimFront() const;
  void trimBack() const;

  // Runs the reads of `read`, noting a failure.
  template <class Read>
  void reading(Read read) const;

  TableRows rows_;
  int count_ = 0;
  mutable bool failed_ = false;  // a read failed: no more reads
  mutable QSqlError readError_;  // not yet taken
  mutable std::deque<Row> window_;
  mutable int start_ = 0;
};

}  // namespace dx::codelist
