#include "common/core/db/db.h"

#include "common/core/db/file_values.h"
#include "common/core/db/kept.h"

#include "common/core/db/db_error.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/db/server.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/write_note.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlResult>
#include <QUrl>
#include <algorithm>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dx {

namespace {

struct Generations {
  QMutex lock;
  QHash<QString, quint64> byName;
  QHash<QString, quint64> openings;  // changes at every opening, opening anew included
  quint64 last = 0;
};

Generations& generations() {
  static Generations g;
  return g;
}

void nextGeneration(const QString& name) {
  Generations& g = generations();
  QMutexLocker l(&g.lock);
  g.byName.insert(name, ++g.last);
  g.openings.insert(name, g.last);
}

void nextOpening(const QString& name) {
  Generations& g = generations();
  QMutexLocker l(&g.lock);
  g.openings.insert(name, ++g.last);
}

}  // namespace

namespace db_detail {

// The connections openServerDatabase() opened (opened anew when the server
// ends them), by name and by driver, and the connections opened for
// reading only.
struct Connections {
  QMutex lock;
  QHash<QString, server::Setting> server;  // the setting each was opened with
  QHash<const QSqlDriver*, QString> serverByDriver;
  QSet<QString> readOnly;
  std::vector<std::function<void(const QString&)>> reopenHooks;
  std::vector<std::function<void(const QSqlDatabase&)>> reopenedHooks;
};

Connections& connections() {
  static Connections c;
  return c;
}

bool isServerConnection(const QString& name) {
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  return c.server.contains(name);
}

void forgetConnection(const QString& name) {
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  c.server.remove(name);
  c.serverByDriver.removeIf([&name](const auto& it) { return it.value() == name; });
  c.readOnly.remove(name);
}

// An error that says the server's connection is gone, with `text` (the
// client library's) and `cause` (why it could not be opened anew, in
// Macedonian; empty when it was not tried), which toDbError() reads.
QSqlError lostError(const QString& text, const QString& cause) {
  QString driver = QString::fromLatin1(kLostDriverText);
  if (!cause.isEmpty()) driver += "\n" + cause.trimmed();
  return QSqlError(driver, text.trimmed(), QSqlError::ConnectionError, QStringLiteral("08006"));
}
QSqlError lostError(const QString& text) { return lostError(text, {}); }

// The client library's state of a server connection: bad once it found the
// server gone.
// The client library's connection of a server connection; none for a file.
PGconn* clientOf(const QSqlDatabase& db) {
  const QSqlDriver* driver = db.driver();
  if (!driver) return nullptr;
  const QVariant h = driver->handle();
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
    return nullptr;
  return *static_cast<PGconn* const*>(h.constData());
}

bool clientSaysBad(const QSqlDatabase& db) {
  PGconn* conn = clientOf(db);
  return conn && PQstatus(conn) == CONNECTION_BAD;
}

// Opens the server connection `db` anew, on the same settings, after the
// hooks let go of what was prepared on the old opening.  The generation
// stays: it is the same database of the same session.
bool reopen(QSqlDatabase db, QSqlError* error) {
  const QString name = db.connectionName();
  std::vector<std::function<void(const QString&)>> hooks;
  std::vector<std::function<void(const QSqlDatabase&)>> afterHooks;
  server::Setting setting;
  {
    Connections& c = connections();
    QMutexLocker l(&c.lock);
    hooks = c.reopenHooks;
    afterHooks = c.reopenedHooks;
    setting = c.server.value(name);
  }
  for (const auto& forget : hooks) forget(name);
  db.close();
  nextOpening(name);
  if (db.open()) {
    for (const auto& again : afterHooks) again(db);
    return true;
  }
  const QString engine = db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText();
  if (error) *error = lostError(engine, server::diagnoseOpenFailure(db.databaseName(), engine, setting));
  return false;
}

// A query that holds only an error: what exec() hands back for a statement
// that failed without Qt setting one.
class FailedResult : public QSqlResult {
 public:
  FailedResult(const QSqlDriver* driver, const QSqlError& e) : QSqlResult(driver) { setLastError(e); }

