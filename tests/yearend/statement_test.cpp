// A statement by AOP lines: the rules over account sums (sides, percentages
// and their rounding, opening journals), the five formula passes and their
// order, signs and line texts, the previous year's amounts; the sums the
// database makes, the computed statement in the report database, and the
// check of the previous year's company database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../finance/finance_fixture.h"
#include "common/core/paths.h"
#include "common/core/value.h"
#include "finance/yearend/core/previous_year.h"
#include "finance/yearend/core/statement.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;
using yearend_test::amt;
using finance_test::FinanceTest;

namespace {

StatementRule rule(int aop, const QString& konto, int strana = 3, int sobira = 1, int ps = 1, double procent = 100,
                   int kolona = 2, const QString& opis = "red") {
  StatementRule r;
  r.aop = aop;
  r.konto = konto;
  r.strana = strana;
  r.sobira = sobira;
  r.ps = ps;
  r.procent = procent;
  r.kolona = kolona;
  r.opis = opis;
  return r;
}

JournalSum sum(const QString& konto, const char* dolzi, const char* pobaruva, const QString& vid = "1") {
  return JournalSum{konto, vid, *Money::parse(dolzi), *Money::parse(pobaruva)};
}


// "aop: column 2 / column 1 / previous" for every line written.
QStringList shown(const Statement& s) {
  QStringList out;
  for (const StatementLine& l : s.lines)
    out << QString("%1: %2 / %3 / %4")
               .arg(l.aop)
               .arg(amt(l.column2), amt(l.column1), amt(l.previous));
  return out;
}

struct Case {
  const char* what;
  std::vector<StatementRule> rules;
  std::vector<JournalSum> sums;
  std::vector<JournalSum> previous;
  QStringList expected;
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ResultOf<Statement> s = computeStatement(c.rules, c.sums, previousYearAmounts(c.rules, c.previous));
    ASSERT_TRUE(s.isOk()) << s.message().toStdString();
    EXPECT_EQ(shown(s.value), c.expected);
  }
}

const std::vector<JournalSum> kOpeningMix = {sum("1200", "1000", "400"), sum("1210", "300", "0", " PS")};

}  // namespace

// ------------------------------------------------------------------ the rules

TEST(StatementCompute, AccountRulesSidesAndOpeningJournals) {
  runCases({
      {"balance of every account the prefix begins, opening journal with the rest",
       {rule(10, "12")}, kOpeningMix, {}, {"10: 900 / 0 / 0"}},
      {"opening journals left out", {rule(10, "12", 3, 1, 2)}, kOpeningMix, {}, {"10: 600 / 0 / 0"}},
      {"opening journals alone", {rule(10, "12", 3, 1, 3)}, kOpeningMix, {}, {"10: 300 / 0 / 0"}},
      {"every opening kind: ' PS  ' and 'PS' as ' PS'",
       {rule(10, "12", 3, 1, 2), rule(11, "12", 3, 1, 3)},
       {sum("1200", "1000", "400"), sum("1210", "300", "0", " PS  "), sum("1220", "5", "0", "PS")},
       {},
       {"10: 600 / 0 / 0", "11: 305 / 0 / 0"}},
      {"a kind that holds PS further on is no opening kind",
       {rule(10, "12", 3, 1, 3)}, {sum("1200", "70", "0", "1PS")}, {}, {"10: 0 / 0 / 0"}},
      {"more credit than debit: negative through the work, its magnitude at the end",
       {rule(10, "12")}, {sum("1200", "100", "600")}, {}, {"10: 500 / 0 / 0"}},
      {"debit and credit sides; a subtracting rule; an account two lines take",
       {rule(1, "4", 1), rule(2, "40", 2), rule(3, "401", 1, 2), rule(3, "402", 1)},
       {sum("40100", "700", "50"), sum("40200", "1000", "0")},
       {},
       {"1: 1,700 / 0 / 0", "2: 50 / 0 / 0", "3: 300 / 0 / 0"}},
      {"a percentage keeps four decimals, a half to the even neighbour",
       {rule(1, "1", 1, 1, 1, 50), rule(2, "2", 1, 1, 1, 50), rule(3, "3", 1, 1, 1, 50)},
       {sum("100", "333.33", "0"), sum("200", "0.0001", "0"), sum("300", "0.0003", "0")},
       {},
       {"1: 166.665 / 0 / 0", "2: 0 / 0 / 0", "3: 0.0002 / 0 / 0"}},
      {"column 1 apart from column 2; column 3, another side or direction feed nothing now",
       {rule(5, "1", 3, 1, 1, 100, 1), rule(6, "1", 3, 1, 1, 100, 3), rule(7, "1", 4), rule(8, "1", 3, 5)},
       {sum("100", "80", "0")},
       {},
       {"5: 0 / 80 / 0", "6: 0 / 0 / 0", "7: 0 / 0 / 0", "8: 0 / 0 / 0"}},
      {"a blank rule, an account rule of another letter and a rule with trailing blanks",
       {rule(1, " "), rule(2, "F010"), rule(3, "12   ")},
       {sum("1200", "40", "0"), sum("F010", "9", "0")},
       {},
       {"1: 0 / 0 / 0", "2: 9 / 0 / 0", "3: 40 / 0 / 0"}},
  });
}

