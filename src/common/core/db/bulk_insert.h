#pragma once
// Many rows written into one table within the caller's transaction, each
// engine the way that costs it least:
//  - a file: one statement of one row, prepared once and stepped straight
//    through SQLite for every row (a file's statement costs next to nothing;
//    Qt's binding of many values to one statement costs more than the rows);
//  - a server: the rows sent in the server's copy format, one COPY for
//    every few megabytes of them (a connection still reading a statement
//    when the writer is made: many rows an INSERT, prepared once), so that
//    the rows cross the network in few requests and the server parses them
//    fast.  Rows held are sent by flush() and when enough are held; no
//    statement of the connection may still be reading rows then.  A
//    writer that runs nothing else on the connection until flush() says so
//    (Between::Nothing): the copy then stays open between its rows, which
//    go to the server a few at a time, so that the server stores the rows
//    sent while the program makes the next.
// The values are bound as Qt's driver of the engine binds them, so a row
// reads back the same whichever way it was written.
//
//   BulkInsert ins(db, "dMater", {"matMagacin", "matVidDok", ...});
//   for (...) if (!ins.add(values)) break;      // values.size() == columns
//   if (!ins.flush()) return Result::dbError(ins.error(), kTitleGreskaZapisuvanje);
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace dx {

class BulkInsert {
 public:
  // What the caller runs on the connection between add() and flush().
  enum class Between {
    Statements,  // any statement, once the rows held would be sent
    Nothing,     // nothing until flush(): a server's copy stays open meanwhile
  };
  // Who gathers the statistics of the table written: the writer, after
  // each batch it sends (statisticsAfterWrite), or the caller once the
  // table is filled (a table of the connection the caller fills whole and
  // then gathers the statistics of what its next step reads; a server
  // would gather a growing table's again and again).
  enum class Statistics { AfterEachBatch, ByCaller };

  BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns,
             Between between = Between::Statements, Statistics statistics = Statistics::AfterEachBatch);
  BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns, Statistics statistics)
      : BulkInsert(db, table, columns, Between::Statements, statistics) {}
  ~BulkInsert();
  BulkInsert(const BulkInsert&) = delete;
  BulkInsert& operator=(const BulkInsert&) = delete;

  // Adds a row (one value per column, in order); false once anything failed.
  bool add(const QVariantList& row);
  // Writes the rows still held (more may be added after); false once
  // anything failed.  A statement that reads the table sees every row added
  // before it only after this.  Each batch of rows sent is told to
  // statisticsAfterWrite (unless Statistics::ByCaller): the statements that
  // follow, and the next batch's triggers, plan by statistics that know the
  // rows once they are many.
  bool flush();
  // The rows added so far.
  qint64 rows() const { return rows_; }
  const QSqlError& error() const { return error_; }

  class Writer;

 private:
  std::unique_ptr<Writer> writer_;
  QSqlError error_;
  qint64 rows_ = 0;
};

// The statistics of a table just filled, gathered anew where the engine
// plans by them: a server weighs its ways of reading a table by the rows
// its last ANALYZE counted, so a table that a take-over or a bulk write
// has just filled (a few rows grown to thousands) would be read by the
// plans of the table as it was, one scan of it for every row of the step
// that follows (the posting, the distribution), until the server's own
// round of statistics comes by.  `rows` just written into `table` are
// counted for the connection; once those counted since the table's last
// gathering make a tenth of the rows its statistics know (and at least
// kRowsWorthStatistics), its statistics are gathered within the caller's
// transaction, so that the next statement of it already plans by them.
// A file reads a key range by its index whatever it knows of the table:
// nothing to do there.  Every bulk write of the db layer (BulkInsert,
// insertRows) tells it the rows of each statement or copy it sends, so a
// long write's later statements and their triggers plan by the rows of its
// earlier ones; a writer of many rows one statement at a time tells it once
// it is done.  False (with *error set) when the statistics could not be
// read or gathered.
inline constexpr qint64 kRowsWorthStatistics = 1000;
bool statisticsAfterWrite(const QSqlDatabase& db, const QString& table, qint64 rows, QSqlError* error);
// Before a step that picks rows written since out of a large table by a
// value they brought (the lines of a journal kind new to the table, a
// tiny part of it, which statistics gathered before know nothing of): the
// table's statistics gathered anew within the caller's transaction when
// the rows counted by statisticsAfterWrite since the last gathering are
// kRowsWorthStatistics or more, however small a part of the table they
// make.  Nothing on a file.  False (with *error set) when they could not be
// gathered.  With `columns`, only the statistics of those columns (the
// ones the step picks its rows by) are gathered, when kRowsWorthStatistics
// rows or more were counted since those columns' last gathering; the
// count since the table's last whole gathering stays for
// statisticsAfterWrite.
bool statisticsBeforeRead(const QSqlDatabase& db, const QString& table, QSqlError* error,
                          const QStringList& columns = {});

// The indexes of a table that no key and no unique rule stands behind, taken
// off for a change of most of the table's rows and made again after it from
// the database's own definitions (an index kept up row by row costs more
// than one built whole once the rows changed outnumber those that stay).
// Both within the caller's transaction, which makes them one with the
// change: a rollback brings the indexes back as they were.  A file's
// statistics of the indexes are put back as they stood; a server gathers
// the table's anew.
class IndexesSetAside {
 public:
  // Reads the definitions of `table`'s indexes and drops them; false (with
  // *error set) when either fails.
  bool takeOff(const QSqlDatabase& db, const QString& table, QSqlError* error);
  // Makes the indexes taken off again; false (with *error set) on failure.
  bool putBack(QSqlError* error);
  int count() const { return static_cast<int>(definitions_.size()); }

 private:
  QSqlDatabase db_;
  QString table_;
  QStringList names_;
  QStringList definitions_;
  std::vector<QVariantList> statistics_;  // a file's sqlite_stat1 rows of the indexes
};

// While it lives, the file open on `db` keeps up to `megabytes` of its pages
// in memory (SQLite keeps 2 MB by default), so that one transaction that
// changes very many rows through a table's several indexes (a journal of a
// year's closing, a stock replaced, a year's depreciation) writes each page
// once instead of spilling it into the log again and again; so do the
// connection's own tables (a branch's lines taken into one before they are
// written), which would otherwise spill into a file of their own as they
// fill; then the settings hold again.  Nothing changes on a server, nor when the
// file's cache is as large already.
//
// With `serverSortMegabytes` given, on a server made within a transaction
// the transaction sorts, groups and holds a statement's changed rows for
// its triggers in up to that much memory per step (work_mem) instead of
// spilling them into files, until it ends or this goes (a writer of many
// rows whose triggers sum them per statement).
class LargerPageCache {
 public:
  LargerPageCache(const QSqlDatabase& db, int megabytes, int serverSortMegabytes = 0);
  ~LargerPageCache();
  LargerPageCache(const LargerPageCache&) = delete;
  LargerPageCache& operator=(const LargerPageCache&) = delete;

 private:
  QSqlDatabase db_;
  QVariant before_;  // the setting to go back to; invalid when unchanged
  QVariant tempBefore_;  // the same of the connection's own tables
  QVariant serverBefore_;  // the server's work_mem to go back to; invalid when unchanged
};

}  // namespace dx
