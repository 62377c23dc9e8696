#include "app/core/maintenance_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <vector>

#include "app/core/maintenance_kit.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/db/server.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/table_copy.h"
#include "common/core/db/transaction.h"

namespace dx::app::onserver {

namespace {

using maint::OwnConnection;
using maint::removeDbFile;
using maint::setError;
using maint::sqlErrorText;

bool run(const QSqlDatabase& db, const QString& sql, QString* error) {
  QSqlQuery q(db);
  if (q.exec(sql)) return true;
  setError(error, sqlErrorText(q.lastError()));
  return false;
}

// Copies every table of `from` into the SQLite database `into`, which holds
// the tables of a company database already; tables and columns it lacks are
// added.  Inside the caller's transactions.
bool copyTables(const QSqlDatabase& from, const QSqlDatabase& into, QString* error) {
  QStringList tables;
  QSqlError e;
  if (!Dialect::tableNames(from, &tables, &e)) {
    setError(error, sqlErrorText(e));
    return false;
  }
  for (const QString& table : tables) {
    std::vector<Dialect::ColumnInfo> columns, present;
    if (!Dialect::tableColumns(from, table, &columns, &e) || !Dialect::tableColumns(into, table, &present, &e)) {
      setError(error, sqlErrorText(e));
      return false;
    }
    // The table's name as the company's description spells it, when it
    // knows the table.
    const schema::Table* known = schema::findTable(schema::DbKind::Company, table);
    const QString name = known ? known->name : table;
    if (present.empty()) {
      if (!createTableLike(into, name, columns, false, error)) return false;
    } else {
      QSet<QString> have;
      for (const Dialect::ColumnInfo& c : present) have.insert(c.name.toLower());
      for (const Dialect::ColumnInfo& c : columns) {
        if (have.contains(c.name.toLower())) continue;
        if (!run(into,
                 QString("ALTER TABLE %1 ADD COLUMN %2 %3")
                     .arg(quoteIdent(name), quoteIdent(c.name), Dialect::of(into).columnType(c.type)),
                 error))
          return false;
      }
    }
    QStringList names;
    for (const Dialect::ColumnInfo& c : columns) names << c.name;
    // A table the database keeps from another (by a trigger) may hold rows
    // of the tables copied before it: the copy holds the source's rows alone.
    if (!run(into, QString("DELETE FROM %1").arg(quoteIdent(name)), error)) return false;
    if (!copyRows(from, table, into, name, names, error)) return false;
  }
  return true;
}

}  // namespace

bool compact(const QSqlDatabase& db, QString* error) {
  QString why;
  if (server::vacuumAnalyze(db, &why)) return true;
  setError(error, QString("Kompaktiranjeto ne uspea: %1").arg(why));
  return false;
}

QString integrity(const QSqlDatabase& db) {
  QString problem;
  if (!schema::checkShape(db, schema::DbKind::Company, &problem)) return problem;
  QStringList tables;
  QSqlError e;
  if (!Dialect::tableNames(db, &tables, &e)) return sqlErrorText(e);
  QStringList found;
  for (const QString& t : tables) {
    QSqlQuery q(db);
    if (!q.exec(QString("SELECT COUNT(*) FROM %1").arg(quoteIdent(t))) || !q.next())
      found << QString("%1: %2").arg(t, sqlErrorText(q.lastError()));
  }
  return found.isEmpty() ? QStringLiteral("ok") : found.join("; ");
}

bool rebuild(const QSqlDatabase& db, QString* error) {
  if (Transaction::depth(db.connectionName()) > 0) {
    setError(error, "Popravkata ne moze da pocne dodeka trae druga rabota vo bazata.");
    return false;
  }
  // The program's own tables, in the schema they were made in; the server's
  // catalogs are the server's business.
  const QString schemaName = scalar(db, "SELECT current_schema()").toString();
  QString why;
  if (schemaName.isEmpty()) {
    why = "semata na bazata ne e poznata";
  } else if (run(db, QString("REINDEX SCHEMA %1").arg(quoteIdent(schemaName)), &why)) {
    return compact(db, error);
  }
  setError(error, QString("Reindeksiranjeto ne uspea: %1").arg(why));
  return false;
}

bool dumpDatabase(const QString& path, const QString& target, QString* error) {
  const DbPlace place = placeOf(path);
  if (!place.onServer() || place.database.isEmpty()) {
    setError(error, QString("Pogresno ime na bazata: %1").arg(path));
    return false;
  }
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
    setError(error, QString("Papkata ne moze da se napravi: %1").arg(QFileInfo(target).absolutePath()));
    return false;
  }
  QFile::remove(target);
  if (server::dump(place.database, target, error) && server::checkDump(target, error)) return true;
  QFile::remove(target);
  return false;
}

bool copyIntoFile(const QString& path, const QString& target, QString* error) {
  removeDbFile(target);
  bool ok = false;
  {
    OwnConnection source("export_src");
    OwnConnection copy("export_copy");
    const DbOpenResult opened = openDatabase(source.name(), path);
    if (!opened.ok) {
      setError(error, opened.error);
      return false;
    }
    {
      QSqlDatabase out = QSqlDatabase::addDatabase("QSQLITE", copy.name());
      out.setDatabaseName(target);
      if (!out.open()) {
        setError(error, QString("Kopijata na bazata ne moze da se napravi: %1 (%2)").arg(target, out.lastError().text()));
        removeDbFile(target);
        return false;
      }
      // The triggers of the file's tables work out money with the program's functions.
      addSqlFunctions(out);
    }
    QSqlDatabase from = source.db();
    QSqlDatabase into = copy.db();
    // Every table read in one snapshot: the database of one moment, whatever
    // other stations write meanwhile.
    Transaction read(from);
    if (!read.ok()) setError(error, sqlErrorText(read.error()));
    else ok = run(from, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY", error) &&
              schema::ensureTables(into, schema::DbKind::Company, error);
    if (ok) {
      Transaction write(into, TxMode::Immediate);
      if (!write.ok()) {
        setError(error, sqlErrorText(write.error()));
        ok = false;
      } else if (!copyTables(from, into, error)) {
        ok = false;
      } else if (const ResultOf<int> version = schema::storedVersion(from); !version) {
        setError(error, version.errorText());
        ok = false;
      } else if (const Result stamped = schema::recordVersion(into, version.value); !stamped) {
        // The copy carries the version its rows were written under.
        setError(error, stamped.errorText());
        ok = false;
      } else if (!write.commit()) {
        setError(error, sqlErrorText(write.error()));
        ok = false;
      }
    }
  }
  if (!ok) removeDbFile(target);
  return ok;
}

}  // namespace dx::app::onserver
