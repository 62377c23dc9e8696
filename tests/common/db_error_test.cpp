// The kinds of database errors a user meets in ordinary work and their
// Macedonian descriptions, from real SQLite failures and from the codes of a
// server engine.
#include <QFile>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/paths.h"
#include "testenv.h"

namespace db_error_test {

using dx::DbErrorKind;

struct CodeCase {
  const char* code;
  const char* engineText;
  DbErrorKind kind;
};

TEST(DbErrorKinds, ByTheEnginesCode) {
  const CodeCase cases[] = {
      // SQLite, extended and primary codes
      {"1555", "UNIQUE constraint failed: dKplan.kplKonto", DbErrorKind::Duplicate},
      {"2067", "UNIQUE constraint failed: t.a, t.b", DbErrorKind::Duplicate},
      {"787", "FOREIGN KEY constraint failed", DbErrorKind::InUse},
      {"5", "database is locked", DbErrorKind::Busy},
      {"517", "database is locked", DbErrorKind::Busy},
      {"6", "database table is locked", DbErrorKind::Busy},
      {"8", "attempt to write a readonly database", DbErrorKind::ReadOnly},
      {"1032", "attempt to write a readonly database", DbErrorKind::ReadOnly},
      {"13", "database or disk is full", DbErrorKind::DiskFull},
      {"11", "database disk image is malformed", DbErrorKind::Damaged},
      {"26", "file is not a database", DbErrorKind::Damaged},
      {"1299", "NOT NULL constraint failed: t.a", DbErrorKind::Other},
      {"275", "CHECK constraint failed: t", DbErrorKind::Other},
      {"1", "no such table: x", DbErrorKind::Other},
      {"19", "FOREIGN KEY constraint failed", DbErrorKind::InUse},  // primary code only
      {"19", "NOT NULL constraint failed: t.a", DbErrorKind::Other},
      // a server engine's SQLSTATE
      {"23505", "duplicate key value violates unique constraint", DbErrorKind::Duplicate},
      {"23503", "update or delete violates foreign key constraint", DbErrorKind::InUse},
      {"40P01", "deadlock detected", DbErrorKind::Busy},
      {"55P03", "canceling statement due to lock timeout", DbErrorKind::Busy},
      {"25006", "cannot execute INSERT in a read-only transaction", DbErrorKind::ReadOnly},
      {"53100", "could not extend file: No space left on device", DbErrorKind::DiskFull},
      {"XX001", "invalid page in block", DbErrorKind::Damaged},
      {"42P01", "relation does not exist", DbErrorKind::Other},
      {"57P01", "terminating connection due to administrator command", DbErrorKind::ConnectionLost},
      {"57P03", "the database system is starting up", DbErrorKind::ConnectionLost},
      {"08006", "server closed the connection unexpectedly", DbErrorKind::ConnectionLost},
      {"08003", "no connection to the server", DbErrorKind::ConnectionLost},
      {"57014", "canceling statement due to user request", DbErrorKind::Other},
      // a failed COMMIT, whose code Qt does not hand on
      {"", "database is locked", DbErrorKind::Busy},
      {"", "something else", DbErrorKind::Other},
      // the server's client library saying, without a code, that the server is gone
      {"", "server closed the connection unexpectedly", DbErrorKind::ConnectionLost},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.engineText);
    const QSqlError e("Unable to commit transaction", c.engineText, QSqlError::StatementError, c.code);
    EXPECT_EQ(dx::dbErrorKind(e), c.kind);
    const dx::DbError d = dx::toDbError(e);
    EXPECT_EQ(d.kind, c.kind);
    const QString own = dx::dbErrorKindText(c.kind);
    // A lost connection says what to check, the engine's text on a details line.
    if (c.kind == DbErrorKind::ConnectionLost)
      EXPECT_EQ(d.description, own + "\n" + dx::kDbTextCheckServer + "\n" + dx::kDbTextDetails + c.engineText);
    else
      EXPECT_EQ(d.description, own.isEmpty() ? QString(c.engineText) : own + "\n" + c.engineText);
  }
  EXPECT_EQ(dx::dbErrorKind(QSqlError()), DbErrorKind::Other);
  // Without a code of its own, a known SQLite text gives the number too.
  EXPECT_EQ(dx::toDbError(QSqlError("Unable to commit transaction", "database is locked",
                                    QSqlError::TransactionError)).number, 5);
}

// Real failures of SQLite, each as the error report shows it.
class DbErrorReportTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    path = root->path() + "/t.db";
    QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "t_create");
    c.setDatabaseName(path);
    ASSERT_TRUE(c.open());
    for (const char* sql : {"CREATE TABLE k (kod TEXT PRIMARY KEY, ime TEXT)",
                            "CREATE TABLE r (kod TEXT REFERENCES k (kod))", "INSERT INTO k VALUES ('A', 'a')",
                            "INSERT INTO r VALUES ('A')"})
      ASSERT_TRUE(QSqlQuery(c).exec(sql)) << sql;
    c.close();
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase("t_create");
    ASSERT_TRUE(dx::openDatabase("t_main", path, 200).ok);
  }
  void TearDown() override {
    dx::closeDatabase("t_other");
    dx::closeDatabase("t_main");
    DxTest::TearDown();
  }
  QSqlDatabase main() { return QSqlDatabase::database("t_main", false); }
  QSqlError fails(const QString& sql) {
    QSqlQuery q(main());
    EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
    return q.lastError();
  }
  QString path;
};

