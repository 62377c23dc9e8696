#pragma once
// A code-list table read through SQL a few rows at a time, never whole: the
// rows of an order (a column, ties in stored order; or the stored order
// alone), first and last, the row after or before a given one, pages, counts
// and key look-ups.  Writes go to the database at once, each row by its
// storage identity and only while the row still holds what was read
// (optimistic locking).  Reads and writes go only to the opening of the
// connection the table was opened on: after a login into another company or
// year nothing is read any more and every write is refused with
// kMsgOtherSession.
//
// The order is walked by key ("keyset" reads): the rows after a row are
// those whose (sort value, identity) is greater, so a read costs the same at
// the ten-thousandth row as at the first.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/answer_table.h"
#include "common/core/db/db.h"

namespace dx::codelist {

inline constexpr const char* kMsgTableNotRead = "Sifrarnikot ne e procitan: nisto ne e zapisano.";

// The column that identifies a row and gives the table its stored order.
// Every use of the stored order goes through here (a server database names
// an explicit column of its own instead).
QString storageColumn();

// One row as read: its identity and its values in the order of
// TableRows::columns().
struct Row {
  qint64 id = 0;
  QVariantList values;
};

// The order rows are read in: by a column, rows of equal value in stored
// order; or, without a column, the stored order alone.  Rows whose column is
// NULL come first, as SQL sorts them.  A column that is the table's unique
// key and never empty (TableRows::open() tells) has no equal values and no
// NULLs: its order and its bands name the column alone, so that a server
// reads them through the key's index as a file does.
class KeyOrder {
 public:
  KeyOrder() = default;
  // By `column`, then (rows of one value of a column that is no unique key)
  // by `then` where given, then by the row identity.
  explicit KeyOrder(QString column, bool uniqueKey = false, QString then = {})
      : column_(std::move(column)), unique_(uniqueKey && !column_.isEmpty()), then_(unique_ ? QString() : then) {}

  const QString& column() const { return column_; }
  const QString& then() const { return then_; }
  bool isStorage() const { return column_.isEmpty(); }
  bool isUniqueKey() const { return unique_; }
  // " ORDER BY ..." ascending or descending.
  QString orderBy(bool descending = false) const;

  // A condition with its bound values.
  struct Band {
    QString condition;
    QVariantList params;
  };
  // The rows after (before) the row with sort value `value` (and value
  // `thenValue` of the second column) and identity `id`, with that row
  // itself when `inclusive`: one or two conditions that split the rows into
  // bands lying one after the other in the order (the NULL band, then the
  // rest), so that each can be read through an index.
  std::vector<Band> after(const QVariant& value, qint64 id, bool inclusive, const QVariant& thenValue = {}) const;
  std::vector<Band> before(const QVariant& value, qint64 id, bool inclusive, const QVariant& thenValue = {}) const;

 private:
  QString column_;
  bool unique_ = false;
  QString then_;
};

class TableRows {
 public:
  // Prepares the reads of `table` in `order`, limited to the rows that
  // `where` selects (a condition with ? marks for `params`; empty: every
  // row).  Reads the column names only.  False when the table cannot be
  // read.
  bool open(const QSqlDatabase& db, const QString& table, const KeyOrder& order, const QString& where = {},
            const QVariantList& params = {}, QSqlError* error = nullptr);
  bool isOpen() const { return open_; }
  void close();

  const QString& table() const { return table_; }
  const KeyOrder& order() const { return order_; }
  const QStringList& columns() const { return columns_; }
  int columnIndex(const QString& column) const;  // without regard to case; -1 when unknown
  QVariant value(const Row& row, const QString& column) const;
  PickRow pickRow(const Row& row) const;

