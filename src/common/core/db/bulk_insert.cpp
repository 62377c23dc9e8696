#include "common/core/db/write_note.h"
#include "common/core/db/bulk_insert.h"

#include <QHash>
#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "common/core/db/bound_values.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/file_values.h"
#include "common/core/db/insert_rows.h"
#include "common/core/db/row_reader.h"

namespace dx {

class BulkInsert::Writer {
 public:
  virtual ~Writer() = default;
  virtual bool add(const QVariantList& row, QSqlError* error) = 0;
  virtual bool flush(QSqlError* error) = 0;
};

namespace {

QString insertHead(const QString& table, const QStringList& columns) {
  QStringList quoted;
  for (const QString& c : columns) quoted << quoteIdent(c);
  return QString("INSERT INTO %1 (%2) VALUES ").arg(quoteIdent(table), quoted.join(", "));
}

QString oneRowMarks(int width) { return "(" + QStringList(width, "?").join(", ") + ")"; }

// A file: the row's statement stepped straight through SQLite.
class FileWriter : public BulkInsert::Writer {
 public:
  FileWriter(sqlite3* file, const QString& sql) : file_(file) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(file_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
      prepareError_ = file_values::error(file_, "Unable to execute statement", QSqlError::StatementError);
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~FileWriter() override { sqlite3_finalize(stmt_); }

  bool add(const QVariantList& row, QSqlError* error) override {
    if (!stmt_) {
      *error = prepareError_;
      return false;
    }
    // The texts are bound without a copy: `row` outlives the step.
    int rc = file_values::bind(stmt_, row);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt_);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) *error = file_values::error(file_, "Unable to fetch row", QSqlError::StatementError);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return ok;
  }
  bool flush(QSqlError*) override { return true; }

 private:
  sqlite3* file_;
  sqlite3_stmt* stmt_ = nullptr;
  QSqlError prepareError_;
};

// A server's connection of its own client library, when it is free for a
// request of its own (no statement of it still being read).
PGconn* freeServerConnection(const QSqlDatabase& db) {
  const QSqlDriver* driver = db.driver();
  if (!driver || !db.isOpen()) return nullptr;
  const QVariant h = driver->handle();
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
    return nullptr;
  PGconn* conn = *static_cast<PGconn* const*>(h.constData());
  if (!conn || PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) == PQTRANS_ACTIVE) return nullptr;
  return conn;
}

// A server: the rows held in the server's copy format and sent with one
// COPY for every few megabytes, the copy ended before anything else runs
// (the server parses copied rows many times faster than the values of an
// INSERT).  Each value goes in the text form the server reads it in from a
// bound value, so that it is stored as the driver would store it.  With
// nothing else on the connection between the rows (Between::Nothing), the
// copy stays open between them and its rows go a few at a time: the server
// stores those sent while the program puts the next into words.
class ServerCopyWriter : public BulkInsert::Writer {
 public:
  static constexpr qsizetype kBytesPerCopy = 4 << 20;
  static constexpr qsizetype kBytesPerPut = 64 << 10;

  ServerCopyWriter(const QSqlDatabase& db, PGconn* conn, const QString& table, const QStringList& columns,
                   bool streamed, bool statistics)
      : db_(db),
        table_(table),
        conn_(conn),
        streamed_(streamed),
        statistics_(statistics),
        putEvery_(streamed ? kBytesPerPut : kBytesPerCopy),
        lastDouble_(columns.size()) {
    QStringList quoted;
    for (const QString& c : columns) quoted << quoteIdent(c);
    copy_ = QString("COPY %1 (%2) FROM STDIN").arg(quoteIdent(table), quoted.join(", ")).toUtf8();
    data_.reserve(putEvery_ + (64 << 10));
  }
  // A copy still open is ended (the rows held and not sent are not
  // written, as without it): the connection is left free.
  ~ServerCopyWriter() override {
    data_.clear();
    QSqlError ignored;
    endCopy(&ignored);
  }

  bool add(const QVariantList& row, QSqlError* error) override {
    for (int i = 0; i < row.size(); ++i) {
      if (i) data_ += '\t';
      addValue(i, row.at(i));
    }
    data_ += '\n';
    ++held_;
    if (data_.size() < putEvery_) return true;
    if (!put(error)) return false;
    return streamed_ && copied_ < kBytesPerCopy ? true : endCopy(error);
  }

  bool flush(QSqlError* error) override { return put(error) && endCopy(error); }

