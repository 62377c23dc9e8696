#pragma once
// Transactions that nest, kept per connection.
//
// The first Transaction on a connection begins a real transaction; one made
// on the same connection while it is open is an inner transaction and takes
// a SAVEPOINT.  The rules:
//   - an inner commit releases its savepoint: its work becomes part of the
//     outer transaction and is written only when the outermost one commits;
//   - an inner rollback (an explicit rollback(), or the object going out of
//     scope uncommitted) rolls back to its savepoint: its own work is undone
//     and the outer transaction goes on.  The inner failure does not doom the
//     outer one: the caller hands the failure on (a dx::Result) and the outer
//     caller decides, normally by returning it uncommitted;
//   - an outer rollback undoes everything, inner commits included;
//   - a transaction commits only while it is the innermost open one; an
//     outer commit with an inner one still open is refused and changes
//     nothing (the outer rolls back when it goes out of scope).
// The depth is kept per connection name, so that connections of other
// threads and other databases never see each other's transactions.
//
// TxMode::Immediate is for writers that read and then write (numbering,
// saving a document): on SQLite the outermost transaction then begins with
// BEGIN IMMEDIATE and takes the write lock up front, so that two stations
// wait for each other (busy timeout) instead of both reading and one failing
// on the upgrade.  The mode of an inner transaction is that of the outer one.
// On a server (PostgreSQL) Immediate begins a plain transaction and then
// takes the database's writer lock (Dialect::writerLockSql()): writers that
// read and then write wait for each other there too, up to the busy wait
// (the session's lock_timeout), and a wait that ends fails as Busy.  The
// other statements (SAVEPOINT, RELEASE SAVEPOINT, ROLLBACK TO SAVEPOINT,
// COMMIT, ROLLBACK) are the same on both engines.
//
// A server connection the server ended (common/core/db.h) is opened anew by
// the BEGIN of an outermost transaction, which then begins on the new
// connection.  When the server ends it while a transaction is open, the
// work of the transaction is lost with it: its statements, savepoints and
// commit fail as DbErrorKind::ConnectionLost, nothing of it is written, and
// the connection counts its transactions open until the outermost one ends
// (rolled back, or its failed commit), so that nothing runs outside the
// transaction meanwhile.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace dx {

class Flight;

enum class TxMode { Deferred, Immediate };

class Transaction {
 public:
  explicit Transaction(QSqlDatabase db, TxMode mode = TxMode::Deferred);
  // Begins as above and runs the statements of `first` (flight.h) in the
  // transaction; an outermost one on a server sends its BEGIN (and writer
  // lock) with them in one request.  When the transaction does not begin,
  // none of them ran.
  Transaction(QSqlDatabase db, TxMode mode, Flight* first);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // True when the transaction (or its savepoint) began.
  bool ok() const { return state_ == State::Open || state_ == State::Committed; }
  // Commits the outermost transaction, releases the savepoint of an inner
  // one.  False (with error() set) when it failed or the transaction is not
  // open; a failed commit leaves the transaction to roll back.
  bool commit();
  // Undoes the work of this transaction now.  Nothing when it is not open.
  void rollback();

  // The error of the failed begin or commit.
  QSqlError error() const { return error_; }
  // 1 for the outermost transaction, 2 for the first inner one, ...
  int level() const { return level_; }
  bool isOuter() const { return level_ == 1; }
  const QSqlDatabase& database() const { return db_; }

  // The number of transactions open on the named connection now.
  static int depth(const QString& connectionName);
  // Whether the named connection has a transaction open that holds the
  // database's write lock: an outermost TxMode::Immediate one.
  static bool holdsWriteLock(const QString& connectionName);
  // How many outermost TxMode::Immediate transactions (the writers) have
  // begun on the named connection since the program started: a reading
  // taken again later tells whether this program wrote through it since.
  static quint64 writersBegun(const QString& connectionName);
  // Forgets the connection's open transactions; for a connection that is
  // closed or removed while one is open.
  static void forget(const QString& connectionName);

 private:
  enum class State { Failed, Open, Committed, RolledBack };
  QSqlDatabase db_;
  QString name_;
  int level_ = 0;
  quint64 id_ = 0;  // this transaction among the connection's open ones
  State state_ = State::Failed;
  QSqlError error_;
};

}  // namespace dx
