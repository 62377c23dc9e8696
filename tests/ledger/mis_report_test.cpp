// The monthly management report: the rules of a scheme on journal groups
// (sides, percentages, the rate and its rounding, opening balances,
// directions, formulas, the derived lines of schemes 100 and 101, coverage
// and the limits), the grouping of the journal in the database, and the
// window's checks, lists, period boxes and print.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <map>

#include "../finance/journal_window_fixture.h"
#include "common/core/cyrillic.h"
#include "common/core/value.h"
#include "common/ui/picker.h"
#include "finance/ledger/core/mis_report.h"
#include "finance/ledger/ui/frmmispomesec.h"
#include "finance/ledger/ui/ledger_windows.h"

using namespace dx;
using namespace dx::ledger;
using finance_test::JournalWindowTest;

namespace {

MisRule rule(int aop, const QString& konto, int strana = 3, int sobira = 1, int ps = 1, double procent = 100,
             int kolona = 2, const QString& opis = {}) {
  MisRule r;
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

MisGroup group(const QString& konto, int mesec, double dolzi, double pobaruva, const QString& vid = "F") {
  return MisGroup{konto, mesec, vid, Money::fromDouble(dolzi), Money::fromDouble(pobaruva)};
}

// Cells of the report as "line/column=amount", only those that are not 0.
QStringList cells(const MisReport& m) {
  QStringList out;
  for (int l = 0; l <= kMisLastLine; ++l)
    for (int c = 1; c <= kMisTotal; ++c)
      if (!m.lines[l].cells[c].isZero())
        out << QString("%1/%2=%3").arg(l).arg(c).arg(value::exact(m.lines[l].cells[c], 0));
  return out;
}

// ---------------------------------------------------------------- the rules

TEST(MisCompute, AccountRules) {
  struct Case {
    const char* what;
    std::vector<MisRule> rules;
    std::vector<MisGroup> groups;
    double kurs;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"a group that two prefixes take counts in both lines",
       {rule(10, "4", 1), rule(12, "401", 1)},
       {group("40100", 3, 1000, 0)},
       1,
       {"10/3=1,000", "10/13=1,000", "12/3=1,000", "12/13=1,000"}},
      {"a credit refund on an expense account still adds its magnitude",
       {rule(1, "46", 2)},
       {group("46000", 1, 0, 200)},
       1,
       {"1/1=200", "1/13=200"}},
      {"balance side: credits over debits add the positive difference; direction 2 takes it off",
       {rule(1, "74", 3), rule(2, "74", 3, 2)},
       {group("74000", 2, 100, 300)},
       1,
       {"1/2=200", "1/13=200", "2/2=-200", "2/13=-200"}},
      {"a side or a direction of no meaning adds nothing",
       {rule(1, "1", 0), rule(2, "1", 4), rule(3, "1", 1, 0), rule(4, "1", 1, 3)},
       {group("10000", 1, 50, 0)},
       1,
       {}},
      {"the rate: 615 at 61.5 is 10; halves go to the even whole, each group on its own",
       {rule(1, "1", 1), rule(2, "2", 1), rule(3, "3", 1), rule(4, "4", 1), rule(5, "5", 1, 1, 1, 50)},
       {group("10000", 1, 615, 0), group("20000", 2, 30.75, 0, "F"), group("20000", 2, 30.75, 0, "G"),
        group("30000", 3, 92.25, 0), group("30000", 4, 153.75, 0), group("30000", 5, 215.25, 0),
        group("40000", 6, 30.75, 0), group("50000", 7, 246, 0)},
       61.5,
       {"1/1=10", "1/13=10", "3/3=2", "3/4=2", "3/5=4", "3/13=8", "5/7=2", "5/13=2"}},
      {"opening balances: with them, without them, only them",
       {rule(1, "100", 1, 1, 1), rule(2, "100", 1, 1, 2), rule(3, "100", 1, 1, 3)},
       {group("10000", 1, 100, 0, " PS"), group("10000", 1, 10, 0, "F")},
       1,
       {"1/1=110", "1/13=110", "2/1=10", "2/13=10", "3/1=100", "3/13=100"}},
      {"columns 1 to 3 admit a rule for accounts; 0 and 4 do not",
       {rule(1, "1", 1, 1, 1, 100, 1), rule(2, "1", 1, 1, 1, 100, 3), rule(3, "1", 1, 1, 1, 100, 0),
        rule(4, "1", 1, 1, 1, 100, 4)},
       {group("10000", 8, 7, 0)},
       1,
       {"1/8=7", "1/13=7", "2/8=7", "2/13=7"}},
      {"a rule of one blank takes every group; a longer prefix than the account takes none",
       {rule(1, " ", 1), rule(2, "1000001", 1), rule(3, "  12  ", 1)},
       {group("10000", 1, 5, 0), group("12000", 2, 7, 0)},
       1,
       {"1/1=5", "1/2=7", "1/13=12", "3/2=7", "3/13=7"}},
      {"the total is the sum of the months the period holds",
       {rule(1, "1", 3)},
       {group("10000", 3, 10, 0), group("10000", 4, 20, 0), group("10000", 5, 0, 5)},
       1,
       {"1/3=10", "1/4=20", "1/5=5", "1/13=35"}},
  };
  for (const Case& c : cases) {
    ResultOf<MisReport> m = computeMis(120, c.rules, c.groups, Money::fromDouble(c.kurs), false);
    ASSERT_TRUE(m.isOk()) << c.what;
    EXPECT_EQ(cells(m.value), c.expected) << c.what;
  }
}

TEST(MisCompute, FormulaPassesWalkTheRulesBackwards) {
  // Accounts give line 1 = 100 and line 2 = 30 in January.
  const std::vector<MisGroup> groups{group("10000", 1, 100, 0), group("20000", 1, 30, 0)};
  std::vector<MisRule> rules{
      rule(1, "1", 1, 1, 1, 100, 2, "Prihodi"),
      rule(2, "2", 1, 1, 1, 100, 2, "Rashodi"),
      rule(3, "A1", 3, 1, 1, 100, 2, "Razlika"),
      rule(3, "A2", 3, 2, 1, 50),       // line 3 = 100 - 50 % of 30 = 85
      rule(4, "B3", 3, 1, 1, 10),       // sees the A results: 8.5, unrounded
      rule(5, "c4", 3, 1, 1, 100),      // lower case counts; sees B: 8.5
      rule(6, "a1", 3, 1, 1, 100),      // 100
      rule(7, "D1", 3, 1, 1, 100),      // other letters change nothing
      rule(7, "E1", 3, 1, 1, 100),
      rule(8, "A3", 3, 1, 1, 100),      // read after line 3's formulas, so walked before them: 0
      rule(9, "B9", 3, 1, 1, 100),      // itself: 0
      rule(10, "A2", 1, 1, 1, 100, 0),  // a formula ignores the column
  };
  ResultOf<MisReport> m = computeMis(120, rules, groups, Money::fromDenars(1), false);
  ASSERT_TRUE(m.isOk());
  const auto& L = m.value.lines;
  auto both = [&](int line) { return value::exact(L[line].cells[1], 0) + " " + value::exact(L[line].cells[13], 0); };
  EXPECT_EQ(both(3), "85 85");
  EXPECT_EQ(both(4), "8.5 8.5");
  EXPECT_EQ(both(5), "8.5 8.5");
  EXPECT_EQ(both(6), "100 100");
  EXPECT_EQ(both(7), "0 0");
  EXPECT_EQ(both(8), "0 0");
  EXPECT_EQ(both(10), "30 30");
  EXPECT_TRUE(L[3].cells[2].isZero());
  // Marks and captions: the first rule of a line leaves its text, cut or filled to 40.
  EXPECT_EQ(m.value.lineCount, 10);
  EXPECT_EQ(L[3].mark, 3);
  EXPECT_EQ(L[3].text, QString("Razlika").leftJustified(40));
  EXPECT_EQ(L[7].mark, 7);
  EXPECT_EQ(L[7].text, QString(40, ' '));
  EXPECT_EQ(L[0].mark, 0);

  // A line no rule names shows 0 and no text; a caption is cut to 40.
  rules = {rule(2, "1", 1, 1, 1, 100, 2, QString(45, 'x')), rule(5, "A2")};
  m = computeMis(120, rules, groups, Money::fromDenars(1), false);
  ASSERT_TRUE(m.isOk());
  EXPECT_EQ(m.value.lineCount, 5);
  EXPECT_EQ(m.value.lines[2].text, QString(40, 'x'));
  EXPECT_EQ(m.value.lines[3].mark, 0);
  EXPECT_TRUE(m.value.lines[3].text.isEmpty());
  EXPECT_EQ(m.value.lines[5].mark, 5);
  EXPECT_EQ(value::exact(m.value.lines[5].cells[1], 0), "100");
  // No rules: no lines.
  m = computeMis(120, {}, groups, Money::fromDenars(1), false);
  ASSERT_TRUE(m.isOk());
  EXPECT_EQ(m.value.lineCount, 0);
  EXPECT_TRUE(cells(m.value).isEmpty());
}

TEST(MisCompute, DerivedLinesOfSchemes100And101) {
  // Scheme 100: line 5 = 2 + 3 - 4, line 6 its share of 2 + 3 in percent.
  std::vector<MisRule> rules{rule(2, "2", 1), rule(3, "3", 1), rule(4, "4", 1), rule(5, "1", 1), rule(6, "1", 1)};
  std::vector<MisGroup> groups{group("20000", 1, 100, 0), group("30000", 1, 50, 0), group("40000", 1, 30, 0),
                               group("10000", 1, 999, 0), group("10000", 3, 999, 0), group("40000", 3, 10, 0),
                               group("20000", 2, 0, 0)};
  ResultOf<MisReport> m = computeMis(100, rules, groups, Money::fromDenars(1), false);
  ASSERT_TRUE(m.isOk());
  const auto& L = m.value.lines;
  EXPECT_EQ(value::exact(L[5].cells[1], 0), "120");  // what the rules put there is replaced
  EXPECT_EQ(value::exact(L[6].cells[1], 0), "80");
  EXPECT_EQ(value::exact(L[5].cells[3], 0), "-10");
  EXPECT_EQ(value::exact(L[6].cells[3], 0), "0");  // lines 2 and 3 both 0 in March
  EXPECT_EQ(value::exact(L[6].cells[13], 0), "73.3333");  // of the totals: (150 - 40) / 150
  // The same rules under another scheme: no derived lines.
  m = computeMis(102, rules, groups, Money::fromDenars(1), false);
  EXPECT_EQ(value::exact(m.value.lines[5].cells[1], 0), "999");

  // Scheme 101: shares of lines 104 and 105, a base of 0 taken as 1.
  rules = {rule(3, "3", 1), rule(19, "19", 1), rule(104, "104", 1), rule(105, "105", 1), rule(20, "1", 1)};
  groups = {group("30000", 1, 50, 0), group("19000", 1, 7, 0),   group("10500", 1, 200, 0),
            group("19000", 2, 3, 0),  group("10400", 2, 1, 0),   group("10400", 3, 4, 0),
            group("19000", 3, 1, 0),  group("10000", 1, 999, 0)};
  m = computeMis(101, rules, groups, Money::fromDenars(1), false);
  ASSERT_TRUE(m.isOk());
  const auto& M = m.value.lines;
  EXPECT_EQ(value::exact(M[4].cells[1], 0), "25");    // 50 / 200
  EXPECT_EQ(value::exact(M[20].cells[1], 0), "700");  // 104 is 0: 7 x 100
  EXPECT_TRUE(M[104].cells[1].isZero());              // and keeps its 0
  EXPECT_EQ(value::exact(M[21].cells[1], 0), "3.5");
  EXPECT_EQ(value::exact(M[20].cells[2], 0), "300");  // a base of exactly 1 stays 1
  EXPECT_EQ(value::exact(M[104].cells[2], 0), "1");
  EXPECT_EQ(value::exact(M[20].cells[3], 0), "25");
  EXPECT_EQ(value::exact(M[20].cells[13], 0), "220");  // 11 / 5 of the totals
  EXPECT_EQ(value::exact(M[28].cells[1], 0), "0");
}

TEST(MisCompute, CoverageOfRevenueAndExpenseAccounts) {
  const std::vector<MisGroup> groups{group("40100", 1, 1, 0), group("46000", 1, 1, 0), group("46000", 2, 1, 0),
                                     group("70000", 1, 1, 0), group("7400012", 1, 1, 0), group("12000", 1, 1, 0)};
  const std::vector<MisRule> rules{rule(1, "401"), rule(2, "A46"), rule(3, "74", 3, 1, 1, 100, 0)};
  struct Case {
    const char* what;
    qint64 sema;
    std::vector<MisRule> rules;
    bool opfat;
    bool checked;
    QStringList uncovered;
  };
  const std::vector<Case> cases = {
      // Each uncovered group once, in account order; a formula covers nothing; a rule of any column covers.
      {"scheme 100: classes 4 and 7", 100, rules, true, true, {"46000", "46000", "70000"}},
      {"scheme 101: class 4 only", 101, rules, true, true, {"46000", "46000"}},
      {"a blank rule covers every account", 100, {rule(1, " ")}, true, true, {}},
      {"no rules: every checked group", 101, {}, true, true, {"40100", "46000", "46000"}},
      {"not asked", 100, rules, false, false, {}},
      {"another scheme", 120, rules, true, false, {}},
  };
  for (const Case& c : cases) {
    ResultOf<MisReport> m = computeMis(c.sema, c.rules, groups, Money::fromDenars(1), c.opfat);
    ASSERT_TRUE(m.isOk()) << c.what;
    EXPECT_EQ(m.value.coverageChecked, c.checked) << c.what;
    EXPECT_EQ(m.value.uncovered, c.uncovered) << c.what;
  }
  EXPECT_EQ(misCoveredText(100), "Opfateni se site konta od klasa 4 i klasa 7");
  EXPECT_EQ(misCoveredText(101), "Opfateni se site konta od klasa 4");
  EXPECT_EQ(misCoveredIcon(100), MsgIcon::Information);
  EXPECT_EQ(misCoveredIcon(101), MsgIcon::None);
}

TEST(MisCompute, RefusesWhatLiesBeyondItsTables) {
  std::vector<MisRule> many(501, rule(1, "1"));
  struct Case {
    const char* what;
    std::vector<MisRule> rules;
    QString message;  // empty: computed
  };
  const std::vector<Case> cases = {
      {"501 rules", many, "Izvestajot ima poveke od 500 pravila: ne moze da se presmeta."},
      {"500 rules", std::vector<MisRule>(500, rule(200, "1")), ""},
      {"line 201", {rule(201, "1")}, "Redot 201 na izvestajot ( konto '1' ) e nadvor od redovite 0 - 200."},
      {"line -1", {rule(-1, "1")}, "Redot -1 na izvestajot ( konto '1' ) e nadvor od redovite 0 - 200."},
      {"a formula past line 200", {rule(5, "A201")}, "Formulata 'A201' na redot 5 ne upatuva na red od 0 do 200."},
      {"a formula without a line", {rule(5, "B")}, "Formulata 'B' na redot 5 ne upatuva na red od 0 do 200."},
      {"a formula of four digits reads three", {rule(5, "A2001")}, ""},
      {"another letter is no formula", {rule(5, "D999")}, ""},
  };
  for (const Case& c : cases) {
    ResultOf<MisReport> m = computeMis(120, c.rules, {group("10000", 1, 1, 0)}, Money::fromDenars(1), false);
    EXPECT_EQ(m.isOk(), c.message.isEmpty()) << c.what;
    if (!c.message.isEmpty()) EXPECT_EQ(m.messages(), QStringList{c.message}) << c.what;
  }
}

TEST(MisCompute, TheRateBox) {
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {"61.5", "61.5"}, {" 61 .5 ", "61.5"}, {"", "1"}, {"0", "1"}, {"0.0", "1"},
      {"1.2.3", std::nullopt}, {"6,15", std::nullopt}, {"x", std::nullopt},
  };
  for (const auto& [typed, rate] : cases) {
    const std::optional<Money> k = misKurs(typed);
    EXPECT_EQ(k.has_value(), rate.has_value()) << typed.toStdString();
    if (k && rate) EXPECT_EQ(value::exact(*k, 0), *rate) << typed.toStdString();
  }
}

