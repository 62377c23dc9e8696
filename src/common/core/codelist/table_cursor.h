#pragma once
// A position in a table's order, as an entry window moves through the rows:
// on a row, before the first or past the last.  Only the current row is
// held; every move asks the database for the row next to it by key, so the
// table's size does not matter and rows written meanwhile by another
// workstation are met where they belong.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/codelist/rowset.h"

namespace dx::codelist {

class TableCursor {
 public:
  enum class Place { BeforeFirst, OnRow, PastLast };

  // Prepares the table in the order of `orderBy` (a column; empty: stored
  // order).  Reads no row; the cursor stands before the first row.
  bool open(const QSqlDatabase& db, const QString& table, const QString& orderBy);
  bool isOpen() const { return rows_.isOpen(); }
  void close();

  // The reads of the table (counts, look-ups, the last row).
  const TableRows& rows() const { return rows_; }

  Place place() const { return place_; }
  bool hasCurrent() const { return place_ == Place::OnRow; }
  const Row* current() const { return hasCurrent() ? &current_ : nullptr; }
  // A column of the current row; invalid without one.
  QVariant value(const QString& column) const;
  PickRow currentRow() const;

  bool isEmpty() const { return rows_.isEmpty(); }
  qint64 count() const { return rows_.count(); }
  // Before the first row, or the table has no row.
  bool bof() const { return place_ == Place::BeforeFirst || isEmpty(); }
  // Past the last row, or the table has no row.
  bool eof() const { return place_ == Place::PastLast || isEmpty(); }

  // On a row with no row before (after) it.
  bool onFirstRow() const { return hasCurrent() && !rows_.before(current_); }
  bool onLastRow() const { return hasCurrent() && !rows_.after(current_); }

  // The row the next / previous step would reach, without moving: from
  // before the first row the first, from past the last the last.
  std::optional<Row> peekNext() const;
  std::optional<Row> peekPrevious() const;

  // Moves.  toFirst / toLast leave the place as it is when the table has no
  // row (and say false).  toNext / toPrevious step past the last / before the
  // first row when there is none further.
  bool toFirst();
  bool toLast();
  bool toNext();
  bool toPrevious();
  void toBeforeFirst() { place_ = Place::BeforeFirst; }
  void toPastLast() { place_ = Place::PastLast; }
  void moveTo(const Row& row);
  // The first row in the order whose `column` equals `value` (see
  // TableRows::findFirst) becomes current; false, the place unchanged, when
  // there is none.
  bool seek(const QString& column, const QVariant& value);

  // Writes.  insert adds a row, which becomes current; update changes the
  // current row, provided it still holds what was read, and reads it back;
  // removeCurrent deletes it likewise, and the row after it becomes current
  // (past the last when there is none).
  bool insert(const QVariantMap& values, DbError* error);
  bool update(const QVariantMap& values, DbError* error);
  bool removeCurrent(DbError* error);

 private:
  // toNext (forward) or toPrevious.
  bool step(bool forward);
  TableRows rows_;
  Place place_ = Place::BeforeFirst;
  Row current_;
};

}  // namespace dx::codelist
