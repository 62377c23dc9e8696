#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>

#include "common/core/db/db.h"
#include "common/core/db/flight.h"
#include "common/core/result.h"
#include "common/core/db/transaction.h"

using namespace dx;

namespace {

// One database file with a table t(n), reached through named connections.
class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("tx.db");
    {
      QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "tx_setup");
      c.setDatabaseName(path);
      ASSERT_TRUE(c.open());
      QSqlQuery q(c);
      ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
      ASSERT_TRUE(q.exec("CREATE TABLE t (n INTEGER)"));
    }
    QSqlDatabase::removeDatabase("tx_setup");
    ASSERT_TRUE(openDatabase("tx_a", path).ok);
  }
  void TearDown() override {
    closeDatabase("tx_a");
    closeDatabase("tx_b");
  }
  QSqlDatabase a() { return QSqlDatabase::database("tx_a", false); }
  // A second station on the same file that waits at most `busyMs` for a lock.
  QSqlDatabase openB(int busyMs) {
    QSqlDatabase b = QSqlDatabase::addDatabase("QSQLITE", "tx_b");
    b.setDatabaseName(path);
    b.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    EXPECT_TRUE(b.open());
    return b;
  }
  static void add(const QSqlDatabase& db, int n) {
    ASSERT_TRUE(exec(db, "INSERT INTO t (n) VALUES (?)", {n}).isActive());
  }
  // The rows as another connection sees them (committed data only).
  std::vector<int> committed() {
    std::vector<int> out;
    {
      QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "tx_reader");
      c.setDatabaseName(path);
      EXPECT_TRUE(c.open());
      QSqlQuery q(c);
      EXPECT_TRUE(q.exec("SELECT n FROM t ORDER BY n"));
      while (q.next()) out.push_back(q.value(0).toInt());
    }
    QSqlDatabase::removeDatabase("tx_reader");
    return out;
  }

  QTemporaryDir dir;
  QString path;
};