// ---------------------------------------------------------------- the database

class MisTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    sql("INSERT INTO dVidBilans (vblKluc, vblOpis) VALUES (5, 'bilans na uspeh'), (100, 'MIS mesecen'), "
        "(101, 'MIS procenti'), (120, 'prazna sema')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'prva'), (1500, 'golema')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSintetika")] = 1;
    registerLedgerWindows();
  }
  static void add(const QString& konto, const QDate& datum, qint64 patnik, double dolzi, double pobaruva,
                  const QString& vid = "F") {
    static int stavka = 0;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalDolzi, nalPobaruva) VALUES (?, 1, ?, ?, ?, 1, ?, 'D1', ?, ?)",
        {vid, ++stavka, datum, konto, patnik, Money::fromDouble(dolzi).toDb(), Money::fromDouble(pobaruva).toDb()});
  }
  static void addRule(int sema, int aop, const QString& konto, const QString& opis = "red", int strana = 1,
                      double procent = 100) {
    sql("INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto, bilProcent, bilKolona, bilSobira, bilStrana, "
        "bilPS) VALUES (?, ?, ?, ?, ?, 2, 1, ?, 1)",
        {sema, aop, opis, konto, procent, strana});
  }
  // A journal of three months and a scheme 100 over it.
  void seed() {
    add("40100", QDate(2013, 1, 1), 3, 615, 0);
    add("40100", QDate(2013, 1, 31), 3, 615, 0, " PS");
    add("40100", QDate(2013, 2, 10), 1500, 1230, 0);   // unit 1500
    add("46000", QDate(2013, 3, 31), 3, 61.5, 0);      // the last day
    add("46000", QDate(2013, 4, 1), 3, 6150, 0);       // past the period
    add("70000", QDate(2013, 2, 5), 1, 0, 12300);
    add("12000", QDate(2013, 2, 5), 1, 12300, 0);
    addRule(100, 2, "7", "Prihodi", 2);
    addRule(100, 3, "12", "Nisto", 9);
    addRule(100, 4, "401", "Materijal");
    addRule(100, 5, "99", "Razlika");
    addRule(100, 6, "99", "Procent");
  }
};