TEST(StatementCompute, FormulaPassesByLetterFromTheHighestLineDown) {
  const std::vector<JournalSum> parts = {sum("300", "10", "0"), sum("400", "20", "0"), sum("500", "30", "0")};
  const std::vector<StatementRule> tree = {rule(1, "A002"), rule(1, "A003"), rule(2, "A004"), rule(2, "A005"),
                                           rule(3, "3"),    rule(4, "4"),    rule(5, "5")};
  auto with = [&](std::vector<StatementRule> more) {
    std::vector<StatementRule> r = tree;
    r.insert(r.end(), more.begin(), more.end());
    return r;
  };
  runCases({
      {"a total over a total of the same letter: the lower line is passed later",
       tree, parts, {},
       {"1: 60 / 0 / 0", "2: 50 / 0 / 0", "3: 10 / 0 / 0", "4: 20 / 0 / 0", "5: 30 / 0 / 0"}},
      {"a higher line of the same letter reads the lower one before its formulas",
       with({rule(6, "A001")}), parts, {},
       {"1: 60 / 0 / 0", "2: 50 / 0 / 0", "3: 10 / 0 / 0", "4: 20 / 0 / 0", "5: 30 / 0 / 0", "6: 0 / 0 / 0"}},
      {"a later letter reads it after",
       with({rule(6, "b001")}), parts, {},
       {"1: 60 / 0 / 0", "2: 50 / 0 / 0", "3: 10 / 0 / 0", "4: 20 / 0 / 0", "5: 30 / 0 / 0", "6: 60 / 0 / 0"}},
      {"a subtracting formula goes below zero, the statement shows its magnitude",
       {rule(7, "A008"), rule(7, "A009", 3, 2), rule(8, "8"), rule(9, "9")},
       {sum("800", "100", "0"), sum("900", "300", "0")},
       {},
       {"7: 200 / 0 / 0", "8: 100 / 0 / 0", "9: 300 / 0 / 0"}},
      {"a formula takes its percentage of all three amounts, rounded to four decimals",
       {rule(1, "E002", 3, 1, 1, 33.3333), rule(2, "2"), rule(2, "2", 3, 1, 1, 100, 1)},
       {sum("200", "10", "0")},
       {sum("200", "3", "0")},
       {"1: 3.3333 / 3.3333 / 2", "2: 10 / 10 / 6"}},
      {"the second to the fourth characters name the line; signs only at the end",
       {rule(2, "A1234"), rule(3, "D123", 3, 2), rule(123, "12")},
       {sum("1200", "0", "25")},
       {},
       {"2: 25 / 0 / 0", "3: 25 / 0 / 0", "123: 25 / 0 / 0"}},
  });
}

