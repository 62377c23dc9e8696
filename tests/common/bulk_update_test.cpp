// Many rows changed from a list of their values on the engine of the run:
// the rows the list names and no others, each type and NULL written and
// read back as bound, only the rows that change written and counted, a
// list row standing for many rows, and a failure that leaves nothing once
// the transaction rolls back.
#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/bulk_update.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "testenv.h"

namespace bulk_update_test {

using dx::RowsUpdate;
using dx::schema::ColType;

class BulkUpdateTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    scratch = std::make_unique<dxtest::ScratchDb>("bulk_update");
    scratch->createTable("t", {{"k", ColType::Text},
                               {"n", ColType::Long},
                               {"x", ColType::Double},
                               {"d", ColType::Date},
                               {"s", ColType::Text},
                               {"m", ColType::Money}});
    ASSERT_TRUE(dx::exec(db(), "CREATE UNIQUE INDEX ux_t_k ON t (k)").isActive());
    ASSERT_TRUE(dx::exec(db(), "CREATE UNIQUE INDEX ux_t_n ON t (n)").isActive());
    insert("a", 1, 1.5, QDate(2013, 1, 31), "jedno", 100);
    insert("b", 2, 2.5, QDate(2013, 2, 28), "dve", 200);
    insert("c", 3, {}, {}, {}, {});
    insert("d", 4, 4.5, QDate(2013, 4, 30), "cetiri", 400);
  }
  void TearDown() override {
    scratch.reset();
    DxTest::TearDown();
  }
  void insert(const QString& k, int n, const QVariant& x, const QVariant& d, const QVariant& s, const QVariant& m) {
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n, x, d, s, m) VALUES (?, ?, ?, ?, ?, ?)",
                         {k, n, x, d.isValid() ? d : QVariant(QMetaType::fromType<QDate>()),
                          s.isValid() ? s : QVariant(QMetaType::fromType<QString>()),
                          m.isValid() ? m : QVariant(QMetaType::fromType<qint64>())})
                    .isActive());
  }
  QSqlDatabase db() const { return scratch->db(); }
  // A row as texts: n, x, d, s, m ("-" for NULL).
  QString row(const QString& k) const {
    QSqlQuery q = dx::exec(db(), "SELECT n, x, d, s, m FROM t WHERE k = ?", {k});
    if (!q.next()) return "none";
    QStringList out;
    for (int c = 0; c < 5; ++c) {
      const QVariant v = q.value(c);
      out << (v.isNull()  ? "-"
              : c == 1    ? QString::number(v.toDouble())
              : c == 2    ? dx::value::dateFromDb(v).toString(Qt::ISODate)
                          : v.toString());
    }
    return out.join("|");
  }
  std::unique_ptr<dxtest::ScratchDb> scratch;
};

RowsUpdate allColumns() {
  RowsUpdate u{"t", {"k"}, {"x", "d", "s", "m"}};
  u.types = {ColType::Text, ColType::Double, ColType::Date, ColType::Text, ColType::Money};
  return u;
}

// Each type and NULL both ways; a text that differs only in letter case is
// a change; a row that holds its values already is not written; a key
// matches without regard to case; a key not stored changes nothing.
TEST_F(BulkUpdateTest, TheRowsTheListNamesTakeItsValuesAndOnlyChangedOnesCount) {
  const QVariant noDate(QMetaType::fromType<QDate>()), noText(QMetaType::fromType<QString>()),
      noNumber(QMetaType::fromType<qint64>());
  const std::vector<QVariantList> rows{
      {"A", 0.25, QDate(2014, 5, 6), "Jedno \"navodnici\" \\ i, zapirka {}", 101},  // every value anew
      {"b", noNumber, noDate, noText, noNumber},                                    // all to NULL
      {"c", 3.5, QDate(2013, 3, 31), "tri", 300},                                   // NULLs to values
      {"d", 4.5, QDate(2013, 4, 30), "CETIRI", 400},                                // only letter case
      {"e", 9.0, QDate(2013, 5, 31), "pet", 500},                                   // no such row
  };
  dx::ResultOf<qint64> n;
  ASSERT_TRUE(dx::inTransaction(db(), dx::TxMode::Immediate, [&] { return n = dx::updateRows(db(), allColumns(), rows); })
                  .isOk())
      << n.errorText().toStdString();
  EXPECT_EQ(n.value, 4);
  EXPECT_EQ(row("a"), "1|0.25|2014-05-06|Jedno \"navodnici\" \\ i, zapirka {}|101");
  EXPECT_EQ(row("b"), "2|-|-|-|-");
  EXPECT_EQ(row("c"), "3|3.5|2013-03-31|tri|300");
  EXPECT_EQ(row("d"), "4|4.5|2013-04-30|CETIRI|400");
  EXPECT_EQ(row("e"), "none");

  // The same list again changes nothing; an empty list neither.
  ASSERT_TRUE(dx::inTransaction(db(), dx::TxMode::Immediate, [&] { return n = dx::updateRows(db(), allColumns(), rows); })
                  .isOk());
  EXPECT_EQ(n.value, 0);
  EXPECT_EQ(dx::updateRows(db(), allColumns(), {}).value, 0);
}

