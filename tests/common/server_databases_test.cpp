// Databases the server makes as copies of a template of their kind: a copy
// holds what a database built table by table holds, and programs racing for
// a template that is not there yet build it once.  The program's kept
// connection to the server outlives the server ending it.
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/db/server.h"
#include "testenv.h"

namespace server_databases_test {

class ServerDatabasesTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    if (!dxtest::onServer()) GTEST_SKIP() << "template databases are a server's";
    DxTest::SetUp();
  }
  void TearDown() override {
    dx::schema::setServerTemplates(true);
    if (dxtest::onServer()) DxTest::TearDown();
  }
  // Everything a database holds that its description makes, one line each.
  static QStringList shapeOf(const QString& path) {
    const QString conn = "shape_" + QUuid::createUuid().toString(QUuid::Id128);
    EXPECT_TRUE(dx::openDatabase(conn, path).ok);
    QStringList out;
    {
      const QSqlDatabase db = QSqlDatabase::database(conn, false);
      for (const char* sql : {
               "SELECT c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || "
               "CASE WHEN a.attnotnull THEN ' not null' ELSE '' END || ' ' || "
               "coalesce(pg_get_expr(d.adbin, d.adrelid), '') FROM pg_attribute a "
               "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
               "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
               "WHERE n.nspname = 'public' AND a.attnum > 0 AND NOT a.attisdropped ORDER BY 1",
               "SELECT indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY indexname",
               "SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint "
               "WHERE connamespace = 'public'::regnamespace ORDER BY 1",
               "SELECT extname FROM pg_extension ORDER BY 1",
               "SELECT 'encoding ' || pg_encoding_to_char(encoding) || ' ' || datcollate || ' ' || datctype "
               "FROM pg_database WHERE datname = current_database()",
           }) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next()) out << q.value(0).toString();
      }
    }
    dx::closeDatabase(conn);
    return out;
  }
};

TEST_F(ServerDatabasesTest, ACopyHoldsWhatADatabaseBuiltTableByTableHolds) {
  for (const auto kind : {dx::schema::DbKind::Company, dx::schema::DbKind::Rights}) {
    SCOPED_TRACE(dx::schema::serverTemplateName(kind).toStdString());
    const bool company = kind == dx::schema::DbKind::Company;
    dx::schema::setServerTemplates(false);
    const QString built = company ? dx::companyDbPath(2013, "gradena") : dx::rightsDbPath();
    if (!company) dx::server::dropDatabase(dx::server::rightsDatabase(), nullptr);
    QString error;
    ASSERT_TRUE(dx::schema::createDatabase(kind, built, &error)) << error.toStdString();
    const QStringList expected = shapeOf(built);
    ASSERT_GT(expected.size(), 20);

    dx::schema::setServerTemplates(true);
    const QString copy = company ? dx::companyDbPath(2013, "kopija") : dx::companyDbPath(2014, "prava");
    if (company) {
      ASSERT_TRUE(dx::schema::createDatabase(kind, copy, &error)) << error.toStdString();
    } else {
      // The rights' copy under a company's name: only its shape is compared.
      ASSERT_TRUE(dx::server::createFromTemplate(
          dx::server::companyDatabase(2014, "prava"), dx::schema::serverTemplateName(kind),
          [kind](const QSqlDatabase& db, QString* why) { return dx::schema::ensureTables(db, kind, why); }, nullptr,
          &error))
          << error.toStdString();
    }
    EXPECT_EQ(shapeOf(copy), expected);
    // A second copy of an existing name is refused.
    EXPECT_FALSE(dx::schema::createDatabase(kind, company ? copy : built, &error));
    EXPECT_TRUE(error.startsWith("Bazata veke postoi")) << error.toStdString();
    if (company) {  // and a company keeps itself as partner 1
      ASSERT_TRUE(dx::openDatabase("partner", copy).ok);
      EXPECT_EQ(dx::scalar(QSqlDatabase::database("partner"), "SELECT dobIme1 FROM dDobkup WHERE dobKluc = 1")
                    .toString(),
                "kopija");
      dx::closeDatabase("partner");
    }
  }
  EXPECT_NE(dx::schema::serverTemplateName(dx::schema::DbKind::Company),
            dx::schema::serverTemplateName(dx::schema::DbKind::Rights));
}

