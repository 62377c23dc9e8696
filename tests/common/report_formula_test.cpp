// Selection formulas and sort fields, run against a real SQLite table so that
// each case checks which records a formula selects.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <set>

#include "common/core/db.h"
#include "common/core/report/formula.h"


namespace report_formula_test {

using dx::report::ColumnInfo;
using dx::schema::ColType;

class ReportFormulaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "formula_test");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    const char* const setup[] = {
        "CREATE TABLE T (id LONG, name TEXT COLLATE NOCASE, n DOUBLE, amt MONEY, d DATE, flag YESNO,"
        " code TEXT COLLATE NOCASE)",
        "INSERT INTO T VALUES (1, 'Alfa', 1, 12345000, '2013-01-15', -1, '12000')",
        "INSERT INTO T VALUES (2, 'beta', 2, 0, '2013-02-01', 0, '12100')",
        "INSERT INTO T VALUES (3, 'O''Brien', 3, 5000000, '2013-03-01', 0, '22000')",
        "INSERT INTO T VALUES (4, '100%_x', 4, -10000, NULL, -1, '1200')",
        "INSERT INTO T VALUES (5, 'Gama*', 5, 1000000, '2013-01-01', 0, '12')",
        "CREATE TABLE P (Tekst1 TEXT COLLATE NOCASE, Broj7 DOUBLE, Datum1 DATE, Datum2 DATE, pat TEXT)",
        "INSERT INTO P VALUES ('ALFA', 3, '2013-01-01', '2013-01-31', '*ta')",
    };
    for (const char* s : setup) {
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(s)) << s;
    }
  }
  static void TearDownTestSuite() { dx::closeDatabase("formula_test"); }

  static std::optional<ColumnInfo> resolve(const QString& table, const QString& column, QString* why) {
    static const std::map<QString, std::map<QString, ColType>> known = {
        {"t", {{"id", ColType::Long}, {"name", ColType::Text}, {"n", ColType::Double}, {"amt", ColType::Money},
               {"d", ColType::Date}, {"flag", ColType::YesNo}, {"code", ColType::Text}}},
        {"p", {{"tekst1", ColType::Text}, {"broj7", ColType::Double}, {"datum1", ColType::Date},
               {"datum2", ColType::Date}, {"pat", ColType::Text}}}};
    const auto t = known.find(table.toLower());
    if (t == known.end()) {
      *why = "nepoznata tabela " + table;
      return std::nullopt;
    }
    const auto c = t->second.find(column.toLower());
    if (c == t->second.end()) {
      *why = QString("nepoznata kolona {%1.%2}").arg(table, column);
      return std::nullopt;
    }
    return ColumnInfo{dx::quoteIdent(table.toUpper()) + "." + dx::quoteIdent(column), c->second};
  }

  // The ids of the records the formula selects.
  static std::set<int> select(const QString& formula, QString* sqlOut = nullptr) {
    QString error;
    const auto where = dx::report::compileCondition(formula, &resolve, &error);
    EXPECT_TRUE(where.has_value()) << formula.toStdString() << ": " << error.toStdString();
    if (!where) return {};
    if (sqlOut) *sqlOut = where->sql;
    QString sql = "SELECT T.id FROM T, P";
    if (!where->isEmpty()) sql += " WHERE " + where->sql;
    QSqlQuery q = dx::exec(QSqlDatabase::database("formula_test"), sql, where->params);
    EXPECT_TRUE(q.isActive()) << sql.toStdString() << " " << q.lastError().text().toStdString();
    std::set<int> ids;
    while (q.next()) ids.insert(q.value(0).toInt());
    return ids;
  }
};

struct FormulaSelectCase {
  const char* formula;
  std::set<int> ids;
};

