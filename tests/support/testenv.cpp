#include "testenv.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/core/clock.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/db/table_copy.h"

namespace dxtest {

dx::Engine testEngine() {
  const QString e = qEnvironmentVariable("DUMARIX_TEST_ENGINE").trimmed().toLower();
  return e == "pg" || e == "postgres" || e == "postgresql" ? dx::Engine::Postgres : dx::Engine::Sqlite;
}

bool onServer() { return testEngine() == dx::Engine::Postgres; }

QString listedCompany(const QString& file) {
  if (!onServer() || !file.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) return file;
  return file.left(file.size() - 3);
}

QString shownCompany(const QString& path) {
  if (!onServer()) return path;
  return dx::server::companyDatabase(dx::yearOf(path), dx::companyCodeOf(path));
}

dx::server::Setting serverSetting(const QString& prefix) {
  dx::server::Setting s;
  s.host = qEnvironmentVariable("DUMARIX_TEST_PGHOST");
  bool ok = false;
  const int port = qEnvironmentVariable("DUMARIX_TEST_PGPORT").toInt(&ok);
  s.port = ok ? port : 5432;
  s.user = qEnvironmentVariable("DUMARIX_TEST_PGUSER");
  s.prefix = prefix;
  return s;
}

QString uniquePrefix(const char* kind) {
  static std::atomic<int> counter{0};
  return QString("%1%2_%3_").arg(kind).arg(QCoreApplication::applicationPid()).arg(++counter);
}

void dropServerDatabases(const QString& prefix) {
  const dx::server::Setting s = serverSetting(prefix);
  QStringList names;
  QString error;
  if (!dx::server::listDatabases(prefix, &names, &error, s)) {
    ADD_FAILURE() << "the test databases cannot be listed: " << error.toStdString();
    return;
  }
  for (const QString& n : names)
    if (!dx::server::dropDatabase(n, &error, s)) ADD_FAILURE() << error.toStdString();
}

void createTable(const QSqlDatabase& db, const dx::schema::Table& table) {
  for (const QString& sql : dx::schema::createSql(table, dx::Dialect::of(db))) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
}

void refuseWrites(const QSqlDatabase& db, const QString& name, const QString& event, const QString& table,
                  const QString& condition, const QString& message) {
  QStringList sqls;
  if (dx::Dialect::of(db).isServer()) {
    sqls << QString("CREATE OR REPLACE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$BEGIN RAISE EXCEPTION '%2'; END$$")
                .arg(name, message)
         << QString("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1_fn()")
                .arg(name, event, table, condition);
  } else {
    sqls << QString("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                .arg(name, event, table, condition, message);
  }
  for (const QString& sql : sqls) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
}

void endSessionOnInsert(const QSqlDatabase& db, const QString& name, const QString& table, const QString& condition) {
  for (const QString& sql :
       {QString("CREATE OR REPLACE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS "
                "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END$$")
            .arg(name),
        QString("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION %1_fn()")
            .arg(name, table, condition)}) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
}

void allowWrites(const QSqlDatabase& db, const QString& name, const QString& table) {
  QSqlQuery q(db);
  const QString sql = dx::Dialect::of(db).isServer() ? QString("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table)
                                                     : QString("DROP TRIGGER IF EXISTS %1").arg(name);
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

void endServerSession(const QSqlDatabase& db) {
  QVariant pid;
  {
    QSqlQuery q(db);
    if (!q.exec("SELECT pg_backend_pid()") || !q.next()) {
      ADD_FAILURE() << "the session has no server process: " << q.lastError().text().toStdString();
      return;
    }
    pid = q.value(0);
  }
  const QString name = "dx_ender_" + QString::number(pid.toLongLong());
  {
    QSqlDatabase ender = dx::server::addConnection(name, "postgres", serverSetting({}));
    if (!ender.open()) {
      ADD_FAILURE() << ender.lastError().text().toStdString();
    } else {
      QSqlQuery q(ender);
      EXPECT_TRUE(q.exec(QString("SELECT pg_terminate_backend(%1, 10000)").arg(pid.toLongLong())) && q.next() &&
                  q.value(0).toBool())
          << q.lastError().text().toStdString();
    }
  }
  QSqlDatabase::removeDatabase(name);
}

void removeDatabase(const QString& path) {
  const dx::DbPlace place = dx::placeOf(path);
  if (!place.onServer()) {
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + suffix);
    return;
  }
  QString error;
  if (!dx::server::dropDatabase(place.database, &error)) ADD_FAILURE() << error.toStdString();
}

QStringList rows(const QSqlDatabase& db, const QString& sql, const QString& separator) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  QStringList out;
  if (!q.exec(sql)) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return out;
  }
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < q.record().count(); ++i) {
      const QVariant v = q.value(i);
      cells << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
    }
    out << cells.join(separator);
  }
  return out;
}

