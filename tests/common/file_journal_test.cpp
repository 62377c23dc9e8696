// SQLite files in WAL journal mode with fully synchronous commits: new
// files are born in it, a file in the older rollback journal switches at an
// opening when no other copy is inside a transaction on it, and a reader in
// a transaction never holds a writer up.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/result.h"
#include "common/core/db/schema.h"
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

// A file in a folder this program may not write opens for reading only: its
// rows read, every write is refused as read-only, and nothing of it is
// written (not its journal mode, no -wal or -shm beside it).  A file in WAL
// mode is read through the -wal and -shm another copy keeps beside it (the
// rows only its -wal holds included), else as it lies; a -wal without its
// -shm is refused as a read-only folder, never as a damaged file.
TEST_F(FileJournalTest, AFileInAReadOnlyFolderOpensForReadingOnly) {
  const QString folder = QFileInfo(path).absolutePath();
  auto fileBytes = [this] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  struct Case {
    const char* what;
    std::function<void()> setUp;  // on fj_plain, with the folder still writable
    bool held;                    // fj_plain keeps the file open meanwhile
    bool opens;
    QStringList rows;
  };
  const Case cases[] = {
      {"closed cleanly: no -wal, no -shm", {}, false, true, {"100"}},
      {"in the older rollback journal",
       [&] { ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("PRAGMA journal_mode=DELETE")); }, false, true, {"100"}},
      {"held by another copy, a row in its -wal only",
       [&] {
         ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("PRAGMA wal_autocheckpoint=0"));
         ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("INSERT INTO dKplan (kplKonto) VALUES ('200')"));
         ASSERT_TRUE(QFileInfo::exists(path + "-shm"));
       },
       true, true, {"100", "200"}},
      {"a -wal left without its -shm",
       [&] {
         ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("PRAGMA wal_autocheckpoint=0"));
         ASSERT_TRUE(QSqlQuery(conn("fj_plain")).exec("INSERT INTO dKplan (kplKonto) VALUES ('200')"));
         QFile::remove(path + "-wal.keep");
         ASSERT_TRUE(QFile::copy(path + "-wal", path + "-wal.keep"));
         dx::closeDatabase("fj_plain");
         ASSERT_TRUE(QFile::rename(path + "-wal.keep", path + "-wal"));
         ASSERT_FALSE(QFileInfo::exists(path + "-shm"));
       },
       false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + suffix);
    QString error;
    ASSERT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Company, path, &error)) << error.toStdString();
    ASSERT_TRUE(QSqlQuery(plain()).exec("INSERT INTO dKplan (kplKonto) VALUES ('100')"));
    if (c.setUp) c.setUp();
    if (!c.held) dx::closeDatabase("fj_plain");
    const int mode = headerMode(path);
    const QByteArray before = fileBytes();
    const bool hadWal = QFileInfo::exists(path + "-wal"), hadShm = QFileInfo::exists(path + "-shm");
    {
      dxtest::ReadOnlyFolder readOnly(folder, root->path());
      if (!readOnly.ok()) GTEST_SKIP() << "no unprivileged user to run as";
      const dx::DbOpenResult r = dx::openFileDatabase("fj_a", path);
      ASSERT_EQ(r.ok, c.opens) << r.error.toStdString();
      if (r.ok) {
        EXPECT_TRUE(r.readOnly);
        EXPECT_TRUE(dx::isReadOnly("fj_a"));
        EXPECT_EQ(dxtest::rows(conn("fj_a"), "SELECT kplKonto FROM dKplan ORDER BY kplKonto"), c.rows);
        const QSqlQuery w = dx::exec(conn("fj_a"), "INSERT INTO dKplan (kplKonto) VALUES ('300')");
        EXPECT_EQ(dx::dbErrorKind(w.lastError()), dx::DbErrorKind::ReadOnly) << w.lastError().text().toStdString();
        const dx::Result save = dx::inTransaction(conn("fj_a"), dx::TxMode::Immediate, [&] {
          QSqlQuery q(conn("fj_a"));
          return dx::run(q, "UPDATE dKplan SET kplOpis = 'x'");
        });
        ASSERT_TRUE(save.isDbError());
        EXPECT_EQ(save.errors().front().kind, dx::DbErrorKind::ReadOnly);
      } else {
        EXPECT_EQ(r.kind, dx::DbErrorKind::ReadOnly);
        EXPECT_EQ(r.error, QString(dx::kMsgReadOnlyFolder).arg(path));
      }
      dx::closeDatabase("fj_a");
    }
    dx::closeDatabase("fj_plain");
    EXPECT_EQ(headerMode(path), mode);
    if (!hadWal && !hadShm) {
      EXPECT_EQ(fileBytes(), before);
      EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
      EXPECT_FALSE(QFileInfo::exists(path + "-shm"));
    }
  }
}

}  // namespace file_journal_test