TEST_F(ReportFormulaTest, SelectsTheRecordsOfEveryOperator) {
  const FormulaSelectCase cases[] = {
      {"", {1, 2, 3, 4, 5}},
      {"{T.name} = 'alfa'", {1}},                       // texts compare without regard to case
      {"{t.NAME} = {P.Tekst1}", {1}},                   // table and column names too
      {"{T.n} <> 2", {1, 3, 4, 5}},
      {"{T.n} < 2", {1}},
      {"{T.n} > 4", {5}},
      {"{T.n} <= 2", {1, 2}},
      {"{T.n} >= 4", {4, 5}},
      {"{T.n} = 2.0", {2}},
      {"{T.n} = 1 OR {T.n} = 2 And {T.flag} = True", {1}},  // and binds tighter than or
      {"({T.n} = 1 or {T.n} = 2) AND {T.flag} = False", {2}},
      {"not {T.flag} = True", {2, 3, 5}},
      {"{T.flag}", {1, 4}},
      {"True", {1, 2, 3, 4, 5}},
      {"False", {}},
      {"{T.name} like 'a*'", {1}},
      {"{T.name} LIKE '*A'", {1, 2}},
      {"{T.name} like '?eta'", {2}},
      {"{T.name} like '100%*'", {4}},   // % and _ match only themselves
      {"{T.name} like '1_0*'", {}},
      {"{T.name} like {P.pat}", {2}},   // a pattern held in a column
      {"left({T.code}, 3) = '120'", {1, 4}},
      {"Left({T.code}, {P.Broj7}) = '121'", {2}},
      {"{T.name} = 'O''Brien'", {3}},
      {"{T.name} = \"O'Brien\"", {3}},
      {"{T.amt} > 1000", {1}},          // amounts compare in denars
      {"{T.amt} = 500", {3}},
      {"{T.amt} = -1", {4}},
      {"{T.amt} > {T.n}", {1, 3, 5}},
      {"{T.d} >= {P.Datum1} and {T.d} <= {P.Datum2}", {1, 5}},
      {"{T.d} = #01-15-2013#", {1}},
      {"{T.d} < '01-02-2013'", {1, 5}},  // a text compared with a date reads as dd-mm-yyyy
  };
  for (const FormulaSelectCase& c : cases) EXPECT_EQ(select(c.formula), c.ids) << c.formula;
}

TEST_F(ReportFormulaTest, TypedTextStaysAValue) {
  QString sql;
  EXPECT_EQ(select("{T.name} = 'x'' or 1=1 or name=''' ", &sql), std::set<int>{});
  EXPECT_FALSE(sql.contains("1=1"));
  EXPECT_FALSE(sql.contains("'x"));
  EXPECT_EQ(select("{T.name} like 'x'' or ''a''=''a'", &sql), std::set<int>{});
  EXPECT_FALSE(sql.contains("'a'"));
  // A search text a list window puts into its formula.
  EXPECT_EQ(select("{T.name} = " + dx::report::formulaText("O'Brien")), std::set<int>{3});
  EXPECT_EQ(select("{T.name} like " + dx::report::formulaText("*' or '1'='1")), std::set<int>{});
}

TEST_F(ReportFormulaTest, RefusesMalformedFormulas) {
  const char* const bad[] = {
      "{T.name} =",
      "{T.name = 'x'",
      "{T.name} = 'abc",
      "{T.name} == 'x'",
      "({T.n} = 1",
      "{T.n} = 1)",
      "{T.n} = 1 xor {T.n} = 2",
      "{T.n} = 1 and",
      "{T.name}",                        // a text is no condition
      "left({T.name}, 'a') = 'x'",
      "{Tname} = 1",
      "{T.d} = '31-02-2013'",
      "{T.d} = #13-45-2013#",
      "{T.n} = 1 ; drop table T",
  };
  for (const char* f : bad) {
    QString error;
    EXPECT_FALSE(dx::report::compileCondition(f, &resolve, &error).has_value()) << f;
    EXPECT_TRUE(error.startsWith(dx::report::kBadFormula)) << f << " -> " << error.toStdString();
  }
}

TEST_F(ReportFormulaTest, RefusesUnknownTablesAndColumns) {
  QString error;
  EXPECT_FALSE(dx::report::compileCondition("{T.nema} = 1", &resolve, &error));
  EXPECT_TRUE(error.contains("nepoznata kolona {T.nema}")) << error.toStdString();
  EXPECT_FALSE(dx::report::compileCondition("{X.name} = 1", &resolve, &error));
  EXPECT_TRUE(error.contains("nepoznata tabela X")) << error.toStdString();
}

TEST_F(ReportFormulaTest, SortFieldsAreAscendingColumns) {
  struct Case {
    const char* field;
    const char* sql;  // nullptr: refused
  };
  const Case cases[] = {
      {"+{T.n}", "\"T\".\"n\" ASC"},
      {"+ {t.N}", "\"T\".\"N\" ASC"},
      {"{T.code}", "\"T\".\"code\" ASC"},
      {"", ""},
      {"+T.n", nullptr},
      {"+{T.zz}", nullptr},
      {"+{T.n} desc", nullptr},
  };
  for (const Case& c : cases) {
    QString error;
    const auto f = dx::report::compileSortField(c.field, &resolve, &error);
    if (!c.sql) {
      EXPECT_FALSE(f.has_value()) << c.field;
      EXPECT_TRUE(error.startsWith(dx::report::kBadSortField)) << error.toStdString();
    } else {
      ASSERT_TRUE(f.has_value()) << c.field << error.toStdString();
      EXPECT_EQ(f->sql.toStdString(), c.sql);
    }
  }
}

TEST(LikePattern, MapsWildcardsAndEscapesTheRest) {
  EXPECT_EQ(dx::report::likePattern("a*b?c%d_e\\").toStdString(), "a%b_c\\%d\\_e\\\\");
}

}  // namespace report_formula_test