TEST_F(MisTest, TheJournalIsSummedPerAccountMonthAndKind) {
  seed();
  ResultOf<std::vector<MisGroup>> g = readMisGroups(db(), QDate(2013, 1, 1), QDate(2013, 3, 31), 1, 9999);
  ASSERT_TRUE(g.isOk());
  QStringList got;
  for (const MisGroup& x : g.value)
    got << QString("%1 %2 '%3' %4 %5").arg(x.konto).arg(x.mesec).arg(x.vid, value::amount(x.dolzi),
                                                                        value::amount(x.pobaruva));
  EXPECT_EQ(got, (QStringList{"12000 2 'F' 12,300.00 0.00", "40100 1 ' PS' 615.00 0.00", "40100 1 'F' 615.00 0.00",
                              "40100 2 'F' 1,230.00 0.00", "46000 3 'F' 61.50 0.00", "70000 2 'F' 0.00 12,300.00"}));
  g = readMisGroups(db(), QDate(2013, 1, 1), QDate(2013, 12, 31), 3, 3);
  ASSERT_TRUE(g.isOk());
  EXPECT_EQ(g.value.size(), 4u);

  // Rules by line, then by account text, whatever order they were saved in.
  addRule(100, 2, "74");
  addRule(100, 1, "A2");
  ResultOf<std::vector<MisRule>> r = readMisRules(db(), 100);
  ASSERT_TRUE(r.isOk());
  QStringList order;
  for (const MisRule& x : r.value) order << QString("%1:%2").arg(x.aop).arg(x.konto);
  EXPECT_EQ(order, (QStringList{"1:A2", "2:7", "2:74", "3:12", "4:401", "5:99", "6:99"}));

  // A scheme past the limit is refused before the journal is read.
  for (int i = 0; i < 501; ++i) addRule(130, i % 200, QString::number(1000 + i));
  r = readMisRules(db(), 130);
  EXPECT_EQ(r.value.size(), 501u);
  ResultOf<MisReport> m = runMis(db(), MisRequest{.sema = 130, .od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31)});
  EXPECT_FALSE(m.isOk());
}

