// SQLite files in WAL journal mode with fully synchronous commits: new
// files are born in it, a file in the older rollback journal switches at an
// opening when no other copy is inside a transaction on it, and a reader in
// a transaction never holds a writer up.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db.h"
#include "common/core/schema.h"
#include "testenv.h"

namespace file_journal_test {

// The journal mode a file's header names (bytes 18 and 19: 1 the rollback
// journal, 2 WAL), as any program opening the file reads it.
int headerMode(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = f.read(20);
  return head.size() == 20 && head[18] == head[19] ? head[18] : -1;
}

class FileJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (dxtest::onServer()) GTEST_SKIP() << "the journal mode of SQLite files";
    root = std::make_unique<dxtest::TempRoot>(false);
    path = root->path() + "/K/2013/wal.db";
    QString error;
    ASSERT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Company, path, &error)) << error.toStdString();
  }
  void TearDown() override {
    for (const char* n : {"fj_a", "fj_b", "fj_plain"}) dx::closeDatabase(n);
  }
  // A connection as another program that knows nothing of our settings opens it.
  QSqlDatabase plain(int busyMs = 0) {
    QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "fj_plain");
    c.setDatabaseName(path);
    c.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    EXPECT_TRUE(c.open());
    return c;
  }
  QSqlDatabase conn(const char* name) { return QSqlDatabase::database(name, false); }

  std::unique_ptr<dxtest::TempRoot> root;
  QString path;
};

TEST_F(FileJournalTest, NewFilesAreBornInWalAndOlderOnesSwitchWhenNobodyHoldsThem) {
  EXPECT_EQ(headerMode(path), 2);
  EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
  ASSERT_TRUE(dx::openFileDatabase("fj_a", path).ok);
  EXPECT_TRUE(dx::isWal(conn("fj_a")));
  EXPECT_EQ(dx::scalar(conn("fj_a"), "PRAGMA synchronous").toInt(), 2);  // FULL
  dx::closeDatabase("fj_a");

  // A file of the rollback journal: while another copy is inside a
  // transaction, the opening does not stall and the file stays as it is.
  ASSERT_TRUE(QSqlQuery(plain()).exec("PRAGMA journal_mode=DELETE"));
  ASSERT_EQ(headerMode(path), 1);
  ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("BEGIN IMMEDIATE"));
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(dx::openFileDatabase("fj_a", path).ok);
  EXPECT_LT(t.elapsed(), dx::kWalSwitchWaitMs + 1500);
  EXPECT_FALSE(dx::isWal(conn("fj_a")));
  EXPECT_EQ(headerMode(path), 1);
  ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("ROLLBACK"));

  // A copy that keeps the journal as it is leaves it; the next opening
  // switches it, with the other copy still open, and that copy follows.
  ASSERT_TRUE(dx::openFileDatabase("fj_b", path, dx::kBusyTimeoutMs, dx::FileJournal::Keep).ok);
  EXPECT_FALSE(dx::isWal(conn("fj_b")));
  ASSERT_TRUE(dx::openFileDatabase("fj_a", path).ok);
  EXPECT_TRUE(dx::isWal(conn("fj_a")));
  EXPECT_EQ(headerMode(path), 2);
  ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("INSERT INTO dKplan (kplKonto) VALUES ('100')"));
  EXPECT_EQ(dx::scalar(conn("fj_a"), "SELECT COUNT(*) FROM dKplan").toInt(), 1);
}

TEST_F(FileJournalTest, AReaderInATransactionDoesNotHoldAWriterUp) {
  ASSERT_TRUE(dx::openFileDatabase("fj_a", path).ok);
  ASSERT_TRUE(dx::exec(conn("fj_a"), "INSERT INTO dKplan (kplKonto) VALUES ('100')").isActive());
  ASSERT_TRUE(dx::openFileDatabase("fj_b", path, 0).ok);
  QSqlQuery reader(conn("fj_a"));
  ASSERT_TRUE(reader.exec("BEGIN"));
  ASSERT_TRUE(reader.exec("SELECT kplKonto FROM dKplan") && reader.next());

  // The writer waits for nobody, its commit is there for everyone else...
  ASSERT_TRUE(dx::exec(conn("fj_b"), "INSERT INTO dKplan (kplKonto) VALUES ('200')").isActive());
  EXPECT_EQ(dx::scalar(plain(), "SELECT COUNT(*) FROM dKplan").toInt(), 2);
  // ...and the reader goes on with the rows as its transaction began.
  EXPECT_EQ(dx::scalar(conn("fj_a"), "SELECT COUNT(*) FROM dKplan").toInt(), 1);
  reader.finish();
  ASSERT_TRUE(reader.exec("COMMIT"));
  EXPECT_EQ(dx::scalar(conn("fj_a"), "SELECT COUNT(*) FROM dKplan").toInt(), 2);
}

}  // namespace file_journal_test