TEST(StatementCompute, LinesTextsAndThePreviousYear) {
  const QString fifty = QString(50, 'x');
  const ResultOf<Statement> s =
      computeStatement({rule(0, "1", 3, 1, 1, 100, 2, "nulta"), rule(4, "1", 3, 1, 1, 100, 2, fifty),
                        rule(1500, "2", 3, 1, 1, 100, 2, "Vkupno"), rule(1500, "3", 3, 1, 1, 100, 2, "drug tekst")},
                       {sum("100", "5", "0")});
  ASSERT_TRUE(s.isOk());
  // Line 0 is not written; lines past 1000 are.
  ASSERT_EQ(s.value.lines.size(), 2u);
  EXPECT_EQ(s.value.lines[0].text, QString(40, 'x'));
  EXPECT_EQ(s.value.lines[1].text, QString("Vkupno").leftJustified(40, ' '));
  EXPECT_EQ(s.value.highestPlusOne, 1501);
  EXPECT_EQ(computeStatement({}, {sum("100", "5", "0")}).value.highestPlusOne, 1);

  runCases({
      {"the previous year: columns 1 to 3 into one amount, opening journals by the rule, formulas, magnitude",
       {rule(1, "12", 3, 1, 1, 100, 1), rule(1, "13", 3, 1, 1, 100, 2), rule(1, "14", 3, 1, 1, 100, 3),
        rule(2, "12", 3, 1, 2), rule(3, "A001", 3, 2)},
       {sum("1200", "1", "0")},
       {sum("1200", "100", "0"), sum("1300", "0", "500"), sum("1400", "20", "0"), sum("1290", "7", "0", " PS")},
       {"1: 0 / 1 / 373", "2: 1 / 0 / 100", "3: 0 / 1 / 373"}},
  });
}

TEST(StatementCompute, AFormulaThatNamesNoLineIsRefused) {
  for (const char* konto : {"A", "Ax1", "B 12", "C-1"}) {
    SCOPED_TRACE(konto);
    const ResultOf<Statement> s = computeStatement({rule(1, "1"), rule(2, konto)}, {sum("100", "5", "0")});
    ASSERT_TRUE(s.isRefused());
    EXPECT_EQ(s.message(), QString(kMsgBadFormula).arg(QString(konto).trimmed()).arg(2));
  }
  EXPECT_EQ(formulaLine("a012"), 12);
  EXPECT_EQ(formulaLine("A1234"), 123);
}

// ------------------------------------------------------------- the databases

