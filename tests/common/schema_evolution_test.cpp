// A database made by an earlier build is brought up to this build's tables,
// columns and indexes in one transaction; a failed step leaves it as it was;
// one of a newer build is refused unwritten; an up-to-date one is not
// inspected at all.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "testenv.h"

namespace schema_evolution_test {

using dx::schema::DbKind;
using dx::schema::Evolve;

class SchemaEvolutionTest : public dxtest::DxTest {
 protected:
  static constexpr const char* kConn = "evolving";

  // An earlier build's company with an account and a journal line it wrote.
  QString earlierCompany() {
    const QString p = makeCompany(2013, "staro");
    dxtest::makeEarlierBuild(p);
    run(p, {"INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('1000', 'Kasa')",
            "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi) "
            "VALUES ('10', 1, 1, '2013-01-05', '1000', 1500000)"});
    return p;
  }
  void run(const QString& p, const QStringList& sqls) {
    ASSERT_TRUE(dx::openDatabase("evo_run", p).ok);
    for (const QString& sql : sqls) {
      QSqlQuery q(QSqlDatabase::database("evo_run", false));
      EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    dx::closeDatabase("evo_run");
  }
  QSqlDatabase open(const QString& p, int busyMs = dx::kBusyTimeoutMs) {
    EXPECT_TRUE(dx::openDatabase(kConn, p, busyMs).ok);
    return QSqlDatabase::database(kConn, false);
  }
  // What an evolution would change: the objects, the two columns it adds,
  // and the stored version.
  static QStringList stateOf(const QSqlDatabase& db) {
    QStringList names;
    EXPECT_TRUE(dx::Dialect::objectNames(db, &names));
    QStringList out;
    for (const QString& n : names)
      if (n.startsWith("ix_", Qt::CaseInsensitive) || n.startsWith("d", Qt::CaseInsensitive)) out << n.toLower();
    out.sort();
    out << QString("deviza %1").arg(dx::Dialect::hasColumn(db, "dNalog", "nalDeviza"));
    out << QString("devizno %1").arg(dx::Dialect::hasColumn(db, "dKplan", "kplDevizno"));
    out << QString("version %1").arg(dx::schema::storedVersion(db).value);
    return out;
  }
  void TearDown() override {
    dx::closeDatabase(kConn);
    DxTest::TearDown();
  }
};

TEST_F(SchemaEvolutionTest, AnEarlierCompanyGainsWhatItLacksKeepsItsRowsAndIsThenNotInspected) {
  const QString p = earlierCompany();
  const QSqlDatabase db = open(p);
  const int program = dx::schema::programVersion(DbKind::Company);
  EXPECT_EQ(dx::schema::storedVersion(db).value, 0);

  const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
  ASSERT_TRUE(r) << r.errorText().toStdString() << r.message().toStdString();
  EXPECT_EQ(dx::schema::storedVersion(db).value, dx::schema::versionStamp(DbKind::Company, program));
  QString problem;
  EXPECT_TRUE(dx::schema::checkShape(db, DbKind::Company, &problem)) << problem.toStdString();
  QStringList names;
  ASSERT_TRUE(dx::Dialect::objectNames(db, &names));
  for (const char* wanted : {"dbilansi", "dmeni", "ix_dnalog_2"})
    EXPECT_TRUE(names.contains(wanted, Qt::CaseInsensitive)) << wanted;
  // The rows written before keep their values; the added columns read their defaults.
  EXPECT_EQ(dxtest::rows(db, "SELECT kplKonto, kplOpis, kplDevizno FROM dKplan"), QStringList{"1000|Kasa|0"});
  EXPECT_EQ(dxtest::rows(db, "SELECT nalKonto, nalDolzi, nalDeviza FROM dNalog"), QStringList{"1000|1500000|MKD"});

  // Up to date: one read of the version, no read of the catalog.
  const int before = dx::Dialect::catalogReads();
  EXPECT_TRUE(dx::schema::bringUpToDate(db, DbKind::Company));
  EXPECT_EQ(dx::Dialect::catalogReads(), before);
}

TEST_F(SchemaEvolutionTest, AFailedStepLeavesTheDatabaseAsItWas) {
  const QString p = earlierCompany();
  QSqlDatabase holder;
  if (dxtest::onServer()) {
    // An earlier build that recorded its version; another station holds the
    // version's table, so the last step (recording the new version) waits
    // out its time after every table, column and index was added.
    run(p, {"CREATE TABLE dx_schema (version bigint NOT NULL)",
            QString("INSERT INTO dx_schema VALUES (%1)").arg(dx::schema::versionStamp(DbKind::Company, 0))});
    ASSERT_TRUE(dx::openDatabase("evo_holder", p).ok);
    holder = QSqlDatabase::database("evo_holder", false);
    for (const char* sql : {"BEGIN", "LOCK TABLE dx_schema IN EXCLUSIVE MODE"}) {
      QSqlQuery q(holder);
      ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
  }
  QSqlDatabase db = open(p, 300);
  const QStringList before = stateOf(db);
  if (!dxtest::onServer()) {
    // A full disk: room for one table's page, not for the rest (the pages
    // the earlier build freed given back first).
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("VACUUM"));
    ASSERT_TRUE(q.exec("PRAGMA page_count") && q.next());
    const int pages = q.value(0).toInt();
    ASSERT_TRUE(q.exec(QString("PRAGMA max_page_count = %1").arg(pages + 1)));
  }
  const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company);
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.isDbError());
  if (holder.isValid()) {
    QSqlQuery(holder).exec("ROLLBACK");
    dx::closeDatabase("evo_holder");
  }
  dx::closeDatabase(kConn);
  db = open(p);
  EXPECT_EQ(stateOf(db), before);
  // Once the cause is gone, the same database comes up to date.
  EXPECT_TRUE(dx::schema::bringUpToDate(db, DbKind::Company));
  EXPECT_TRUE(dx::Dialect::hasColumn(db, "dNalog", "nalDeviza"));
}

