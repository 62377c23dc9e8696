#pragma once
// The rows of a code-list table held in memory, with a position that can
// also stand before the first row or past the last, as an entry window moves
// through them.  Writes go to the database at once, each row by its row id
// and only while the row still holds what was read (optimistic locking).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "common/core/db.h"
#include "common/core/answer_table.h"

namespace dx::codelist {

class RowSet {
 public:
  struct Row {
    qint64 rowid = 0;
    QVariantList values;  // in the order of columns()
  };

  // Reads every row of `table`, ordered by `orderBy` (a column) or, when it
  // is empty, in stored order.  False when the table cannot be read; the set
  // is then empty.  The position goes before the first row.
  bool open(const QSqlDatabase& db, const QString& table, const QString& orderBy);
  // Reads the rows a query selects from `table`; its first column must be
  // the row id ("SELECT rowid AS dx_rowid, * FROM ...").
  bool openQuery(const QSqlDatabase& db, const QString& table, const QString& sql, const QVariantList& params,
                 QSqlError* error = nullptr);
  bool isOpen() const { return open_; }
  void close();

  const QStringList& columns() const { return columns_; }
  int columnIndex(const QString& column) const;  // without regard to case; -1 when unknown
  int count() const { return static_cast<int>(rows_.size()); }
  bool isEmpty() const { return rows_.empty(); }

  // The position: -1 before the first row, count() past the last.
  int position() const { return pos_; }
  void setPosition(int pos);
  bool bof() const { return pos_ < 0 || rows_.empty(); }
  bool eof() const { return pos_ >= count() || rows_.empty(); }
  bool hasCurrent() const { return pos_ >= 0 && pos_ < count(); }
  const Row* current() const { return hasCurrent() ? &rows_[pos_] : nullptr; }
  const Row& row(int i) const { return rows_[i]; }
  QVariant value(int row, const QString& column) const;
  PickRow pickRow(int row) const;

  // The first row, from the start, whose `column` equals `value`: texts
  // without regard to case (blanks count), numbers by value.  -1 when none.
  int find(const QString& column, const QVariant& value) const;

  // Adds a row with the given columns; it is appended to the set and becomes
  // current.  On failure nothing is written and *error says why.
  bool insert(const QVariantMap& values, DbError* error);
  // Changes the given columns of row `i`, provided it still holds what was
  // read; the stored row then replaces it in the set.
  bool update(int i, const QVariantMap& values, DbError* error);
  // Deletes row `i`, provided it still holds what was read, and takes it out
  // of the set (the position is left to the caller).
  bool remove(int i, DbError* error);
  // The two halves of remove: the delete in the database, and taking the
  // row out of the set.
  bool deleteStored(int i, DbError* error);
  void take(int i);

 private:
  bool readRow(qint64 rowid, Row* out, DbError* error) const;
  QString rowMatchCondition(const Row& r, QVariantList* params) const;

  QSqlDatabase db() const;

  QString connection_;  // looked up for each write, so no copy of it outlives the session
  QString table_;
  bool open_ = false;
  QStringList columns_;
  std::vector<Row> rows_;
  int pos_ = -1;
};

// The message used when a row was changed or deleted by someone else since
// it was read.
inline constexpr const char* kChangedElsewhere =
    "Zapisot e promenet ili izbrisan od drug korisnik. Otvorete go prozorecot povtorno.";

// True when `a` and `b` are the same key: texts without regard to case,
// numbers by value.
bool sameKey(const QVariant& a, const QVariant& b);

}  // namespace dx::codelist