TEST_F(TransactionTest, InnerSavepointAndOuterOutcomes) {
  struct Case {
    const char* what;
    bool innerCommits;
    bool outerCommits;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"both commit", true, true, {1, 2, 3}},
      {"inner rolls back to its savepoint, outer goes on", false, true, {1, 3}},
      {"outer rollback undoes the committed inner", true, false, {}},
      {"both roll back", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(a(), "DELETE FROM t");
    {
      Transaction outer(a(), TxMode::Immediate);
      ASSERT_TRUE(outer.ok());
      EXPECT_TRUE(outer.isOuter());
      add(a(), 1);
      {
        Transaction inner(a());
        ASSERT_TRUE(inner.ok());
        EXPECT_EQ(inner.level(), 2);
        EXPECT_EQ(Transaction::depth("tx_a"), 2);
        add(a(), 2);
        if (c.innerCommits) EXPECT_TRUE(inner.commit());
      }
      EXPECT_EQ(Transaction::depth("tx_a"), 1);
      add(a(), 3);
      EXPECT_TRUE(committed().empty());  // nothing is visible before the outer commit
      if (c.outerCommits) EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(Transaction::depth("tx_a"), 0);
    EXPECT_EQ(committed(), c.rows);
  }
}

TEST_F(TransactionTest, AMiddleRollbackTakesTheInnermostWithIt) {
  {
    Transaction outer(a());
    add(a(), 1);
    {
      Transaction middle(a());
      add(a(), 2);
      Transaction inner(a());
      add(a(), 3);
      ASSERT_EQ(Transaction::depth("tx_a"), 3);
      middle.rollback();  // out of order: the innermost is gone with it
      EXPECT_EQ(Transaction::depth("tx_a"), 1);
      EXPECT_FALSE(inner.commit());
    }
    add(a(), 4);
    ASSERT_TRUE(outer.commit());
  }
  EXPECT_EQ(committed(), (std::vector<int>{1, 4}));
}

TEST_F(TransactionTest, AnOuterCommitWithAnInnerStillOpenIsRefused) {
  {
    Transaction outer(a());
    add(a(), 1);
    Transaction inner(a());
    add(a(), 2);
    const Result r = commit(outer);
    EXPECT_TRUE(r.isDbError());
    EXPECT_EQ(r.errorTitle(), kTitleGreskaZapisuvanje);
    EXPECT_EQ(Transaction::depth("tx_a"), 2);
  }
  EXPECT_EQ(Transaction::depth("tx_a"), 0);
  EXPECT_TRUE(committed().empty());
}

TEST_F(TransactionTest, DepthIsKeptPerConnection) {
  QSqlDatabase b = openB(2000);
  Transaction ta(a());
  Transaction tb(b);  // a transaction of its own, not a savepoint of a's
  EXPECT_TRUE(ta.isOuter());
  EXPECT_TRUE(tb.isOuter());
  EXPECT_EQ(Transaction::depth("tx_a"), 1);
  EXPECT_EQ(Transaction::depth("tx_b"), 1);
  EXPECT_TRUE(tb.commit());
  EXPECT_EQ(Transaction::depth("tx_b"), 0);
  EXPECT_EQ(Transaction::depth("tx_a"), 1);
}

TEST_F(TransactionTest, ImmediateTakesTheWriteLockUpFront) {
  QSqlDatabase b = openB(100);
  {
    Transaction writer(a(), TxMode::Immediate);
    ASSERT_TRUE(writer.ok());
    // A second immediate writer waits its busy time and then gives up,
    // before it has read anything it could act on.
    Transaction second(b, TxMode::Immediate);
    EXPECT_FALSE(second.ok());
    EXPECT_TRUE(second.error().isValid());
    EXPECT_EQ(Transaction::depth("tx_b"), 0);
    // A deferred reader still reads.
    EXPECT_TRUE(scalar(b, "SELECT COUNT(*) FROM t").isValid());
    add(a(), 7);
    ASSERT_TRUE(writer.commit());
  }
  Transaction again(b, TxMode::Immediate);
  ASSERT_TRUE(again.ok());
  add(b, 8);
  ASSERT_TRUE(again.commit());
  EXPECT_EQ(committed(), (std::vector<int>{7, 8}));
}

TEST_F(TransactionTest, InTransactionCommitsSuccessAndRollsBackTheRest) {
  // A refusal inside a nested run undoes only that run; the outer result
  // decides about the rest.
  const Result outer = inTransaction(a(), TxMode::Immediate, [&] {
    add(a(), 1);
    const Result inner = inTransaction(a(), TxMode::Deferred, [&] {
      add(a(), 2);
      return Result::refused("Ne moze", "txtBroj");
    });
    EXPECT_TRUE(inner.isRefused());
    EXPECT_EQ(inner.focus(), "txtBroj");
    add(a(), 3);
    return Result::ok();
  });
  EXPECT_TRUE(outer.isOk());
  EXPECT_EQ(committed(), (std::vector<int>{1, 3}));

  const Result failed = inTransaction(a(), TxMode::Immediate, [&] {
    add(a(), 4);
    QSqlQuery q(a());
    return run(q, "INSERT INTO nosuchtable VALUES (1)", {}, kTitleGreskaBrisenje);
  });
  EXPECT_TRUE(failed.isDbError());
  EXPECT_EQ(failed.errorTitle(), kTitleGreskaBrisenje);
  EXPECT_TRUE(failed.errorText().contains("nosuchtable"));
  EXPECT_EQ(committed(), (std::vector<int>{1, 3}));
}

TEST_F(TransactionTest, ClosingAConnectionForgetsItsTransactions) {
  std::optional<Transaction> open;
  open.emplace(a());
  ASSERT_EQ(Transaction::depth("tx_a"), 1);
  closeDatabase("tx_a");
  EXPECT_EQ(Transaction::depth("tx_a"), 0);
  open.reset();  // rolling back a forgotten transaction touches nothing
  ASSERT_TRUE(openDatabase("tx_a", path).ok);
  Transaction fresh(a());
  EXPECT_TRUE(fresh.isOuter());
}

// The statements a file's connection keeps prepared (its transactions'
// BEGIN and COMMIT, a flight's statements) give what Qt's driver gives,
// stop a flight at the first failure and run again after it, and let the
// file go when the connection closes: the last one out leaves no log.
TEST_F(TransactionTest, KeptStatementsOfAFileAnswerAsTheDriverAndLetTheFileGo) {
  ASSERT_TRUE(exec(a(), "CREATE UNIQUE INDEX t_n ON t (n)").isActive());
  for (int round = 0; round < 2; ++round) {
    Flight f(a());
    const int ins = f.add("INSERT INTO t (n) VALUES (?)", {10 + round});
    const int sel = f.add("SELECT n, 'x' || n, NULL, n / 2.0 FROM t WHERE n >= ? ORDER BY n", {qint64(10)});
    Transaction tx(a(), TxMode::Immediate, &f);
    ASSERT_TRUE(tx.ok());
    EXPECT_EQ(f.answer(ins).affected, 1);
    const Flight::Answer& rows = f.answer(sel);
    ASSERT_FALSE(rows.error.isValid());
    ASSERT_EQ(rows.rows.size(), static_cast<size_t>(round + 1));
    QSqlQuery q(a());
    ASSERT_TRUE(q.exec("SELECT n, 'x' || n, NULL, n / 2.0 FROM t WHERE n >= 10 ORDER BY n"));
    for (const QVariantList& row : rows.rows) {
      ASSERT_TRUE(q.next());
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(row[c].metaType(), q.value(c).metaType()) << c;
        EXPECT_EQ(row[c], q.value(c)) << c;
        EXPECT_EQ(row[c].isNull(), q.value(c).isNull()) << c;
      }
    }
    ASSERT_TRUE(tx.commit());
  }
  {
    Flight f(a());
    const int dup = f.add("INSERT INTO t (n) VALUES (?)", {10});
    const int after = f.add("INSERT INTO t (n) VALUES (?)", {12});
    Transaction tx(a(), TxMode::Immediate, &f);
    ASSERT_TRUE(tx.ok());
    EXPECT_TRUE(f.answer(dup).failed);
    EXPECT_TRUE(f.answer(dup).error.text().contains("UNIQUE")) << f.answer(dup).error.text().toStdString();
    EXPECT_FALSE(f.answer(after).failed);
    EXPECT_TRUE(f.answer(after).error.isValid()) << "the statement after the failure did not run";
  }
  {
    Flight f(a());
    f.add("INSERT INTO t (n) VALUES (?)", {12});
    Transaction tx(a(), TxMode::Immediate, &f);
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(tx.commit());
  }
  EXPECT_EQ(committed(), (std::vector<int>{10, 11, 12}));
  closeDatabase("tx_a");
  EXPECT_FALSE(QFileInfo::exists(path + "-wal")) << "the file was let go with its statements";
}