// ---------------------------------------------------------------- the window

TEST_F(MisTest, OpensComputesAndChecksCoverage) {
  seed();
  auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
  EXPECT_EQ(w->windowTitle(), "MIS");
  EXPECT_EQ(text(w, "txtVidBilans"), "100");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtDatZav"), value::date(firma().RabotenDatum));
  EXPECT_EQ(text(w, "txtProekt1"), "0");
  EXPECT_EQ(text(w, "txtProekt2"), "9999");
  EXPECT_EQ(text(w, "txtKurs"), "61.5");
  EXPECT_TRUE(c<QCheckBox>(w, "chkOpfat")->isChecked());
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "Grid1"));

  type(w, "txtDatZav", "31-03-2013");
  type(w, "txtProekt1", "1");
  w->Prikazi();
  EXPECT_EQ(text(w, "txtImeNalog"), "MIS mesecen");
  // 46000 in March has no rule: said once per group; the rest at 61.5.
  EXPECT_EQ(msgs.texts(), QStringList{"Ne e opfateno kontoto: 46000"});
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_TRUE(enabled(w, "Grid1"));
  QAbstractItemModel* g = w->grid()->model();
  ASSERT_EQ(g->rowCount(), 6);
  ASSERT_EQ(g->columnCount(), 15);
  EXPECT_EQ(g->headerData(1, Qt::Horizontal).toString(), "Descripiton");
  EXPECT_EQ(g->headerData(14, Qt::Horizontal).toString(), "Total");
  auto row = [&](int r) {
    QStringList out;
    for (int c = 0; c < 15; ++c) out << g->index(r, c).data().toString().trimmed();
    return out.join("|");
  };
  // A line as "mark|text|Jan|Feb|...|Dec|Total".
  auto line = [](const QString& head, const QString& jan, const QString& feb, const QString& total) {
    QStringList months(12, "0.0");
    months[0] = jan;
    months[1] = feb;
    return head + "|" + months.join("|") + "|" + total;
  };
  EXPECT_EQ(row(0), line("0|", "0.0", "0.0", "0.0"));  // no rule names line 1
  EXPECT_EQ(row(1), line("2|Prihodi", "0.0", "200.0", "200.0"));
  EXPECT_EQ(row(2), line("3|Nisto", "0.0", "0.0", "0.0"));
  EXPECT_EQ(row(3), line("4|Materijal", "20.0", "20.0", "40.0"));
  // The derived lines of scheme 100: 5 = 2 + 3 - 4, 6 = its percent of 2 + 3.
  EXPECT_EQ(row(4), line("5|Razlika", "-20.0", "180.0", "160.0"));
  EXPECT_EQ(row(5), line("6|Procent", "0.0", "90.0", "80.0"));
  msgs.clear();

  // Unticking recomputes without the check; ticking again checks again.
  c<QCheckBox>(w, "chkOpfat")->click();
  settle();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(g->rowCount(), 6);
  addRule(100, 7, "46");
  c<QCheckBox>(w, "chkOpfat")->click();
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Opfateni se site konta od klasa 4 i klasa 7"});
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Information);
  EXPECT_EQ(g->rowCount(), 7);
  msgs.clear();

  // A scheme without rules: an empty grid.
  type(w, "txtVidBilans", "120");
  c<QCheckBox>(w, "chkOpfat")->setChecked(false);
  w->Prikazi();
  EXPECT_EQ(text(w, "txtImeNalog"), "prazna sema");
  EXPECT_EQ(g->rowCount(), 0);
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(MisTest, RefusedRunsComputeNothing) {
  seed();
  auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
  c<QCheckBox>(w, "chkOpfat")->setChecked(false);
  type(w, "txtDatZav", "31-03-2013");
  w->Prikazi();
  ASSERT_EQ(w->grid()->model()->rowCount(), 6);

  // A code not in the list opens the list, and computes nothing.
  type(w, "txtVidBilans", "333");
  w->Prikazi();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_TRUE(findWindow("frmVidBilansi1"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 82);
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_EQ(w->grid()->model()->rowCount(), 6);
  closeWindow("frmVidBilansi1");
  settle();

  // A statutory statement is refused; missing and below 100: the list, then the message.
  for (const char* code : {"5", "50"}) {
    msgs.clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    type(w, "txtVidBilans", code);
    w->Prikazi();
    EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete Bilans so SIFRA > 99"}) << code;
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Information);
    settle();
    // The list, when it opens, holds the focus.
    EXPECT_EQ(focused(), QString(code) == "5" ? "txtVidBilans" : "DBGrid1") << code;
    EXPECT_EQ(findWindow("frmVidBilansi1") != nullptr, QString(code) == "50") << code;
    closeWindow("frmVidBilansi1");
    settle();
  }
  EXPECT_EQ(w->grid()->model()->rowCount(), 6);

  // Unit and rate boxes without a number are refused before any query.
  type(w, "txtVidBilans", "101");
  struct Case {
    const char* box;
    QString typed;
    QString message;
  };
  const std::vector<Case> cases = {
      {"txtProekt1", "x", "Delovnata edinica mora da bide cel broj: x"},
      {"txtProekt2", "", "Delovnata edinica mora da bide cel broj: "},
      {"txtKurs", "1.2.3", "Kursot mora da bide broj so decimalna tocka: 1.2.3"},
  };
  for (const Case& k : cases) {
    msgs.clear();
    const QString before = text(w, k.box);
    type(w, k.box, k.typed);
    w->Prikazi();
    EXPECT_EQ(msgs.texts(), QStringList{k.message}) << k.box;
    EXPECT_EQ(w->grid()->model()->rowCount(), 6) << k.box;
    EXPECT_FALSE(enabled(w, "cmdPecati")) << k.box;
    type(w, k.box, before);
  }
  // An empty or zero rate becomes 1: the amounts stay in denars.
  msgs.clear();
  for (const char* rate : {"", "0"}) {
    type(w, "txtKurs", rate);
    type(w, "txtVidBilans", "100");
    w->Prikazi();
    EXPECT_EQ(text(w, "txtKurs"), "1");
    EXPECT_EQ(w->grid()->model()->index(1, 14).data().toString(), "12,300.0");
  }
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(MisTest, ListsAnswerTheBoxes) {
  auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
  auto pick = [&](const char* list, int row) {
    QWidget* l = findWindow(list);
    ASSERT_TRUE(l) << list;
    auto* g = l->findChild<QTableView*>();
    ASSERT_TRUE(g);
    g->setCurrentIndex(g->model()->index(row, 0));
    QTest::keyClick(g, Qt::Key_F1);
    settle();
  };
  click(w, "cmdVidnal1");
  EXPECT_EQ(firma().caller(Caller::Opsto), 82);
  pick("frmVidBilansi1", 2);  // 101 in code order
  EXPECT_EQ(text(w, "txtVidBilans"), "101");
  EXPECT_EQ(text(w, "txtImeNalog"), "MIS procenti");
  EXPECT_EQ(focused(), "txtDatPoc");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);  // picking computes nothing

  click(w, "cmdProekt1");
  EXPECT_EQ(firma().caller(Caller::Opsto), 83);
  pick("frmPatnik1", 2);  // 0, 1, 3, 1500: unit 3
  EXPECT_EQ(text(w, "txtProekt1"), "3");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProekt1")), "edinica tri");
  EXPECT_EQ(focused(), "txtProekt2");
  click(w, "cmdProekt2");
  EXPECT_EQ(firma().caller(Caller::Opsto), 84);
  pick("frmPatnik1", 3);
  EXPECT_EQ(text(w, "txtProekt2"), "1500");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProekt2")), "golema");
  EXPECT_EQ(focused(), "txtKurs");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  // Typing a unit leaves its label as it was.
  type(w, "txtProekt2", "1");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProekt2")), "golema");
}

