// The dialect place on the engine of the run (DUMARIX_TEST_ENGINE): every
// difference between SQLite files and the server gives the same answers,
// texts compare without regard to case with leading blanks significant,
// two stations race for one number and one row without a lost write, a
// server that is down is told in Macedonian, and rows read straight from the
// engine's client library hold what Qt's driver gives.
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <map>
#include <gtest/gtest.h>

#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/insert_rows.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/file_values.h"
#include "common/core/db/flight.h"
#include "common/core/db/kept.h"
#include "common/core/db/row_reader.h"
#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "common/core/db/schema.h"
#include "common/core/db/server.h"
#include "common/core/db/transaction.h"
#include "testenv.h"

namespace dialect_test {

using dx::Dialect;
using dx::schema::ColType;

class DialectTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    scratch = std::make_unique<dxtest::ScratchDb>("dialect_a");
    scratch->createTable("t", {{"k", ColType::Text}, {"n", ColType::Long}, {"d", ColType::Date}});
    ASSERT_TRUE(dx::exec(db(), "CREATE UNIQUE INDEX ux_t_k ON t (k)").isActive());
    for (const auto& [k, n, d] : std::vector<std::tuple<QString, int, QString>>{
             {"Abc", 1, "2013-02-28"}, {" abc", 2, "2012-02-29"}, {"abd", 3, "2013-12-31"}, {"a%x", 4, "2013-01-01"},
             {"B_1", 5, "2013-06-15"}, {"00012/26", 6, "2013-03-01"}})
      ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n, d) VALUES (?, ?, ?)", {k, n, QDate::fromString(d, Qt::ISODate)})
                      .isActive());
  }
  void TearDown() override {
    scratch.reset();
    DxTest::TearDown();
  }
  QSqlDatabase db() const { return scratch->db(); }
  const Dialect& d() const { return Dialect::of(db()); }
  QStringList column(const QString& sql, const QVariantList& values = {}) const {
    QStringList out;
    QSqlQuery q = dx::exec(db(), sql, values);
    EXPECT_FALSE(q.lastError().isValid()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  QVariant one(const QString& sql, const QVariantList& values = {}) const {
    const QStringList c = column(sql, values);
    return c.isEmpty() ? QVariant() : QVariant(c.first());
  }
  std::unique_ptr<dxtest::ScratchDb> scratch;
};

TEST_F(DialectTest, TheRunsEngineIsTheOneOfTheConnection) {
  EXPECT_EQ(d().engine(), dxtest::testEngine());
}

// = on a column, a computed text and a bound value, ORDER BY, a unique key:
// letter case does not count, a leading (or trailing) blank does.
TEST_F(DialectTest, TextsCompareWithoutRegardToCase) {
  EXPECT_EQ(column("SELECT k FROM t WHERE k = ?", {"aBC"}), QStringList{"Abc"});
  EXPECT_EQ(column("SELECT k FROM t WHERE " + d().textEquals("k"), {"ABC"}), QStringList{"Abc"});
  EXPECT_EQ(column("SELECT k FROM t WHERE " + d().textEquals("substr(k, 1, 2)"), {"AB"}), (QStringList{"Abc", "abd"}));
  EXPECT_EQ(column("SELECT k FROM t WHERE k = ?", {"ABC "}), QStringList{});
  EXPECT_EQ(column("SELECT k FROM t WHERE k = ?", {" ABC"}), QStringList{" abc"});
  EXPECT_EQ(column("SELECT k FROM t WHERE " + d().textCompare("k", ">", "?") + " ORDER BY k", {"ABC"}),
            (QStringList{"abd", "B_1"}));
  EXPECT_EQ(column("SELECT k FROM t ORDER BY k"), (QStringList{" abc", "00012/26", "a%x", "Abc", "abd", "B_1"}));
  QSqlQuery dup = dx::exec(db(), "INSERT INTO t (k, n) VALUES ('ABC', 9)");
  EXPECT_EQ(dx::dbErrorKind(dup.lastError()), dx::DbErrorKind::Duplicate) << dup.lastError().text().toStdString();
  EXPECT_TRUE(dx::exec(db(), "INSERT INTO t (k, n) VALUES ('ABC ', 9)").isActive());
  // The row check of a save compares exactly.
  EXPECT_EQ(one("SELECT count(*) FROM t WHERE " + d().exactEquals("k", QString("abc")), {"abc"}).toInt(), 0);
  EXPECT_EQ(one("SELECT count(*) FROM t WHERE " + d().exactEquals("k", QString("Abc")), {"Abc"}).toInt(), 1);
  EXPECT_EQ(one("SELECT count(*) FROM t WHERE " + d().exactEquals("n", 3), {3}).toInt(), 1);
}

// The 7-bit layout's small and capital forms of ч ш ж ѓ ќ are one letter
// wherever texts compare without regard to case: a key found by either
// form (and without the trailing blanks an earlier build stored), along the
// key's index, and never a neighbour that only sorts between the two forms.
TEST_F(DialectTest, TheFiveLayoutLettersCompareWithoutRegardToCase) {
  for (const char* k : {"KO^ANI", "RADOVI[", "@ELINO", "\\OR^E PETROV", "]AFASAN   ", "KO_ANI", "KOZANI", "KOaANI",
                        "KO{ANI"})
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n) VALUES (?, 7)", {QString::fromLatin1(k)}).isActive()) << k;
  const struct {
    const char* typed;
    QStringList found;
  } cases[] = {
      {"Ko~ani", {"KO^ANI"}},      {"ko^ani", {"KO^ANI"}},  {"Radovi{", {"RADOVI["}}, {"`elino", {"@ELINO"}},
      {"|or~e petrov", {"\\OR^E PETROV"}}, {"}afasan", {"]AFASAN   "}}, {"KO[ANI", {"KO{ANI"}}, {"Ko_ani", {"KO_ANI"}},
      {"Ko~ani  ", {"KO^ANI"}},    {"Ko~an", {}},
  };
  for (const auto& c : cases) {
    const auto [cond, values] = d().textKeyEquals("k", QString::fromLatin1(c.typed));
    EXPECT_EQ(column("SELECT k FROM t WHERE " + cond + " ORDER BY k", values), c.found) << c.typed;
    const auto [folded, foldedValues] = d().textKeyEquals("k", QString::fromLatin1(c.typed), true);
    EXPECT_EQ(column("SELECT k FROM t WHERE " + folded + " ORDER BY k", foldedValues), c.found) << c.typed;
    const auto [range, rangeValues] = d().textKeyRange("k", QString::fromLatin1(c.typed));
    EXPECT_EQ(column("SELECT k FROM t WHERE " + range + " ORDER BY k", rangeValues), c.found) << c.typed;
  }
  // A key of none of those letters: its range alone, its padded rows too.
  ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n) VALUES ('22000  ', 8), ('220001', 8), ('2200', 8)").isActive());
  const auto [account, accountValues] = d().textKeyRange("k", "22000");
  EXPECT_EQ(accountValues.size(), 2);
  EXPECT_EQ(column("SELECT k FROM t WHERE " + account, accountValues), QStringList{"22000  "});
  // The fold in SQL is the program's.
  const QString mixed = QString::fromLatin1("a~b{c`d|e}f^G[H@I\\J]k");
  EXPECT_EQ(one("SELECT " + d().caseFolded("?"), {mixed}).toString(), dx::value::caseFolded(mixed));
  EXPECT_EQ(dx::value::caseFolded(mixed), QString::fromLatin1("A^B[C@D\\E]F^G[H@I\\J]K"));
  EXPECT_EQ(dx::value::codeKey("Del~evo  "), dx::value::codeKey("DEL^EVO"));
  if (!d().isServer()) {
    const auto [cond, values] = d().textKeyEquals("k", "Ko~ani");
    QSqlQuery plan = dx::exec(db(), "EXPLAIN QUERY PLAN SELECT k FROM t WHERE " + cond, values);
    QStringList steps;
    while (plan.next()) steps << plan.value(3).toString();
    EXPECT_TRUE(steps.join("\n").contains("USING COVERING INDEX ux_t_k (k>? AND k<?)")) << steps.join("\n").toStdString();
  }
}