 protected:
  QVariant data(int) override { return {}; }
  bool isNull(int) override { return true; }
  bool reset(const QString&) override { return false; }
  bool fetch(int) override { return false; }
  bool fetchFirst() override { return false; }
  bool fetchLast() override { return false; }
  int size() override { return -1; }
  int numRowsAffected() override { return -1; }
};

#ifdef Q_OS_UNIX
// Whether this process may write `path` (a folder: make files in it), by
// its effective user, as the opening of a file will be judged.
bool mayWrite(const QString& path, bool folder) {
  const QByteArray p = QFile::encodeName(path);
  return ::faccessat(AT_FDCWD, p.constData(), folder ? W_OK | X_OK : W_OK, AT_EACCESS) == 0;
}
#else
bool mayWrite(const QString& path, bool) { return QFileInfo(path).isWritable(); }
#endif

}  // namespace db_detail

using namespace db_detail;

bool isWal(const QSqlDatabase& db) {
  QSqlQuery q(db);
  return q.exec("PRAGMA journal_mode") && q.next() && q.value(0).toString().compare("wal", Qt::CaseInsensitive) == 0;
}

bool switchToWal(const QSqlDatabase& db, int busyTimeoutMs) {
  if (isWal(db)) return true;
  // The switch needs the file to itself for a moment: a copy inside a
  // transaction is waited for only briefly, the opening does not stall.
  for (const QString& sql : {QString("PRAGMA busy_timeout = %1").arg(std::min(busyTimeoutMs, kWalSwitchWaitMs)),
                             QStringLiteral("PRAGMA journal_mode=WAL"),
                             QString("PRAGMA busy_timeout = %1").arg(busyTimeoutMs)}) {
    QSqlQuery q(db);
    q.exec(sql);
  }
  return isWal(db);
}

quint64 connectionGeneration(const QString& name) {
  Generations& g = generations();
  QMutexLocker l(&g.lock);
  return g.byName.value(name, 0);
}

ReadStamp::ReadStamp(const QSqlDatabase& db)
    : connection_(db.connectionName()), generation_(connectionGeneration(db.connectionName())) {}

bool ReadStamp::isCurrent() const { return isSet() && connectionGeneration(connection_) == generation_; }

QString quoteIdent(const QString& name) {
  QString n = name.toLower();
  n.replace('"', "\"\"");
  return "\"" + n + "\"";
}

FileVersion fileVersion(const QSqlDatabase& db) {
  sqlite3* handle = file_values::handleOf(db);
  if (!handle) return {};
  // A save asks it several times: its statement is kept.
  FileAnswer a;
  if (!runKeptOnFile(db, QStringLiteral("PRAGMA data_version"), {}, &a) || a.error.isValid() || a.rows.empty() ||
      a.rows.front().isEmpty())
    return {};
  return {a.rows.front().front().toLongLong(), static_cast<qint64>(sqlite3_total_changes64(handle))};
}

FileVersion fileVersionWithin(const QSqlDatabase& db, const FileVersion& atStart) {
  sqlite3* handle = file_values::handleOf(db);
  if (!handle || !atStart.known()) return {};
  return {atStart.dataVersion, static_cast<qint64>(sqlite3_total_changes64(handle))};
}

namespace db_detail {

// The first `size` bytes of the file at `path`, read through SQLite's own
// handle of it; empty when the file cannot be opened or is shorter.
//
// A file is never opened here past SQLite: the locks on a file are the
// process's, and closing any handle of it releases every lock the process
// holds on it (POSIX advisory locks), those of the connections open on it
// too.  Another program that then opened and closed the file would take
// this copy for gone and delete its -wal and -shm under it.  SQLite keeps
// one record of each file per process: a handle of its own closed while
// its connections hold locks waits open until they let go.
QByteArray headerBytes(const QString& path, int size) {
  sqlite3* handle = nullptr;
  // Opening reads nothing yet: no journal is touched, no -shm made.
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
  QByteArray head;
  if (rc == SQLITE_OK) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
        file->pMethods) {
      QByteArray bytes(size, '\0');
      if (file->pMethods->xRead(file, bytes.data(), size, 0) == SQLITE_OK) head = bytes;
    }
  }
  sqlite3_close(handle);
  return head;
}

}  // namespace db_detail

bool isSqliteFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  return db_detail::headerBytes(path, 16) == QByteArray("SQLite format 3\0", 16);
}

