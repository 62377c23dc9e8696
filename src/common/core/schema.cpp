#include "common/core/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "common/core/db.h"
#include "common/core/paths.h"
#include "common/core/schema_codelists.h"

namespace dx::schema {

QString declaredType(ColType t) {
  switch (t) {
    case ColType::Text: return "TEXT";
    case ColType::Long: return "LONG";
    case ColType::Double: return "DOUBLE";
    case ColType::Date: return "DATE";
    case ColType::Money: return "MONEY";
    case ColType::YesNo: return "YESNO";
  }
  return "TEXT";
}

ColType parseDeclaredType(const QString& declared) {
  const QString d = declared.trimmed().toUpper();
  if (d.startsWith("LONG") || d.startsWith("INT")) return ColType::Long;
  if (d.startsWith("DOUBLE") || d.startsWith("REAL")) return ColType::Double;
  if (d.startsWith("DATE")) return ColType::Date;
  if (d.startsWith("MONEY")) return ColType::Money;
  if (d.startsWith("YESNO")) return ColType::YesNo;
  return ColType::Text;
}

const Table* findTable(DbKind kind, const QString& name) {
  for (const Table& t : tables(kind))
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

ColType columnType(const QString& table, const QString& column) {
  for (DbKind k : {DbKind::Company, DbKind::Naslov, DbKind::Rights, DbKind::Veveza}) {
    if (const Table* t = findTable(k, table))
      for (const Column& c : t->columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.type;
  }
  return ColType::Text;
}

QString indexName(const Table& t, int n) { return QString("ix_%1_%2").arg(t.name).arg(n); }

QStringList createSql(const Table& t) {
  QStringList cols;
  for (const Column& c : t.columns) {
    const bool rowId = c.extra.contains("PRIMARY KEY");
    QString def = QString("\"%1\" %2").arg(c.name, rowId ? QString("INTEGER") : declaredType(c.type));
    if (c.type == ColType::Text) def += " COLLATE NOCASE";
    if (!c.extra.isEmpty()) def += " " + c.extra;
    cols << def;
  }
  if (!t.primaryKey.isEmpty()) cols << QString("PRIMARY KEY (\"%1\")").arg(t.primaryKey.join("\", \""));
  for (const QStringList& u : t.unique) cols << QString("UNIQUE (\"%1\")").arg(u.join("\", \""));
  QStringList out;
  out << QString("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(t.name, cols.join(", "));
  int n = 0;
  for (const QStringList& ix : t.indexes)
    out << QString("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (\"%3\")").arg(indexName(t, ++n), t.name, ix.join("\", \""));
  out << t.statements;
  return out;
}

namespace schema_detail {

// True when every table and index of `kind` is in `db` already: nothing to
// create, so no write lock is needed (a login does not wait for another
// user's write to learn that).  False when it cannot tell.
bool isComplete(const QSqlDatabase& db, DbKind kind) {
  if (db.driverName() != "QSQLITE") return false;
  QSqlQuery q(db);
  if (!q.exec("SELECT lower(name) FROM sqlite_master WHERE type IN ('table', 'index')")) return false;
  QSet<QString> have;
  while (q.next()) have.insert(q.value(0).toString());
  for (const Table& t : tables(kind)) {
    if (!have.contains(t.name.toLower())) return false;
    for (int n = 1; n <= static_cast<int>(t.indexes.size()); ++n)
      if (!have.contains(indexName(t, n).toLower())) return false;
  }
  return true;
}

}  // namespace schema_detail

bool ensureTables(const QSqlDatabase& db, DbKind kind, QString* error) {
  if (schema_detail::isComplete(db, kind)) return true;
  QSqlDatabase d = db;
  Transaction tx(d, TxMode::Immediate);
  if (!tx.ok()) {
    if (error) *error = tx.error().text();
    return false;
  }
  for (const Table& t : tables(kind)) {
    for (const QString& sql : createSql(t)) {
      QSqlQuery q(d);
      if (!q.exec(sql)) {
        if (error) *error = QString("Tabelata %1 ne moze da se napravi: %2").arg(t.name, q.lastError().text());
        return false;
      }
    }
  }
  return tx.commit();
}

bool createDatabase(DbKind kind, const QString& path, QString* error) {
  if (QFileInfo::exists(path)) {
    if (error) *error = QString("Bazata veke postoi: %1").arg(path);
    return false;
  }
  const QFileInfo fi(path);
  if (!QDir().mkpath(fi.absolutePath())) {
    if (error) *error = QString("Papkata ne moze da se napravi: %1").arg(fi.absolutePath());
    return false;
  }
  const QString tmp = fi.absolutePath() + "/." + fi.fileName() + ".new";
  QFile::remove(tmp);
  const QString conn = "dx_create_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conn);
    db.setDatabaseName(tmp);
    if (db.open()) {
      ok = ensureTables(db, kind, error);
      // A new company keeps itself as partner 1.
      if (ok && kind == DbKind::Company) ok = addCompanyPartner(db, fi.completeBaseName(), error);
      db.close();
    } else if (error) {
      *error = db.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(conn);
  if (!ok) {
    QFile::remove(tmp);
    return false;
  }
  if (!QFile::rename(tmp, path)) {
    QFile::remove(tmp);
    if (error) *error = QString("Bazata ne moze da se zapise: %1").arg(path);
    return false;
  }
  return true;
}

bool ensureLocalDatabases(QString* error) {
  const std::pair<DbKind, QString> dbs[] = {
      {DbKind::Rights, rightsDbPath()}, {DbKind::Naslov, naslovDbPath()}, {DbKind::Veveza, vevezaDbPath()}};
  for (const auto& [kind, path] : dbs) {
    if (QFileInfo::exists(path)) continue;
    if (!createDatabase(kind, path, error)) return false;
  }
  return true;
}

}  // namespace dx::schema
