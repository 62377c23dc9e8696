#pragma once
// Opening SQLite databases through Qt SQL, and small query helpers that
// always bind their values.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "common/core/db/transaction.h"

namespace dx {

// How long one running copy waits for another that holds a lock, before a
// statement fails as busy (DbErrorKind::Busy).
//  - kBusyTimeoutMs: the wait of ordinary work (saves, postings, lists).  A
//    save of another workstation takes well under a second; ten seconds lets
//    a long posting of another user end instead of failing this one.
//  - kLoginBusyTimeoutMs: the wait of the statements a login runs (opening
//    the databases, their checks and repairs).  A company that another
//    program keeps locked is reported after this wait instead of stalling
//    the login; the login sets kBusyTimeoutMs once it is done.
inline constexpr int kBusyTimeoutMs = 10000;
inline constexpr int kLoginBusyTimeoutMs = 2500;

// What kind of failure a database error is, whatever the engine; the kinds
// a user meets in ordinary work have a Macedonian description
// (common/core/db_error.h).
enum class DbErrorKind {
  Other,      // no text of our own: the engine's text is shown
  Duplicate,  // a row with the same key exists already
  InUse,      // the row is used by rows elsewhere
  Busy,       // another user holds the database longer than the wait
  ReadOnly,   // the database cannot be written
  DiskFull,   // the disk is full
  Damaged,    // the file is damaged or not a database
  ConnectionLost,  // the server ended the connection (it restarted, or ended the session)
};

struct DbOpenResult {
  bool ok = false;
  QString error;  // Macedonian text for the user when !ok
  DbErrorKind kind = DbErrorKind::Other;  // why it failed, when it is known
  bool readOnly = false;  // opened for reading only (openFileDatabase)
};

// Opens (or re-opens) the named connection on the existing database the
// program names by `path`: a file, or a database on the office's server
// (common/core/db_place.h).  Every company and rights database opens here.
// Refuses a missing database and a file that is not an SQLite database; a
// database that another user keeps locked past `busyTimeoutMs` fails as
// Busy.  A server that does not answer, refuses the user or lacks the
// database is told apart in the message.
DbOpenResult openDatabase(const QString& connectionName, const QString& path, int busyTimeoutMs = kBusyTimeoutMs);
// The same for reading only, whatever the folder allows: a file opened
// read-only (as openFileDatabase opens one it may not write), a database of
// the server in a session whose transactions are all read-only.  Every
// write on it fails as DbErrorKind::ReadOnly; isReadOnly() is true.
DbOpenResult openDatabaseForReading(const QString& connectionName, const QString& path,
                                    int busyTimeoutMs = kBusyTimeoutMs);
// The same for an SQLite file whatever the setting.  The file is switched to
// WAL journal mode (readers never block the writer) with full synchronous
// commits and foreign keys on.  FileJournal::Keep leaves the journal mode as
// the file has it: for copies handed on as one file (backups, exports).
//
// A file this program may not write (a read-only folder, or a read-only
// file) opens for reading only, nothing written into it, not even its
// journal mode: its queries work and every write fails as
// DbErrorKind::ReadOnly (readOnly in the result, isReadOnly() after).  A
// file in WAL mode is read through its -wal and -shm files when they lie
// beside it (another copy holds it) or can be made there; in a read-only
// folder without either, everything is in the file itself and it is read
// as it lies, without them (nobody can write it there: a writer needs
// them).  A -wal without its -shm in a read-only folder cannot be read
// rightly: such a file is refused with kMsgReadOnlyFolder, never as damaged.
enum class FileJournal { Wal, Keep };
DbOpenResult openFileDatabase(const QString& connectionName, const QString& path, int busyTimeoutMs = kBusyTimeoutMs,
                              FileJournal journal = FileJournal::Wal, bool forReading = false);

inline constexpr const char* kMsgReadOnlyFolder =
    "Papkata na bazata e samo za citanje i bazata ne moze da se otvori: %1\n"
    "Dozvolete zapisuvanje vo papkata ili kopirajte ja bazata vo papka vo koja moze da se zapisuva.";
// True when the named connection was opened for reading only.
bool isReadOnly(const QString& connectionName);

// True when the SQLite file open on `db` is in WAL journal mode.
bool isWal(const QSqlDatabase& db);
// Switches the SQLite file open on `db` to WAL journal mode, waiting at
// most kWalSwitchWaitMs (or `busyTimeoutMs` when shorter) for another
// connection's transaction to end; the connection then waits
// `busyTimeoutMs` again.  True when the file is in WAL mode.
inline constexpr int kWalSwitchWaitMs = 250;
bool switchToWal(const QSqlDatabase& db, int busyTimeoutMs);

}  // namespace dx
namespace dx::server {
struct Setting;
}
namespace dx {

// The same for a database of a server, named as on the server.  The session
// waits `busyTimeoutMs` for a lock (lock_timeout) and writes dates as ISO.
// `forReading`: every transaction of the session is read-only.
DbOpenResult openServerDatabase(const QString& connectionName, const QString& database, int busyTimeoutMs,
                                const server::Setting& setting, bool forReading = false);

// Sets how long the statements of an open connection wait for a lock (a
// server connection keeps the wait when it is opened anew).
bool setBusyTimeout(const QSqlDatabase& db, int ms);

// Closes and removes the named connection.
void closeDatabase(const QString& connectionName);

// Every opening and closing of a named connection gives it a new generation
// number; data read on a connection remembers the generation it was read in
// (ReadStamp) and is written back only while the connection is still that
// same opening.  A connection that was closed or opened again since (another
// company or year logged into) refuses such a write with kMsgOtherSession.
quint64 connectionGeneration(const QString& connectionName);

inline constexpr const char* kMsgOtherSession =
    "Podatocite se procitani od druga firma ili godina i ne mozat da se zapisat vo ovaa.\n"
    "Zatvorete go prozorecot i otvorete go povtorno.";

class ReadStamp {
 public:
  ReadStamp() = default;
  // The connection as it is open now.
  explicit ReadStamp(const QSqlDatabase& db);
  bool isSet() const { return !connection_.isEmpty(); }
  const QString& connection() const { return connection_; }
  // True while the connection is the opening the data was read from.
  bool isCurrent() const;