namespace {

DbOpenResult openAt(const QString& name, const QString& path, int busyTimeoutMs, bool forReading) {
  const DbPlace place = placeOf(path);
  if (!place.onServer()) return openFileDatabase(name, path, busyTimeoutMs, FileJournal::Wal, forReading);
  closeDatabase(name);
  nextGeneration(name);
  const server::Setting s = server::setting();
  if (const QString problem = server::settingProblem(s); !problem.isEmpty()) return {false, problem};
  if (place.database.isEmpty()) return {false, QString("Pogresno ime na bazata: %1").arg(path)};
  return openServerDatabase(name, place.database, busyTimeoutMs, s, forReading);
}

}  // namespace

DbOpenResult openDatabase(const QString& name, const QString& path, int busyTimeoutMs) {
  return openAt(name, path, busyTimeoutMs, false);
}

DbOpenResult openDatabaseForReading(const QString& name, const QString& path, int busyTimeoutMs) {
  return openAt(name, path, busyTimeoutMs, true);
}

DbOpenResult openServerDatabase(const QString& name, const QString& database, int busyTimeoutMs,
                                const server::Setting& setting, bool forReading) {
  closeDatabase(name);
  nextGeneration(name);
  QSqlDatabase db = server::addConnection(name, database, setting);
  // The session's settings travel in the request for the connection, not
  // in statements of their own after it.  Compiling a query to machine code
  // pays only for statements far longer than any the program runs while a
  // user waits (a year's stock list spent a quarter of its time compiling),
  // so the session leaves it off.
  db.setConnectOptions(
      db.connectOptions() +
      QString(";options='-c lock_timeout=%1 -c client_min_messages=warning -c DateStyle=ISO -c jit=off%2'")
          .arg(busyTimeoutMs)
          .arg(forReading ? " -c default_transaction_read_only=on" : ""));
  QString refused;
  if (!db.open()) refused = server::diagnoseOpenFailure(database, db.lastError().text(), setting);
  else refused = server::versionProblem(db, setting);
  if (!refused.isEmpty()) {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return {false, refused, DbErrorKind::Other};
  }
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  c.server.insert(name, setting);
  c.serverByDriver.insert(db.driver(), name);
  if (forReading) c.readOnly.insert(name);
  DbOpenResult r{true, {}};
  r.readOnly = forReading;
  return r;
}

namespace db_detail {

// The journal mode a file's header names: 1 the rollback journal, 2 WAL;
// 0 when it cannot be read.
int headerJournalMode(const QString& path) {
  const QByteArray head = headerBytes(path, 20);
  return head.size() == 20 && head[18] == head[19] ? head[18] : 0;
}

}  // namespace db_detail

