// Selection formulas and sort fields, run against a real SQLite table so that
// each case checks which records a formula selects.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <set>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/report/formula.h"
#include "common/core/db/sql_functions.h"


namespace report_formula_test {

using dx::report::ColumnInfo;
using dx::schema::ColType;

class ReportFormulaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "formula_test");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(dx::addSqlFunctions(db));  // as on every connection a report reads through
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

// A report value works line amounts out as a document line does
// (Money::times), adds and takes them away, and counts days; a missing value
// counts as 0.
TEST_F(ReportFormulaTest, ReportValuesWorkOutAmountsAndDays) {
  using dx::Money;
  struct Case {
    const char* expression;
    ColType type;
    // The value of a record from its amount, its number and its date's days
    // since 1 January 2013.
    std::function<QVariant(Money amt, double n, QVariant days)> expected;
  } cases[] = {
      {"times({T.amt}, {T.n})", ColType::Money, [](Money a, double n, QVariant) { return a.times(n).toDb(); }},
      {"times({T.amt}, 0.33335)", ColType::Money, [](Money a, double, QVariant) { return a.times(0.33335).toDb(); }},
      {"times({T.amt}, {T.n}) + times({T.amt}, 2) - {T.amt}", ColType::Money,
       [](Money a, double n, QVariant) { return (a.times(n) + a.times(2) - a).toDb(); }},
      {"{T.n} + {T.id} - 1", ColType::Double, [](Money, double n, QVariant) { return QVariant(2 * n - 1); }},
      {"days({P.Datum1}, {T.d})", ColType::Long, [](Money, double, QVariant days) { return days; }},
      // Pieces of 250 g; an article of no weight counts a kilogram a piece.
      {"kilograms({T.n}, 250)", ColType::Double, [](Money, double n, QVariant) { return QVariant(n * 0.25); }},
      {"kilograms({T.n}, 0)", ColType::Double, [](Money, double n, QVariant) { return QVariant(n); }},
  };
  const QSqlDatabase db = QSqlDatabase::database("formula_test");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    QString error;
    const auto v = dx::report::compileValue(c.expression, &resolve, &error);
    ASSERT_TRUE(v.has_value()) << error.toStdString();
    EXPECT_EQ(v->type, c.type);
    QSqlQuery q = dx::exec(db, "SELECT T.amt, T.n, julianday(T.d) - julianday('2013-01-01'), " + v->sql + " FROM T, P",
                           v->params);
    ASSERT_TRUE(q.isActive()) << q.lastError().text().toStdString();
    int rows = 0;
    while (q.next()) {
      ++rows;
      const QVariant days = q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toLongLong());
      const QVariant want = c.expected(Money::fromDb(q.value(0)), q.value(1).toDouble(), days);
      if (c.type == ColType::Money) EXPECT_EQ(Money::fromDb(q.value(3)), Money::fromDb(want)) << rows;
      else EXPECT_EQ(q.value(3).isNull() ? QVariant() : QVariant(q.value(3).toDouble()),
                     want.isNull() ? QVariant() : QVariant(want.toDouble())) << rows;
    }
    EXPECT_EQ(rows, 5);
  }
  // Each engine's product names a factor more than once: a literal factor is
  // bound each time.
  for (const dx::Engine e : {dx::Engine::Sqlite, dx::Engine::Postgres}) {
    QString error;
    const auto v = dx::report::compileValue("times({T.amt}, 1.5) + times({T.amt}, {T.n}) - times({T.amt}, 2)", &resolve,
                                            &error, dx::Dialect::of(e));
    ASSERT_TRUE(v.has_value()) << error.toStdString();
    EXPECT_EQ(v->sql.count('?'), v->params.size());
    EXPECT_TRUE(v->params.contains(1.5) && v->params.contains(2));
  }
  // Values only: a condition knows neither sums nor products.
  struct Refused {
    const char* text;
    bool condition;
    const char* why;
  } refused[] = {
      {"times({T.n}, {T.n})", false, "prvata vrednost vo times mora da bide iznos"},
      {"times({T.amt}, {T.name})", false, "vtorata vrednost vo times mora da bide broj"},
      {"{T.amt} + {T.n}", false, "'+' bara dva iznosi ili dva broja"},
      {"{T.name} - {T.name}", false, "'-' bara dva iznosi ili dva broja"},
      {"days({T.n}, {T.d})", false, "days bara dva datumi"},
      {"kilograms({T.name}, 250)", false, "kilograms bara dva broja"},
      {"times({T.amt} {T.n})", false, "vo times se ocekuva ','"},
      {"within({T.amt}, 18 {T.n})", false, "vo within se ocekuva ','"},
      {"printed({T.amt}, 2)", false, "nedostasuva ')'"},
      {"ucase {T.name} = 'A'", true, "po ucase se ocekuva '('"},
      {"left({T.name}, 2 = 'ab'", true, "nedostasuva ')'"},
      {"{T.amt} + {T.amt} > 5", true, "neocekuvan znak '+'"},
      {"times({T.amt}, 2) > 5", true, "nepoznat zbor 'times'"},
  };
  for (const Refused& r : refused) {
    QString error;
    const bool ok = r.condition ? dx::report::compileCondition(r.text, &resolve, &error).has_value()
                                : dx::report::compileValue(r.text, &resolve, &error).has_value();
    EXPECT_FALSE(ok) << r.text;
    EXPECT_TRUE(error.contains(r.why)) << r.text << " -> " << error.toStdString();
  }
  // What a template's column or field holds: one value, or a text with fields.
  for (const char* value : {"{A.x}", "times({A.x}, {A.y}) + {A.z}", "{A.x} - 3", "'tekst'", "-4", "left({A.x}, 2)"})
    EXPECT_TRUE(dx::report::isValueExpression(value)) << value;
  for (const char* text : {"{A.x}/{A.y}", "{A.x} kom", "{A.x} - ", "12 kom", "", "Vkupno: {A.x}"})
    EXPECT_FALSE(dx::report::isValueExpression(text)) << text;
}