QStringList paddedKinds(const QSqlDatabase& db) {
  const std::pair<const char*, const char*> columns[] = {{"dNalog", "nalVid"},    {"dNalogZbir", "nzVid"},
                                                         {"dVidNal", "vdnKluc"},  {"dDokum", "dokVidNalog"},
                                                         {"dMater", "matVidNalog"}, {"dKniga", "kniVidNalog"}};
  QStringList out;
  for (const auto& [table, column] : columns)
    for (const QString& kind :
         rows(db, QString("SELECT DISTINCT %2 FROM %1 WHERE %2 <> RTRIM(%2) AND RTRIM(%2) <> ''").arg(table, column)))
      out << QString("%1.%2 [%3]").arg(table, column, kind);
  return out;
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder, const QString& root) : folder_(folder) {
  const QByteArray path = QFile::encodeName(folder);
  struct stat st {};
  if (::stat(path.constData(), &st) != 0) {
    ADD_FAILURE() << "no folder " << folder.toStdString();
    return;
  }
  mode_ = st.st_mode & 07777;
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return;
    auto own = [&](const QString& p) {
      return ::chown(QFile::encodeName(p).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
    };
    bool owned = own(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) owned = own(it.next()) && owned;
    if (!owned || ::setegid(nobody->pw_gid) != 0) {
      ADD_FAILURE() << "the test folder cannot be handed to an unprivileged user";
      return;
    }
    if (::seteuid(nobody->pw_uid) != 0) {
      (void)::setegid(0);
      ADD_FAILURE() << "the test cannot run as an unprivileged user";
      return;
    }
    switched_ = true;
  }
  ok_ = ::chmod(path.constData(), mode_ & ~0222u) == 0;
  EXPECT_TRUE(ok_) << "chmod " << folder.toStdString();
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (mode_) ::chmod(QFile::encodeName(folder_).constData(), mode_);
  if (switched_) {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
  }
}

TempRoot::TempRoot(bool nameServer) {
  hadOld_ = qEnvironmentVariableIsSet("DUMARIX_ROOT");
  old_ = qgetenv("DUMARIX_ROOT");
  qputenv("DUMARIX_ROOT", dir_.path().toLocal8Bit());
  if (nameServer && onServer()) {
    // A server run creates and drops a few databases in every test: each is
    // a copy of a template of its kind.
    dx::schema::setServerTemplates(true);
    prefix_ = uniquePrefix("t");
    dx::server::writeSetting(serverSetting(prefix_));
  }
}

TempRoot::~TempRoot() {
  if (!prefix_.isEmpty()) dropServerDatabases(prefix_);
  if (hadOld_) qputenv("DUMARIX_ROOT", old_);
  else qunsetenv("DUMARIX_ROOT");
}

ScratchDb::ScratchDb(const QString& connectionName) : name_(connectionName) {
  if (!onServer()) {
    path_ = dir_.filePath("scratch.db");
    {
      // An empty file that the connection layer opens as any database.
      QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", name_ + "_create");
      c.setDatabaseName(path_);
      EXPECT_TRUE(c.open());
      QSqlQuery q(c);
      EXPECT_TRUE(q.exec("PRAGMA user_version = 1"));
    }
    QSqlDatabase::removeDatabase(name_ + "_create");
    const dx::DbOpenResult r = dx::openFileDatabase(name_, path_);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return;
  }
  dx::schema::setServerTemplates(true);
  prefix_ = uniquePrefix("s");
  database_ = prefix_ + "scratch";
  QString error;
  EXPECT_TRUE(dx::server::createDatabase(
      database_, [](const QSqlDatabase&, QString*) { return true; }, &error, serverSetting(prefix_)))
      << error.toStdString();
  const dx::DbOpenResult r = dx::openServerDatabase(name_, database_, dx::kBusyTimeoutMs, serverSetting(prefix_));
  EXPECT_TRUE(r.ok) << r.error.toStdString();
}

