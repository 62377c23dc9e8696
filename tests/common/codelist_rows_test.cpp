// Reading code-list tables by key: walks of an order row by row and page by
// page against the order SQL gives in one query, counts and places, key
// look-ups, the entry cursor meeting rows written elsewhere, the paged
// listing holding only a window of rows, and reads that go through the
// order's index.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSqlQuery>

#include "common/core/codelist/list_model.h"
#include "common/core/codelist/paged_rows.h"
#include "common/core/codelist/table_cursor.h"
#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"

using namespace dx::codelist;

namespace codelist_rows_test {

class CodeListRowsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    // Sort values with NULLs, ties, case and blanks, rows in a mixed stored order.
    using dx::schema::ColType;
    dxtest::createTable(dx::bazaFirma(), {.name = "tRed",
                                          .columns = {{"tx", ColType::Text}, {"n", ColType::Long}, {"k", ColType::Text}},
                                          .indexes = {{"tx"}}});
    const QVariant null;
    const QVariantList tx{"b", null, "A", "ab", "AB", " a", "b", null, "c", "Ab", "a", "B"};
    const QVariantList n{3, null, 1, 2, 2, -5, 3, 7, null, 2, 0, 10};
    dx::Transaction t(dx::bazaFirma());
    for (int i = 0; i < tx.size(); ++i)
      dx::exec(dx::bazaFirma(), "INSERT INTO tRed (tx, n, k) VALUES (?, ?, ?)", {tx[i], n[i], QString("K%1").arg(i)});
    t.commit();
  }
  static void fillAccounts(int count) {
    dx::Transaction t(dx::bazaFirma());
    for (int i = 0; i < count; ++i) {
      // Stored out of key order.
      const int k = (i * 7919) % count;
      dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, ?)",
               {QString("%1").arg(k, 6, 10, QChar('0')), QString("konto %1").arg(k % 97), k % 3 ? -1 : 0});
    }
    t.commit();
  }
  // The row ids of a listing, in the order one SQL query gives.
  static std::vector<qint64> expected(const QString& table, const QString& where, const QVariantList& params,
                                      const QString& orderBy, const QString& then = {}) {
    std::vector<qint64> ids;
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           QString("SELECT rowid FROM %1%2%3")
                               .arg(table, where.isEmpty() ? QString() : " WHERE " + where,
                                    KeyOrder(orderBy, false, then).orderBy()),
                           params);
    while (q.next()) ids.push_back(q.value(0).toLongLong());
    return ids;
  }
  static std::vector<qint64> idsOf(const std::vector<Row>& rows) {
    std::vector<qint64> ids;
    for (const Row& r : rows) ids.push_back(r.id);
    return ids;
  }
};