TEST(ResultReport, OneCallShowsRefusalsAndDatabaseErrors) {
  ScopedRecordingMessages msgs;
  EXPECT_TRUE(reportResult(Result::ok()));
  EXPECT_TRUE(msgs.shown.empty());

  enum class Why { Locked = 1, Other };
  const Result refused = Result::refused(QStringList{"Prva", "Vtora"}, "txtDatum")
                             .shownAs(MsgIcon::Critical, "Naslov")
                             .because(Why::Locked);
  EXPECT_TRUE(refused.refusedBecause(Why::Locked));
  EXPECT_FALSE(refused.refusedBecause(Why::Other));
  EXPECT_FALSE(reportResult(refused));
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, "Prva");
  EXPECT_EQ(msgs.shown[1].text, "Vtora");
  EXPECT_EQ(msgs.shown[1].icon, MsgIcon::Critical);
  EXPECT_EQ(msgs.shown[1].title, "Naslov");

  msgs.clear();
  bool cancelled = false;
  const Result failed = Result::dbError(std::vector<DbError>{{19, "UNIQUE constraint failed"}}, kTitleGreskaBrisenje);
  EXPECT_FALSE(reportResult(failed, [&] { cancelled = true; }));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Greska broj: 19 - UNIQUE constraint failed\r\n");
  EXPECT_EQ(msgs.shown[0].title, kTitleGreskaBrisenje);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(cancelled);

  // A value comes back with success only.
  const ResultOf<int> got = ResultOf<int>::okWith(5);
  EXPECT_TRUE(got.isOk());
  EXPECT_EQ(got.value, 5);
  const ResultOf<int> none = Result::refused("x");
  EXPECT_TRUE(none.isRefused());
}

}  // namespace