TEST_F(MisTest, PeriodBoxesAndTheKeyboardPath) {
  auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
  // Entering a period box empties it; left empty it takes its default.
  focusTo(w, "txtDatPoc");
  EXPECT_EQ(c(w, "txtDatPoc")->displayText(), "__-__-____");
  enter(w, "txtDatPoc");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(focused(), "txtDatZav");
  focusTo(w, "txtDatPoc");
  QTest::keyClicks(c(w, "txtDatPoc"), "15");
  enter(w, "txtDatPoc");
  EXPECT_EQ(text(w, "txtDatPoc"), "15-01-2013");
  // A date that is none: the box's message, the focus stays.
  QTest::keyClicks(c(w, "txtDatZav"), "31022013");
  QTest::keyClick(c(w, "txtDatZav"), Qt::Key_Return);
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen kraen datum: 31-02-2013"});
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Question);
  EXPECT_EQ(focused(), "txtDatZav");
  msgs.clear();
  c(w, "txtDatZav")->clear();
  QTest::keyClicks(c(w, "txtDatZav"), "31032013");
  enter(w, "txtDatZav");
  EXPECT_EQ(focused(), "txtProekt1");
  enter(w, "txtProekt1");
  EXPECT_EQ(focused(), "txtProekt2");
  enter(w, "txtProekt2");
  EXPECT_EQ(focused(), "txtKurs");
  // The rate takes digits and the point: a comma is dropped with a beep.
  QTest::keyClicks(c(w, "txtKurs"), "61,7");
  EXPECT_EQ(text(w, "txtKurs"), "617");
  EXPECT_EQ(msgs.beeps, 1);
  // Enter in the rate moves to the show button and computes nothing.
  enter(w, "txtKurs");
  EXPECT_EQ(focused(), "cmdPregled");
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_FALSE(enabled(w, "Grid1"));
  focusTo(w, "txtVidBilans");
  QTest::keyClicks(c(w, "txtVidBilans"), "1a2");
  EXPECT_EQ(text(w, "txtVidBilans"), "12");
  enter(w, "txtVidBilans");
  EXPECT_EQ(focused(), "txtDatPoc");
}