// LIKE and its escape: starting letters without regard to case; "\" makes %
// and _ plain letters.
TEST_F(DialectTest, LikeIgnoresCaseAndKeepsItsEscape) {
  struct Case {
    const char* pattern;
    QStringList rows;
  };
  const Case cases[] = {
      {"ab%", {"Abc", "abd"}},  {"AB%", {"Abc", "abd"}}, {" a%", {" abc"}},       {"a\\%%", {"a%x"}},
      {"b\\_%", {"B_1"}},       {"b_%", {"B_1"}},        {"%/26", {"00012/26"}}, {"x%", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(column("SELECT k FROM t WHERE " + d().like("k") + " ORDER BY n", {c.pattern}), c.rows) << c.pattern;
}

TEST_F(DialectTest, DateArithmetic) {
  const QString where = " FROM t WHERE n = 1";  // 2013-02-28
  EXPECT_EQ(one("SELECT " + d().yearOf("d") + where).toInt(), 2013);
  EXPECT_EQ(one("SELECT " + d().monthOf("d") + where).toInt(), 2);
  EXPECT_EQ(one("SELECT " + d().dayOf("d") + where).toInt(), 28);
  EXPECT_EQ(one("SELECT " + d().addDays("d", "1") + where).toDate(), QDate(2013, 3, 1));
  EXPECT_EQ(one("SELECT " + d().addDays("d", "-59") + where).toDate(), QDate(2012, 12, 31));
  EXPECT_EQ(one("SELECT " + d().daysBetween("d", "?") + where, {QDate(2013, 3, 31)}).toInt(), 31);
  EXPECT_EQ(one("SELECT " + d().makeDate("2012", "2", "29")).toDate(), QDate(2012, 2, 29));
  EXPECT_EQ(column("SELECT k FROM t WHERE " + d().yearOf("d") + " = 2012"), QStringList{" abc"});
  EXPECT_EQ(column("SELECT k FROM t WHERE d BETWEEN ? AND ? ORDER BY d", {QDate(2013, 1, 1), QDate(2013, 3, 1)}),
            (QStringList{"a%x", "Abc", "00012/26"}));
}

TEST_F(DialectTest, FunctionsNamedDifferently) {
  EXPECT_EQ(one("SELECT " + d().charCode(65)).toString(), "A");
  EXPECT_EQ(one("SELECT " + d().greatest({"n", "4"}) + " FROM t WHERE n = 5").toInt(), 5);
  EXPECT_EQ(one("SELECT " + d().least({"n", "4"}) + " FROM t WHERE n = 5").toInt(), 4);
  EXPECT_EQ(one("SELECT " + d().position("'/'", "k") + " FROM t WHERE n = 6").toInt(), 6);
  EXPECT_EQ(one("SELECT " + d().position("'/'", "k") + " FROM t WHERE n = 1").toInt(), 0);
  EXPECT_EQ(column("SELECT " + d().leadingDigits("k") + " FROM t WHERE n IN (1, 6) ORDER BY n"),
            (QStringList{"0", "12"}));
  EXPECT_DOUBLE_EQ(one("SELECT " + d().roundTo("?", 2), {2.675}).toDouble(), 2.68);
  EXPECT_DOUBLE_EQ(one("SELECT " + d().roundTo("?", 0), {-2.5}).toDouble(), -3.0);
}

// Which end of a column's order a value lies nearer: on the server by the
// sample its ANALYZE took (nothing known before one), in the column's own
// order (texts without regard to case); files keep no such sample.
TEST_F(DialectTest, WhichEndOfAnOrderAValueLiesNearer) {
  auto nearer = [&](const QString& col, const QVariant& value) {
    QVariantList params;
    const QString condition = d().nearerTheEnd("t", col, value, &params);
    if (condition.isEmpty()) return QString("no sample");
    const QVariant v = dx::scalar(db(), "SELECT " + condition, params);
    return v.isNull() ? QString("not known") : v.toBool() ? QString("true") : QString("false");
  };
  if (!d().isServer()) {
    EXPECT_EQ(nearer("k", "abd"), "no sample");
    return;
  }
  EXPECT_EQ(nearer("k", "abd"), "not known");
  ASSERT_TRUE(dx::exec(db(), "ANALYZE t").isActive());
  // The order: " abc", "00012/26", "a%x", "Abc", "abd", "B_1"; n: 1 to 6.
  struct Case {
    const char* column;
    QVariant value;
    const char* answer;
  };
  const Case cases[] = {
      {"k", " a", "false"},  {"k", "A%X", "false"}, {"k", "ABD", "true"},  {"k", "zz", "true"},
      {"n", 2, "false"},     {"n", 5.5, "true"},    {"N", 6, "true"},      {"d", QDate(2013, 1, 1), "no sample"},
      {"k", QVariant(), "no sample"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearer(c.column, c.value), c.answer) << c.column << " " << c.value.toString().toStdString();
}

// Upserts and keys the database numbers itself; the row identity the lists
// page by.
// A table a bulk write has just filled plans by statistics that know its
// rows, within the writing transaction: on a server they are gathered once
// the rows written since make a good part of the table (a tenth, at least
// kRowsWorthStatistics), through the bulk writer, insertRows and a writer
// of its own alike; a few rows more leave them be.  Files plan by their
// indexes alone: nothing is gathered there.
TEST_F(DialectTest, ATableJustFilledHasStatisticsOfItsRows) {
  auto known = [&] {
    return d().isServer() ? dx::scalar(db(), dx::Dialect::statisticsRowsSql(), {dx::quoteIdent("t")}).toLongLong()
                          : dx::scalar(db(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toLongLong();
  };
  const qint64 before = known();
  auto bulk = [&](int from, int rows) {
    dx::BulkInsert ins(db(), "t", {"k", "n"});
    for (int i = from; i < from + rows; ++i) EXPECT_TRUE(ins.add({QString("r%1").arg(i), i}));
    EXPECT_TRUE(ins.flush()) << ins.error().text().toStdString();
  };
  dx::Transaction tx(db(), dx::TxMode::Immediate);
  bulk(100, 600);
  std::vector<QVariantList> rows;
  for (int i = 700; i < 1000; ++i) rows.push_back({QString("r%1").arg(i), i});
  ASSERT_TRUE(dx::insertRows(db(), "t", {"k", "n"}, rows).isOk());
  EXPECT_EQ(known(), before) << "900 rows are too few to gather";
  QSqlError e;
  ASSERT_TRUE(dx::statisticsAfterWrite(db(), "t", 0, &e));
  EXPECT_EQ(known(), before);
  bulk(1000, 200);
  const qint64 gathered = d().isServer() ? 1106 : before;
  EXPECT_EQ(known(), gathered);
  bulk(1200, 100);  // less than a tenth of what the statistics know
  EXPECT_EQ(known(), gathered);
  // A writer of one statement a row tells its rows itself.
  for (int i = 1300; i < 2200; ++i)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n) VALUES (?, ?)", {QString("r%1").arg(i), i}).isActive());
  ASSERT_TRUE(dx::statisticsAfterWrite(db(), "t", 900, &e)) << e.text().toStdString();
  EXPECT_EQ(known(), d().isServer() ? 2106 : before);
  // A table its caller fills whole is left to the caller, who gathers the
  // statistics of the columns its next step reads.
  {
    dx::BulkInsert ins(db(), "t", {"k", "n"}, dx::BulkInsert::Statistics::ByCaller);
    for (int i = 2200; i < 6200; ++i) EXPECT_TRUE(ins.add({QString("r%1").arg(i), i}));
    EXPECT_TRUE(ins.flush()) << ins.error().text().toStdString();
  }
  EXPECT_EQ(known(), d().isServer() ? 2106 : before);
  if (const QString gather = d().statisticsSql("\"t\"", {"\"k\""}); d().isServer()) {
    ASSERT_TRUE(dx::exec(db(), gather).isActive()) << gather.toStdString();
    EXPECT_EQ(known(), 6106);
  } else {
    EXPECT_TRUE(gather.isEmpty());
  }
  EXPECT_TRUE(tx.commit());
}

// Rows too few beside a large table's to gather its statistics after the
// write are gathered before a step that picks them out; once only.
TEST_F(DialectTest, RowsWrittenSinceAreGatheredBeforeTheStepThatReadsThem) {
  auto known = [&] {
    return d().isServer() ? dx::scalar(db(), dx::Dialect::statisticsRowsSql(), {dx::quoteIdent("t")}).toLongLong() : 0;
  };
  auto bulk = [&](int from, int rows) {
    dx::BulkInsert ins(db(), "t", {"k", "n"});
    for (int i = from; i < from + rows; ++i) EXPECT_TRUE(ins.add({QString("r%1").arg(i), i}));
    EXPECT_TRUE(ins.flush()) << ins.error().text().toStdString();
  };
  const bool server = d().isServer();
  dx::Transaction tx(db(), dx::TxMode::Immediate);
  bulk(100, 11000);
  EXPECT_EQ(known(), server ? 11006 : 0);
  bulk(20000, 1000);  // less than a tenth of 11,006
  EXPECT_EQ(known(), server ? 11006 : 0);
  QSqlError e;
  ASSERT_TRUE(dx::statisticsBeforeRead(db(), "t", &e)) << e.text().toStdString();
  EXPECT_EQ(known(), server ? 12006 : 0);
  ASSERT_TRUE(dx::exec(db(), "DELETE FROM t WHERE n >= 20000").isActive());
  ASSERT_TRUE(dx::statisticsBeforeRead(db(), "t", &e));
  EXPECT_EQ(known(), server ? 12006 : 0) << "nothing written since";
  EXPECT_TRUE(tx.commit());
}

// The statistics of the columns a step picks its rows by, gathered alone
// once enough rows were counted since: the table's size with them, the
// other columns' statistics as they were, and the count kept for a whole
// gathering later.
TEST_F(DialectTest, StatisticsOfSomeColumnsAloneKeepTheCountForTheWholeTable) {
  const bool server = d().isServer();
  EXPECT_EQ(d().statisticsSql("\"t\"", {"\"k\"", "\"n\""}), server ? "ANALYZE \"t\" (\"k\", \"n\")" : "");
  auto known = [&] {
    return server ? dx::scalar(db(), dx::Dialect::statisticsRowsSql(), {dx::quoteIdent("t")}).toLongLong() : 0;
  };
  // The highest value of n the statistics know.
  auto highestN = [&] {
    if (!server) return QString();
    const QString bounds =
        one("SELECT CAST(histogram_bounds AS text) FROM pg_stats WHERE tablename = 't' AND attname = 'n'").toString();
    return bounds.mid(bounds.lastIndexOf(',') + 1).chopped(1);
  };
  auto bulk = [&](int from, int rows) {
    dx::BulkInsert ins(db(), "t", {"k", "n"});
    for (int i = from; i < from + rows; ++i) EXPECT_TRUE(ins.add({QString("r%1").arg(i), i}));
    EXPECT_TRUE(ins.flush()) << ins.error().text().toStdString();
  };
  dx::Transaction tx(db(), dx::TxMode::Immediate);
  bulk(100, 11000);
  bulk(20000, 1000);
  ASSERT_EQ(known(), server ? 11006 : 0);
  ASSERT_EQ(highestN(), server ? "11099" : "");
  QSqlError e;
  ASSERT_TRUE(dx::statisticsBeforeRead(db(), "t", &e, {"k"})) << e.text().toStdString();
  EXPECT_EQ(known(), server ? 12006 : 0);
  EXPECT_EQ(highestN(), server ? "11099" : "") << "n is not gathered with k";
  // Rows no writer told of: the columns are not gathered again for them.
  ASSERT_TRUE(dx::exec(db(), "INSERT INTO t (k, n) VALUES ('x1', 30000), ('x2', 30001)").isActive());
  ASSERT_TRUE(dx::statisticsBeforeRead(db(), "t", &e, {"k"}));
  EXPECT_EQ(known(), server ? 12006 : 0);
  // The whole table still counts the 1,000 rows.
  ASSERT_TRUE(dx::statisticsBeforeRead(db(), "t", &e)) << e.text().toStdString();
  EXPECT_EQ(known(), server ? 12008 : 0);
  EXPECT_EQ(highestN(), server ? "30001" : "");
  EXPECT_TRUE(tx.commit());
}

// Whole numbers and texts bound as rows of one statement on a server, the
// texts as given whatever they hold, compared without regard to case; a
// file has no such source.
TEST_F(DialectTest, TextsBoundAsRowsComeBackAsGiven) {
  const QString source = d().boundRowsSource({ColType::Long, ColType::Text}, "v");
  if (!d().isServer()) {
    EXPECT_TRUE(source.isEmpty());
    EXPECT_TRUE(d().eachRowJoin("SELECT 1", "m").isEmpty());
    return;
  }
  const QStringList texts{"ABC", "a\"b", "c\\d", "e,f", "{g}", " h ", "", "NULL", QString::fromUtf8("Ѓорѓи")};
  std::vector<qint64> numbers;
  for (qsizetype i = 0; i < texts.size(); ++i) numbers.push_back(i + 1);
  QSqlQuery q = dx::exec(db(), "SELECT v.c1, v.c2, t.n FROM " + source + " LEFT JOIN t ON t.k = v.c2 ORDER BY v.c1",
                         {Dialect::wholeNumberList(numbers), Dialect::textList(texts)});
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  QStringList back;
  while (q.next()) back << q.value(1).toString() + "|" + (q.value(2).isNull() ? QString() : q.value(2).toString());
  QStringList wanted;
  for (const QString& t : texts) wanted << t + "|" + (t == "ABC" ? "1" : "");
  EXPECT_EQ(back, wanted);
  // Each row's own rows of a table, by a condition on its columns.
  const QString join = d().eachRowJoin("SELECT n FROM t WHERE " + d().textCompare("k", ">=", "v.c2") + " AND " +
                                           d().textCompare("k", "<", "v.c3"),
                                       "m");
  const QString ranges = d().boundRowsSource({ColType::Long, ColType::Text, ColType::Text}, "v");
  QSqlQuery p = dx::exec(db(), "SELECT v.c1, m.n FROM " + ranges + " " + join + " ORDER BY v.c1, m.n",
                         {Dialect::wholeNumberList({1, 2, 3}), Dialect::textList({"a", "b", "0"}),
                          Dialect::textList({"abd", "c", "1"})});
  ASSERT_FALSE(p.lastError().isValid()) << p.lastError().text().toStdString();
  QStringList found;
  while (p.next()) found << p.value(0).toString() + ":" + p.value(1).toString();
  EXPECT_EQ(found, QStringList({"1:1", "1:4", "2:5", "3:6"}));
}

TEST_F(DialectTest, AColumnAmongManyWholeNumbersBoundAsOneValue) {
  const QString sql = "SELECT n FROM t WHERE " + d().oneOfWholeNumbers("n") + " ORDER BY n";
  const QString joined = "SELECT n FROM " + d().rowsOfWholeNumbers("t", "n") + " ORDER BY n";
  std::vector<qint64> many;  // more than a statement of marks would take
  for (qint64 k = 6; k <= 3000; k += 2) many.push_back(k);
  const std::vector<std::pair<std::vector<qint64>, QStringList>> cases{
      {{}, {}},
      {{3}, {"3"}},
      {{5, 1, -4, 0, 5, 9'000'000'000}, {"1", "5"}},
      {many, {"6"}},
  };
  for (const auto& [keys, want] : cases) {
    EXPECT_EQ(column(sql, {d().wholeNumbersValue(keys)}), want) << keys.size() << " keys";
    // Read straight from the engine, the same rows.
    dx::RowReader rows(db(), sql, {d().wholeNumbersValue(keys)});
    QStringList got;
    while (rows.next()) got << rows.value(0).toString();
    EXPECT_FALSE(rows.error().isValid()) << rows.error().text().toStdString();
    EXPECT_EQ(got, want) << keys.size() << " keys";
    // The rows found from the values' side, each value once: the same rows.
    std::vector<qint64> once = keys;
    std::sort(once.begin(), once.end());
    once.erase(std::unique(once.begin(), once.end()), once.end());
    EXPECT_EQ(column(joined, {d().wholeNumbersValue(once)}), want) << keys.size() << " keys, from the values";
  }
}

TEST_F(DialectTest, AKeptReadGivesTheRowsOfItsOwnValues) {
  const QString sql = "SELECT n FROM t WHERE n >= ? ORDER BY n";
  auto read = [&](dx::RowReader& r) {
    QStringList out;
    while (r.next()) out << r.value(0).toString();
    EXPECT_FALSE(r.error().isValid()) << r.error().text().toStdString();
    return out;
  };
  for (const auto statement : {dx::RowReader::Statement::Kept, dx::RowReader::Statement::KeptWithPlan}) {
    // More runs than a server plans each for its values before it keeps
    // one plan.
    for (int from : {5, 2, 5, 7, 1, 3, 6, 2}) {
      dx::RowReader r(db(), sql, {from}, statement);
      QStringList want;
      for (int n = from; n <= 6; ++n) want << QString::number(n);
      EXPECT_EQ(read(r), want) << from;
    }
    // The same statement read again while a first read is still open: each
    // keeps its own rows.
    dx::RowReader outer(db(), sql, {4}, statement);
    ASSERT_TRUE(outer.next());
    {
      dx::RowReader inner(db(), sql, {6}, statement);
      EXPECT_EQ(read(inner), QStringList{"6"});
    }
    QStringList rest{outer.value(0).toString()};
    rest += read(outer);
    EXPECT_EQ(rest, QStringList({"4", "5", "6"}));
    // A statement that cannot be prepared fails as a one-off read does.
    dx::RowReader bad(db(), "SELECT n FROM no_such_table WHERE n = ?", {1}, statement);
    EXPECT_TRUE(bad.error().isValid());
    EXPECT_FALSE(bad.next());
  }
  // A kept statement that fails once it was prepared (its table gone) is
  // prepared anew when the table is back.
  const QString other = "SELECT n FROM t2 WHERE n >= ? ORDER BY n";
  auto fill = [&] {
    ASSERT_TRUE(dx::exec(db(), "CREATE TABLE t2 (n " + d().columnType(ColType::Long) + ")").isActive());
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO t2 (n) VALUES (1), (2), (3)").isActive());
  };
  fill();
  {
    dx::RowReader first(db(), other, {2}, dx::RowReader::Statement::KeptWithPlan);
    EXPECT_EQ(read(first), QStringList({"2", "3"}));
  }
  ASSERT_TRUE(dx::exec(db(), "DROP TABLE t2").isActive());
  {
    dx::RowReader gone(db(), other, {2}, dx::RowReader::Statement::KeptWithPlan);
    EXPECT_FALSE(gone.next());
    EXPECT_TRUE(gone.error().isValid());
  }
  fill();
  dx::RowReader again(db(), other, {3}, dx::RowReader::Statement::KeptWithPlan);
  EXPECT_EQ(read(again), QStringList{"3"});
}

TEST_F(DialectTest, RowsReadAfterAFlightOfOtherStatements) {
  auto read = [&](dx::RowReader& r) {
    QStringList out;
    while (r.next()) out << r.value(0).toString();
    return out;
  };
  const QString sql = "SELECT n FROM t WHERE n >= ? ORDER BY n";
  // The flight's answers and the rows, the statements in their order (the
  // count read before the write that follows it, the rows after both),
  // the rows handed over one by one or taken whole.
  for (const auto statement : {dx::RowReader::Statement::OneOff, dx::RowReader::Statement::KeptWithPlan}) {
    for (int round = 0; round < 4; ++round) {
      dx::Flight f(db());
      const int count = f.add("SELECT COUNT(*) FROM t WHERE n >= ?", {5});
      const int write = f.add("UPDATE t SET n = n + 10 WHERE k = ?", {"B_1"});
      dx::RowReader rows(f, sql, {5}, statement,
                         round < 2 ? dx::RowReader::Arrival::OneByOne : dx::RowReader::Arrival::Whole);
      EXPECT_FALSE(rows.error().isValid()) << rows.error().text().toStdString();
      EXPECT_EQ(f.answer(count).value(0).toLongLong(), 2);
      EXPECT_EQ(f.answer(write).affected, 1);
      EXPECT_EQ(read(rows), QStringList({"6", "15"}));
      ASSERT_TRUE(dx::exec(db(), "UPDATE t SET n = 5 WHERE k = 'B_1'").isActive());
    }
  }
  // A flight that fails reads no rows: the reader holds its failure.
  {
    dx::Flight f(db());
    const int bad = f.add("SELECT n FROM no_such_table WHERE n = ?", {1});
    dx::RowReader rows(f, sql, {1});
    EXPECT_TRUE(rows.error().isValid());
    EXPECT_TRUE(f.answer(bad).error.isValid());
    EXPECT_FALSE(rows.next());
  }
  // Rows whose statement fails after a flight that ran.
  {
    dx::Flight f(db());
    const int ok = f.add("SELECT COUNT(*) FROM t WHERE n >= ?", {1});
    dx::RowReader rows(f, "SELECT n FROM no_such_table WHERE n >= ?", {1}, dx::RowReader::Statement::KeptWithPlan);
    EXPECT_TRUE(rows.error().isValid());
    EXPECT_FALSE(f.answer(ok).error.isValid());
    EXPECT_EQ(f.answer(ok).value(0).toLongLong(), 6);
    EXPECT_FALSE(rows.next());
  }
  // Rows left unread: the connection is free for the next statements.
  {
    dx::Flight f(db());
    f.add("SELECT COUNT(*) FROM t WHERE n >= ?", {1});
    dx::RowReader rows(f, sql, {1}, dx::RowReader::Statement::KeptWithPlan);
    ASSERT_TRUE(rows.next());
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM t WHERE n >= ?", {1}).toLongLong(), 6);
  // Rows whose statement fails part of the way through (the last row's
  // value cannot be made): the rows before it may have come, the failure
  // is the reader's, and the connection is free again.
  {
    dx::Flight f(db());
    const int count = f.add("SELECT COUNT(*) FROM t WHERE n >= ?", {1});
    dx::RowReader rows(f,
                       "SELECT CAST(CASE WHEN n < (SELECT MAX(n) FROM t) THEN '1' ELSE 'x' END AS INTEGER) "
                       "FROM t WHERE n >= ? ORDER BY n",
                       {1}, dx::RowReader::Statement::KeptWithPlan);
    EXPECT_EQ(f.answer(count).value(0).toLongLong(), 6);
    int read = 0;
    while (rows.next()) ++read;
    EXPECT_LE(read, d().isServer() ? 5 : 6);
    EXPECT_EQ(rows.error().isValid(), d().isServer());
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM t WHERE n >= ?", {1}).toLongLong(), 6);
  // A flight run before (nothing of it left): the rows alone.
  dx::Flight f(db());
  f.add("SELECT 1 FROM t WHERE n = ?", {1});
  ASSERT_TRUE(f.run());
  dx::RowReader rows(f, sql, {6});
  EXPECT_EQ(read(rows), QStringList{"6"});
}

TEST_F(DialectTest, UpsertIdentityKeysAndRowIdentity) {
  ASSERT_TRUE(dx::exec(db(), "CREATE TABLE u (id " + d().identityKey() + ", k " + d().columnType(ColType::Text) +
                                 " UNIQUE, v " + d().columnType(ColType::Money) + ")")
                  .isActive());
  const QString ins = Dialect::insertReturning("INSERT INTO u (k, v) VALUES (?, ?)", "id");
  const qint64 first = one(ins, {"a", 1}).toLongLong();
  const qint64 second = one(ins, {"b", 2}).toLongLong();
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first);
  const QString up = Dialect::upsert("u", {"k", "v"}, {"k"});
  ASSERT_TRUE(dx::exec(db(), up, {"A", Q_INT64_C(9000000000000)}).isActive());
  ASSERT_TRUE(dx::exec(db(), up, {"c", 3}).isActive());
  EXPECT_EQ(column("SELECT k || '=' || v FROM u ORDER BY id"), (QStringList{"a=9000000000000", "b=2", "c=3"}));
  // Stored order: the row identity follows the inserts.
  EXPECT_EQ(column("SELECT k FROM t ORDER BY " + Dialect::rowId()),
            (QStringList{"Abc", " abc", "abd", "a%x", "B_1", "00012/26"}));
  std::vector<Dialect::ColumnInfo> cols;
  ASSERT_TRUE(Dialect::tableColumns(db(), "T", &cols));
  QStringList names;
  for (const auto& c : cols) names << c.name;
  EXPECT_EQ(names, (QStringList{"k", "n", "d"}));  // the engine's own row identity hidden
  // Every table's columns in one read, the same way.
  Dialect::CatalogColumns all;
  ASSERT_TRUE(Dialect::columnsOfTables(db(), &all));
  EXPECT_EQ(QSet<QString>(all.value("t").keyBegin(), all.value("t").keyEnd()), (QSet<QString>{"k", "n", "d"}));
  EXPECT_EQ(QSet<QString>(all.value("u").keyBegin(), all.value("u").keyEnd()), (QSet<QString>{"id", "k", "v"}));
  EXPECT_EQ(all.size(), 2);
  // With the types they were declared with.
  EXPECT_TRUE(d().declaredAs(all.value("t").value("k"), ColType::Text));
  EXPECT_TRUE(d().declaredAs(all.value("t").value("n"), ColType::Long));
  EXPECT_TRUE(d().declaredAs(all.value("t").value("d"), ColType::Date));
  EXPECT_FALSE(d().declaredAs(all.value("t").value("d"), ColType::Text));
}

// A line amount as a paper prints it, worked out in SQL, is Money::asPrinted
// (two decimals, a half away from zero), and the sum of a paper's lines as
// printed is the sum of those: 10.005 twice is 20.02, not 20.01.
TEST_F(DialectTest, PrintedAmountsInSqlAsThePapersPrintThem) {
  scratch->createTable("pr", {{"p", ColType::Money}, {"q", ColType::Double}});
  const std::pair<qint64, double> cases[] = {
      {100050, 1},            // 10.005: 10.01
      {100050, 1},
      {-100050, 1},           // -10.005: -10.01
      {67796610, 4},          // 27,118.644: 27,118.64
      {5714286, 20},          // 11,428.572: 11,428.57
      {12345, 0.5},           // 0.61725 to the ten-thousandth 0.6172 (even), then 0.62
      {49, 1},                // 0.0049: 0.00
  };
  for (const auto& [p, q] : cases)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO pr (p, q) VALUES (?, ?)", {p, q}).isActive());
  QSqlQuery r = dx::exec(db(), QString("SELECT p, q, %1, %2 FROM pr ORDER BY rowid")
                                   .arg(d().moneyResult(d().printedMoney(d().moneyTimes("p", "q"))),
                                        d().moneyResult(d().printedMoney("p"))));
  ASSERT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
  dx::Money sum;
  while (r.next()) {
    const dx::Money price = dx::Money::fromDb(r.value(0));
    const dx::Money want = price.times(r.value(1).toDouble()).asPrinted();
    EXPECT_EQ(dx::Money::fromDb(r.value(2)).raw(), want.raw()) << r.value(0).toLongLong() << " x " << r.value(1).toDouble();
    EXPECT_EQ(dx::Money::fromDb(r.value(3)).raw(), price.asPrinted().raw());
    sum += want;
  }
  EXPECT_EQ(dx::Money::fromDb(one(QString("SELECT %1 FROM pr").arg(d().moneyResult(d().sumPrinted("p", "q"))))).raw(),
            sum.raw());
  EXPECT_EQ(sum, dx::Money::fromRaw(100100 + 271186400 + 114285700 + 6200));
}

// The sum of printed products in one step is the sum of each product as
// printed, for each group of lines: products worked out the quick way and
// the exact way (a factor of more than four decimals, a large amount), a
// half cent away from zero either way, a product beyond the range of money
// (the sum is then beyond it too) and a line without its factor or amount.
TEST_F(DialectTest, SumOfPrintedProductsInOneStepAsTheProductsAddUp) {
  scratch->createTable("ps", {{"g", ColType::Long}, {"p", ColType::Money}, {"q", ColType::Double}});
  const struct {
    int group;
    QVariant p, q;
  } rows[] = {
      {1, 100050, 1},  {1, 100050, 1},       {1, -100050, 3},       {1, 12345, 0.5},
      {2, 5714286, 20}, {2, 3, 1.0 / 3},     {2, -7, 2.123456789}, {2, 4611686018427387903LL, 1.5},
      {3, 49, -1},     {3, 100050, 1e12},    {4, 2000000000000000000LL, 9.5}, {4, 100, 2},
      {5, 100, QVariant()}, {5, 100050, 1}, {6, QVariant(), 2},
  };
  for (const auto& r : rows)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO ps (g, p, q) VALUES (?, ?, ?)",
                         {r.group, r.p.isValid() ? r.p : QVariant(QMetaType(QMetaType::LongLong)),
                          r.q.isValid() ? r.q : QVariant(QMetaType(QMetaType::Double))})
                    .isActive());
  QSqlQuery r = dx::exec(db(), QString("SELECT g, %1, %2 FROM ps GROUP BY g ORDER BY g")
                                   .arg(d().moneyResult(d().sumPrinted("p", "q")),
                                        d().moneyResult(d().rawSum(d().printedMoney(d().moneyTimes("p", "q"))))));
  ASSERT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
  int groups = 0;
  while (r.next()) {
    ++groups;
    const dx::Money got = dx::Money::fromDb(r.value(1)), want = dx::Money::fromDb(r.value(2));
    EXPECT_EQ(got.isOverflow(), want.isOverflow()) << "group " << r.value(0).toInt();
    if (!want.isOverflow()) EXPECT_EQ(got.raw(), want.raw()) << "group " << r.value(0).toInt();
  }
  EXPECT_EQ(groups, 6);
  // Group 1 as the program prints its lines: 10.01 + 10.01 - 30.02 + 0.62.
  EXPECT_EQ(dx::Money::fromDb(one(QString("SELECT %1 FROM ps WHERE g = 1").arg(d().moneyResult(d().sumPrinted("p", "q")))))
                .raw(),
            100100 + 100100 - 300200 + 6200);
  EXPECT_TRUE(dx::Money::fromDb(one(QString("SELECT %1 FROM ps WHERE g = 4").arg(d().moneyResult(d().sumPrinted("p", "q")))))
                  .isOverflow());
}

// A line's amount worked out in SQL is the one Money::times gives (the
// factor's 15 significant digits, the exact product, a half to the even
// ten-thousandth), and a sum of money is exact at any size: beyond the range
// of money it reads as an overflow instead of failing or wrapping round.
TEST_F(DialectTest, MoneyInSqlAsTheProgramWorksItOut) {
  scratch->createTable("m", {{"p", ColType::Money}, {"q", ColType::Double}});
  const std::pair<qint64, double> cases[] = {
      {5, 0.5},             // 2.5 ten-thousandths: to the even 2
      {7, 0.5},             // 3.5: to 4
      {-5, 0.5},            // -2.5: to -2
      {1000, 1.005},        // 1.005 is a little less in binary; its decimal form counts
      {10005, 0.1},         // 1000.5: to 1000
      {333333, 3},
      {1234567891234, 1.5},
      {615000, 1234.567},
      {1, 0.00005},         // far below a ten-thousandth
      {125000, -2},
      {999999999999, 0.3333333333333333},
      {900000000000000000, 200},  // beyond the range of money: an overflow, no failure
  };
  for (const auto& [p, q] : cases)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO m (p, q) VALUES (?, ?)", {p, q}).isActive());
  QSqlQuery r = dx::exec(db(), QString("SELECT p, q, %1 FROM m ORDER BY rowid").arg(d().moneyTimes("p", "q")));
  ASSERT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
  int n = 0;
  dx::Money sum;
  while (r.next()) {
    const dx::Money want = dx::Money::fromDb(r.value(0)).times(r.value(1).toDouble());
    EXPECT_EQ(dx::Money::fromDb(r.value(2)).raw(), want.raw()) << r.value(0).toLongLong() << " x " << r.value(1).toDouble();
    sum += want;
    ++n;
  }
  EXPECT_EQ(n, int(std::size(cases)));
  EXPECT_EQ(dx::Money::fromDb(one(QString("SELECT %1 FROM m").arg(d().sumMoney(d().moneyTimes("p", "q"))))).raw(),
            sum.raw());
  // The sum in one step, and sums combined before they are read.
  dx::Money prices;
  for (const auto& [p, q] : cases) prices += dx::Money::fromRaw(p);
  EXPECT_EQ(dx::Money::fromDb(one(QString("SELECT %1 FROM (SELECT %2 AS a, %3 AS b FROM m) s")
                                      .arg(d().moneyResult("s.a - s.b"), d().sumTimes("p", "q"), d().rawSum("p"))))
                .raw(),
            (sum - prices).raw());

  // Sums: exact beyond 2^53, NULL without rows, an overflow past the range.
  scratch->createTable("s", {{"g", ColType::Long}, {"a", ColType::Money}});
  const qint64 big = 4'000'000'000'000'000'001;  // 400,000,000,000,000.0001 denars
  for (const auto& [g, a] : std::vector<std::pair<int, qint64>>{{1, big}, {1, 3}, {2, big}, {2, big}, {2, big}})
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO s (g, a) VALUES (?, ?)", {g, a}).isActive());
  QSqlQuery g = dx::exec(db(), QString("SELECT g, %1 FROM s GROUP BY g ORDER BY g").arg(d().sumMoney("a")));
  ASSERT_FALSE(g.lastError().isValid()) << g.lastError().text().toStdString();
  ASSERT_TRUE(g.next());
  EXPECT_EQ(dx::Money::fromDb(g.value(1)).raw(), big + 3);
  ASSERT_TRUE(g.next());
  EXPECT_TRUE(dx::Money::fromDb(g.value(1)).isOverflow());
  EXPECT_TRUE(dx::Money::fromDb(one(QString("SELECT %1 FROM s WHERE g = 3").arg(d().sumMoney("a")))).isZero());
}

// The VAT a price with VAT holds for a quantity, per row and summed, is the
// one Money::percentWithin gives; sums past the range that are combined
// before they are read stay exact while 64 bits hold them and are read as
// an overflow once a value on the way left them; a group whose every
// product lies beyond the range sums to the overflow, never to nothing.
// The VAT held by lines of rates and quantities of up to four decimals
// (which a server works out in whole numbers) and of more (in numerics):
// halves to the even one on both sides of zero, a rate of -100 % and below,
// products near the limit of the whole numbers and past it.
TEST_F(DialectTest, MoneyWithinOfEveryKindOfLine) {
  scratch->createTable("v", {{"p", ColType::Money}, {"r", ColType::Double}, {"q", ColType::Double}});
  struct Row {
    qint64 p;
    double r, q;
  } rows[] = {
      {59, 18, 1},         {-59, 18, 1},          {1, 18, 1},          {-3, 18, 0.5},      {5900, 18, -3},
      {1, 100, 1},         {3, 100, 1},           {-3, 100, 1},        {-1, 100, 1},       {1000000, -100, 2},
      {1000000, -150.5, 2}, {123456789, 0.0001, 0.0001}, {1180000, 18.0001, 2.5}, {999999, 5, 12.3456},
      {7, 0, 2},           {0, 18, 3},            {1, 0.1, 0.1},       {3, 0.3, 0.3},      {1180000, 18, 1.00001},
      {1180000, 18.00001, 1}, {5555555, 18, 100},  {99999999, 99.9999, 1}, {1000000000, 18, 1000}};
  for (const Row& w : rows)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO v (p, r, q) VALUES (?, ?, ?)", {w.p, w.r, w.q}).isActive());
  QSqlQuery r = dx::exec(db(), QString("SELECT p, r, q, %1 FROM v ORDER BY rowid")
                                   .arg(d().moneyResult(d().moneyWithin("p", "r", "q"))));
  ASSERT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
  int n = 0;
  while (r.next()) {
    ++n;
    const dx::Money want = dx::Money::fromDb(r.value(0)).percentWithin(dx::Percent::fromDouble(r.value(1).toDouble()),
                                                                       r.value(2).toDouble());
    EXPECT_EQ(dx::Money::fromDb(r.value(3)).raw(), want.raw())
        << r.value(0).toLongLong() << " " << r.value(1).toDouble() << " " << r.value(2).toDouble();
  }
  EXPECT_EQ(n, static_cast<int>(std::size(rows)));
  dx::Money want;
  for (const Row& w : rows) want += dx::Money::fromRaw(w.p).percentWithin(dx::Percent::fromDouble(w.r), w.q);
  EXPECT_EQ(dx::Money::fromDb(one(QString("SELECT %1 FROM v").arg(d().moneyResult(d().sumWithin("p", "r", "q")))))
                .raw(),
            want.raw());
}

TEST_F(DialectTest, MoneyWithinAndSumsBeyondTheRange) {
  scratch->createTable("w", {{"g", ColType::Long}, {"p", ColType::Money}, {"r", ColType::Double}, {"q", ColType::Double}});
  struct Row {
    int g;
    qint64 p;
    double r, q;
  } rows[] = {
      {1, 1180000, 18, 3},
      {1, 9'007'199'254'741'237, 18, 3},
      {1, 1'234'567, 5, 12345.6789},
      {1, 5, 100, 1},  // 2.5 ten-thousandths: to the even 2
      {2, 8'999'999'999'999'999'999, 18, 1000},
      {2, 7, 0, 2},
  };
  for (const Row& w : rows)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO w (g, p, r, q) VALUES (?, ?, ?, ?)", {w.g, w.p, w.r, w.q}).isActive());
  QSqlQuery r = dx::exec(db(), QString("SELECT p, r, q, %1 FROM w ORDER BY rowid")
                                   .arg(d().moneyResult(d().moneyWithin("p", "r", "q"))));
  ASSERT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
  while (r.next()) {
    const dx::Money want = dx::Money::fromDb(r.value(0)).percentWithin(dx::Percent::fromDouble(r.value(1).toDouble()),
                                                                       r.value(2).toDouble());
    const dx::Money got = dx::Money::fromDb(r.value(3));
    EXPECT_EQ(got.isOverflow() ? -1 : got.raw(), want.isOverflow() ? -1 : want.raw()) << r.value(0).toLongLong();
  }
  QSqlQuery g = dx::exec(db(), QString("SELECT g, %1, %2 FROM w GROUP BY g ORDER BY g")
                                   .arg(d().moneyResult(d().sumWithin("p", "r", "q")), d().sumMoney("p")));
  ASSERT_FALSE(g.lastError().isValid()) << g.lastError().text().toStdString();
  ASSERT_TRUE(g.next());
  dx::Money want;
  for (const Row& w : rows)
    if (w.g == 1) want += dx::Money::fromRaw(w.p).percentWithin(dx::Percent::fromDouble(w.r), w.q);
  EXPECT_EQ(dx::Money::fromDb(g.value(1)).raw(), want.raw());
  ASSERT_TRUE(g.next());
  EXPECT_TRUE(dx::Money::fromDb(g.value(1)).isOverflow());  // one product beyond the range
  // Two sums beyond the range whose difference is within it: exact.
  EXPECT_TRUE(dx::Money::fromDb(g.value(2)).isOverflow());
  EXPECT_EQ(dx::Money::fromDb(one(QString("SELECT %1 FROM (SELECT %2 AS a, %3 AS b FROM w WHERE g = 2) s")
                                      .arg(d().moneyResult("s.a - s.b"), d().rawSum("p"), d().rawSum("p - 7"))))
                .raw(),
            14);
  // Every product of a group beyond the range: the overflow, also when its
  // sums are combined.
  const QString beyond = QString("SELECT %1 AS a FROM w WHERE p > 1000000000000000000").arg(d().sumTimes("p", "q"));
  EXPECT_TRUE(dx::Money::fromDb(one(QString("SELECT %1 FROM (%2) s").arg(d().moneyResult("s.a"), beyond))).isOverflow());
  EXPECT_TRUE(
      dx::Money::fromDb(one(QString("SELECT %1 FROM (%2) s").arg(d().moneyResult("s.a - s.a"), beyond))).isOverflow());
}

// Rows read in their own form (no QVariant per value) give back the values
// Qt's driver gives, type and null included, and read as numbers and money
// as those values convert.
TEST_F(DialectTest, RowsReadInTheirOwnFormHoldWhatQtsDriverGives) {
  scratch->createTable("typed_rows", {{"k", ColType::Text},
                             {"n", ColType::Long},
                             {"m", ColType::Money},
                             {"x", ColType::Double},
                             {"d", ColType::Date},
                             {"y", ColType::YesNo}});
  const std::vector<QVariantList> rows{
      {"a", 7, qint64(1234567890123), 2.5, QDate(2013, 3, 1), 1},
      {"a", -3, qint64(-50000), -0.125, QDate(1999, 12, 31), 0},
      {QString::fromUtf8("\u0436\u0430"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
      {"", 0, qint64(9'000'000'000'000'000'000), 0.0, QDate(2013, 1, 1), QVariant()}};
  for (const QVariantList& r : rows)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO typed_rows (k, n, m, x, d, y) VALUES (?, ?, ?, ?, ?, ?)", r).isActive());
  const QString sql = "SELECT k, n, m, x, d, y, n + 0.5, 'z' FROM typed_rows ORDER BY k, n";
  QSqlQuery q = dx::exec(db(), sql);
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  dx::RowReader typed(db(), sql, {});
  ASSERT_FALSE(typed.error().isValid()) << typed.error().text().toStdString();
  int n = 0;
  while (q.next()) {
    ASSERT_TRUE(typed.next());
    dx::StoredValue v[8];
    typed.values(0, 8, v);
    for (int c = 0; c < 8; ++c) {
      const QVariant a = q.value(c), b = v[c].variant();
      const std::string where = "row " + std::to_string(n) + " column " + std::to_string(c);
      EXPECT_EQ(a.metaType(), b.metaType()) << where;
      EXPECT_EQ(a.isNull(), b.isNull()) << where;
      EXPECT_EQ(a.isNull(), v[c].isNull()) << where;
      EXPECT_EQ(a, b) << where;
      EXPECT_EQ(a.toLongLong(), v[c].longValue()) << where;
      EXPECT_EQ(a.toLongLong(), typed.longValue(c)) << where;
      EXPECT_EQ(a.toDouble(), v[c].doubleValue()) << where;
      EXPECT_EQ(dx::Money::fromDb(a).raw(), v[c].money().raw()) << where;
    }
    ++n;
  }
  EXPECT_EQ(n, 4);
  EXPECT_FALSE(typed.next());

  // A server's dates, plain (leap days, the ends of months) and beyond the
  // plain yyyy-mm-dd (the first and last years, BC, five-digit years,
  // infinities), read as Qt's driver reads them.
  if (d().isServer()) {
    const QString dates =
        "SELECT DATE '0001-01-01', DATE '9999-12-31', DATE '2012-02-29', DATE '0044-03-15 BC', "
        "DATE '12345-06-01', 'infinity'::date, '-infinity'::date, NULL::date, DATE '1900-02-28', "
        "DATE '1900-03-01', DATE '2000-02-29', DATE '2013-12-31'";
    constexpr int kDates = 12;
    QSqlQuery byQt = dx::exec(db(), dates);
    ASSERT_TRUE(byQt.next()) << byQt.lastError().text().toStdString();
    dx::RowReader asStored(db(), dates, {}), asVariants(db(), dates, {});
    ASSERT_TRUE(asStored.next());
    ASSERT_TRUE(asVariants.next());
    dx::StoredValue stored[kDates];
    QVariant variants[kDates];
    asStored.values(0, kDates, stored);
    asVariants.values(0, kDates, variants);
    for (int c = 0; c < kDates; ++c) {
      const QVariant want = byQt.value(c);
      for (const QVariant& got : {stored[c].variant(), variants[c], asVariants.value(c)}) {
        EXPECT_EQ(got.metaType(), want.metaType()) << "column " << c;
        EXPECT_EQ(got.isNull(), want.isNull()) << "column " << c;
        EXPECT_EQ(got, want) << "column " << c << ": " << want.toString().toStdString();
      }
      EXPECT_EQ(stored[c].dateValue(), want.toDate()) << "column " << c;
    }
  }

  // Values a window sets on a line: each comes back as given.
  for (const QVariant& given :
       {QVariant(), QVariant(QMetaType::fromType<QString>()), QVariant(QString()), QVariant(QString("")),
        QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QDate>()), QVariant(QDate()),
        QVariant(QDate(2013, 3, 1)), QVariant(true), QVariant(qulonglong(18'000'000'000'000'000'000ull)),
        QVariant(QByteArray("ab")), QVariant(QDateTime(QDate(2013, 3, 1), QTime(10, 0))), QVariant(7u),
        QVariant(QStringList{"a"})}) {
    const dx::StoredValue v = dx::StoredValue::of(given);
    dx::StoredValue copied;
    copied = v;
    const dx::StoredValue moved(std::move(copied));
    for (const dx::StoredValue* s : {&v, &moved}) {
      const QVariant back = s->variant();
      EXPECT_EQ(back.metaType(), given.metaType()) << given.typeName();
      EXPECT_EQ(back.isNull(), given.isNull()) << given.typeName();
      EXPECT_EQ(back, given) << given.typeName();
      EXPECT_EQ(s->isValid(), given.isValid());
      EXPECT_EQ(s->longValue(), given.toLongLong()) << given.typeName();
      EXPECT_EQ(s->money().raw(), dx::Money::fromDb(given).raw()) << given.typeName();
    }
  }
}

// A row read with its identity into values that hold nothing (a block of
// a document's lines) holds what values() gives, texts kept as read or
// made, short and long, repeated and not, nulls and numbers alike.
TEST_F(DialectTest, ARowReadWithItsIdentityHoldsWhatItsValuesGive) {
  scratch->createTable("ident_rows", {{"k", ColType::Text}, {"n", ColType::Long}, {"x", ColType::Double}});
  const QString longText = QString("opis na stavkata ").repeated(3);
  const std::vector<QVariantList> rows{{"a", 7, 2.5},
                                       {longText, -3, QVariant()},
                                       {longText, QVariant(), -0.125},
                                       {QVariant(), 0, 0.0},
                                       {QString::fromUtf8("\u0436\u0430"), qint64(9'000'000'000'000'000'000), 1e300}};
  for (const QVariantList& r : rows)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO ident_rows (k, n, x) VALUES (?, ?, ?)", r).isActive());
  const QString sql = "SELECT " + Dialect::rowId() + ", k, n, x, 'z' FROM ident_rows ORDER BY " +
                      Dialect::rowId();
  for (const auto texts : {dx::RowReader::Texts::Made, dx::RowReader::Texts::AsRead}) {
    dx::RowReader plain(db(), sql, {}), into(db(), sql, {}, dx::RowReader::Statement::KeptWithPlan);
    plain.holdTexts(texts);
    into.holdTexts(texts);
    ASSERT_FALSE(into.error().isValid()) << into.error().text().toStdString();
    // Every row's values stay alive, as a block of lines holds them.
    std::vector<std::array<dx::StoredValue, 5>> held(rows.size());
    size_t n = 0;
    while (plain.next()) {
      ASSERT_TRUE(into.next());
      ASSERT_LT(n, held.size());
      dx::StoredValue want[5];
      plain.values(0, 5, want);
      // One place more than the row has: it holds nothing.
      dx::StoredValue got[5];
      EXPECT_EQ(into.rowInto(0, 1, 5, got), want[0].longValue()) << "row " << n;
      for (int c = 0; c < 4; ++c) {
        const std::string where = "row " + std::to_string(n) + " column " + std::to_string(c + 1);
        EXPECT_EQ(got[c].variant().metaType(), want[c + 1].variant().metaType()) << where;
        EXPECT_EQ(got[c].isNull(), want[c + 1].isNull()) << where;
        EXPECT_EQ(got[c].variant(), want[c + 1].variant()) << where;
      }
      EXPECT_FALSE(got[4].isValid());
      for (int c = 0; c < 5; ++c) held[n][static_cast<size_t>(c)] = got[c];
      ++n;
    }
    EXPECT_EQ(n, rows.size());
    EXPECT_FALSE(into.next());
    EXPECT_EQ(held[1][0].textValue(), longText);
    EXPECT_EQ(held[2][0].textValue(), longText);
  }
}

// Two stations take the next number at once: the second waits for the
// first, and a wait past its busy timeout ends with the busy message and
// nothing written; then it takes the number after the first one's.
TEST_F(DialectTest, RowsReadStraightHoldWhatQtsDriverGives) {
  // Every kind of column, nulls, negatives and texts beyond 7 bits, read by
  // both ways: the same value of the same type, and a bad statement fails.
  scratch->createTable("r", {{"k", ColType::Text},
                             {"n", ColType::Long},
                             {"m", ColType::Money},
                             {"x", ColType::Double},
                             {"d", ColType::Date},
                             {"y", ColType::YesNo}});
  const std::vector<QVariantList> rows{
      {"a", 7, qint64(1234567890123), 2.5, QDate(2013, 3, 1), 1},
      {"b", -3, qint64(-50000), -0.125, QDate(1999, 12, 31), 0},
      {QString::fromUtf8("\u0436\u0430 ' ?"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
      {"", 0, 0, 0.0, QDate(2013, 1, 1), QVariant()}};
  for (const QVariantList& r : rows)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO r (k, n, m, x, d, y) VALUES (?, ?, ?, ?, ?, ?)", r).isActive());
  const QString sql = "SELECT k, n, m, x, d, y FROM r WHERE n IS NULL OR n > ? ORDER BY k";
  for (const QVariantList& params : {QVariantList{-10}, QVariantList{qint64(0)}, QVariantList{QString("-5")}}) {
    QSqlQuery q = dx::exec(db(), sql, params);
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    dx::RowReader rows(db(), sql, params);
    ASSERT_FALSE(rows.error().isValid()) << rows.error().text().toStdString();
    EXPECT_EQ(rows.columnCount(), 6);
    int n = 0;
    while (q.next()) {
      ASSERT_TRUE(rows.next());
      for (int c = 0; c < 6; ++c) {
        const QVariant a = q.value(c), b = rows.value(c);
        EXPECT_EQ(a.metaType(), b.metaType()) << "row " << n << " column " << c;
        EXPECT_EQ(a.isNull(), b.isNull()) << "row " << n << " column " << c;
        EXPECT_EQ(a, b) << "row " << n << " column " << c << ": " << a.toString().toStdString() << " / "
                        << b.toString().toStdString();
      }
      ++n;
    }
    EXPECT_FALSE(rows.next());
    EXPECT_GE(n, 2);
  }
  dx::RowReader bad(db(), "SELECT nothing FROM r WHERE k = ?", {"a"});
  EXPECT_TRUE(bad.error().isValid());
  EXPECT_FALSE(bad.next());
}

// Rows written one after another through one kept statement hold what the
// same rows written through Qt's driver hold; a row the table refuses fails
// with the engine's error and the rows after it are written; the scratch
// commits of a file do not wait for the disk while they last.
TEST_F(DialectTest, RowsWrittenOneAfterAnotherHoldWhatQtsDriverWrites) {
  const std::vector<dx::Dialect::ColumnInfo> columns{{"i", ColType::Long},  {"k", ColType::Text},
                                                     {"n", ColType::Long},  {"m", ColType::Money},
                                                     {"x", ColType::Double}, {"d", ColType::Date}};
  scratch->createTable("byqt", columns);
  scratch->createTable("bykept", columns);
  ASSERT_TRUE(dx::exec(db(), "CREATE UNIQUE INDEX ux_bykept_i ON bykept (i)").isActive());
  const std::vector<QVariantList> rows{
      {1, "a", 7, qint64(1234567890123), 2.5, QDate(2013, 3, 1)},
      {2, QString::fromUtf8("\u0436\u0430 ' ?"), QVariant(), QVariant(), QVariant(), QVariant()},
      {3, "", -3, 0, -0.125, QDate(1999, 12, 31)},
      {4, QString(), qint64(5), QVariant(QMetaType(QMetaType::QString)), 0.0, QVariant(QMetaType(QMetaType::QDate))},
      {5, "x", 1, 2, 3.0, QDate(2013, 1, 1)},
      {6, "last, fewer values"}};
  {
    dx::Transaction tx(db(), dx::TxMode::Immediate);
    dx::file_values::ScratchCommits scratchCommits(db());  // made inside a transaction: changes nothing
    const QString marks = "VALUES (?, ?, ?, ?, ?, ?)";
    dx::KeptRows ins(db(), "INSERT INTO bykept (i, k, n, m, x, d) " + marks);
    for (const QVariantList& r : rows) {
      QVariantList full = r;
      while (full.size() < 6) full << QVariant();
      ASSERT_TRUE(dx::exec(db(), "INSERT INTO byqt (i, k, n, m, x, d) " + marks, full).isActive());
      EXPECT_TRUE(ins.run(full)) << ins.error().text().toStdString();
    }
    ASSERT_TRUE(tx.commit());
  }
  {
    // Outside a transaction (a server's would end with the refusal).
    dx::KeptRows ins(db(), "INSERT INTO bykept (i, k) VALUES (?, ?)");
    EXPECT_FALSE(ins.run({1, "again"}));  // the unique key
    EXPECT_EQ(dx::dbErrorKind(ins.error()), dx::DbErrorKind::Duplicate) << ins.error().text().toStdString();
    EXPECT_TRUE(ins.run({7, "after the refused one"})) << ins.error().text().toStdString();
  }
  const QString read = "SELECT i, k, n, m, x, d FROM %1 WHERE i <= 6 ORDER BY i";
  QSqlQuery a = dx::exec(db(), read.arg("byqt")), b = dx::exec(db(), read.arg("bykept"));
  int n = 0;
  while (a.next()) {
    ASSERT_TRUE(b.next());
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(a.value(c).metaType(), b.value(c).metaType()) << "row " << n << " column " << c;
      EXPECT_EQ(a.value(c).isNull(), b.value(c).isNull()) << "row " << n << " column " << c;
      EXPECT_EQ(a.value(c), b.value(c)) << "row " << n << " column " << c;
    }
    ++n;
  }
  EXPECT_EQ(n, 6);
  EXPECT_FALSE(b.next());
  EXPECT_EQ(one("SELECT k FROM bykept WHERE i = 7").toString(), "after the refused one");

  if (d().isServer()) return;
  auto synchronous = [&] { return one("PRAGMA synchronous").toInt(); };
  const int before = synchronous();
  {
    dx::file_values::ScratchCommits scratchCommits(db());
    EXPECT_EQ(synchronous(), 1);  // NORMAL
  }
  EXPECT_EQ(synchronous(), before);
}

// Rows of the bulk writer, in either of its ways, hold what the same rows
// written through Qt's driver hold: texts with the copy's special
// characters, dates of every width of year, reals that repeat and change
// (a zero of either sign), NULLs of every kind, over more than one copy; a
// row the table refuses fails the writer with the engine's error.
TEST_F(DialectTest, RowsWrittenInBulkHoldWhatQtsDriverWrites) {
  const std::vector<dx::Dialect::ColumnInfo> columns{{"i", ColType::Long},   {"k", ColType::Text},
                                                     {"n", ColType::Long},   {"m", ColType::Money},
                                                     {"x", ColType::Double}, {"d", ColType::Date}};
  const std::vector<QVariantList> special{
      {1, "a\tb\nc\\d\re", 7, qint64(1234567890123), 2.5, QDate(2013, 3, 1)},
      {2, QString::fromUtf8("\u0436\u0430 ' ? \\N"), QVariant(), QVariant(), QVariant(), QVariant()},
      {3, "", -3, qint64(-9000000000000000000), -0.0, QDate(999, 12, 31)},
      {4, QString(), qint64(5), QVariant(QMetaType(QMetaType::QString)), 0.0, QVariant(QMetaType(QMetaType::QDate))},
      {5, "\\", int(-2147483647), 2, 0.1, QDate(9999, 12, 31)},
      {6, "x", 1, 2, 0.1, QDate(1000, 1, 1)},
      {7, "y", 1, 2, 1e300, QDate(2024, 2, 29)}};
  // Enough rows for more than one copy of a server.
  const QString filler(200, QLatin1Char('z'));
  std::vector<QVariantList> rows = special;
  for (int i = 8; i < 22000; ++i)
    rows.push_back(
        {i, filler + QString::number(i), i % 7, qint64(i) * 100, i % 3 ? 2.5 : 1.0 / i, QDate(2013, 1, 1).addDays(i % 400)});
  for (const auto between : {dx::BulkInsert::Between::Statements, dx::BulkInsert::Between::Nothing}) {
    const QString byqt = "byqt", bulk = between == dx::BulkInsert::Between::Nothing ? "bulkalone" : "bulk";
    scratch->createTable(bulk, columns);
    if (between == dx::BulkInsert::Between::Statements) scratch->createTable(byqt, columns);
    {
      dx::Transaction tx(db(), dx::TxMode::Immediate);
      if (between == dx::BulkInsert::Between::Statements)
        ASSERT_TRUE(dx::insertRows(db(), byqt, {"i", "k", "n", "m", "x", "d"}, rows).isOk());
      dx::BulkInsert ins(db(), bulk, {"i", "k", "n", "m", "x", "d"}, between);
      for (const QVariantList& r : rows) ASSERT_TRUE(ins.add(r)) << ins.error().text().toStdString();
      ASSERT_TRUE(ins.flush()) << ins.error().text().toStdString();
      EXPECT_EQ(ins.rows(), qint64(rows.size()));
      ASSERT_TRUE(tx.commit());
    }
    const QString read = "SELECT i, k, n, m, x, d FROM %1 ORDER BY i";
    QSqlQuery a = dx::exec(db(), read.arg(byqt)), b = dx::exec(db(), read.arg(bulk));
    int n = 0;
    while (a.next()) {
      ASSERT_TRUE(b.next());
      for (int c = 0; c < 6; ++c) {
        ASSERT_EQ(a.value(c).isNull(), b.value(c).isNull()) << bulk.toStdString() << " row " << n << " column " << c;
        ASSERT_EQ(a.value(c), b.value(c)) << bulk.toStdString() << " row " << n << " column " << c;
      }
      ++n;
    }
    EXPECT_EQ(n, int(rows.size()));
    EXPECT_FALSE(b.next());
  }
  // A refused row: the writer fails with the engine's error, and the
  // connection serves the next statement.
  ASSERT_TRUE(dx::exec(db(), "CREATE UNIQUE INDEX ux_bulkalone_i ON bulkalone (i)").isActive());
  {
    dx::Transaction tx(db(), dx::TxMode::Immediate);
    dx::BulkInsert ins(db(), "bulkalone", {"i", "k"}, dx::BulkInsert::Between::Nothing);
    bool ok = true;
    for (int i = 0; i < 20000 && ok; ++i) ok = ins.add({100000 + i, filler});
    ok = ok && ins.add({1, "again"}) && ins.flush();
    EXPECT_FALSE(ok);
    EXPECT_EQ(dx::dbErrorKind(ins.error()), dx::DbErrorKind::Duplicate) << ins.error().text().toStdString();
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM bulkalone").toInt(), int(rows.size()));
}

// A column that takes turns among a few texts (the accounts of a journal's
// lines) is read as one string for each of them, however alike the texts.
TEST_F(DialectTest, RowsReadShareTheTextsOfAColumnThatTakesTurns) {
  scratch->createTable("turns", {{"i", ColType::Long}, {"konto", ColType::Text}});
  const QStringList accounts{"10000", "12000", "22000", "40000", "74000", "10200", "23000", "46903"};
  for (int i = 0; i < 48; ++i)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO turns (i, konto) VALUES (?, ?)", {i, accounts[i % 8]}).isActive());
  const QString sql = "SELECT i, konto FROM turns ORDER BY i";
  dx::RowReader typed(db(), sql, {});
  dx::RowReader variants(db(), sql, {});
  std::map<QString, const QChar*> typedFirst, variantFirst;
  // Every value read stays alive, so that no string's place is taken by another.
  std::vector<QVariant> held;
  std::vector<QString> heldTexts;
  int n = 0;
  while (typed.next()) {
    ASSERT_TRUE(variants.next());
    dx::StoredValue v[2];
    typed.values(0, 2, v);
    QVariant w[2];
    variants.values(0, 2, w);
    const QString& t = v[1].textValue();
    ASSERT_EQ(t, accounts[n % 8]);
    ASSERT_EQ(w[1].toString(), accounts[n % 8]);
    held.push_back(w[1]);
    heldTexts.push_back(t);
    const QChar* typedAt = typedFirst.emplace(t, t.constData()).first->second;
    const QChar* variantAt = variantFirst.emplace(t, w[1].toString().constData()).first->second;
    if (n >= 8) {
      EXPECT_EQ(t.constData(), typedAt) << "row " << n << " " << t.toStdString();
      EXPECT_EQ(w[1].toString().constData(), variantAt) << "row " << n << " " << t.toStdString();
    }
    ++n;
  }
  EXPECT_EQ(n, 48);
}

// A column of texts that never come again (a document number on every
// line), then texts taking turns: each value is read as stored, and the
// turns are shared again once they have come round a few times.
TEST_F(DialectTest, RowsReadOfTextsThatComeOnceThenTakeTurns) {
  scratch->createTable("once", {{"i", ColType::Long}, {"dok", ColType::Text}});
  const QStringList accounts{"10000", "12000", "22000", "40000", "74000", "10200", "23000", "46903"};
  auto textOf = [&](int i) { return i < 100 ? QString("F-%1").arg(i, 5, 10, QChar('0')) : accounts[i % 8]; };
  for (int i = 0; i < 196; ++i)
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO once (i, dok) VALUES (?, ?)", {i, textOf(i)}).isActive());
  const QString sql = "SELECT i, dok FROM once ORDER BY i";
  dx::RowReader typed(db(), sql, {});
  dx::RowReader variants(db(), sql, {});
  std::vector<QString> texts;
  std::vector<QVariant> held;
  int n = 0;
  while (typed.next()) {
    ASSERT_TRUE(variants.next());
    dx::StoredValue v[2];
    typed.values(0, 2, v);
    QVariant w[2];
    variants.values(0, 2, w);
    ASSERT_EQ(v[0].longValue(), n);
    ASSERT_EQ(v[1].textValue(), textOf(n)) << "row " << n;
    ASSERT_EQ(w[1].toString(), textOf(n)) << "row " << n;
    texts.push_back(v[1].textValue());
    held.push_back(w[1]);
    if (n >= 188) {
      EXPECT_EQ(texts[n].constData(), texts[n - 8].constData()) << "row " << n;
      EXPECT_EQ(w[1].toString().constData(), held[n - 8].toString().constData()) << "row " << n;
    }
    ++n;
  }
  EXPECT_EQ(n, 196);
}

TEST_F(DialectTest, TwoStationsRaceForOneNumber) {
  QString error;
  ASSERT_TRUE(dx::schema::ensureTables(db(), dx::schema::DbKind::Company, &error)) << error.toStdString();
  QSqlDatabase b = scratch->openAnother("dialect_b", 300);
  auto take = [](const QSqlDatabase& on, qint64* got) {
    return dx::inTransaction(on, dx::TxMode::Immediate, [&]() -> dx::Result {
      dx::ResultOf<qint64> n = dx::numbering::takeJournalNumber(on, "FIN");
      if (!n) return n;
      *got = n.value;
      QSqlQuery q(on);
      return dx::run(q, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('FIN', ?, 1, '100')",
                     {n.value});
    });
  };
  {
    dx::Transaction a(db(), dx::TxMode::Immediate);
    ASSERT_TRUE(a.ok());
    dx::ResultOf<qint64> n = dx::numbering::takeJournalNumber(db(), "FIN");
    ASSERT_TRUE(n);
    EXPECT_EQ(n.value, 1);
    ASSERT_TRUE(dx::exec(db(), "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('FIN', 1, 1, '100')")
                    .isActive());
    QElapsedTimer t;
    t.start();
    qint64 other = 0;
    const dx::Result r = take(b, &other);
    EXPECT_FALSE(r);
    EXPECT_LT(t.elapsed(), 5000);
    ASSERT_FALSE(r.errors().empty());
    EXPECT_EQ(r.errors().front().kind, dx::DbErrorKind::Busy) << r.errors().front().description.toStdString();
    ASSERT_TRUE(a.commit());
  }
  qint64 other = 0;
  EXPECT_TRUE(take(b, &other));
  EXPECT_EQ(other, 2);
  EXPECT_EQ(one("SELECT count(*) FROM dNalog").toInt(), 2);
}

// Two stations change one row they both read: the second change meets a
// row that no longer holds what it read and writes nothing.
TEST_F(DialectTest, TwoStationsRaceForOneRow) {
  QSqlDatabase b = scratch->openAnother("dialect_b");
  const QVariant readK = one("SELECT k FROM t WHERE n = 1");
  const QString change = "UPDATE t SET k = ? WHERE n = 1 AND " + d().exactEquals("k", readK);
  QSqlQuery first = dx::exec(db(), change, {"Abc-a", readK});
  EXPECT_EQ(first.numRowsAffected(), 1);
  QSqlQuery second = dx::exec(b, change, {"Abc-b", readK});
  EXPECT_FALSE(second.lastError().isValid());
  EXPECT_EQ(second.numRowsAffected(), 0);
  EXPECT_EQ(one("SELECT k FROM t WHERE n = 1").toString(), "Abc-a");
}

// A server that does not answer, and a setting that names none usable.
TEST_F(DialectTest, AServerThatIsDownOrASettingThatIsWrong) {
  dx::server::Setting down;
  down.host = root->path() + "/no-server";
  down.port = 5999;
  down.user = "nikoj";
  const dx::DbOpenResult r = dx::openServerDatabase("dialect_down", "dx_nema", 500, down);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QString(dx::server::kMsgServerDown).arg(down.host + ":5999"));
  EXPECT_FALSE(QSqlDatabase::contains("dialect_down"));

  dx::server::Setting bad = down;
  bad.prefix = "Los prefiks";
  EXPECT_TRUE(dx::server::settingProblem(bad).contains("pogresen pocetok na iminjata")) << dx::server::settingProblem(bad).toStdString();
  bad = down;
  bad.port = 0;
  EXPECT_TRUE(dx::server::settingProblem(bad).contains("pogresna porta"));
  EXPECT_TRUE(dx::server::settingProblem(down).isEmpty());
}

}  // namespace dialect_test