 private:
  // The text of a value, escaped for the copy: the common kinds written
  // straight into the rows (as serverText gives them), a real of a column
  // put into words once for a run of equal ones.
  void addValue(int column, const QVariant& v) {
    if (bound_values::boundNull(v)) {
      data_ += "\\N";
      return;
    }
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v.toLongLong()).ptr;
        data_.append(digits, end - digits);
        return;
      }
      case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate*>(v.constData());
        if (d.year() < 1000 || d.year() > 9999) break;
        char text[10];
        std::to_chars(text, text + 4, d.year());
        text[4] = text[7] = '-';
        text[5] = char('0' + d.month() / 10);
        text[6] = char('0' + d.month() % 10);
        text[8] = char('0' + d.day() / 10);
        text[9] = char('0' + d.day() % 10);
        data_.append(text, sizeof text);
        return;
      }
      case QMetaType::Double: {
        if (column >= static_cast<int>(lastDouble_.size())) break;
        const double x = *static_cast<const double*>(v.constData());
        auto& [last, text] = lastDouble_[column];
        if (text.isEmpty() || std::memcmp(&last, &x, sizeof x) != 0) {
          last = x;
          text = bound_values::serverText(v);
        }
        addEscaped(text);
        return;
      }
      default: break;
    }
    addEscaped(bound_values::serverText(v));
  }

  void addEscaped(const QByteArray& text) {
    const auto special = [](char ch) { return ch == '\\' || ch == '\t' || ch == '\n' || ch == '\r'; };
    if (std::none_of(text.begin(), text.end(), special)) {
      data_ += text;
      return;
    }
    for (char ch : text) {
      switch (ch) {
        case '\\': data_ += "\\\\"; break;
        case '\t': data_ += "\\t"; break;
        case '\n': data_ += "\\n"; break;
        case '\r': data_ += "\\r"; break;
        default: data_ += ch;
      }
    }
  }

  // Sends the rows held into the copy, opened first when none is.
  bool put(QSqlError* error) {
    if (data_.isEmpty()) return true;
    if (!open_) {
      if (PQtransactionStatus(conn_) == PQTRANS_ACTIVE) {
        *error = QSqlError(QStringLiteral("QPSQL: Unable to create query"),
                           QStringLiteral("the connection is still reading another statement"),
                           QSqlError::StatementError);
        return false;
      }
      PGresult* r = PQexec(conn_, copy_.constData());
      if (!r || PQresultStatus(r) != PGRES_COPY_IN) {
        *error = errorOf(r);
        if (r) PQclear(r);
        while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
        return false;
      }
      PQclear(r);
      open_ = true;
      putFailed_ = false;
    }
    if (!putFailed_) putFailed_ = PQputCopyData(conn_, data_.constData(), static_cast<int>(data_.size())) != 1;
    copied_ += data_.size();
    data_.clear();
    rowsInCopy_ += std::exchange(held_, 0);
    return true;
  }

  // Ends the open copy and waits for it; its rows told to the statistics.
  bool endCopy(QSqlError* error) {
    if (!open_) return true;
    open_ = false;
    copied_ = 0;
    // A copy ended with a reason fails with it.
    bool ok = PQputCopyEnd(conn_, putFailed_ ? "the rows could not be sent" : nullptr) == 1;
    PGresult* r = PQgetResult(conn_);
    ok = ok && r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) *error = errorOf(r);
    if (r) PQclear(r);
    // What the copy left (nothing after its one result).
    while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
    const qint64 rows = std::exchange(rowsInCopy_, 0);
    return ok && (!statistics_ || statisticsAfterWrite(db_, table_, rows, error));
  }

  QSqlError errorOf(const PGresult* r) const {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_));
    if (PQstatus(conn_) == CONNECTION_BAD)
      return QSqlError(QStringLiteral("QPSQL: connection lost"), text.trimmed(), QSqlError::ConnectionError,
                       QStringLiteral("08006"));
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), text, QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
  }

  QSqlDatabase db_;
  QString table_;
  PGconn* conn_;
  bool streamed_;
  bool statistics_;
  qsizetype putEvery_;
  QByteArray copy_;
  QByteArray data_;
  qint64 held_ = 0;        // rows in data_
  bool open_ = false;      // a copy is open
  bool putFailed_ = false;
  qsizetype copied_ = 0;   // bytes sent into the open copy
  qint64 rowsInCopy_ = 0;  // rows sent into it
  std::vector<std::pair<double, QByteArray>> lastDouble_;  // per column
};

// Any other connection: many rows a statement, the full batch prepared once.
class BatchWriter : public BulkInsert::Writer {
 public:
  // Bound values a statement: a server parses many values as fast, and the
  // rows cross the network in fewer requests (its limit is 65,535 values).
  static constexpr int kValuesPerStatement = 20000;

