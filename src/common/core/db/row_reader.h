#pragma once
// Many rows read straight from the engine's client library: a file's
// statement stepped through SQLite, a server's result taken whole from its
// client library in one request, each value made once, by place, in the
// very form Qt's own driver of the engine gives it (a document read back
// as the model held it compares equal).  Where the library's connection is
// not at hand (another driver, a server connection still reading an
// earlier statement) the rows come through QSqlQuery, the same values.
//
//   RowReader rows(db, "SELECT a, b FROM t WHERE k = ? ORDER BY a", {k});
//   while (rows.next()) use(rows.value(0), rows.value(1));
//   if (rows.error().isValid()) return Result::dbError(rows.error(), title);
//
// For reads of many rows (a document's lines); a statement run again and
// again with few rows is kept prepared through kept.h instead.  Nothing
// else may run on the connection while the rows are being read.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "common/core/db/stored_value.h"

namespace dx {

class Flight;

class RowReader {
 public:
  // How often the statement runs: `Kept`, again and again with new values
  // (a document's lines each time it opens), kept prepared on a file for
  // the connection as kept.h keeps its statements, instead of prepared
  // anew for each read, while a server plans it for each read's values;
  // `KeptWithPlan`, kept prepared on a server too (under a name of its own,
  // keptServerName), for a statement whose plan serves any values (the
  // lines of one document by its key): the server neither parses it again
  // nor, once its plan holds for any values, plans it again.
  enum class Statement { OneOff, Kept, KeptWithPlan };
  RowReader(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
            Statement statement = Statement::OneOff);
  // The same after the statements of `first` (flight.h) not yet run: on a
  // server they and this one go out in one request, elsewhere `first` runs
  // before it.  When `first` fails, no rows are read and error() holds the
  // failure; the answers of `first` are read from it as after its run().
  // On a server the rows are handed over as they arrive, each worked on
  // while the server sends the next ones: `first` outlives the reader, and
  // the connection is free again once the last row has been read or the
  // reader is gone.  `Whole` takes them in one result once the last has
  // come instead: for rows the server sorts before it sends the first of
  // them, few enough to hold at once (a result of its own for each row
  // then costs more than it saves).
  enum class Arrival { OneByOne, Whole };
  RowReader(Flight& first, const QString& sql, const QVariantList& params, Statement statement = Statement::OneOff,
            Arrival arrival = Arrival::OneByOne);
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // The next row; false after the last one or on failure (error()).
  bool next();
  // The value at place `column` of the current row.
  QVariant value(int column) const;
  // The values of the `count` places from `from` of the current row into
  // `out`, each as value() gives it.  A text equal to one the same column
  // held on a recent row shares that row's value (many lines of a document
  // carry the same date, currency or description: one string for them all).
  void values(int from, int count, QVariant* out);
  // The same, each value in its own form (no QVariant made).
  void values(int from, int count, StoredValue* out);
  // How values(..., StoredValue*) holds a text: `Made`, as a QString (a
  // text met on a recent row shares that row's); `AsRead`, a short one as
  // the engine's bytes (StoredValue::setUtf8Text), its string made only
  // when it is asked for (the lines of a document, most of whose texts are
  // never looked at).
  enum class Texts { Made, AsRead };
  void holdTexts(Texts texts);
  // The value at place `column` as a whole number, as value(column).toLongLong().
  qint64 longValue(int column);
  // Both in one call: longValue(idColumn) (the row's identity) returned,
  // and values(from, count, out), into values that hold nothing yet (just
  // made, or made empty: each is written without a look at what it held).
  qint64 rowInto(int idColumn, int from, int count, StoredValue* out);
  int columnCount() const;
  // The failure of the statement or of a row's read; none while all is well.
  const QSqlError& error() const { return error_; }

  class Source;

 private:
  void open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Statement statement);

  std::unique_ptr<Source> source_;
  QSqlError error_;
};

}  // namespace dx