// Every way of walking an order meets the rows in the order one query gives:
// NULLs first, ties in stored order, case not counted, leading blanks
// counted.
// A table's own key (the chart's account) has no equal values and is read
// by itself alone; its description, through an index of its own, keeps ties
// and NULLs as any column does.
TEST_F(CodeListRowsTest, WalksMatchTheOrder) {
  const QVariant null;
  const QVariantList konto{"b", "AB", " a", "a", "Ac", "b ", "C1", "ab1", "0", "B1"};
  const QVariantList opis{"x", null, "X", "a", null, "A", "b", "x", "B", "a "};
  for (int i = 0; i < konto.size(); ++i)
    dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, ?)",
             {konto[i], opis[i], i % 3 ? -1 : 0});
  struct Case {
    const char* order;
    QString where;
    QVariantList params;
    const char* table = "tRed";
    bool uniqueKey = false;
    const char* then = "";  // a second column of the order
  };
  const Case cases[] = {
      {"tx", {}, {}},
      {"n", {}, {}},
      {"", {}, {}},                    // stored order
      {"tx", "n >= ?", {2}},           // a listing narrowed by a condition
      {"k", "tx LIKE ?", {"a%"}},
      {"kplKonto", {}, {}, "dKplan", true},
      {"kplKonto", "kplKnizi = -1", {}, "dKplan", true},
      {"kplOpis", {}, {}, "dKplan"},
      // Ties of the first column by a second one, NULLs and ties in both.
      {"tx", {}, {}, "tRed", false, "n"},
      {"n", {}, {}, "tRed", false, "tx"},
      {"n", "tx IS NOT NULL", {}, "tRed", false, "k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2, %3 / %4").arg(c.table, c.order, c.then, c.where).toStdString());
    TableRows rows;
    ASSERT_TRUE(rows.open(dx::bazaFirma(), c.table, KeyOrder(c.order, false, c.then), c.where, c.params));
    EXPECT_EQ(rows.order().isUniqueKey(), c.uniqueKey);
    const std::vector<qint64> want = expected(c.table, c.where, c.params, c.order, c.then);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(rows.count(), static_cast<qint64>(want.size()));

    // Row by row, both ways.
    std::vector<qint64> forward, backward;
    for (std::optional<Row> r = rows.first(); r; r = rows.after(*r)) forward.push_back(r->id);
    for (std::optional<Row> r = rows.last(); r; r = rows.before(*r)) backward.insert(backward.begin(), r->id);
    EXPECT_EQ(forward, want);
    EXPECT_EQ(backward, want);

    // Pages of three, from each row on and back from it; places and counts.
    std::vector<Row> all = rows.readForward(nullptr, false, 1000);
    ASSERT_EQ(idsOf(all), want);
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
      SCOPED_TRACE(i);
      const std::vector<qint64> tail(want.begin() + i, want.begin() + std::min<size_t>(i + 3, want.size()));
      EXPECT_EQ(idsOf(rows.readForward(&all[i], true, 3)), tail);
      std::vector<qint64> head;
      for (int j = i - 1; j >= 0 && j >= i - 3; --j) head.push_back(want[j]);
      EXPECT_EQ(idsOf(rows.readBackward(&all[i], false, 3)), head);
      EXPECT_EQ(rows.countBefore(all[i]), i);
      ASSERT_TRUE(rows.at(i, rows.count()));
      EXPECT_EQ(rows.at(i, rows.count())->id, want[i]);
      EXPECT_EQ(rows.at(i)->id, want[i]);
    }
    EXPECT_FALSE(rows.at(static_cast<qint64>(want.size()), rows.count()));
  }
  // The key looked up without regard to case, and its place.
  PagedRows p;
  ASSERT_TRUE(p.open(dx::bazaFirma(), {"dKplan", {}, {}, "kplKonto"}));
  EXPECT_EQ(p.find("kplKonto", "ac"), 5);  // " a", "0", "a", "AB", "ab1", "Ac"
  EXPECT_EQ(p.value(5, "kplKonto").toString(), "Ac");
}

// Reads run again through statements prepared once: after another opening
// of the connection they read the new database, and between reads they hold
// no read lock on a file (a checkpoint of its log is not kept waiting).
TEST_F(CodeListRowsTest, PreparedReadsFollowTheConnection) {
  fillAccounts(3);
  auto firstAfter = [](const QString& key) {
    TableRows rows;
    EXPECT_TRUE(rows.open(dx::bazaFirma(), "dKplan", KeyOrder("kplKonto")));
    const std::optional<Row> found = rows.findFirst("kplKonto", key);
    const std::optional<Row> next = found ? rows.after(*found) : std::nullopt;
    return next ? rows.value(*next, "kplKonto").toString() : QString();
  };
  EXPECT_EQ(firstAfter("000001"), "000002");
  EXPECT_EQ(firstAfter("000001"), "000002");  // the kept statements

  if (!dxtest::onServer()) {
    TableRows rows;
    ASSERT_TRUE(rows.open(dx::bazaFirma(), "dKplan", KeyOrder("kplKonto")));
    ASSERT_TRUE(rows.findFirst("kplKonto", "000001"));
    EXPECT_EQ(rows.count(), 3);
    ASSERT_TRUE(rows.at(1, 3));
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "drug_citac");
    {
      other.setDatabaseName(dx::bazaFirma().databaseName());
      ASSERT_TRUE(other.open());
      QSqlQuery q(other);
      ASSERT_TRUE(q.exec("PRAGMA busy_timeout = 0"));
      ASSERT_TRUE(q.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(0).toInt(), 0) << "a read still holds the file";
    }
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("drug_citac");
  }

  // Another company opened on the same connection.
  openSession(makeCompany(2013, "druga"));
  dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto) VALUES ('000001'), ('000009')");
  EXPECT_EQ(firstAfter("000001"), "000009");
}