// Programs that race for a template the server lacks build it once; a build
// that fails leaves neither template nor half a database, and the next
// program builds it.
TEST_F(ServerDatabasesTest, RacingProgramsBuildATemplateOnce) {
  const dx::server::Setting s = dx::server::setting();
  const QString tpl = s.prefix + "tpl";
  std::atomic<int> builds{0};
  auto build = [&builds](const QSqlDatabase& db, QString* why) {
    ++builds;
    QSqlQuery q(db);
    if (q.exec("CREATE TABLE proba (k integer)")) return true;
    *why = q.lastError().text();
    return false;
  };
  QString error;
  EXPECT_FALSE(dx::server::createFromTemplate(
      s.prefix + "prva", tpl,
      [](const QSqlDatabase&, QString* why) {
        *why = "ne uspea";
        return false;
      },
      nullptr, &error));
  EXPECT_EQ(error, "ne uspea");
  QStringList left;
  ASSERT_TRUE(dx::server::listDatabases(s.prefix, &left, &error));
  EXPECT_EQ(left, QStringList{s.prefix + "pristap"});

  constexpr int kPrograms = 4;
  std::atomic<int> made{0};
  std::vector<std::thread> programs;
  for (int i = 0; i < kPrograms; ++i)
    programs.emplace_back([&, i] {
      QString why;
      if (dx::server::createFromTemplate(s.prefix + "kopija" + QString::number(i), tpl, build, nullptr, &why, s))
        ++made;
      else
        ADD_FAILURE() << why.toStdString();
    });
  for (std::thread& t : programs) t.join();
  EXPECT_EQ(made, kPrograms);
  EXPECT_EQ(builds, 1);
  ASSERT_TRUE(dx::server::listDatabases(s.prefix, &left, &error));
  EXPECT_EQ(left.size(), kPrograms + 1);  // the copies and the rights; the template is not listed
  ASSERT_TRUE(dx::openServerDatabase("copy", s.prefix + "kopija3", 1000, s).ok);
  EXPECT_TRUE(dx::exec(QSqlDatabase::database("copy"), "SELECT k FROM proba").isActive());
  dx::closeDatabase("copy");

  // The test's template goes with it.
  const QString admin = "tpl_admin";
  {
    QSqlDatabase db = dx::server::addConnection(admin, "postgres", s);
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(dx::exec(db, QString("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(tpl)).isActive());
    EXPECT_TRUE(dx::exec(db, QString("DROP DATABASE %1").arg(tpl)).isActive());
  }
  dx::closeDatabase(admin);
}

// The connection that lists and makes databases stays open between calls; a
// server that ended it (a restart) costs the next call nothing but a new one.
TEST_F(ServerDatabasesTest, TheKeptConnectionEndedByTheServerIsOpenedAnew) {
  const dx::server::Setting s = dx::server::setting();
  QStringList names;
  QString error;
  ASSERT_TRUE(dx::server::listDatabases(s.prefix, &names, &error)) << error.toStdString();
  QStringList kept;
  for (const QString& name : QSqlDatabase::connectionNames())
    if (QSqlDatabase::database(name, false).databaseName() == "postgres") kept << name;
  ASSERT_EQ(kept.size(), 1);
  QVariant pid;
  {
    QSqlQuery q = dx::exec(QSqlDatabase::database(kept[0], false), "SELECT pg_backend_pid()");
    ASSERT_TRUE(q.next());
    pid = q.value(0);
  }
  const QString admin = "ender";
  {
    QSqlDatabase db = dx::server::addConnection(admin, "postgres", s);
    ASSERT_TRUE(db.open());
    EXPECT_TRUE(dx::exec(db, "SELECT pg_terminate_backend(?, 5000)", {pid}).isActive());
  }
  dx::closeDatabase(admin);
  QStringList again;
  EXPECT_TRUE(dx::server::listDatabases(s.prefix, &again, &error)) << error.toStdString();
  EXPECT_EQ(again, names);
}

}  // namespace server_databases_test