TEST_F(MisTest, ThePrintTakesTheGrid) {
  seed();
  auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
  // Before any computation: the parameter row, no lines.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].rows().empty());
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT COUNT(*) FROM Izlez"), QStringList{"0"});

  c<QCheckBox>(w, "chkOpfat")->setChecked(false);
  type(w, "txtDatZav", "31-03-2013");
  w->Prikazi();
  const int lines = w->grid()->model()->rowCount();
  ASSERT_EQ(lines, 6);
  click(w, "cmdPecati");
  click(w, "cmdPecati");  // twice: the same lines
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
  ASSERT_EQ(runs.size(), 3u);
  for (size_t i : {1u, 2u}) {
    ASSERT_EQ(runs[i].rows().size(), static_cast<size_t>(lines)) << i;
    EXPECT_EQ(runs[i].rows()[1].first(), "2");
    EXPECT_EQ(runs[i].rows()[1][1].trimmed(), cyr::toDisplay("Prihodi"));
  }
  EXPECT_EQ(runs[2].templateFile, "j:\\Dizivevaz\\crMIS.rpt");
  EXPECT_TRUE(runs[2].selectionFormula.isEmpty());
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Stavka, Broj1, Tekst1, Iznos2, Iznos13 FROM Izlez ORDER BY Stavka"),
            (QStringList{"1|0||0|0", "2|2|" + QString("Prihodi").leftJustified(40) + "|2000000|2000000",
                         "3|3|" + QString("Nisto").leftJustified(40) + "|0|0",
                         "4|4|" + QString("Materijal").leftJustified(40) + "|200000|400000",
                         "5|5|" + QString("Razlika").leftJustified(40) + "|1800000|1600000",
                         "6|6|" + QString("Procent").leftJustified(40) + "|900000|800000"}));

  // The parameter row carries the boxes as they stand, the company by its whole path.
  type(w, "txtKurs", "1");
  click(w, "cmdProekt1");
  QWidget* l = findWindow("frmPatnik1");
  ASSERT_TRUE(l);
  auto* g = l->findChild<QTableView*>();
  g->setCurrentIndex(g->model()->index(1, 0));
  QTest::keyClick(g, Qt::Key_F1);
  settle();
  click(w, "cmdPecati");
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT firma, Datum1, Datum2, Tekst1, Tekst2, Tekst4, Broj1, Broj2, Broj3, "
                                      "Iznos1 FROM Naslov"),
            QStringList{firma().PatekaFirma + "|2013-01-01|2013-03-31|MIS mesecen|prva| |1|9999|0|10000"});
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT COUNT(*) FROM Izlez"), QStringList{"6"});
}

