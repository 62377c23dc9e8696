#include "common/core/db/transaction.h"

#include "common/core/db/kept.h"

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlQuery>
#include <vector>

namespace dx {

namespace transaction_detail {

// The open transactions of each connection, innermost last, each by its id.
// A connection is used by one thread at a time, so only the table itself
// needs the lock; no statement runs while it is held (BEGIN IMMEDIATE may
// wait for another station).
struct Open {
  std::vector<quint64> ids;
  bool writeLock = false;  // the outermost one holds the write lock
};
struct Registry {
  QMutex mutex;
  QHash<QString, Open> open;
  QHash<QString, quint64> writers;  // writersBegun()
  quint64 nextId = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

int openCount(const QString& name) {
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  const auto it = r.open.constFind(name);
  return it == r.open.constEnd() ? 0 : static_cast<int>(it->ids.size());
}

quint64 push(const QString& name, bool writeLock) {
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  const quint64 id = ++r.nextId;
  Open& o = r.open[name];
  if (o.ids.empty()) {
    o.writeLock = writeLock;
    if (writeLock) ++r.writers[name];
  }
  o.ids.push_back(id);
  return id;
}

bool writeLocked(const QString& name) {
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  const auto it = r.open.constFind(name);
  return it != r.open.constEnd() && !it->ids.empty() && it->writeLock;
}

// Keeps the first `level` open transactions of the connection.
void truncate(const QString& name, int level) {
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  auto it = r.open.find(name);
  if (it == r.open.end()) return;
  if (static_cast<int>(it->ids.size()) > level) it->ids.resize(static_cast<size_t>(level));
  if (it->ids.empty()) r.open.erase(it);
}

// Whether transaction `id` is still open at `level` of the connection.
bool isLive(const QString& name, int level, quint64 id) {
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  const auto it = r.open.constFind(name);
  return it != r.open.constEnd() && static_cast<int>(it->ids.size()) >= level && it->ids[level - 1] == id;
}

bool isSqlite(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QSQLITE"); }
bool isPostgres(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QPSQL"); }
// Drivers on which the transaction statements run as plain SQL.
bool speaksSql(const QSqlDatabase& db) { return isSqlite(db) || isPostgres(db); }

QSqlError run(const QSqlDatabase& db, const QString& sql) {
  // A file's BEGIN, COMMIT and savepoints are prepared once and kept.
  if (FileAnswer a; runKeptOnFile(db, sql, {}, &a)) return a.error;
  QSqlQuery q(db);
  if (q.exec(sql)) return {};
  return statementError(q);
}

// The BEGIN of an outermost transaction: on a connection the server ended,
// it begins on the connection opened anew.
QSqlError begin(const QSqlDatabase& db, const QString& sql) {
  QSqlError e;
  if (runStatement(db, [&](QSqlError* err) { return !(*err = run(db, sql)).isValid(); }, &e)) return {};
  return e;
}

QString savepoint(int level) { return QString("dx_sp_%1").arg(level); }

QSqlError misuse(const QString& text) { return QSqlError(text, text, QSqlError::TransactionError); }

}  // namespace transaction_detail

using namespace transaction_detail;

Transaction::Transaction(QSqlDatabase db, TxMode mode, Flight* first)
    : db_(std::move(db)), name_(db_.connectionName()) {
  if (openCount(name_) == 0 && db_.isOpen() && isPostgres(db_) &&
      Flight::inOneRequest(db_, true)) {
    const Dialect& d = Dialect::of(db_);
    const bool writer = mode == TxMode::Immediate;
    QStringList lead{d.beginSql(writer)};
    if (writer && !d.writerLockSql().isEmpty()) lead << d.writerLockSql();
    QSqlError e;
    const size_t answered = first->answers_.size();
    if (first->runInOneRequest(lead, &e)) {
      if (e.isValid() && (connectionLost(db_) || dbErrorKind(e) == DbErrorKind::ConnectionLost)) {
        // The server had ended the connection: nothing of the flight ran.
        // The plain BEGIN below opens it anew and the flight follows.
        first->answers_.resize(answered);
      } else if (e.isValid()) {
        // The BEGIN or the lock failed: nothing of the flight ran.
        run(db_, QStringLiteral("ROLLBACK"));
        error_ = e;
        return;
      } else {
        id_ = push(name_, writer);
        level_ = 1;
        state_ = State::Open;
        return;
      }
    }
  }
  Transaction plain(db_, mode);
  error_ = plain.error_;
  level_ = plain.level_;
  id_ = plain.id_;
  state_ = plain.state_;
  plain.state_ = State::Failed;  // this one holds it now
  if (state_ == State::Open) first->run();
}

Transaction::Transaction(QSqlDatabase db, TxMode mode) : db_(std::move(db)), name_(db_.connectionName()) {
  // A server connection the server ended is not closed: its BEGIN opens it
  // anew, or an inner transaction fails as the outer one's connection lost.
  if (!db_.isOpen() && !connectionLost(db_)) {
    error_ = misuse("Bazata na podatoci ne e otvorena.");
    return;
  }
  const int level = openCount(name_) + 1;
  QSqlError e;
  if (level == 1) {
    if (speaksSql(db_)) {
      const Dialect& d = Dialect::of(db_);
      const bool writer = mode == TxMode::Immediate;
      if (writer && !d.writerLockSql().isEmpty()) {
        // A server takes the writer lock in the same request as the BEGIN
        // (one round trip); a lock that is not had within the busy wait
        // ends the transaction again.
        const QString both = d.beginSql(writer) + "; " + d.writerLockSql();
        runStatement(db_, [&](QSqlError* err) { return execBatch(db_, both, err); }, &e);
        if (e.isValid() && !connectionLost(db_)) run(db_, QStringLiteral("ROLLBACK"));
      } else {
        e = begin(db_, d.beginSql(writer));
      }
    } else if (!db_.transaction()) {
      e = db_.lastError().isValid() ? db_.lastError() : misuse("Transakcijata ne moze da zapocne.");
    }
  } else {
    e = run(db_, "SAVEPOINT " + savepoint(level));
  }
  if (e.isValid()) {
    error_ = e;
    return;
  }
  // TxMode::Immediate took the database's write lock up front.
  id_ = push(name_, mode == TxMode::Immediate);
  level_ = level;
  state_ = State::Open;
}

Transaction::~Transaction() {
  if (state_ == State::Open) rollback();
}

bool Transaction::commit() {
  if (state_ != State::Open || !isLive(name_, level_, id_)) {
    error_ = misuse("Transakcijata ne e otvorena.");
    return false;
  }
  if (openCount(name_) > level_) {
    error_ = misuse("Vnatresnata transakcija ne e zavrsena.");
    return false;
  }
  QSqlError e;
  if (level_ > 1) {
    e = run(db_, "RELEASE SAVEPOINT " + savepoint(level_));
  } else if (speaksSql(db_)) {
    // A server ends a transaction in which a statement failed with a
    // rollback, even when asked to commit: that is found out first, from
    // the client library's state (no round trip), or else by the check.
    bool known = false;
    if (transactionFailed(db_, &known))
      e = QSqlError(QStringLiteral("QPSQL: the transaction failed"),
                    QStringLiteral("current transaction is aborted, commands ignored until end of transaction block"),
                    QSqlError::TransactionError, QStringLiteral("25P02"));
    else if (!known)
      if (const QString check = Dialect::of(db_).failedTransactionCheckSql(); !check.isEmpty()) e = run(db_, check);
    if (!e.isValid()) e = run(db_, QStringLiteral("COMMIT"));
  } else if (!db_.commit()) {
    e = db_.lastError().isValid() ? db_.lastError() : misuse("Transakcijata ne moze da se zavrsi.");
  }
  if (e.isValid()) {
    error_ = e;
    return false;
  }
  truncate(name_, level_ - 1);
  state_ = State::Committed;
  return true;
}

void Transaction::rollback() {
  if (state_ != State::Open) return;
  state_ = State::RolledBack;
  // An outer transaction that ended already took this one with it.
  if (!isLive(name_, level_, id_)) return;
  if (level_ > 1) {
    // Rolling back to the savepoint also ends every savepoint after it.
    if (!connectionLost(db_)) {
      run(db_, "ROLLBACK TO SAVEPOINT " + savepoint(level_));
      run(db_, "RELEASE SAVEPOINT " + savepoint(level_));
    }
  } else if (connectionLost(db_)) {
    // The server ended the connection, and the transaction with it.
  } else if (!speaksSql(db_) || run(db_, QStringLiteral("ROLLBACK")).isValid()) {
    db_.rollback();
  }
  truncate(name_, level_ - 1);
}

int Transaction::depth(const QString& connectionName) { return openCount(connectionName); }

bool Transaction::holdsWriteLock(const QString& connectionName) { return writeLocked(connectionName); }

quint64 Transaction::writersBegun(const QString& connectionName) {
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  return r.writers.value(connectionName, 0);
}

void Transaction::forget(const QString& connectionName) { truncate(connectionName, 0); }

}  // namespace dx