  BatchWriter(const QSqlDatabase& db, const QString& table, const QStringList& columns,
              int valuesPerStatement = kValuesPerStatement, bool statistics = true)
      : db_(db),
        table_(table),
        statistics_(statistics),
        head_(insertHead(table, columns)),
        oneRow_(oneRowMarks(static_cast<int>(columns.size()))),
        perStatement_(std::max(1, valuesPerStatement / std::max(1, static_cast<int>(columns.size())))) {}

  bool add(const QVariantList& row, QSqlError* error) override {
    batch_ += row;
    if (++held_ < perStatement_) return true;
    return flush(error);
  }
  bool flush(QSqlError* error) override {
    if (held_ == 0) return true;
    QSqlQuery partial(db_);
    QSqlQuery* q = &partial;
    if (held_ == perStatement_) {
      // Inside the caller's transaction the connection is not opened anew,
      // so the statement prepared once stays good for every batch.
      if (!full_) {
        full_.emplace(db_);
        if (!full_->prepare(statement(held_))) {
          *error = statementError(*full_);
          full_.reset();
          return false;
        }
      }
      q = &*full_;
    } else if (!partial.prepare(statement(held_))) {
      *error = statementError(partial);
      return false;
    }
    for (int i = 0; i < batch_.size(); ++i) q->bindValue(i, batch_.at(i));
    batch_.clear();
    const int written = std::exchange(held_, 0);
    if (!q->exec()) {
      *error = statementError(*q);
      return false;
    }
    // The statements that follow (and the triggers of this table they run)
    // plan by statistics of the rows written so far.
    return !statistics_ || statisticsAfterWrite(db_, table_, written, error);
  }

 private:
  QString statement(int rows) const { return head_ + QStringList(rows, oneRow_).join(", "); }

  QSqlDatabase db_;
  QString table_;
  bool statistics_;
  QString head_;
  QString oneRow_;
  int perStatement_;
  QVariantList batch_;
  int held_ = 0;
  std::optional<QSqlQuery> full_;
};

}  // namespace

BulkInsert::BulkInsert(const QSqlDatabase& db, const QString& table, const QStringList& columns, Between between,
                       Statistics statistics) {
  writenote::note(db, insertHead(table, columns));
  const bool told = statistics == Statistics::AfterEachBatch;
  if (sqlite3* file = file_values::handleOf(db))
    writer_ = std::make_unique<FileWriter>(file, insertHead(table, columns) + oneRowMarks(static_cast<int>(columns.size())));
  else if (PGconn* conn = freeServerConnection(db))
    writer_ = std::make_unique<ServerCopyWriter>(db, conn, table, columns, between == Between::Nothing, told);
  else
    writer_ = std::make_unique<BatchWriter>(db, table, columns, BatchWriter::kValuesPerStatement, told);
}

BulkInsert::~BulkInsert() = default;

bool BulkInsert::add(const QVariantList& row) {
  if (error_.isValid()) return false;
  if (!writer_->add(row, &error_)) return false;
  ++rows_;
  return true;
}

bool BulkInsert::flush() { return !error_.isValid() && writer_->flush(&error_); }

// ---- many rows a statement ---------------------------------------------------

Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title) {
  if (rows.empty() || columns.isEmpty()) return Result::ok();
  // Values a statement below every engine's limit of bound values.  Always
  // through statements of the connection: a server's triggers and errors are
  // those of an INSERT, whatever the transaction around it.
  constexpr int kValuesPerInsert = 900;
  BatchWriter writer(db, table, columns, kValuesPerInsert);
  QSqlError error;
  for (const QVariantList& row : rows)
    if (!writer.add(row, &error)) return Result::dbError(error, title);
  if (!writer.flush(&error)) return Result::dbError(error, title);
  return Result::ok();
}

// ---- statistics after a write ----------------------------------------------

namespace {

// The rows written into each table of each connection since its
// statistics were last gathered, and the count at which they are looked
// at again (a tenth of the rows the statistics knew when last looked at).
struct Unanalyzed {
  qint64 rows = 0;
  qint64 lookAt = kRowsWorthStatistics;
  // The count when the statistics of some columns alone (their names, lower
  // case, joined) were last gathered.
  QHash<QString, qint64> columnsAt;
};

std::mutex& unanalyzedLock() {
  static std::mutex m;
  return m;
}

QHash<QString, Unanalyzed>& unanalyzedTables() {
  static QHash<QString, Unanalyzed> tables;
  return tables;
}

// Gathers the statistics (`gather`, the dialect's statement) and forgets
// the rows counted under `key` since the last gathering.
bool gatherNow(const QSqlDatabase& db, const QString& key, const QString& gather, QSqlError* error) {
  QSqlQuery q(db);
  if (!q.exec(gather)) {
    *error = statementError(q);
    return false;
  }
  const std::lock_guard<std::mutex> hold(unanalyzedLock());
  unanalyzedTables().remove(key);
  return true;
}

}  // namespace