// Without a scheme of a management report the show button says where the
// reports are defined, and opens no list that could offer none; the list
// of the "..." button opens on the screen.
TEST_F(MisTest, WithoutReportsItSaysWhereTheyAreDefined) {
  seed();
  struct Case {
    const char* removed;  // the schemes taken out of the list
    const char* code;
    QStringList said;
  } const cases[] = {
      {"vblKluc >= 100", "100", {kMsgMisNemaSemi}},  // the statutory statements only
      {"1 = 1", "100", {kMsgMisNemaSemi}},           // none at all
      {"1 = 1", "5", {kMsgMisSifra}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.removed);
    sql(QString("DELETE FROM dVidBilans WHERE %1").arg(k.removed));
    auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
    type(w, "txtVidBilans", k.code);
    msgs.clear();
    w->Prikazi();
    settle();
    EXPECT_EQ(msgs.texts(), k.said);
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Information);
    EXPECT_EQ(findWindow("frmVidBilansi1"), nullptr);
    EXPECT_EQ(firma().caller(Caller::Opsto), 0);
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    EXPECT_FALSE(enabled(w, "cmdPecati"));
    EXPECT_EQ(focused(), "txtVidBilans");
    closeWindow(w);
    settle();
  }
}

TEST_F(MisTest, TheSchemeListOpensOnTheScreen) {
  auto* w = open<FrmMISpoMesec>(FrmMISpoMesec::kName);
  click(w, "cmdVidnal1");
  settle();
  QWidget* list = findWindow("frmVidBilansi1");
  ASSERT_NE(list, nullptr);
  const QRect avail = list->screen()->availableGeometry();
  EXPECT_TRUE(avail.contains(list->frameGeometry()))
      << list->frameGeometry().x() << "," << list->frameGeometry().y() << " " << list->frameGeometry().width() << "x"
      << list->frameGeometry().height();
  // It leaves the asking window's exit button in sight.
  QWidget* exit = w->findChild<QWidget*>("cmdIzlez");
  const QRect exitOnScreen(exit->mapToGlobal(QPoint(0, 0)), exit->size());
  EXPECT_FALSE(list->frameGeometry().intersects(exitOnScreen));
}

}  // namespace