TEST_F(DbErrorReportTest, EachKindOfOrdinaryWorkInMacedonian) {
  struct Case {
    const char* name;
    std::function<QSqlError()> provoke;
    DbErrorKind kind;
    qlonglong number;
  };
  const Case cases[] = {
      {"a key that exists", [&] { return fails("INSERT INTO k VALUES ('A', 'b')"); }, DbErrorKind::Duplicate, 1555},
      {"a row in use", [&] { return fails("DELETE FROM k WHERE kod = 'A'"); }, DbErrorKind::InUse, 787},
      {"busy",
       [&] {
         EXPECT_TRUE(dx::openDatabase("t_other", path).ok);
         QSqlQuery(QSqlDatabase::database("t_other")).exec("BEGIN EXCLUSIVE");
         const QSqlError e = fails("INSERT INTO k VALUES ('B', 'b')");
         dx::closeDatabase("t_other");
         return e;
       },
       DbErrorKind::Busy, 5},
      {"busy at the commit",
       [&] {
         // A file in the rollback journal of earlier versions (a WAL file
         // never is): a reader keeps the commit from writing; Qt hands on
         // no code.
         dx::closeDatabase("t_main");
         auto plain = [&](const char* name) {
           QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", name);
           c.setDatabaseName(path);
           c.setConnectOptions("QSQLITE_BUSY_TIMEOUT=200");
           EXPECT_TRUE(c.open());
           return c;
         };
         QSqlDatabase db = plain("t_main");
         EXPECT_TRUE(QSqlQuery(db).exec("PRAGMA journal_mode=DELETE"));
         plain("t_other");
         QSqlQuery reader(QSqlDatabase::database("t_other"));
         reader.exec("BEGIN");
         reader.exec("SELECT * FROM k");
         reader.next();
         db.transaction();
         QSqlQuery(db).exec("INSERT INTO k VALUES ('C', 'c')");
         EXPECT_FALSE(db.commit());
         const QSqlError e = db.lastError();
         db.rollback();
         reader = QSqlQuery();
         dx::closeDatabase("t_other");
         return e;
       },
       DbErrorKind::Busy, 5},
      {"read-only",
       [&] {
         dx::closeDatabase("t_main");
         QSqlDatabase ro = QSqlDatabase::addDatabase("QSQLITE", "t_main");
         ro.setDatabaseName(path);
         ro.setConnectOptions("QSQLITE_OPEN_READONLY");
         EXPECT_TRUE(ro.open());
         return fails("INSERT INTO k VALUES ('D', 'd')");
       },
       DbErrorKind::ReadOnly, 8},
      {"disk full",
       [&] {
         EXPECT_TRUE(dx::openDatabase("t_main", path).ok);
         QSqlQuery(main()).exec("PRAGMA max_page_count = " +
                                dx::scalar(main(), "PRAGMA page_count").toString());
         return fails("INSERT INTO k SELECT 'E' || x, zeroblob(100000) FROM (SELECT 1 AS x)");
       },
       DbErrorKind::DiskFull, 13},
      {"a damaged file",
       [&] {
         dx::closeDatabase("t_main");
         QFile f(path);
         EXPECT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(4096);  // the first table's page
         f.write(QByteArray(4096, '\xA5'));
         f.close();
         EXPECT_TRUE(dx::openDatabase("t_main", path).ok);
         return fails("SELECT * FROM k");
       },
       DbErrorKind::Damaged, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    msgs.clear();
    const QSqlError e = c.provoke();
    const dx::DbError d = dx::toDbError(e);
    EXPECT_EQ(d.kind, c.kind) << e.nativeErrorCode().toStdString() << " " << e.text().toStdString();
    EXPECT_EQ(d.number & 0xff, c.number & 0xff);
    if (c.number > 255) EXPECT_EQ(d.number, c.number);
    dx::PrikaziGreskiBaza(dx::kTitleGreskaZapisuvanje, dx::kLabelGreskaBroj, e);
    ASSERT_EQ(msgs.shown.size(), 1u);
    const QString engine = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    EXPECT_EQ(msgs.shown[0].text, QString("Greska broj: %1 - %2\n%3\r\n")
                                      .arg(d.number)
                                      .arg(dx::dbErrorKindText(c.kind), engine));
    EXPECT_EQ(msgs.shown[0].title, "Greska pri zapisuvanje !!!");
  }
}

TEST_F(DbErrorReportTest, ADatabaseHeldByAnotherIsBusyNotDamaged) {
  // In WAL mode only a program that keeps the file to itself (exclusive
  // locking) keeps readers out.
  dx::closeDatabase("t_main");
  ASSERT_TRUE(dx::openDatabase("t_other", path).ok);
  ASSERT_TRUE(QSqlQuery(QSqlDatabase::database("t_other")).exec("PRAGMA locking_mode=EXCLUSIVE"));
  ASSERT_TRUE(QSqlQuery(QSqlDatabase::database("t_other")).exec("BEGIN EXCLUSIVE"));
  const dx::DbOpenResult held = dx::openDatabase("t_third", path, 100);
  EXPECT_FALSE(held.ok);
  EXPECT_EQ(held.kind, DbErrorKind::Busy);
  EXPECT_EQ(held.error, QString("%1\n%2").arg(dx::kDbTextBusy, path));
  dx::closeDatabase("t_other");
  EXPECT_TRUE(dx::openDatabase("t_third", path, 100).ok);
  dx::closeDatabase("t_third");

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(16);
  f.write("\x00\x00\x00", 3);  // an impossible page size
  f.close();
  const dx::DbOpenResult bad = dx::openDatabase("t_third", path, 100);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.kind, DbErrorKind::Damaged);
  EXPECT_TRUE(bad.error.startsWith("Datotekata ne e ispravna baza na podatoci: ")) << bad.error.toStdString();
  dx::closeDatabase("t_third");
}

}  // namespace db_error_test