bool statisticsAfterWrite(const QSqlDatabase& db, const QString& table, qint64 rows, QSqlError* error) {
  const Dialect& dialect = Dialect::of(db);
  const QString gather = dialect.statisticsSql(quoteIdent(table));
  if (rows <= 0 || gather.isEmpty()) return true;
  const QString key = db.connectionName() + QChar(0x1f) + table.toLower();
  qint64 written = 0;
  {
    const std::lock_guard<std::mutex> hold(unanalyzedLock());
    Unanalyzed& u = unanalyzedTables()[key];
    u.rows += rows;
    if (u.rows < u.lookAt) return true;
    written = u.rows;
  }
  QSqlQuery q(db);
  if (!q.prepare(dialect.statisticsRowsSql())) {
    *error = statementError(q);
    return false;
  }
  q.addBindValue(quoteIdent(table));
  if (!q.exec()) {
    *error = statementError(q);
    return false;
  }
  // A table never counted (-1) or counted empty knows no rows.
  const qint64 known = q.next() ? std::max<qint64>(0, q.value(0).toLongLong()) : 0;
  q.finish();
  const qint64 tenth = std::max(kRowsWorthStatistics, known / 10);
  if (written < tenth) {
    const std::lock_guard<std::mutex> hold(unanalyzedLock());
    unanalyzedTables()[key].lookAt = tenth;
    return true;
  }
  return gatherNow(db, key, gather, error);
}

bool statisticsBeforeRead(const QSqlDatabase& db, const QString& table, QSqlError* error,
                          const QStringList& columns) {
  QStringList quoted;
  for (const QString& c : columns) quoted << quoteIdent(c);
  const QString gather = Dialect::of(db).statisticsSql(quoteIdent(table), quoted);
  if (gather.isEmpty()) return true;
  const QString key = db.connectionName() + QChar(0x1f) + table.toLower();
  const QString columnsKey = quoted.join(QChar(0x1f));
  qint64 counted = 0;
  {
    const std::lock_guard<std::mutex> hold(unanalyzedLock());
    const auto it = unanalyzedTables().constFind(key);
    if (it == unanalyzedTables().constEnd()) return true;
    counted = it->rows;
    if (counted - (columns.isEmpty() ? 0 : it->columnsAt.value(columnsKey, 0)) < kRowsWorthStatistics) return true;
  }
  if (columns.isEmpty()) return gatherNow(db, key, gather, error);
  QSqlQuery q(db);
  if (!q.exec(gather)) {
    *error = statementError(q);
    return false;
  }
  const std::lock_guard<std::mutex> hold(unanalyzedLock());
  // The table's count goes on (the other columns know none of its rows).
  if (const auto it = unanalyzedTables().find(key); it != unanalyzedTables().end()) it->columnsAt[columnsKey] = counted;
  return true;
}

// ---- indexes set aside -----------------------------------------------------

bool IndexesSetAside::takeOff(const QSqlDatabase& db, const QString& table, QSqlError* error) {
  db_ = db;
  names_.clear();
  definitions_.clear();
  statistics_.clear();
  const bool server = Dialect::of(db).isServer();
  table_ = Dialect::storedTableName(db, table);
  if (table_.isEmpty()) return true;
  QSqlQuery q(db);
  auto failed = [&](const QSqlQuery& on) {
    *error = statementError(on);
    return false;
  };
  // The keys' and the unique rules' indexes stay: the change is checked
  // against them, and its reads go along them.
  const QString sql =
      server ? QStringLiteral("SELECT c.relname, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                              "JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_class t ON t.oid = i.indrelid "
                              "JOIN pg_namespace n ON n.oid = t.relnamespace "
                              "WHERE t.relname = ? AND n.nspname = current_schema() AND NOT i.indisunique "
                              "AND NOT i.indisprimary ORDER BY c.relname")
             : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                              "AND sql IS NOT NULL AND upper(substr(sql, 1, 13)) <> 'CREATE UNIQUE' ORDER BY name");
  if (!q.prepare(sql)) return failed(q);
  q.addBindValue(table_);
  if (!q.exec()) return failed(q);
  while (q.next()) {
    names_ << q.value(0).toString();
    definitions_ << q.value(1).toString();
  }
  q.finish();
  if (names_.isEmpty()) return true;
  if (!server && !Dialect::storedTableName(db, "sqlite_stat1").isEmpty()) {
    if (!q.prepare(QString("SELECT tbl, idx, stat FROM sqlite_stat1 WHERE tbl = ? AND idx IN (%1)")
                       .arg(QStringList(names_.size(), "?").join(", "))))
      return failed(q);
    q.addBindValue(table_);
    for (const QString& n : names_) q.addBindValue(n);
    if (!q.exec()) return failed(q);
    while (q.next()) statistics_.push_back({q.value(0), q.value(1), q.value(2)});
    q.finish();
  }
  for (const QString& n : names_)
    if (!q.exec("DROP INDEX " + quoteIdent(n))) return failed(q);
  return true;
}