 private:
  QString connection_;
  quint64 generation_ = 0;
};

// Where an SQLite file stands for the connection `db`: its data version
// (it moves when another connection commits) and the rows this connection
// has changed since it opened.  Two readings alike on the same opening of
// a connection: nothing was written in between.  Both -1 on a server.
struct FileVersion {
  qint64 dataVersion = -1;
  qint64 changes = -1;
  bool known() const { return dataVersion >= 0 && changes >= 0; }
  bool operator==(const FileVersion&) const = default;
};
FileVersion fileVersion(const QSqlDatabase& db);
// The same, inside the transaction in which `atStart` was read: a
// transaction reads the file as it stood at its start, so its data version
// stands as read then and only the changes are read again (no statement).
FileVersion fileVersionWithin(const QSqlDatabase& db, const FileVersion& atStart);

// True when the file exists and starts with the SQLite header.  The header
// is read through SQLite's own handle of the file: no code opens a database
// file past SQLite, since closing any handle of a file releases every lock
// the process holds on it, those of its connections too.
bool isSqliteFile(const QString& path);

// ---- a server connection the server ended -------------------------------------
// A server ends its sessions when it restarts or when its administrator ends
// them.  A connection openServerDatabase() opened is then opened anew, once,
// by the next statement that runs on it outside a transaction through the
// helpers below (exec, execInto, scalar, run of common/core/result.h), the
// BEGIN of a Transaction or a read of a code-list table; the statement runs
// on the new connection (again, when it was the one that found the
// connection gone).  Inside a transaction nothing is opened anew: every
// statement fails as DbErrorKind::ConnectionLost until the outermost
// transaction ends, so nothing of it is written, and the next statement
// after it opens the connection anew.  Files are never opened anew.
//
// The new opening is the same database of the same session: ReadStamp and
// connectionGeneration() do not change.  What is prepared on a connection
// is good only for the opening it was prepared in: connectionOpening().

// A number that changes at every opening of the named connection, opening
// anew included.
quint64 connectionOpening(const QString& connectionName);
// Runs `forget` with the connection's name before a connection the server
// ended is opened anew, on the thread that uses it: it lets go of what it
// prepared on the old opening.  Kept for the life of the program.
void onReopen(std::function<void(const QString& connectionName)> forget);
// Runs `again` with the connection just opened anew, on the thread that
// uses it, before the statement that found it gone runs on it (outside a
// transaction): it renews what the session asked of the server on the old
// opening (the notices it listens to).  Kept for the life of the program.
void onReopened(std::function<void(const QSqlDatabase& db)> again);
// True when `db` is a server connection that the server has ended (as the
// last statement on it found out).
bool connectionLost(const QSqlDatabase& db);

// Runs `sql`, statements without values separated by "; ", on `db` in one
// request to a server (a file runs them one by one).  False with *error
// set by the first that failed; the ones after it did not run.  Only
// between statements: none of the connection's may still be read.
bool execBatch(const QSqlDatabase& db, const QString& sql, QSqlError* error);

// True when `db` is a server connection whose open transaction has failed
// (a statement of it failed, so the server would end it with a rollback
// even when asked to commit), as its client library knows without asking
// the server.  *known (when given) is false when the library cannot tell
// (a file, or a statement of the connection still being read).
bool transactionFailed(const QSqlDatabase& db, bool* known = nullptr);

// Runs one statement through `attempt` (true when it ran, else it sets
// *error) on `db`, opening a connection the server ended anew as described
// above.  False with *error set (when given) when it failed.
bool runStatement(const QSqlDatabase& db, const std::function<bool(QSqlError*)>& attempt, QSqlError* error = nullptr);

// The error of a statement that failed on `q`: its own, or, when its
// connection was closed or lost before the statement ran (Qt then sets
// none), one that says so.
QSqlError statementError(const QSqlQuery& q);

// Runs one statement with bound values. Returns the executed query; on
// failure query.lastError() is set.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Runs one statement with bound values on `q` (a read keeps its rows in
// `q`), forward only unless `rows` says Scrollable (a grid that reads its
// rows again).  False with *error set (when given) on failure.
enum class Rows { ForwardOnly, Scrollable };
bool execInto(QSqlQuery& q, const QString& sql, const QVariantList& values = {}, QSqlError* error = nullptr,
              Rows rows = Rows::ForwardOnly);

// The quoted SQL form of an identifier (a table or column name read from a
// template or a definition; never typed text), in lower case: identifiers
// compare without regard to case on both engines, and a server folds the
// unquoted names of hand-written SQL to lower case, so that
// quoteIdent("kplKonto") and a plain kplKonto name the same column.
QString quoteIdent(const QString& name);

// First column of the first row, or an invalid QVariant.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A database error in the form the error report shows it: the engine's
// number and, for the kinds of ordinary work, the Macedonian description
// followed by the engine's text on a line of its own (common/core/db_error.h).
struct DbError {
  qlonglong number = 0;
  QString description;
  DbErrorKind kind = DbErrorKind::Other;
};
DbError toDbError(const QSqlError& e);

}  // namespace dx