// iif() gives each record the value of its branch; a condition that cannot
// be told (a missing date) takes the second.  The values per record 1 to 5.
TEST_F(ReportFormulaTest, ConditionalValuesTakeTheirBranchPerRecord) {
  struct Case {
    const char* expression;
    ColType type;
    QStringList values;
  } cases[] = {
      {"iif({T.n} > {P.Broj7}, {T.amt}, 0)", ColType::Money, {"0", "0", "0", "-10000", "1000000"}},
      {"iif({T.amt} + {T.amt} > 1000, {T.amt} + {T.amt}, {T.amt})", ColType::Money,
       {"24690000", "0", "5000000", "-10000", "1000000"}},
      // A day bucket: past due by 1 to 30 days at the end of the period.
      {"iif(days({T.d}, {P.Datum2}) > 0 and days({T.d}, {P.Datum2}) <= 30, {T.amt}, 0)", ColType::Money,
       {"12345000", "0", "0", "0", "1000000"}},
      {"iif({T.n} <= 2, 'malo', iif({T.n} <= 4, 'sredno', 'mnogu'))", ColType::Text,
       {"malo", "malo", "sredno", "sredno", "mnogu"}},
      {"iif({T.name} = {P.Tekst1}, {T.d}, {P.Datum1})", ColType::Date,
       {"2013-01-15", "2013-01-01", "2013-01-01", "2013-01-01", "2013-01-01"}},
      {"iif({T.flag}, 1, 0)", ColType::Long, {"1", "0", "0", "1", "0"}},
      {"iif(not {T.flag}, {T.n}, 0.5)", ColType::Double, {"0.5", "2", "3", "0.5", "5"}},
      {"iif({T.d} < {P.Datum2}, 1, 2)", ColType::Long, {"1", "2", "2", "2", "1"}},
  };
  const QSqlDatabase db = QSqlDatabase::database("formula_test");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    QString error;
    const auto v = dx::report::compileValue(c.expression, &resolve, &error);
    ASSERT_TRUE(v.has_value()) << error.toStdString();
    EXPECT_EQ(v->type, c.type);
    QSqlQuery q = dx::exec(db, "SELECT " + v->sql + " FROM T, P ORDER BY T.id", v->params);
    ASSERT_TRUE(q.isActive()) << q.lastError().text().toStdString();
    QStringList got;
    while (q.next()) got << q.value(0).toString();
    EXPECT_EQ(got, c.values);
    const auto server = dx::report::compileValue(c.expression, &resolve, &error, dx::Dialect::of(dx::Engine::Postgres));
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->sql.count('?'), server->params.size());
  }
  struct Refused {
    const char* text;
    bool condition;
    const char* why;
  } refused[] = {
      {"iif({T.n} > 1, {T.amt}, {T.n})", false, "vo iif dvete vrednosti mora da bidat od ist vid"},
      {"iif({T.n} > 1, {T.name}, 0)", false, "vo iif dvete vrednosti mora da bidat od ist vid"},
      {"iif({T.n} > 1, {T.amt})", false, "vo iif se ocekuva ','"},
      {"iif({T.name}, 1, 2)", false, "ocekuvan e uslov"},
      {"iif({T.n} > 1, 1, 2) = 1", true, "nepoznat zbor 'iif'"},
  };
  for (const Refused& r : refused) {
    QString error;
    const bool ok = r.condition ? dx::report::compileCondition(r.text, &resolve, &error).has_value()
                                : dx::report::compileValue(r.text, &resolve, &error).has_value();
    EXPECT_FALSE(ok) << r.text;
    EXPECT_TRUE(error.contains(r.why)) << r.text << " -> " << error.toStdString();
  }
  EXPECT_TRUE(dx::report::isValueExpression("iif({A.x} - {A.y} > 0, {A.x} - {A.y}, 0)"));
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
      // Identifiers are quoted in lower case: a server folds unquoted names.
      {"+{T.n}", "\"t\".\"n\" ASC"},
      {"+ {t.N}", "\"t\".\"n\" ASC"},
      {"{T.code}", "\"t\".\"code\" ASC"},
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
  struct Case {
    const char* formula;  // a pattern as a formula writes it
    const char* sql;      // the SQL LIKE pattern (escape '\')
  };
  const Case cases[] = {
      {"a*b?c%d_e\\", "a%b_c\\%d\\_e\\\\"},
      {"\\*", "*"},            // an escaped star and question mark are plain
      {"\\?x\\*", "?x*"},
      {"\\\\", "\\\\"},        // an escaped backslash is one backslash
      {"\\\\*", "\\\\%"},      // ... and the star after it a wildcard again
      {"\\x", "\\\\x"},        // a backslash before anything else is itself
      {"*\\", "%\\\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(dx::report::likePattern(c.formula).toStdString(), c.sql) << c.formula;
  // Typed text goes through likeLiteral and comes out as typed.
  for (const char* typed : {"A*", "?", "\\", "\\*", "a\\\\?b", "100%_", "{[~^`@|\\}]"}) {
    QString expected = dx::report::likePattern("");
    for (QChar ch : QString(typed)) {
      if (ch == '\\' || ch == '%' || ch == '_') expected += '\\';
      expected += ch;
    }
    EXPECT_EQ(dx::report::likePattern(dx::report::likeLiteral(typed)), expected) << typed;
    EXPECT_EQ(dx::report::likePattern(dx::report::likeLiteral(typed) + "*"), expected + "%") << typed;
  }
}

TEST_F(ReportFormulaTest, EscapedWildcardsMatchThemselvesInLiteralsAndColumns) {
  QSqlDatabase db = QSqlDatabase::database("formula_test");
  dx::exec(db, "INSERT INTO T (id, name) VALUES (6, 'A\\B'), (7, 'a?c'), (8, NULL)");
  struct Case {
    const char* pattern;  // as written in the formula
    std::set<int> ids;
  };
  const Case cases[] = {
      {"*\\**", {5}},
      {"Gama\\*", {5}},
      {"Gama*", {5}},
      {"*\\?*", {7}},
      {"?\\?c", {7}},
      {"??c", {7}},
      {"A\\B", {6}},         // a backslash typed for the Cyrillic letter
      {"A\\\\B", {6}},
      {"A\\\\*", {6}},
      {"A\\*", {}},          // "A*" literally
      {"*", {1, 2, 3, 4, 5, 6, 7, 8}},  // an empty text matches as ""
      {"100%*", {4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(select(QString("{T.name} like '%1'").arg(c.pattern)), c.ids) << c.pattern;
    // The same pattern held in a column.
    dx::exec(db, "UPDATE P SET pat = ?", {QString(c.pattern)});
    EXPECT_EQ(select("{T.name} like {P.pat}"), c.ids) << "column " << c.pattern;
  }
  dx::exec(db, "UPDATE P SET pat = '*ta'");
  dx::exec(db, "DELETE FROM T WHERE id > 5");
}

TEST_F(ReportFormulaTest, RefusesFormulasNestedOrChainedPastTheLimit) {
  using dx::report::kFormulaMaxConditions;
  using dx::report::kFormulaMaxDepth;
  auto repeat = [](const QString& s, int n) { return s.repeated(n); };
  // The deepest formulas allowed still run, with an open and, or and not at
  // every level.
  EXPECT_EQ(select(repeat("{T.n} = 9 or {T.n} > 0 and (", kFormulaMaxDepth) + "{T.n} = 2" +
                   repeat(")", kFormulaMaxDepth)),
            std::set<int>{2});
  EXPECT_EQ(select("{T.n} > 0 and " + repeat("({T.n} = 9 or {T.n} > 0 and not ", kFormulaMaxDepth / 2) +
                   "{T.n} <> 2" + repeat(")", kFormulaMaxDepth / 2)),
            (std::set<int>{1, 3, 4, 5}));
  EXPECT_EQ(select(repeat("(", kFormulaMaxDepth) + "{T.n} = 2" + repeat(")", kFormulaMaxDepth)), std::set<int>{2});
  EXPECT_EQ(select(repeat("not ", kFormulaMaxDepth) + "{T.n} = 2"), std::set<int>{2});
  EXPECT_EQ(select(repeat("left(", kFormulaMaxDepth) + "{T.name}" + repeat(", 3)", kFormulaMaxDepth) + " = 'alf'"),
            std::set<int>{1});
  QStringList terms;
  for (int i = 0; i < kFormulaMaxConditions; ++i) terms << QString("{T.n} <> %1").arg(i + 10);
  EXPECT_EQ(select(terms.join(" and ")), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(select(terms.join(" OR ")), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(select("(" + terms.mid(1).join(" and ") + ") and ({T.n} = 1)"), std::set<int>{1});

  struct Case {
    QString formula;
    const char* why;
  };
  const QString chained = QString("{T.n} = 1 and ").repeated(20000) + "{T.n} = 1";
  const Case cases[] = {
      {repeat("(", kFormulaMaxDepth + 1) + "{T.n} = 2" + repeat(")", kFormulaMaxDepth + 1), "vgnezdena"},
      {repeat("(", 9000) + "{T.n} = 2" + repeat(")", 9000), "vgnezdena"},
      {repeat("not ", 25000) + "{T.n} = 2", "vgnezdena"},
      {repeat("left(", kFormulaMaxDepth + 1) + "{T.name}" + repeat(", 3)", kFormulaMaxDepth + 1) + " = 'a'",
       "vgnezdena"},
      {"not (" + repeat("not ", kFormulaMaxDepth) + "{T.n} = 2)", "vgnezdena"},
      {terms.join(" and ") + " or {T.n} = 1", "premnogu uslovi"},
      {"(" + terms.join(" and ") + ") and ({T.n} = 1)", "premnogu uslovi"},
      {chained, "premnogu uslovi"},
      {QString("{T.n} = 1 or ").repeated(25000) + "{T.n} = 1", "premnogu uslovi"},
  };
  for (const Case& c : cases) {
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_FALSE(dx::report::compileCondition(c.formula, &resolve, &error).has_value()) << c.why;
    EXPECT_LT(clock.elapsed(), 500) << c.why;
    EXPECT_TRUE(error.startsWith(dx::report::kBadFormula)) << error.left(200).toStdString();
    EXPECT_TRUE(error.contains(c.why)) << error.left(200).toStdString();
  }
}

TEST_F(ReportFormulaTest, TheLongestFormulasCompileQuickly) {
  // The longest chain allowed, and a long text in it: each piece of the SQL
  // is written once (building it by copying the SQL so far at every
  // condition took seconds on long chains).
  QStringList terms;
  for (int i = 0; i < dx::report::kFormulaMaxConditions; ++i) terms << QString("{T.name} = 'ime %1'").arg(i);
  terms << "{T.name} = '" + QString(1000000, 'x') + "'";
  terms.removeFirst();
  const QString formula = terms.join(" or ");
  QElapsedTimer clock;
  clock.start();
  QString error;
  const auto sql = dx::report::compileCondition(formula, &resolve, &error);
  const qint64 ms = clock.elapsed();
  ASSERT_TRUE(sql.has_value()) << error.left(200).toStdString();
  EXPECT_EQ(sql->params.size(), dx::report::kFormulaMaxConditions);
  EXPECT_EQ(sql->params.last().toString().size(), 1000000);
  // Generous for a loaded machine; copying the SQL at every condition took seconds.
  EXPECT_LT(ms, 1000) << "a formula of " << formula.size() << " characters";
}

TEST_F(ReportFormulaTest, RefusesNumbersItCannotReadExactly) {
  struct Case {
    QString formula;
    const char* why;  // nullptr: accepted
    std::set<int> ids;
  };
  const Case cases[] = {
      {"{T.amt} > 900000000000000", nullptr, {}},  // the largest amount
      {"{T.amt} < -900000000000000", nullptr, {}},
      {"{T.amt} > 900000000000001", "brojot 900000000000001 e premnogu golem za iznos", {}},
      {"{T.amt} <> -922337203685478", "brojot -922337203685478 e premnogu golem za iznos", {}},
      {"{T.amt} < 99999999999999999999", "brojot 99999999999999999999 e premnogu golem za iznos", {}},
      {"{T.n} < 99999999999999999999", nullptr, {1, 2, 3, 4, 5}},  // not an amount: read as it is
      {"{T.n} = " + QString(1, QChar(0xFF11)), "neocekuvan znak", {}},  // full-width 1
      {"{T.n} = 1" + QString(1, QChar(0x0662)), "neocekuvan znak", {}},   // Arabic-Indic 2
      {"{T.n} = -" + QString(1, QChar(0x0661)), "neocekuvan znak '-'", {}},
      {"{T.d} = #0" + QString(1, QChar(0x0661)) + "-15-2013#", "pogresen datum", {}},
  };
  for (const Case& c : cases) {
    QString error;
    const auto sql = dx::report::compileCondition(c.formula, &resolve, &error);
    if (!c.why) {
      EXPECT_EQ(select(c.formula), c.ids) << c.formula.toStdString();
      continue;
    }
    EXPECT_FALSE(sql.has_value()) << c.formula.toStdString();
    EXPECT_TRUE(error.startsWith(QString(dx::report::kBadFormula) + c.why)) << error.toStdString();
  }
}

TEST_F(ReportFormulaTest, MessagesShowTheFormulaAsWritten) {
  struct Case {
    QString formula;
    QString why;
  };
  const Case cases[] = {
      {"{T.name} = 'a%1b' 'c%2'", "nepotreben del ''c%2'' (pozicija 19)"},
      {"{T.d} = #%1-%2#", "pogresen datum #%1-%2# (pozicija 9)"},
      {"{T.%1} = 1", "nepoznata kolona {T.%1}"},
      {"{T.n} = 1 and %1", "neocekuvan znak '%' (pozicija 15)"},
      {"{T.n} = 'x' and %2 %1", "neocekuvan znak '%' (pozicija 17)"},
      {"{T.d} = '%1'", "'%1' ne e datum (pozicija 7)"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(dx::report::compileCondition(c.formula, &resolve, &error).has_value());
    EXPECT_EQ(error, QString(dx::report::kBadFormula) + c.why + "\n" + c.formula);
  }
}

}  // namespace report_formula_test