// Rows picked by their row identity under a condition, many more than one
// statement's values; and a list row that stands for every row of its
// folded text key.
TEST_F(BulkUpdateTest, ManyRowsByRowIdentityAndByAFoldedKeyUnderACondition) {
  ASSERT_TRUE(dx::exec(db(), "DELETE FROM t").isActive());
  constexpr int kRows = 3000;
  {
    dx::Transaction tx(db(), dx::TxMode::Immediate);
    for (int i = 1; i <= kRows; ++i)
      ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n, s, m) VALUES (?, ?, ?, 0)",
                           {QString("r%1").arg(i), i, QString("G%1").arg(i % 3)})
                      .isActive());
    ASSERT_TRUE(tx.commit());
  }
  const QString rowId = dx::Dialect::rowId();
  std::vector<QVariantList> byId;
  {
    QSqlQuery q = dx::exec(db(), "SELECT " + rowId + ", n FROM t");
    while (q.next()) byId.push_back({q.value(0).toLongLong(), 7 * q.value(1).toLongLong()});
  }
  RowsUpdate u{"t", {rowId}, {"m"}, "n > ?", {1000}};
  dx::ResultOf<qint64> n;
  ASSERT_TRUE(dx::inTransaction(db(), dx::TxMode::Immediate, [&] { return n = dx::updateRows(db(), u, byId); }).isOk())
      << n.errorText().toStdString();
  EXPECT_EQ(n.value, kRows - 1000);
  EXPECT_EQ(dx::scalar(db(), "SELECT SUM(m) FROM t").toLongLong(), 7LL * (1001 + kRows) * (kRows - 1000) / 2);

  RowsUpdate folded{"t", {"s"}, {"x"}, "n <= ?", {30}};
  folded.types = {ColType::Text, ColType::Double};
  folded.foldedKeys = true;
  ASSERT_TRUE(dx::inTransaction(db(), dx::TxMode::Immediate, [&] {
                return n = dx::updateRows(db(), folded, {{"g1", 1.25}, {"G2", 2.5}});
              }).isOk())
      << n.errorText().toStdString();
  EXPECT_EQ(n.value, 20);
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM t WHERE x IS NOT NULL").toLongLong(), 20);
  EXPECT_DOUBLE_EQ(dx::scalar(db(), "SELECT SUM(x) FROM t").toDouble(), 10 * 1.25 + 10 * 2.5);
}

// A row the table refuses (a value its unique index holds already) fails
// the update; the transaction then leaves nothing of it nor of what went
// before it.
TEST_F(BulkUpdateTest, AFailedUpdateRollsBackWithItsTransaction) {
  RowsUpdate u{"t", {"k"}, {"n", "s"}};
  u.types = {ColType::Text, ColType::Long, ColType::Text};
  const dx::Result r = dx::inTransaction(db(), dx::TxMode::Immediate, [&]() -> dx::Result {
    if (!dx::exec(db(), "UPDATE t SET m = 999").isActive()) return dx::Result::refused("exec");
    return dx::updateRows(db(), u, {{"a", 10, "prvo"}, {"b", 10, "vtoro"}});
  });
  EXPECT_TRUE(r.isDbError());
  EXPECT_EQ(row("a"), "1|1.5|2013-01-31|jedno|100");
  EXPECT_EQ(row("b"), "2|2.5|2013-02-28|dve|200");
  EXPECT_EQ(dx::scalar(db(), "SELECT COUNT(*) FROM t WHERE m = 999").toLongLong(), 0);
  // A row of another width is refused before anything is written.
  EXPECT_TRUE(dx::updateRows(db(), u, {{"a", 10}}).isDbError());
}

}  // namespace bulk_update_test
