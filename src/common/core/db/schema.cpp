#include "common/core/db/schema.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/db_place.h"
#include "common/core/result.h"
#include "common/core/db/dialect.h"
#include "common/core/db/server.h"
#include "common/core/db/sql_functions.h"
#include "common/core/paths.h"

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

// ---- the registry -------------------------------------------------------------

namespace registry_detail {

struct Entry {
  DbKind kind;
  std::function<std::vector<Table>()> tables;
  NewDatabaseFill fill;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}

std::vector<Table> collect(DbKind kind) {
  std::vector<Table> out;
  for (const Entry& e : entries())
    if (e.kind == kind)
      for (Table& t : e.tables()) out.push_back(std::move(t));
  // By name: the same order whatever order the areas registered in.
  std::sort(out.begin(), out.end(),
            [](const Table& a, const Table& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
  return out;
}

// The rows a new database of `kind` starts with, every area's.
bool fillNew(const QSqlDatabase& db, DbKind kind, const QString& name, QString* error) {
  for (const Entry& e : entries())
    if (e.kind == kind && e.fill && !e.fill(db, name, error)) return false;
  return true;
}

}  // namespace registry_detail

Registration::Registration(DbKind kind, std::function<std::vector<Table>()> tables, NewDatabaseFill fill) {
  registry_detail::entries().push_back({kind, std::move(tables), std::move(fill)});
}

const std::vector<Table>& tables(DbKind kind) {
  static const std::vector<Table> company = registry_detail::collect(DbKind::Company);
  static const std::vector<Table> rights = registry_detail::collect(DbKind::Rights);
  static const std::vector<Table> naslov = registry_detail::collect(DbKind::Naslov);
  static const std::vector<Table> veveza = registry_detail::collect(DbKind::Veveza);
  switch (kind) {
    case DbKind::Company: return company;
    case DbKind::Rights: return rights;
    case DbKind::Naslov: return naslov;
    case DbKind::Veveza: return veveza;
  }
  return company;
}

int programVersion(DbKind kind) {
  int v = 1;
  for (const Table& t : tables(kind)) v = std::max(v, t.version);
  return v;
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

QString trimmedKeysSql(const QString& table, const QString& column) {
  return QString("UPDATE %1 SET %2 = RTRIM(%2) WHERE %2 <> RTRIM(%2)").arg(table, column);
}

QString trimmedCodesSql(const QString& table, const QString& column) {
  return QString("UPDATE %1 SET %2 = RTRIM(%2) WHERE %2 <> RTRIM(%2) AND RTRIM(%2) <> ''").arg(table, column);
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
  for (const auto& statement : t.statements)
    if (QString sql = statement(d); !sql.isEmpty()) out << sql;
  return out;
}

// ---- versions and evolution ------------------------------------------------------

namespace evolution_detail {

// The stored number holds the kind and the version: a database of another
// kind (a report-parameter file opened as a company) is never taken for an
// up-to-date one.
constexpr int kKindStride = 1000000;
int stamp(DbKind kind, int version) { return (static_cast<int>(kind) + 1) * kKindStride + version; }
int versionOf(int stored) { return stored % kKindStride; }
bool ofKind(int stored, DbKind kind) { return stored == 0 || stored / kKindStride == static_cast<int>(kind) + 1; }


// The server's one-row table of the schema version.
constexpr const char* kVersionTable = "dx_schema";

Result refusedDamage(const QString& problem) {
  return Result::refused(QString("%1\n%2").arg(kDbTextDamaged, problem))
      .shownAs(MsgIcon::Critical)
      .because(SchemaRefusal::Damaged);
}

// What brings a database to the description of its kind, from one read of
// its catalog.
struct Plan {
  QStringList statements;  // run in this order; each can run again
  QStringList damage;      // what no statement can mend
  QStringList missing;     // what the statements add, said for a reader
  bool lacking = false;    // a table or a column is missing
  bool anyTable = false;   // the database holds a table of the kind
  bool hasVersionTable = false;
};

ResultOf<Plan> plan(const QSqlDatabase& db, DbKind kind) {
  const Dialect& d = Dialect::of(db);
  Dialect::CatalogColumns have;
  QSqlError e;
  if (!Dialect::columnsOfTables(db, &have, &e)) return Result::dbError(e, kTitleGreskaCitanje);
  Plan p;
  p.hasVersionTable = have.contains(QString(kVersionTable));
  for (const Table& t : tables(kind)) {
    const QStringList create = createSql(t, d);
    const auto found = have.constFind(t.name.toLower());
    if (found == have.constEnd()) {
      p.lacking = true;
      p.missing << QString("Vo bazata ja nema tabelata %1.").arg(t.name);
      p.statements << create;
      continue;
    }
    p.anyTable = true;
    for (const Column& c : t.columns) {
      const auto column = found->constFind(c.name.toLower());
      if (column != found->constEnd()) {
        const bool identity = c.extra.contains("PRIMARY KEY");
        if (!identity && !d.declaredAs(*column, c.type))
          p.damage << QString("Vo tabelata %1 kolonata %2 e od drug vid (%3).").arg(t.name, c.name, *column);
        continue;
      }
      p.lacking = true;
      p.missing << QString("Vo tabelata %1 ja nema kolonata %2.").arg(t.name, c.name);
      // A column the rows already stored cannot take: a key column, or one
      // that may not be empty and has no value for them.
      const QString extra = c.extra.toUpper();
      if (extra.contains("PRIMARY KEY") || (extra.contains("NOT NULL") && !extra.contains("DEFAULT")) ||
          t.primaryKey.contains(c.name, Qt::CaseInsensitive)) {
        p.damage << QString("Vo tabelata %1 kolonata %2 ne moze da se dodade.").arg(t.name, c.name);
        continue;
      }
      QString def = d.definedName(c.name) + " " + d.columnType(c.type);
      if (!c.extra.isEmpty()) def += " " + c.extra;
      p.statements << QString("ALTER TABLE %1 ADD COLUMN %2").arg(d.definedName(t.name), def);
    }
    // The indexes and the other statements of the table, each one that
    // can run again.
    p.statements << create.mid(1);
  }
  return ResultOf<Plan>::okWith(std::move(p));
}

Result writeVersion(const QSqlDatabase& db, int version) {
  QSqlQuery q(db);
  if (!Dialect::of(db).isServer()) return run(q, QString("PRAGMA user_version = %1").arg(version));
  if (Result r = run(q, QString("CREATE TABLE IF NOT EXISTS %1 (version bigint NOT NULL)").arg(kVersionTable)); !r)
    return r;
  if (Result r = run(q, QString("DELETE FROM %1").arg(kVersionTable)); !r) return r;
  return run(q, QString("INSERT INTO %1 (version) VALUES (?)").arg(kVersionTable), {version});
}

// The stored version, read inside the transaction that may change it: the
// server's table only when the catalog holds it (a failed statement would
// end the transaction).
ResultOf<int> versionInside(const QSqlDatabase& db, const Plan& p) {
  if (Dialect::of(db).isServer() && !p.hasVersionTable) return ResultOf<int>::okWith(0);
  return storedVersion(db);
}

}  // namespace evolution_detail


ResultOf<int> storedVersion(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!Dialect::of(db).isServer()) {
    if (Result r = run(q, "PRAGMA user_version", {}, kTitleGreskaCitanje); !r) return r;
    return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
  }
  QSqlError e;
  if (!execInto(q, QString("SELECT version FROM %1").arg(evolution_detail::kVersionTable), {}, &e)) {
    // A database of a build before versions has no such table.
    if (e.nativeErrorCode() == QLatin1String("42P01")) return ResultOf<int>::okWith(0);
    return Result::dbError(e, kTitleGreskaCitanje);
  }
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

int versionStamp(DbKind kind, int version) { return evolution_detail::stamp(kind, version); }

Result recordVersion(const QSqlDatabase& db, int stored) { return evolution_detail::writeVersion(db, stored); }

Result bringUpToDate(const QSqlDatabase& db, DbKind kind, Evolve how) {
  using namespace evolution_detail;
  const int program = programVersion(kind);
  const ResultOf<int> stored = storedVersion(db);
  if (!stored) return stored;
  // A new database is filled whatever its header says.
  if (how != Evolve::New && !ofKind(stored.value, kind)) return refusedDamage(kMsgOtherKind);
  const int version = versionOf(stored.value);
  if (version == program && how != Evolve::New) return Result::ok();
  if (version > program && how != Evolve::New)
    return Result::refused(QString(kMsgNewerDatabase).arg(version).arg(program))
        .shownAs(MsgIcon::Critical)
        .because(SchemaRefusal::Newer);
  if (how == Evolve::ReadOnly) {
    // Nothing may be written: what the program reads must be there already.
    const ResultOf<Plan> p = plan(db, kind);
    if (!p) return p;
    if (!p.value.anyTable && !tables(kind).empty()) return refusedDamage(kMsgOtherKind);
    if (!p.value.damage.isEmpty()) return refusedDamage(p.value.damage.join("\n"));
    if (p.value.lacking)
      return Result::refused(QString(kMsgOlderReadOnly)).shownAs(MsgIcon::Critical).because(SchemaRefusal::ReadOnly);
    return Result::ok();
  }
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<Plan> p = plan(db, kind);
    if (!p) return p;
    // Another station may have brought it up while this one waited.
    const ResultOf<int> now = versionInside(db, p.value);
    if (!now) return now;
    if (now.value == stamp(kind, program) && how != Evolve::New) return Result::ok();
    if (how == Evolve::Existing && !p.value.anyTable && !tables(kind).empty()) return refusedDamage(kMsgOtherKind);
    if (!p.value.damage.isEmpty()) return refusedDamage(p.value.damage.join("\n"));
    QSqlQuery q(db);
    for (const QString& sql : p.value.statements)
      if (Result r = run(q, sql); !r) return r;
    return writeVersion(db, stamp(kind, program));
  });
}

bool ensureTables(const QSqlDatabase& db, DbKind kind, QString* error) {
  const Result r = bringUpToDate(db, kind, Evolve::New);
  if (r) return true;
  if (error) *error = r.isRefused() ? r.message() : r.errorText();
  return false;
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
  digest.addData(QString("version %1\n").arg(programVersion(kind)).toUtf8());
  for (const Table& t : tables(kind))
    for (const QString& sql : createSql(t, Dialect::of(Engine::Postgres))) digest.addData((sql + "\n").toUtf8());
  return QString("dx_template_%1_%2")
      .arg(kinds[static_cast<int>(kind)], QString::fromLatin1(digest.result().toHex().left(20)));
}

bool createDatabase(DbKind kind, const QString& path, QString* error) {
  // A path that climbs out of its folder, or names none, makes nothing.
  if (path.trimmed().isEmpty() || climbs(path) || !isOneName(QFileInfo(path).fileName())) {
    if (error) *error = QString("Pogresno ime na bazata: %1").arg(path);
    return false;
  }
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
    // The rows a new database starts with (a company's own partner 1), on
    // the server too.
    const Fill rows = [kind, name = QFileInfo(path).completeBaseName()](const QSqlDatabase& db, QString* why) {
      return registry_detail::fillNew(db, kind, name, why);
    };
    if (serverTemplates)
      return server::createFromTemplate(place.database, serverTemplateName(kind), tables, rows, error);
    return server::createDatabase(
        place.database, [&](const QSqlDatabase& db, QString* why) { return tables(db, why) && rows(db, why); },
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
      // The statements that make the tables (and the triggers they start)
      // work out money as every connection of the program does.
      addSqlFunctions(db);
      ok = ensureTables(db, kind, error) && registry_detail::fillNew(db, kind, fi.completeBaseName(), error);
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
  const ResultOf<evolution_detail::Plan> p = evolution_detail::plan(db, kind);
  if (!p) {
    if (problem) *problem = p.errorText();
    return false;
  }
  QStringList found = p.value.damage;
  if (!p.value.anyTable && !tables(kind).empty()) found << kMsgOtherKind;
  if (found.isEmpty()) found << p.value.missing;
  if (problem) *problem = found.join("\n");
  return found.isEmpty();
}

bool ensureLocalDatabases(QString* error) {
  if (const QString problem = dataRootProblem(); !problem.isEmpty()) {
    if (error) *error = problem;
    return false;
  }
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