TEST_F(CodeListRowsTest, KeyLookUps) {
  TableRows rows;
  ASSERT_TRUE(rows.open(dx::bazaFirma(), "tRed", KeyOrder("tx")));
  struct Case {
    QString column;
    QVariant value;
    QString foundK;  // the k of the first row in the order with that value; empty: none
  };
  const Case cases[] = {
      {"tx", "ab", "K3"},   // "ab", "AB" and "Ab" are one key: the first in stored order
      {"tx", "aB", "K3"},
      {"tx", "a", "K2"},    // "A" comes before "a" in stored order
      {"tx", " A", "K5"},   // the leading blank counts
      {"tx", "a ", "K2"},   // trailing blanks do not count
      {"tx", "x", ""},
      {"n", 2, "K3"},       // numbers by value
      {"n", 10, "K11"},
      {"n", 4, ""},
      {"nema", 1, ""},      // no such column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 = %2").arg(c.column, c.value.toString()).toStdString());
    const std::optional<Row> r = rows.findFirst(c.column, c.value);
    EXPECT_EQ(r ? rows.value(*r, "k").toString() : QString(), c.foundK);
    EXPECT_EQ(rows.contains(c.column, c.value), !c.foundK.isEmpty());
  }
  EXPECT_EQ(rows.maximum("n").toInt(), 10);
  EXPECT_EQ(rows.maximum("n", 7).toInt(), 3);
  EXPECT_FALSE(rows.maximum("n", -5).isValid());
  EXPECT_EQ(rows.pickRow(*rows.first()).value("K").toString(), "K1");  // column names without regard to case
}

// The entry's cursor holds only its row: rows written, changed or deleted
// elsewhere are met where they belong at the next step.
TEST_F(CodeListRowsTest, CursorMeetsRowsWrittenElsewhere) {
  fillAccounts(5);  // 000000 .. 000004
  TableCursor c;
  ASSERT_TRUE(c.open(dx::bazaFirma(), "dKplan", "kplKonto"));
  EXPECT_EQ(c.place(), TableCursor::Place::BeforeFirst);
  EXPECT_FALSE(c.hasCurrent());
  ASSERT_TRUE(c.seek("kplKonto", "000002"));
  dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('0000025', 'meguvreme')");
  dx::exec(dx::bazaFirma(), "DELETE FROM dKplan WHERE kplKonto = '000001'");
  EXPECT_TRUE(c.toNext());
  EXPECT_EQ(c.value("kplKonto").toString(), "0000025");
  EXPECT_TRUE(c.toPrevious());
  EXPECT_TRUE(c.toPrevious());
  EXPECT_EQ(c.value("kplKonto").toString(), "000000");
  // The current row deleted elsewhere: the steps still go from its place.
  dx::exec(dx::bazaFirma(), "DELETE FROM dKplan WHERE kplKonto = '000000'");
  EXPECT_TRUE(c.toNext());
  EXPECT_EQ(c.value("kplKonto").toString(), "000002");
  EXPECT_TRUE(c.onFirstRow());
  // Before the first and past the last.
  c.toBeforeFirst();
  EXPECT_FALSE(c.toPrevious());
  EXPECT_EQ(c.peekNext()->values.at(0).toString(), "000002");
  ASSERT_TRUE(c.toLast());
  EXPECT_TRUE(c.onLastRow());
  EXPECT_FALSE(c.onFirstRow());
  EXPECT_FALSE(c.toNext());
  EXPECT_EQ(c.place(), TableCursor::Place::PastLast);
  EXPECT_TRUE(c.toPrevious());
  EXPECT_EQ(c.value("kplKonto").toString(), "000004");
  // Deleting the current row makes the next one current; the last, none.
  dx::DbError err;
  ASSERT_TRUE(c.toFirst());
  ASSERT_TRUE(c.removeCurrent(&err));
  EXPECT_EQ(c.value("kplKonto").toString(), "0000025");
  ASSERT_TRUE(c.toLast());
  ASSERT_TRUE(c.removeCurrent(&err));
  EXPECT_EQ(c.place(), TableCursor::Place::PastLast);
  EXPECT_EQ(c.count(), 2);
}