TEST_F(SchemaEvolutionTest, ADatabaseOfANewerBuildIsRefusedAndLeftAsItWas) {
  const QString p = earlierCompany();
  const int newer = dx::schema::programVersion(DbKind::Company) + 1;
  {
    QSqlDatabase db = open(p);
    ASSERT_TRUE(dx::schema::recordVersion(db, dx::schema::versionStamp(DbKind::Company, newer)));
    dx::closeDatabase(kConn);
  }
  QByteArray bytes;
  if (!dxtest::onServer()) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bytes = f.readAll();
  }
  QSqlDatabase db = open(p);
  const QStringList before = stateOf(db);
  for (Evolve how : {Evolve::Existing, Evolve::ReadOnly}) {
    const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company, how);
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.code(), static_cast<int>(dx::schema::SchemaRefusal::Newer));
    EXPECT_EQ(r.message(),
              QString(dx::schema::kMsgNewerDatabase).arg(newer).arg(dx::schema::programVersion(DbKind::Company)));
  }
  EXPECT_EQ(stateOf(db), before);
  dx::closeDatabase(kConn);
  if (!dxtest::onServer()) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == bytes);
  }
}

TEST_F(SchemaEvolutionTest, AnEarlierDatabaseThatMayOnlyBeReadIsRefusedUnwritten) {
  const QString p = earlierCompany();
  QSqlDatabase db = open(p);
  const QStringList before = stateOf(db);
  const dx::Result r = dx::schema::bringUpToDate(db, DbKind::Company, Evolve::ReadOnly);
  EXPECT_TRUE(r.isRefused());
  EXPECT_EQ(r.code(), static_cast<int>(dx::schema::SchemaRefusal::ReadOnly));
  EXPECT_EQ(r.message(), dx::schema::kMsgOlderReadOnly);
  EXPECT_EQ(stateOf(db), before);
}

}  // namespace schema_evolution_test