bool IndexesSetAside::putBack(QSqlError* error) {
  if (definitions_.isEmpty()) return true;
  QSqlQuery q(db_);
  auto failed = [&] {
    *error = statementError(q);
    return false;
  };
  for (const QString& d : definitions_)
    if (!q.exec(d)) return failed();
  if (Dialect::of(db_).isServer()) {
    // An index of an expression has statistics of its own.
    if (!q.exec("ANALYZE " + quoteIdent(table_))) return failed();
  } else {
    for (const QVariantList& row : statistics_) {
      if (!q.prepare("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)")) return failed();
      for (const QVariant& v : row) q.addBindValue(v);
      if (!q.exec()) return failed();
    }
  }
  definitions_.clear();
  names_.clear();
  statistics_.clear();
  return true;
}

// ---- a larger page cache ---------------------------------------------------

namespace {

// The number of a setting's statement; `fallback` when it gives none.
qint64 fileSetting(sqlite3* file, const char* sql, qint64 fallback) {
  sqlite3_stmt* s = nullptr;
  qint64 out = fallback;
  if (sqlite3_prepare_v2(file, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
      sqlite3_column_type(s, 0) == SQLITE_INTEGER)
    out = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  return out;
}

}  // namespace

LargerPageCache::LargerPageCache(const QSqlDatabase& db, int megabytes, int serverSortMegabytes) : db_(db) {
  sqlite3* file = file_values::handleOf(db);
  if (!file && serverSortMegabytes > 0 && Dialect::of(db).isServer()) {
    // Set for the transaction only (set_config's third argument); outside
    // one it holds for nothing.  Read whole, so that no statement of the
    // connection is left reading (a bulk writer's copy needs it free).
    QVariant before;
    {
      RowReader setting(db, QStringLiteral("SELECT current_setting('work_mem')"), {});
      if (!setting.next()) return;
      before = setting.value(0);
    }
    RowReader set(db, QStringLiteral("SELECT set_config('work_mem', ?, true)"),
                  {QString::number(serverSortMegabytes) + QStringLiteral("MB")});
    if (set.next()) serverBefore_ = before;
    return;
  }
  if (!file || megabytes <= 0) return;
  const qint64 kib = qint64(megabytes) * 1024;
  // The file's pages, then those of the connection's own tables (a table
  // of the session a long write fills first), each raised when smaller.
  auto raise = [&](const char* schema, QVariant* before) {
    const QByteArray pragma = QByteArray("PRAGMA ") + schema + ".cache_size";
    const qint64 now = fileSetting(file, pragma.constData(), 0);
    // A setting above 0 counts pages, one below 0 KiB.
    const QByteArray pageSize = QByteArray("PRAGMA ") + schema + ".page_size";
    const qint64 nowKib = now < 0 ? -now : now * fileSetting(file, pageSize.constData(), 4096) / 1024;
    if (nowKib >= kib) return;
    const QByteArray sql = pragma + " = -" + QByteArray::number(kib);
    if (sqlite3_exec(file, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) *before = now;
  };
  raise("main", &before_);
  raise("temp", &tempBefore_);
}

LargerPageCache::~LargerPageCache() {
  if (serverBefore_.isValid()) {
    RowReader back(db_, QStringLiteral("SELECT set_config('work_mem', ?, true)"), {serverBefore_});
    back.next();
    return;
  }
  sqlite3* file = file_values::handleOf(db_);
  if (!file) return;
  for (const auto& [schema, before] : {std::pair{"main", &before_}, std::pair{"temp", &tempBefore_}}) {
    if (!before->isValid()) continue;
    const QByteArray sql = QByteArray("PRAGMA ") + schema + ".cache_size = " + QByteArray::number(before->toLongLong());
    sqlite3_exec(file, sql.constData(), nullptr, nullptr, nullptr);
  }
}

}  // namespace dx
