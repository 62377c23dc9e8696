#include "common/core/db.h"

#include "common/core/db_error.h"
#include "common/core/db_place.h"
#include "common/core/dialect.h"
#include "common/core/server.h"
#include "common/core/sql_functions.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>

namespace dx {

namespace {

struct Generations {
  QMutex lock;
  QHash<QString, quint64> byName;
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
}

}  // namespace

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

bool isSqliteFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(16);
  return head == QByteArray("SQLite format 3\0", 16);
}

DbOpenResult openDatabase(const QString& name, const QString& path, int busyTimeoutMs) {
  const DbPlace place = placeOf(path);
  if (!place.onServer()) return openFileDatabase(name, path, busyTimeoutMs);
  closeDatabase(name);
  nextGeneration(name);
  const server::Setting s = server::setting();
  if (const QString problem = server::settingProblem(s); !problem.isEmpty()) return {false, problem};
  if (place.database.isEmpty()) return {false, QString("Pogresno ime na bazata: %1").arg(path)};
  return openServerDatabase(name, place.database, busyTimeoutMs, s);
}

DbOpenResult openServerDatabase(const QString& name, const QString& database, int busyTimeoutMs,
                                const server::Setting& setting) {
  closeDatabase(name);
  nextGeneration(name);
  QSqlDatabase db = server::addConnection(name, database, setting);
  // The session's settings travel in the request for the connection, not
  // in statements of their own after it.
  db.setConnectOptions(
      db.connectOptions() +
      QString(";options='-c lock_timeout=%1 -c client_min_messages=warning -c DateStyle=ISO'").arg(busyTimeoutMs));
  if (!db.open()) {
    const QString text = server::diagnoseOpenFailure(database, db.lastError().text(), setting);
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return {false, text, DbErrorKind::Other};
  }
  return {true, {}};
}

DbOpenResult openFileDatabase(const QString& name, const QString& path, int busyTimeoutMs, FileJournal journal) {
  closeDatabase(name);
  nextGeneration(name);
  if (!QFileInfo::exists(path))
    return {false, QString("Ne postoi datotekata na bazata: %1").arg(path)};
  if (!isSqliteFile(path))
    return {false, QString("Datotekata ne e baza na podatoci: %1").arg(path), DbErrorKind::Damaged};
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
  db.setDatabaseName(path);
  db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
  auto refuse = [&](const QSqlError& e, const QString& otherText) {
    const DbErrorKind kind = dbErrorKind(e);
    if (db.isOpen()) db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    // A database another user holds is not a damaged one.
    if (kind == DbErrorKind::Busy) return DbOpenResult{false, QString("%1\n%2").arg(kDbTextBusy, path), kind};
    if (kind == DbErrorKind::Damaged)
      return DbOpenResult{false, QString("Datotekata ne e ispravna baza na podatoci: %1 (%2)").arg(path, e.text()), kind};
    return DbOpenResult{false, otherText.arg(path, e.text()), kind};
  };
  if (!db.open()) return refuse(db.lastError(), "Bazata ne moze da se otvori: %1 (%2)");
  QSqlQuery q(db);
  if (!q.exec("PRAGMA schema_version")) {
    const QSqlError e = q.lastError();
    q = QSqlQuery();
    return refuse(e, "Datotekata ne e ispravna baza na podatoci: %1 (%2)");
  }
  // Several copies of the program on this machine share the file: in WAL
  // mode readers never block the writer, and a commit costs one sync of the
  // log.  A file in the older rollback journal switches here when no other
  // copy is inside a transaction on it; else it switches at a later opening.
  q.finish();  // the mode changes only with no statement running
  if (journal == FileJournal::Wal) switchToWal(db, busyTimeoutMs);
  q.exec("PRAGMA synchronous=FULL");
  q.exec("PRAGMA foreign_keys=ON");
  addSqlFunctions(db);
  return {true, {}};
}

bool setBusyTimeout(const QSqlDatabase& db, int ms) {
  if (!db.isOpen()) return false;
  QSqlQuery q(db);
  if (Dialect::of(db).isServer()) return q.exec(QString("SET lock_timeout = %1").arg(ms));
  return q.exec(QString("PRAGMA busy_timeout = %1").arg(ms));
}

void closeDatabase(const QString& name) {
  Transaction::forget(name);
  if (!QSqlDatabase::contains(name)) return;
  nextGeneration(name);
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  // A statement without values runs as it is: a server prepares only plain
  // statements (no CREATE DATABASE, VACUUM, SET ... through PREPARE).
  if (values.isEmpty()) {
    q.exec(sql);
    return q;
  }
  if (!q.prepare(sql)) return q;
  for (const QVariant& v : values) q.addBindValue(v);
  q.exec();
  return q;
}

bool execInto(QSqlQuery& q, const QString& sql, const QVariantList& values, QSqlError* error) {
  q.setForwardOnly(true);
  // Without values the statement runs as it is: on a server a prepared one
  // costs two more round trips.
  bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
  if (ok && !values.isEmpty()) {
    for (const QVariant& v : values) q.addBindValue(v);
    ok = q.exec();
  }
  if (!ok && error) *error = q.lastError();
  return ok;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q = exec(db, sql, values);
  if (q.isActive() && q.next()) return q.value(0);
  return {};
}

}  // namespace dx