DbOpenResult openFileDatabase(const QString& name, const QString& path, int busyTimeoutMs, FileJournal journal,
                              bool forReading) {
  closeDatabase(name);
  nextGeneration(name);
  if (!QFileInfo::exists(path))
    return {false, QString("Ne postoi datotekata na bazata: %1").arg(path)};
  if (!isSqliteFile(path))
    return {false, QString("Datotekata ne e baza na podatoci: %1").arg(path), DbErrorKind::Damaged};
  const bool folderWritable = mayWrite(QFileInfo(path).absolutePath(), true);
  const bool mayNotWrite = !folderWritable || !mayWrite(path, false);
  const bool readOnly = forReading || mayNotWrite;
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
  auto refuse = [&](const QSqlError& e, const QString& otherText) {
    const DbErrorKind kind = dbErrorKind(e);
    if (db.isOpen()) db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    // A database another user holds is not a damaged one, nor is one in a
    // folder that may not be written.
    if (kind == DbErrorKind::Busy) return DbOpenResult{false, QString("%1\n%2").arg(kDbTextBusy, path), kind};
    if (kind == DbErrorKind::Damaged)
      return DbOpenResult{false, QString("Datotekata ne e ispravna baza na podatoci: %1 (%2)").arg(path, e.text()), kind};
    if (kind == DbErrorKind::ReadOnly || mayNotWrite)
      return DbOpenResult{false, QString(kMsgReadOnlyFolder).arg(path), DbErrorKind::ReadOnly};
    return DbOpenResult{false, otherText.arg(path, e.text()), kind};
  };
  if (!readOnly) {
    db.setDatabaseName(path);
    db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) return refuse(db.lastError(), "Bazata ne moze da se otvori: %1 (%2)");
    QSqlQuery q(db);
    if (!q.exec("PRAGMA schema_version")) {
      const QSqlError e = q.lastError();
      q = QSqlQuery();
      return refuse(e, "Datotekata ne e ispravna baza na podatoci: %1 (%2)");
    }
    // Several copies of the program on this machine share the file: in WAL
    // mode readers never block the writer, and a commit costs one sync of
    // the log.  A file in the older rollback journal switches here when no
    // other copy is inside a transaction on it; else it switches at a later
    // opening.
    q.finish();  // the mode changes only with no statement running
    if (journal == FileJournal::Wal) switchToWal(db, busyTimeoutMs);
    q.exec("PRAGMA synchronous=FULL");
    q.exec("PRAGMA foreign_keys=ON");
    addSqlFunctions(db);
    return {true, {}};
  }
  // Opens the file for reading as `uri` says (empty: by its path) and reads
  // it; false with *e set when either fails.
  auto openForReading = [&](const QString& uri, QSqlError* e) {
    if (db.isOpen()) db.close();
    db.setDatabaseName(uri.isEmpty() ? path : uri);
    db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(busyTimeoutMs) +
                         (uri.isEmpty() ? "" : ";QSQLITE_OPEN_URI"));
    if (!db.open()) {
      *e = db.lastError();
      return false;
    }
    QSqlQuery q(db);
    if (q.exec("PRAGMA schema_version")) return true;
    *e = q.lastError();
    return false;
  };
  QSqlError e;
  // For reading only: a file in WAL mode through its -wal and -shm files,
  // where they lie (a copy that writes, or one that ended without closing,
  // left them) or can be made; else, with no -wal holding anything, the
  // file as it lies (immutable: without them).  A -wal without its -shm in
  // a read-only folder cannot be read rightly.
  const bool walHolds = QFileInfo(path + "-wal").size() > 0;
  const bool walFile = headerJournalMode(path) == 2;
  bool opened = false;
  if (!walFile || folderWritable || QFileInfo::exists(path + "-shm")) opened = openForReading({}, &e);
  if (!opened && !walHolds)
    opened = openForReading(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                                "?mode=ro&immutable=1",
                            &e);
  if (!opened) return refuse(e, {});
  QSqlQuery(db).exec("PRAGMA foreign_keys=ON");
  addSqlFunctions(db);
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  c.readOnly.insert(name);
  DbOpenResult r{true, {}};
  r.readOnly = true;
  return r;
}

bool isReadOnly(const QString& name) {
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  return c.readOnly.contains(name);
}

bool setBusyTimeout(const QSqlDatabase& db, int ms) {
  if (!db.isOpen()) return false;
  if (Dialect::of(db).isServer()) {
    // The wait travels in the request for the connection, for an opening anew.
    static const QRegularExpression wait(QStringLiteral("-c lock_timeout=\\d+"));
    QSqlDatabase d = db;
    d.setConnectOptions(d.connectOptions().replace(wait, QString("-c lock_timeout=%1").arg(ms)));
    return exec(db, QString("SET lock_timeout = %1").arg(ms)).isActive();
  }
  QSqlQuery q(db);
  return q.exec(QString("PRAGMA busy_timeout = %1").arg(ms));
}

void closeDatabase(const QString& name) {
  Transaction::forget(name);
  forgetConnection(name);
  if (!QSqlDatabase::contains(name)) return;
  nextGeneration(name);
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

quint64 connectionOpening(const QString& name) {
  Generations& g = generations();
  QMutexLocker l(&g.lock);
  return g.openings.value(name, 0);
}

void onReopen(std::function<void(const QString&)> forget) {
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  c.reopenHooks.push_back(std::move(forget));
}

void onReopened(std::function<void(const QSqlDatabase& db)> again) {
  Connections& c = connections();
  QMutexLocker l(&c.lock);
  c.reopenedHooks.push_back(std::move(again));
}

bool connectionLost(const QSqlDatabase& db) {
  if (!isServerConnection(db.connectionName())) return false;
  // The driver marks the connection closed when the client library finds
  // the server gone.
  return !db.isOpen() || clientSaysBad(db);
}

QSqlError statementError(const QSqlQuery& q) {
  if (q.lastError().isValid()) return q.lastError();
  const QSqlDriver* driver = q.driver();
  if (!driver || !driver->isOpen()) {
    if (driver && driver->dbmsType() == QSqlDriver::PostgreSQL)
      return lostError(QStringLiteral("no connection to the server"));
    return QSqlError(QStringLiteral("Bazata na podatoci ne e otvorena."), {}, QSqlError::ConnectionError);
  }
  return q.lastError();
}

bool execBatch(const QSqlDatabase& db, const QString& sql, QSqlError* error) {
  writenote::note(db, sql);
  PGconn* conn = clientOf(db);
  if (conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE) {
    // The client library runs them in one request and hands back the last
    // result, or the error of the statement that stopped them.
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok && error) {
      const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
      const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
      *error = PQstatus(conn) == CONNECTION_BAD
                   ? lostError(text)
                   : QSqlError(QStringLiteral("QPSQL: Unable to create query"), text, QSqlError::StatementError,
                               state ? QString::fromLatin1(state) : QString());
    }
    if (r) PQclear(r);
    return ok;
  }
  for (const QString& one : sql.split(QStringLiteral("; "))) {
    QSqlQuery q(db);
    if (!q.exec(one)) {
      if (error) *error = statementError(q);
      return false;
    }
  }
  return true;
}