  // Reads.  A failed read is taken as no row (the error is kept in
  // lastError()).
  qint64 count() const;
  bool isEmpty() const;
  std::optional<Row> first() const;
  std::optional<Row> last() const;
  std::optional<Row> after(const Row& row) const;
  std::optional<Row> before(const Row& row) const;
  // Up to `n` rows from `from` on in the order (from the first row when
  // `from` is null), `from` itself included when `inclusive`.
  std::vector<Row> readForward(const Row* from, bool inclusive, int n) const;
  // Up to `n` rows before `from` (before the end when null), nearest first.
  std::vector<Row> readBackward(const Row* from, bool inclusive, int n) const;
  // The number of rows before `row` in the order.
  qint64 countBefore(const Row& row) const;
  // Up to `n` rows whose sort value is `value` or after it in the order (an
  // order by a column).
  std::vector<Row> readFrom(const QVariant& value, int n) const;
  // readForward(nullptr, false, n) and count() in one read (nullopt when
  // the read fails).
  std::optional<std::pair<std::vector<Row>, qint64>> readFirstCounting(int n) const;
  // readBackward(&row, false, n) and the place of `row` in the order
  // (countBefore(row)) in one read, for an order by a unique key (nullopt
  // for another order, or when the read fails).  With `total`, the count()
  // the caller holds, a row that by the engine's statistics lies nearer the
  // end is placed by counting the rows from it on instead, and taking them
  // from `total`.
  std::optional<std::pair<std::vector<Row>, qint64>> readBackwardPlacing(const Row& row, int n,
                                                                         qint64 total = -1) const;
  // The row at `index` (0-based) of the order, counted from the nearer end
  // through the order's index; `total` is count() when known, else -1.
  std::optional<Row> at(qint64 index, qint64 total = -1) const;
  // The first row in the order whose `column` equals `value`: texts without
  // regard to case (blanks count), numbers by value.
  std::optional<Row> findFirst(const QString& column, const QVariant& value) const;
  bool contains(const QString& column, const QVariant& value) const;
  // The largest value of `column`, below `limit` when it is given; invalid
  // when there is none.
  QVariant maximum(const QString& column, const QVariant& limit = {}) const;
  // The row as it is stored now; nullopt when it is gone.
  std::optional<Row> reread(const Row& row) const;
  QSqlError lastError() const { return error_; }
  // The number of reads that failed since the table was opened: a caller
  // tells a failed read from one that found no row by it changing.
  int failedReads() const { return failures_; }

  // Writes (the condition of open() does not limit them).  Adds a row with
  // the given columns; *stored receives it as stored.
  bool insert(const QVariantMap& values, Row* stored, DbError* error);
  // Changes the given columns of `row`, provided it still holds what was
  // read; *stored receives the row as stored afterwards.
  bool update(const Row& row, const QVariantMap& values, Row* stored, DbError* error);
  // Deletes `row`, provided it still holds what was read.
  bool remove(const Row& row, DbError* error);

 private:
  QSqlDatabase db() const;
  QVariant sortValue(const Row& row) const;
  QVariant thenValue(const Row& row) const;
  // "SELECT <identity>, <columns>[, extra] FROM <table>".
  QString selectList(const QString& extra = {}) const;
  // "SELECT COUNT(*) FROM <table>" and `where`.
  QString countOf(const QString& where) const;
  QString whereWith(const QString& band) const;
  QVariantList paramsWith(const QVariantList& band) const;
  Row rowOf(const QSqlQuery& q) const;
  std::vector<Row> select(const QString& sql, const QVariantList& params) const;
  std::vector<Row> readBands(const std::vector<KeyOrder::Band>& bands, int n, bool backward) const;
  std::optional<std::pair<std::vector<Row>, qint64>> selectCounting(const QString& count,
                                                                    const QVariantList& countParams,
                                                                    const QString& where, const QVariantList& params,
                                                                    const QString& orderAndLimit) const;
  QVariant scalarOf(const QString& sql, const QVariantList& params) const;
  bool readById(qint64 id, Row* out, DbError* error) const;
  QString rowMatchCondition(const Row& r, QVariantList* params) const;
  // False, with kMsgOtherSession, when the connection is no longer the
  // opening the table was opened on; with why the table could not be read
  // (kMsgTableNotRead when nothing says) when it is not open.
  bool sameSession(DbError* error) const;

  QString connection_;  // looked up for each use, so no copy of it outlives the session
  ReadStamp stamp_;     // the opening of the connection the table was opened on
  QString table_;
  KeyOrder order_;
  QString where_;
  QVariantList params_;
  QStringList columns_;
  int sortIndex_ = -1;
  int thenIndex_ = -1;
  bool open_ = false;
  mutable QSqlError error_;
  mutable int failures_ = 0;
};

// The message used when a row was changed or deleted by someone else since
// it was read.
inline constexpr const char* kChangedElsewhere =
    "Zapisot e promenet ili izbrisan od drug korisnik. Otvorete go prozorecot povtorno.";

// True when `e` is a write's refusal with kChangedElsewhere.
bool isChangedElsewhere(const DbError& e);

// True when `a` and `b` are the same key: texts without regard to case,
// numbers by value.
bool sameKey(const QVariant& a, const QVariant& b);

}  // namespace dx::codelist