// The listing of a grid: every place reads the right row in any order of
// access, while only a window of rows is held.
TEST_F(CodeListRowsTest, PagedListingHoldsAWindowOnly) {
  constexpr int kRows = 2 * PagedRows::kWindow + 123;
  fillAccounts(kRows);
  struct Case {
    const char* name;
    ListQuery query;
  };
  const Case cases[] = {
      {"by account", {"dKplan", {}, {}, "kplKonto"}},
      {"by description, ties in stored order", {"dKplan", {}, {}, "kplOpis"}},
      {"posting accounts", {"dKplan", "kplKnizi = -1", {}, "kplKonto"}},
      {"accounts from a bound one on", {"dKplan", "kplKonto >= ?", {"000100"}, "kplKonto"}},
      {"stored order", {"dKplan", {}, {}, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<qint64> want = expected("dKplan", c.query.where, c.query.params, c.query.orderBy);
    const int n = static_cast<int>(want.size());
    PagedRows p;
    ASSERT_TRUE(p.open(dx::bazaFirma(), c.query));
    ASSERT_EQ(p.count(), n);
    EXPECT_LE(p.heldRows(), PagedRows::kPage);
    auto check = [&](int i) {
      const Row* r = p.row(i);
      ASSERT_NE(r, nullptr) << i;
      EXPECT_EQ(r->id, want[i]) << i;
      EXPECT_LE(p.heldRows(), PagedRows::kWindow) << i;
    };
    for (int i = 0; i < n; ++i) check(i);        // scrolling down
    for (int i = n - 1; i >= 0; i -= 3) check(i);  // and up
    QRandomGenerator gen(7);
    for (int k = 0; k < 60; ++k) check(static_cast<int>(gen.bounded(n)));  // jumps
    EXPECT_EQ(p.row(n), nullptr);
    EXPECT_EQ(p.row(-1), nullptr);

    // A key found: its place, with the rows around it read.
    for (int i : {0, n / 2, n - 1}) {
      const QString key = dx::scalar(dx::bazaFirma(), "SELECT kplKonto FROM dKplan WHERE rowid = ?", {want[i]}).toString();
      EXPECT_EQ(p.find("kplKonto", key), i) << key.toStdString();
      EXPECT_TRUE(p.heldFrom() <= i && i < p.heldFrom() + p.heldRows());
      check(i);
    }
    EXPECT_EQ(p.find("kplKonto", "nema"), -1);
  }

  // A delete through the listing moves the rows after it up.
  PagedRows p;
  ASSERT_TRUE(p.open(dx::bazaFirma(), {"dKplan", {}, {}, "kplKonto"}));
  const int mid = p.find("kplKonto", "001500");
  ASSERT_EQ(mid, 1500);
  dx::DbError err;
  ASSERT_TRUE(p.deleteStored(mid, &err));
  p.take(mid);
  EXPECT_EQ(p.count(), kRows - 1);
  EXPECT_EQ(p.value(mid, "kplKonto").toString(), "001501");
  EXPECT_EQ(p.value(mid - 1, "kplKonto").toString(), "001499");
  EXPECT_EQ(p.value(kRows - 2, "kplKonto").toString(), QString("%1").arg(kRows - 1, 6, 10, QChar('0')));
  // A row changed elsewhere is neither changed nor deleted over it.
  dx::exec(dx::bazaFirma(), "UPDATE dKplan SET kplOpis = 'drug' WHERE kplKonto = '001501'");
  EXPECT_FALSE(p.update(mid, {{"kplNaziv", "moj"}}, &err));
  EXPECT_EQ(err.description, kChangedElsewhere);
  EXPECT_FALSE(p.deleteStored(mid, &err));
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dKplan WHERE kplKonto = '001501'").toInt(), 1);

  // The grid model shows the listing through it.
  ListModel m("dKplan", {{"konto", "kplKonto"}});
  ASSERT_TRUE(m.load(dx::bazaFirma(), {"dKplan", {}, {}, "kplKonto"}));
  EXPECT_EQ(m.rowCount(), kRows - 1);
  EXPECT_EQ(m.data(m.index(kRows - 2, 0)).toString(), QString("%1").arg(kRows - 1, 6, 10, QChar('0')));
  EXPECT_EQ(m.find("kplKonto", "000007"), 7);
  EXPECT_LE(m.rows().heldRows(), PagedRows::kWindow);
}

// A key of the listing's own order is placed right wherever it lies, also
// where the engine's statistics let it count from the end, and under a
// filter those statistics know nothing of.  A row written elsewhere after
// the listing was counted leaves the key found at the place it is shown.
TEST_F(CodeListRowsTest, FoundKeysArePlacedFromEitherEnd) {
  constexpr int kRows = 3000;
  fillAccounts(kRows);
  ASSERT_TRUE(dx::exec(dx::bazaFirma(), "ANALYZE").isActive());
  auto keyOf = [](qint64 id) {
    return dx::scalar(dx::bazaFirma(), "SELECT kplKonto FROM dKplan WHERE rowid = ?", {id}).toString();
  };
  for (const ListQuery& query : {ListQuery{"dKplan", {}, {}, "kplKonto"}, ListQuery{"dKplan", "kplKnizi = -1", {}, "kplKonto"}}) {
    SCOPED_TRACE(query.where.toStdString());
    const std::vector<qint64> want = expected("dKplan", query.where, query.params, query.orderBy);
    const int n = static_cast<int>(want.size());
    PagedRows p;
    ASSERT_TRUE(p.open(dx::bazaFirma(), query));
    for (int i : {0, 1, n / 4, n / 2, 3 * n / 4, n - 101, n - 2, n - 1}) {
      const QString key = keyOf(want[i]);
      ASSERT_EQ(p.find("kplKonto", key), i) << key.toStdString();
      for (int j : {std::max(0, i - 100), i, std::min(n - 1, i + 5)}) EXPECT_EQ(p.row(j)->id, want[j]) << j;
    }
  }

  PagedRows p;
  ASSERT_TRUE(p.open(dx::bazaFirma(), {"dKplan", {}, {}, "kplKonto"}));
  for (const char* elsewhere : {"0000005", "0029995"})  // one before every key, one after
    ASSERT_TRUE(dx::exec(dx::bazaFirma(), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES (?, 'drug')", {elsewhere})
                    .isActive());
  for (const char* key : {"000010", "002990"}) {
    const int at = p.find("kplKonto", key);
    ASSERT_GE(at, 0) << key;
    EXPECT_EQ(p.value(at, "kplKonto").toString(), key);
  }
}

// The reads by key go through the order's index and need no sort of the
// table, at any depth.
TEST_F(CodeListRowsTest, KeyReadsUseTheIndex) {
  if (dxtest::onServer()) GTEST_SKIP() << "the query plans read here are the file engine's";
  fillAccounts(50);
  auto plan = [](const QString& sql, const QVariantList& params) {
    QStringList steps;
    QSqlQuery q = dx::exec(dx::bazaFirma(), "EXPLAIN QUERY PLAN " + sql, params);
    while (q.next()) steps << q.value(3).toString();
    return steps.join(" | ");
  };
  for (const char* column : {"kplKonto", "tx"}) {
    SCOPED_TRACE(column);
    const QString table = QString(column) == "tx" ? "tRed" : "dKplan";
    const KeyOrder order(column);
    for (bool forward : {true, false}) {
      for (const KeyOrder::Band& b : forward ? order.after("000010", 5, false) : order.before("000010", 5, false)) {
        const QString sql = QString("SELECT rowid, * FROM %1 WHERE %2%3 LIMIT 200").arg(table, b.condition, order.orderBy(!forward));
        const QString p = plan(sql, b.params);
        EXPECT_TRUE(p.contains("USING INDEX") || p.contains("USING COVERING INDEX")) << p.toStdString();
        EXPECT_FALSE(p.contains("TEMP B-TREE")) << p.toStdString();
      }
    }
  }
}

}  // namespace codelist_rows_test