bool transactionFailed(const QSqlDatabase& db, bool* known) {
  PGconn* conn = clientOf(db);
  const PGTransactionStatusType status =
      conn && PQstatus(conn) == CONNECTION_OK ? PQtransactionStatus(conn) : PQTRANS_UNKNOWN;
  if (known) *known = status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
  return status == PQTRANS_INERROR;
}

bool runStatement(const QSqlDatabase& db, const std::function<bool(QSqlError*)>& attempt, QSqlError* error) {
  const QString name = db.connectionName();
  QSqlError e;
  if (!isServerConnection(name)) {
    if (attempt(&e)) return true;
    if (error) *error = e;
    return false;
  }
  // Opened anew only outside a transaction, and once for the statement.
  const bool mayReopen = Transaction::depth(name) == 0;
  bool reopened = false;
  if (connectionLost(db)) {
    if (!mayReopen) {
      if (error) *error = lostError(QStringLiteral("no connection to the server"));
      return false;
    }
    if (!reopen(db, &e)) {
      if (error) *error = e;
      return false;
    }
    reopened = true;
  }
  if (attempt(&e)) return true;
  if (connectionLost(db) || dbErrorKind(e) == DbErrorKind::ConnectionLost) {
    if (mayReopen && !reopened) {
      if (reopen(db, &e) && attempt(&e)) return true;
    }
    if (dbErrorKind(e) != DbErrorKind::ConnectionLost)
      e = lostError(e.databaseText().isEmpty() ? e.text() : e.databaseText());
  }
  if (error) *error = e;
  return false;
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  writenote::note(db, sql);
  QSqlQuery q(db);
  QSqlError e;
  const bool ok = runStatement(
      db,
      [&](QSqlError* err) {
        // A statement without values runs as it is: a server prepares only
        // plain statements (no CREATE DATABASE, VACUUM, SET ... through
        // PREPARE).
        bool done = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
        if (done && !values.isEmpty()) {
          for (const QVariant& v : values) q.addBindValue(v);
          done = q.exec();
        }
        if (!done) *err = statementError(q);
        return done;
      },
      &e);
  // A failure carries its error, also one Qt left without any, and the
  // loss as the opening anew found it rather than the first attempt's.
  if (!ok && db.driver() && (!q.lastError().isValid() || dbErrorKind(e) == DbErrorKind::ConnectionLost))
    return QSqlQuery(new FailedResult(db.driver(), e));
  return q;
}

bool execInto(QSqlQuery& q, const QString& sql, const QVariantList& values, QSqlError* error, Rows rows) {
  writenote::note(q.driver(), sql);
  q.setForwardOnly(rows == Rows::ForwardOnly);
  auto attempt = [&](QSqlError* err) {
    // Without values the statement runs as it is: on a server a prepared
    // one costs two more round trips.
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !values.isEmpty()) {
      for (const QVariant& v : values) q.addBindValue(v);
      ok = q.exec();
    }
    if (!ok) *err = statementError(q);
    return ok;
  };
  QString name;
  {
    Connections& c = connections();
    QMutexLocker l(&c.lock);
    name = c.serverByDriver.value(q.driver());
  }
  QSqlError e;
  const bool ok = name.isEmpty() ? attempt(&e) : runStatement(QSqlDatabase::database(name, false), attempt, &e);
  if (!ok && error) *error = e;
  return ok;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q = exec(db, sql, values);
  if (q.isActive() && q.next()) return q.value(0);
  return {};
}

}  // namespace dx