class StatementDbTest : public FinanceTest {
 protected:
  static void journalLine(const QString& vid, qint64 stavka, const QDate& d, const QString& konto, qint64 patnik,
                          const char* dolzi, const char* pobaruva, const QSqlDatabase& on = db()) {
    QSqlQuery q = dx::exec(on,
                           "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, "
                           "nalDolzi, nalPobaruva) VALUES (?, 1, ?, ?, ?, 1, ?, ?, ?)",
                           {vid, stavka, value::dateToDb(d), konto, patnik, Money::parse(dolzi)->toDb(),
                            Money::parse(pobaruva)->toDb()});
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static QStringList sums(const std::vector<JournalSum>& s) {
    QStringList out;
    for (const JournalSum& j : s)
      out << QString("%1|%2|%3|%4").arg(j.konto, j.vid, amt(j.dolzi), amt(j.pobaruva));
    out.sort();
    return out;
  }
};

TEST_F(StatementDbTest, TheJournalIsSummedPerAccountAndKindInThePeriodAndUnits) {
  journalLine("1", 1, QDate(2013, 1, 1), "1200", 5, "100", "0");
  journalLine("1", 2, QDate(2013, 6, 30), "1200", 5, "0", "30.5");
  journalLine("1", 3, QDate(2013, 7, 1), "1200", 5, "1000", "0");   // a day after the period
  journalLine("1", 4, QDate(2013, 3, 1), "1200", 6, "2000", "0");   // another unit
  journalLine(" PS", 1, QDate(2013, 1, 1), "1200", 5, "7", "0");
  journalLine(" PS", 2, QDate(2013, 2, 1), "2200", 4, "0", "9");

  ResultOf<std::vector<JournalSum>> s = readJournalSums(db(), SumRange{QDate(2013, 1, 1), QDate(2013, 6, 30), 5, 5});
  ASSERT_TRUE(s.isOk());
  EXPECT_EQ(sums(s.value), (QStringList{"1200| PS|7|0", "1200|1|100|30.5"}));
  // The previous year's: every date, every unit of the range.
  s = readJournalSums(db(), SumRange{{}, {}, 0, 9999});
  ASSERT_TRUE(s.isOk());
  EXPECT_EQ(sums(s.value), (QStringList{"1200| PS|7|0", "1200|1|3,100|30.5", "2200| PS|0|9"}));
}

TEST_F(StatementDbTest, RulesAreReadByLineThenAccountAndTheStatementIsWrittenForTheReport) {
  for (const auto& [aop, konto] : std::vector<std::pair<int, QString>>{{20, "A010"}, {10, "12"}, {10, "1"}, {20, " "}})
    sql("INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto, bilProcent, bilKolona, bilSobira, bilStrana, "
        "bilPS) VALUES (1, ?, 'tekst', ?, 100, 2, 1, 3, 1)",
        {aop, konto});
  sql("INSERT INTO dBilansi (bilBilans, bilAOP, bilKonto) VALUES (2, 1, '1')");
  const ResultOf<std::vector<StatementRule>> rules = readStatementRules(db(), 1);
  ASSERT_TRUE(rules.isOk());
  QStringList read;
  for (const StatementRule& r : rules.value) read << QString("%1 '%2'").arg(r.aop).arg(r.konto);
  EXPECT_EQ(read, (QStringList{"10 '1'", "10 '12'", "20 ' '", "20 'A010'"}));

  Statement s;
  s.lines = {StatementLine{3, QString("Prv").leftJustified(40), *Money::parse("12.3456"), *Money::parse("5"),
                           *Money::parse("1000.5")},
             StatementLine{7, QString(40, 'y'), Money(), Money(), *Money::parse("2")}};
  const StatementHeading h{firma().PatekaFirma, QDate(2013, 1, 1), QDate(2013, 12, 31), "Bilans na uspeh"};
  ASSERT_TRUE(writeComputedStatement(bazaNaslov(), s, h).isOk());
  ASSERT_TRUE(writeComputedStatement(bazaNaslov(), s, h).isOk());  // replaces, never adds
  QSqlQuery q = dx::exec(bazaNaslov(),
                         "SELECT Stavka, AOP, Opis, Kolona0, Kolona1, Kolona2, Kolona3, Naslov, DatPoc, firma "
                         "FROM datBilansi ORDER BY Stavka");
  QStringList rows;
  while (q.next())
    rows << QString("%1 %2 [%3] %4 %5 %6 %7 %8 %9")
                .arg(q.value(0).toInt())
                .arg(q.value(1).toInt())
                .arg(q.value(2).toString())
                .arg(q.value(3).toDouble())
                .arg(amt(Money::fromDb(q.value(4))), amt(Money::fromDb(q.value(5))))
                .arg(q.value(6).toDouble())
                .arg(q.value(7).toString(), value::dateFromDb(q.value(8)).toString("dd-MM-yyyy")) +
                (q.value(9).toString() == firma().PatekaFirma ? "" : " firma?");
  EXPECT_EQ(rows, (QStringList{"3 3 [" + QString("Prv").leftJustified(40) + "] 0 1,000.5 12.3456 0 Bilans na uspeh 01-01-2013",
                               "7 7 [" + QString(40, 'y') + "] 0 2 0 0 Bilans na uspeh 01-01-2013"}));

  dx::exec(bazaNaslov(), "UPDATE datBilansi SET Kolona0 = 7 WHERE AOP = 7");
  const ResultOf<std::map<int, double>> notes = readNoteNumbers(bazaNaslov());
  ASSERT_TRUE(notes.isOk());
  EXPECT_EQ(notes.value, (std::map<int, double>{{7, 7.0}}));
}

TEST_F(StatementDbTest, ThePreviousYearsDatabaseIsCheckedBeforeItIsRead) {
  const QString before = makeCompany(2012, "proba");
  ASSERT_TRUE(dx::openDatabase("lani", before).ok);
  journalLine("1", 1, QDate(2012, 5, 5), "1200", 0, "40", "0", QSqlDatabase::database("lani", false));
  dx::closeDatabase("lani");
  const QString other = makeCompany(2011, "drugo");

  // Refusals before anything is read.
  struct Refusal {
    QString path;
    PreviousYearRefusal why;
  };
  QDir().mkpath(yearFolder(2012));
  QFile junk(yearFolder(2012) + "/junk.db");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a database");
  junk.close();
  for (const Refusal& r : std::vector<Refusal>{{"  ", PreviousYearRefusal::NotChosen},
                                                {naslovDbPath(), PreviousYearRefusal::OutsideYears},
                                                {kFolder() + "/proba.db", PreviousYearRefusal::OutsideYears},
                                                {yearFolder(2012) + "/proba.txt", PreviousYearRefusal::OutsideYears},
                                                {yearFolder(2012) + "/nema.db", PreviousYearRefusal::NotCompany},
                                                {yearFolder(2012) + "/junk.db", PreviousYearRefusal::NotCompany},
                                                // this year's books, not the year before
                                                {firma().PatekaFirma, PreviousYearRefusal::OwnDatabase}}) {
    SCOPED_TRACE(r.path.toStdString());
    const ResultOf<PreviousYearCheck> c = checkPreviousYear(r.path, firma().PatekaFirma, 2013);
    EXPECT_TRUE(c.refusedBecause(r.why)) << c.message().toStdString();
  }

  // The year before, the same company: no warning.
  ResultOf<PreviousYearCheck> c = checkPreviousYear(before, firma().PatekaFirma, 2013);
  ASSERT_TRUE(c.isOk()) << c.message().toStdString();
  EXPECT_TRUE(c.value.warnings.isEmpty());
  EXPECT_EQ(c.value.year, 2012);
  // Another year and another company: both said.
  c = checkPreviousYear(other, firma().PatekaFirma, 2013);
  ASSERT_TRUE(c.isOk());
  EXPECT_EQ(c.value.warnings, (QStringList{QString(kWarnNotYearBefore).arg(2011).arg(2012),
                                           QString(kWarnOtherCompany).arg("drugo", "proba")}));

  // Read on a connection of its own, for reading only.
  PreviousYearDb prev;
  ASSERT_TRUE(prev.open(before, {{"dNalog", {"nalKonto", "nalVid", "nalDolzi"}}}).isOk());
  {
    QSqlQuery w(prev.db());
    EXPECT_FALSE(w.exec("DELETE FROM dNalog"));
  }
  const ResultOf<std::vector<JournalSum>> s = readJournalSums(prev.db(), SumRange{});
  ASSERT_TRUE(s.isOk());
  EXPECT_EQ(sums(s.value), QStringList{"1200|1|40|0"});
  // A database without what the reader needs.
  EXPECT_TRUE(prev.open(before, {{"dNalog", {"nalNemaTakva"}}}).refusedBecause(PreviousYearRefusal::NotCompany));
  EXPECT_FALSE(prev.isOpen());
}
