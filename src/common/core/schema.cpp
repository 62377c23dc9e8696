#include "common/core/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "common/core/db.h"
#include "common/core/db_place.h"
#include "common/core/dialect.h"
#include "common/core/server.h"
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

namespace {

const Column* findColumn(const QString& table, const QString& column) {
  constexpr DbKind kinds[] = {DbKind::Company, DbKind::Naslov, DbKind::Rights, DbKind::Veveza};
  for (DbKind k : kinds) {
    if (const Table* t = findTable(k, table))
      for (const Column& c : t->columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
  }
  // Column names carry their table's prefix ("kplOpis", "danProcent"): a
  // column of another table is found by its name alone.
  for (DbKind k : kinds)
    for (const Table& t : tables(k))
      for (const Column& c : t.columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

}  // namespace

ColType columnType(const QString& table, const QString& column) {
  const Column* c = findColumn(table, column);
  return c ? c->type : ColType::Text;
}

int columnWidth(const QString& table, const QString& column) {
  const Column* c = findColumn(table, column);
  return c ? c->width : 0;
}

QString indexName(const Table& t, int n) { return QString("ix_%1_%2").arg(t.name).arg(n); }

QStringList createSql(const Table& t) { return createSql(t, Dialect::company()); }

QStringList createSql(const Table& t, const Dialect& d) {
  QStringList cols;
  bool identity = false;
  for (const Column& c : t.columns) identity = identity || c.extra.contains("PRIMARY KEY");
  if (const QString rowId = d.rowIdColumn(identity || !t.primaryKey.isEmpty()); !rowId.isEmpty()) cols << rowId;
  for (const Column& c : t.columns) {
    // A whole-number key the database numbers itself (the only extra that
    // names PRIMARY KEY); the other extras (NOT NULL, DEFAULT ...) are
    // standard SQL.
    if (c.extra.contains("PRIMARY KEY")) {
      cols << d.definedName(c.name) + " " + d.identityKey();
      continue;
    }
    QString def = d.definedName(c.name) + " " + d.columnType(c.type);
    if (!c.extra.isEmpty()) def += " " + c.extra;
    cols << def;
  }
  auto names = [&d](const QStringList& list) {
    QStringList out;
    for (const QString& n : list) out << d.definedName(n);
    return out.join(", ");
  };
  if (!t.primaryKey.isEmpty()) cols << QString("PRIMARY KEY (%1)").arg(names(t.primaryKey));
  for (const QStringList& u : t.unique) cols << QString("UNIQUE (%1)").arg(names(u));
  QStringList out;
  out << QString("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(d.definedName(t.name), cols.join(", "));
  int n = 0;
  for (const QStringList& ix : t.indexes) {
    QStringList columns;
    for (const QString& c : ix) columns << d.indexColumn(c);
    out << QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
               .arg(d.definedName(indexName(t, ++n)), d.definedName(t.name), columns.join(", "));
  }
  for (const auto& statement : t.statements) out << statement(d);
  return out;
}

namespace schema_detail {

// True when every table and index of `kind` is in `db` already: nothing to
// create, so no write lock is needed (a login does not wait for another
// user's write to learn that).  False when it cannot tell.
bool isComplete(const QSqlDatabase& db, DbKind kind) {
  QStringList names;
  if (!Dialect::objectNames(db, &names)) return false;
  QSet<QString> have;
  for (const QString& n : names) have.insert(n.toLower());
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
    for (const QString& sql : createSql(t, Dialect::of(d))) {
      QSqlQuery q(d);
      if (!q.exec(sql)) {
        if (error) *error = QString("Tabelata %1 ne moze da se napravi: %2").arg(t.name, q.lastError().text());
        return false;
      }
    }
  }
  return tx.commit();
}

namespace {
bool serverTemplates = false;
}

void setServerTemplates(bool on) { serverTemplates = on; }

QString serverTemplateName(DbKind kind) {
  static const char* const kinds[] = {"company", "rights", "naslov", "veveza"};
  QCryptographicHash digest(QCryptographicHash::Sha256);
  // What a new database holds: the text type of the server, then every
  // table and index of the kind.
  digest.addData(QByteArrayLiteral("citext\n"));
  for (const Table& t : tables(kind))
    for (const QString& sql : createSql(t, Dialect::of(Engine::Postgres))) digest.addData((sql + "\n").toUtf8());
  return QString("dx_template_%1_%2")
      .arg(kinds[static_cast<int>(kind)], QString::fromLatin1(digest.result().toHex().left(20)));
}

bool createDatabase(DbKind kind, const QString& path, QString* error) {
  const DbPlace place = placeOf(path);
  if (place.onServer()) {
    if (const QString problem = server::settingProblem(server::setting()); !problem.isEmpty()) {
      if (error) *error = problem;
      return false;
    }
    if (place.database.isEmpty()) {
      if (error) *error = QString("Pogresno ime na bazata: %1").arg(path);
      return false;
    }
    using Fill = std::function<bool(const QSqlDatabase&, QString*)>;
    const Fill tables = [kind](const QSqlDatabase& db, QString* why) { return ensureTables(db, kind, why); };
    // A new company keeps itself as partner 1, on the server too.
    Fill partner;
    if (kind == DbKind::Company)
      partner = [code = QFileInfo(path).completeBaseName()](const QSqlDatabase& db, QString* why) {
        return addCompanyPartner(db, code, why);
      };
    if (serverTemplates)
      return server::createFromTemplate(place.database, serverTemplateName(kind), tables, partner, error);
    return server::createDatabase(
        place.database,
        [&](const QSqlDatabase& db, QString* why) { return tables(db, why) && (!partner || partner(db, why)); },
        error);
  }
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
      // The file keeps its journal mode: it is born in WAL mode.
      QSqlQuery(db).exec("PRAGMA journal_mode=WAL");
      ok = ensureTables(db, kind, error);
      // A new company keeps itself as partner 1.
      if (ok && kind == DbKind::Company) ok = addCompanyPartner(db, fi.completeBaseName(), error);
      db.close();
    } else if (error) {
      *error = db.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(conn);
  // Closing the last connection moves the log into the file and removes it;
  // a log left behind would not follow the file to its name.
  if (ok && QFileInfo(tmp + "-wal").size() > 0) {
    if (error) *error = QString("Bazata ne moze da se zapise: %1").arg(path);
    ok = false;
  }
  QFile::remove(tmp + "-shm");
  if (!ok) {
    QFile::remove(tmp);
    QFile::remove(tmp + "-wal");
    QFile::remove(tmp + "-shm");
    return false;
  }
  if (!QFile::rename(tmp, path)) {
    QFile::remove(tmp);
    if (error) *error = QString("Bazata ne moze da se zapise: %1").arg(path);
    return false;
  }
  return true;
}

bool checkShape(const QSqlDatabase& db, DbKind kind, QString* problem) {
  // One read of the catalog: on a server each read is a round trip.
  QHash<QString, QSet<QString>> have;
  QSqlError e;
  if (!Dialect::columnNamesOfTables(db, &have, &e)) {
    if (problem) *problem = e.text();
    return false;
  }
  bool any = false;
  for (const Table& t : tables(kind)) {
    const auto names = have.constFind(t.name.toLower());
    if (names == have.constEnd()) continue;
    any = true;
    for (const Column& c : t.columns)
      if (!names->contains(c.name.toLower())) {
        if (problem) *problem = QString("Vo tabelata %1 ja nema kolonata %2.").arg(t.name, c.name);
        return false;
      }
  }
  if (!any && !tables(kind).empty()) {
    if (problem) *problem = "Vo bazata ja nema nitu edna od tabelite na programot.";
    return false;
  }
  return true;
}

bool ensureLocalDatabases(QString* error) {
  // Files of this workstation on either engine (db_place.h).
  const std::pair<DbKind, QString> dbs[] = {{DbKind::Naslov, naslovDbPath()}, {DbKind::Veveza, vevezaDbPath()}};
  for (const auto& [kind, path] : dbs) {
    if (QFileInfo::exists(path)) continue;
    if (!createDatabase(kind, path, error)) return false;
  }
  return true;
}

RightsSetUp setUpRightsDatabase(QString* error) {
  RootDatabases have;
  if (!rootDatabases(&have, error)) return RightsSetUp::Failed;
  if (have.rights) return RightsSetUp::Present;
  if (have.companies) return RightsSetUp::Refused;
  if (createDatabase(DbKind::Rights, rightsDbPath(), error)) return RightsSetUp::Created;
  // Another station of the new office made it meanwhile.
  if (databaseExists(rightsDbPath())) return RightsSetUp::Present;
  return RightsSetUp::Failed;
}

}  // namespace dx::schema