ScratchDb::~ScratchDb() {
  for (const QString& o : others_) dx::closeDatabase(o);
  dx::closeDatabase(name_);
  if (!prefix_.isEmpty()) dropServerDatabases(prefix_);
}

QSqlDatabase ScratchDb::db() const { return QSqlDatabase::database(name_, false); }

QSqlDatabase ScratchDb::openAnother(const QString& connectionName, int busyTimeoutMs) const {
  const dx::DbOpenResult r =
      onServer() ? dx::openServerDatabase(connectionName, database_, busyTimeoutMs, serverSetting(prefix_))
                 : dx::openFileDatabase(connectionName, path_, busyTimeoutMs);
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  const_cast<ScratchDb*>(this)->others_.push_back(connectionName);
  return QSqlDatabase::database(connectionName, false);
}

void ScratchDb::createTable(const QString& table, const std::vector<dx::Dialect::ColumnInfo>& columns) const {
  QString error;
  EXPECT_TRUE(dx::createTableLike(db(), table, columns, false, &error)) << error.toStdString();
}

void DxTest::SetUp() {
  root = std::make_unique<TempRoot>();
  dx::resetSession();
  dx::setTodayForTests(QDate(2013, 3, 15));
  QString err;
  ASSERT_TRUE(dx::schema::ensureLocalDatabases(&err)) << err.toStdString();
  // The root's first set-up, as the first company of a new installation
  // makes it: the rights database.
  ASSERT_EQ(dx::schema::setUpRightsDatabase(&err), dx::schema::RightsSetUp::Created) << err.toStdString();
}

void DxTest::TearDown() {
  for (const QString& s : stations_) dx::closeDatabase(s);
  stations_.clear();
  dx::closeDatabase(dx::kBazaFirma);
  dx::closeDatabase(dx::kBazaPristap);
  dx::closeDatabase(dx::kBazaNaslov);
  dx::resetSession();
  dx::setTodayForTests({});
  root.reset();
}

QString DxTest::makeCompany(int year, const QString& code) {
  const QString p = dx::companyDbPath(year, code);
  QString err;
  EXPECT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Company, p, &err)) << err.toStdString();
  return p;
}

void DxTest::openSession(const QString& companyPath) {
  ASSERT_TRUE(dx::openDatabase(dx::kBazaFirma, companyPath).ok);
  ASSERT_TRUE(dx::openDatabase(dx::kBazaPristap, dx::rightsDbPath()).ok);
  ASSERT_TRUE(dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath()).ok);
  dx::Firma& f = dx::firma();
  f.PatekaFirma = companyPath;
  f.AktivnaGodina = dx::yearOf(companyPath);
  f.RabotenDatum = dx::rabotenDatumZa(f.AktivnaGodina, QDate(2013, 3, 15));
}

QSqlDatabase DxTest::anotherStation(const QString& name, const QString& path) {
  const dx::DbOpenResult r = dx::openDatabase(name, path.isEmpty() ? dx::firma().PatekaFirma : path);
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  if (std::find(stations_.begin(), stations_.end(), name) == stations_.end()) stations_.push_back(name);
  return QSqlDatabase::database(name, false);
}

void makeEarlierBuild(const QString& path) {
  const QString conn = "earlier_build";
  ASSERT_TRUE(dx::openDatabase(conn, path).ok);
  {
    const QSqlDatabase db = QSqlDatabase::database(conn, false);
    const dx::Dialect& d = dx::Dialect::of(db);
    for (const QString& sql :
         {QString("DROP INDEX IF EXISTS dNalog_otvoreni"), QString("DROP TABLE %1").arg(d.definedName("dBilansi")),
          QString("DROP TABLE %1").arg(d.definedName("dMeni")),
          QString("DROP INDEX %1").arg(d.definedName("ix_dNalog_2")),
          QString("ALTER TABLE %1 DROP COLUMN %2").arg(d.definedName("dNalog"), d.definedName("nalDeviza")),
          QString("ALTER TABLE %1 DROP COLUMN %2").arg(d.definedName("dKplan"), d.definedName("kplDevizno")),
          d.isServer() ? QString("DROP TABLE dx_schema") : QString("PRAGMA user_version = 0")}) {
      QSqlQuery q(db);
      EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
  }
  dx::closeDatabase(conn);
}

}  // namespace dxtest
