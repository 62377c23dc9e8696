// The general ledger and trial balance: the sums per account at each level
// and date option on a journal summed by hand, the read through the
// account-led covering index, the prints' selections against the grid, and
// the window's checks, pickers and road into the account's partner summary.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "query_plan.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "common/core/db/schema.h"
#include "finance/cards/core/account_card.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmspeckartici.h"
#include "finance/ledger/core/gl_balances.h"
#include "finance/ledger/ui/frmglkniga.h"
#include "finance/ledger/ui/ledger_windows.h"

using namespace dx;
using namespace dx::ledger;
using finance_test::JournalWindowTest;

namespace {

class GlKnigaTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('12005', 'kupuvaci 2'), ('76904', 'prihodi'), "
        "('46903', 'rashodi')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'prva'), (1500, 'golema')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSintetika")] = 2;
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozAnalitika")] = 1;
    registerLedgerWindows();
    cards::registerCardWindows();
  }
  void TearDown() override {
    cards::clearRequests();
    JournalWindowTest::TearDown();
  }
  // A journal line with its journal date, document date and unit.
  static void add(const QString& konto, const QDate& datum, const QDate& datIzd, qint64 patnik, double dolzi,
                  double pobaruva, const QString& vid = "F") {
    static int stavka = 0;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalDatIzd, nalDolzi, nalPobaruva) VALUES (?, 1, ?, ?, ?, 1, ?, 'D1', ?, ?, ?)",
        {vid, ++stavka, datum, konto, patnik, datIzd, Money::fromDouble(dolzi).toDb(),
         Money::fromDouble(pobaruva).toDb()});
  }
  // The journal of the first quarter, summed by hand in the cases below.
  void seed() {
    add("12000", QDate(2013, 3, 5), QDate(2013, 3, 5), 3, 100.30, 0);
    add("12000", QDate(2013, 3, 31), QDate(2013, 4, 2), 1, 0, 30);     // last day; document in April
    add("12005", QDate(2013, 4, 1), QDate(2013, 3, 20), 3, 7, 0);      // journal in April; document in March
    add("22000", QDate(2013, 2, 10), QDate(2013, 2, 10), 1500, 0, 200.50);
    add("10000", QDate(2013, 1, 1), QDate(2013, 1, 1), 0, 1000, 0, " PS");
    add("74000", QDate(2013, 3, 15), QDate(2013, 3, 15), 3, 0, 500);
    add("99999", QDate(2013, 3, 1), QDate(2013, 3, 1), 3, 5, 0);       // not in the chart: never shown
  }
  static QStringList shown(const Balances& b) {
    QStringList out;
    for (const BalanceRow& r : b.rows)
      out << QString("%1 %2 %3").arg(r.konto, value::amount(r.dolzi), value::amount(r.pobaruva));
    return out;
  }
  // Per account group of a print: the account and the sums of its footer.
  static QStringList printed(const report::ReportRun& run) {
    QStringList out;
    for (const report::Band& b : run.report->bands) {
      if (b.kind != report::Band::GroupFooter) continue;
      const QString konto = QRegularExpression("(\\d+):").match(b.text).captured(1);
      QStringList sums;
      for (const QString& c : b.cells)
        if (!c.isEmpty()) sums << c;
      out << konto + " " + sums.join(" ");
    }
    return out;
  }
  // Per account row of the trial balance: the account and its debit and
  // credit sums, as shown().
  static QStringList trial(const report::ReportRun& run) {
    QStringList out;
    for (const QStringList& r : run.rows()) out << QString("%1 %2 %3").arg(r[0], r[6], r[7]);
    return out;
  }
};

// ---------------------------------------------------------------- the query

TEST_F(GlKnigaTest, SumsPerLevelUnitsAndDateOption) {
  seed();
  struct Case {
    const char* what;
    Level level;
    QString klasa;
    bool poDokument;
    qint64 p1, p2;
    QStringList rows;
    QString dolzi, pobaruva;
  };
  const std::vector<Case> cases = {
      {"every class", Level::Site, "", false, 0, 9999,
       {"10000 1,000.00 0.00", "12000 100.30 30.00", "22000 0.00 200.50", "74000 0.00 500.00"}, "1,100.30", "730.50"},
      {"class 1", Level::Klasa, "1", false, 0, 9999, {"10000 1,000.00 0.00", "12000 100.30 30.00"}, "1,100.30", "30.00"},
      {"group 12", Level::Grupa, "12", false, 0, 9999, {"12000 100.30 30.00"}, "100.30", "30.00"},
      {"synthetic 120", Level::Sintetika, "120", false, 0, 9999, {"12000 100.30 30.00"}, "100.30", "30.00"},
      {"analytic 12000", Level::Analitika, "12000", false, 0, 9999, {"12000 100.30 30.00"}, "100.30", "30.00"},
      // The analytic level compares the whole account: four digits of a five-digit one find nothing.
      {"analytic 1200", Level::Analitika, "1200", false, 0, 9999, {}, "0.00", "0.00"},
      {"by document date", Level::Grupa, "12", true, 0, 9999, {"12000 100.30 0.00", "12005 7.00 0.00"}, "107.30",
       "0.00"},
      {"units 1 to 3", Level::Site, "", false, 1, 3, {"12000 100.30 30.00", "74000 0.00 500.00"}, "100.30", "530.00"},
      {"one unit", Level::Site, "", false, 1500, 1500, {"22000 0.00 200.50"}, "0.00", "200.50"},
  };
  for (const Case& c : cases) {
    BalanceFilter f;
    f.level = c.level;
    f.klasa = c.klasa;
    f.od = QDate(2013, 1, 1);
    f.doo = QDate(2013, 3, 31);
    f.poDokument = c.poDokument;
    f.units = std::pair{c.p1, c.p2};
    ResultOf<Balances> b = readBalances(db(), f);
    ASSERT_TRUE(b.isOk()) << c.what;
    EXPECT_EQ(shown(b.value), c.rows) << c.what;
    EXPECT_EQ(value::amount(b.value.dolzi), c.dolzi) << c.what;
    EXPECT_EQ(value::amount(b.value.pobaruva), c.pobaruva) << c.what;
  }
  // The rounding's reading: every account the lines name, every unit.
  BalanceFilter all{.od = QDate(2013, 1, 1), .doo = QDate(2013, 3, 31), .units = std::nullopt, .inChart = false};
  ResultOf<Balances> b = readBalances(db(), all);
  ASSERT_TRUE(b.isOk());
  EXPECT_EQ(shown(b.value).last(), "99999 5.00 0.00");
  EXPECT_EQ(b.value.rows.size(), 5u);
}

TEST_F(GlKnigaTest, TheLengthOfTheClassTextFitsTheLevel) {
  struct Case {
    Level level;
    QString klasa;
    QString message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {Level::Site, "", ""},
      {Level::Klasa, "1", ""},
      {Level::Klasa, "12", "Molam odberete klasa ( 0 - 9 )"},
      {Level::Grupa, "1", "Molam odberete dvocifrena grupa na konta ( 00 - 99 )"},
      {Level::Grupa, "12", ""},
      {Level::Sintetika, "1200", "Molam odberete trocifreno sinteticko konto ( 000 - 999 )"},
      {Level::Analitika, "120", "Molam odberete analiticko konto ( 0000 - 999999 )"},
      {Level::Analitika, "120001", ""},
  };
  for (const Case& c : cases) {
    const Result r = checkKlasa(c.level, c.klasa);
    EXPECT_EQ(r.isOk(), c.message.isEmpty()) << c.klasa.toStdString();
    if (!c.message.isEmpty()) EXPECT_EQ(r.messages(), QStringList{c.message});
  }
}

// The account leads the read, through the covering index of the journal:
// no line of the table itself is read.
TEST_F(GlKnigaTest, TheCoveringIndexDrivesTheSums) {
  for (int i = 0; i < 400; ++i)
    add(i % 2 ? "10000" : "74000", QDate(2013, 1, 1).addDays(i % 360), QDate(2013, 1, 1), i % 5, 1, 0);
  add("12000", QDate(2013, 3, 5), QDate(2013, 3, 5), 3, 1, 0);
  sql("ANALYZE");
  const Dialect& d = Dialect::of(db());
  for (Level level : {Level::Site, Level::Grupa}) {
    BalanceFilter f{.level = level, .klasa = "12", .od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31)};
    const BalanceQuery bq = balanceQuery(d, f);
    const QString p = ledger_test::queryPlan(db(), bq.sql, bq.params);
    if (dxtest::onServer()) {
      // Which index reads every line of a small table is the server's choice
      // by its statistics; a range of accounts is sought in an account-led one.
      EXPECT_FALSE(p.contains("Seq Scan on dnalog")) << p.toStdString();
      if (level == Level::Grupa)
        EXPECT_TRUE(p.contains(QRegularExpression("Scan using (ix_dnalog_1|dnalog_otvoreni) on dnalog.*Index Cond: "
                                                  "\\(\\(nalkonto >=")))
            << p.toStdString();
    } else {
      EXPECT_TRUE(p.contains(level == Level::Grupa ? "SEARCH dNalog USING COVERING INDEX ix_dNalog_1 (nalKonto>? AND nalKonto<?)"
                                                   : "dNalog USING COVERING INDEX ix_dNalog_1"))
          << p.toStdString();
      EXPECT_FALSE(p.contains("TEMP B-TREE FOR GROUP BY")) << p.toStdString();
    }
  }
}

// A file an earlier build wrote holds accounts with trailing blanks
// ("40000 ", the cash-book take-over's postings): the grid, the card and the
// trial balance read those lines under the account, so that their sums are
// the journal's; opened by this build, the file holds the account bare.
TEST_F(GlKnigaTest, AccountsStoredWithTrailingBlanksReadAsTheirAccount) {
  sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('40000', 'troshoci')");
  seed();
  add("40000 ", QDate(2013, 3, 7), QDate(2013, 3, 7), 3, 1500, 0);
  add("40000", QDate(2013, 3, 8), QDate(2013, 3, 8), 3, 200, 0);
  add("10000  ", QDate(2013, 3, 7), QDate(2013, 3, 7), 3, 0, 1500);
  const QDate od(2013, 1, 1), doo(2013, 12, 31);
  for (Level level : {Level::Site, Level::Klasa, Level::Analitika}) {
    BalanceFilter f{.level = level, .klasa = level == Level::Klasa ? "4" : "40000", .od = od, .doo = doo};
    ResultOf<Balances> b = readBalances(db(), f);
    ASSERT_TRUE(b) << b.message().toStdString();
    if (level == Level::Site) {
      EXPECT_EQ(shown(b.value), (QStringList{"10000 1,000.00 1,500.00", "12000 100.30 30.00", "12005 7.00 0.00",
                                             "22000 0.00 200.50", "40000 1,700.00 0.00", "74000 0.00 500.00"}));
      // Every line in the chart counted: the sums are the journal's.
      EXPECT_EQ(b.value.dolzi, *Money::parse("2807.30"));
      EXPECT_EQ(b.value.pobaruva, *Money::parse("2230.50"));
    } else {
      EXPECT_EQ(shown(b.value), QStringList{"40000 1,700.00 0.00"}) << levelName(level).toStdString();
    }
  }
  cards::CardFilter f{.konto = "40000", .od = od, .doo = doo};
  ResultOf<cards::Card> card = cards::readCard(db(), f);
  ASSERT_TRUE(card) << card.message().toStdString();
  EXPECT_EQ(card.value.lines.size(), 2u);
  EXPECT_EQ(card.value.dolzi, *Money::parse("1700"));

  // The file as an earlier build left it, opened by this one: its accounts
  // are stored bare and the trial balance prints them with the grid's sums.
  ASSERT_TRUE(schema::recordVersion(db(), schema::versionStamp(schema::DbKind::Company, 40)));
  ASSERT_TRUE(schema::bringUpToDate(db(), schema::DbKind::Company));
  EXPECT_EQ(dxtest::rows(db(), "SELECT COUNT(*) FROM dNalog WHERE nalKonto <> RTRIM(nalKonto)"), QStringList{"0"});
  auto* w = open<FrmGlKniga>(FrmGlKniga::kName);
  type(w, "txtDatZav", "31-12-2013");
  c<QRadioButton>(w, "optSite")->setChecked(true);
  w->PrikaziKniga();
  const QStringList site = shown(w->balances());
  EXPECT_EQ(site.size(), 6);
  click(w, "cmdZakSite");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(trial(runs[0]), site);
}

// ---------------------------------------------------------------- the window

TEST_F(GlKnigaTest, OpensShowsAndChecksItsBoxes) {
  seed();
  auto* w = open<FrmGlKniga>(FrmGlKniga::kName);
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtProekt1"), "0");
  EXPECT_EQ(text(w, "txtProekt2"), "9999");
  EXPECT_EQ(text(w, "txtDolzi"), "0");
  for (const char* b : {"cmdGlEdna", "cmdGlSite", "cmdZakEdna", "cmdZakSite", "DBGrid2"}) EXPECT_FALSE(enabled(w, b)) << b;

  // A period box without a date says so when it is left, and keeps its text.
  focusTo(w, "txtDatPoc");
  type(w, "txtDatPoc", "31-02-2013");
  enter(w, "txtDatPoc");
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen poceten datum: 31-02-2013"});
  EXPECT_EQ(focused(), "txtDatPoc");
  EXPECT_EQ(text(w, "txtDatPoc"), "31-02-2013");
  msgs.clear();
  type(w, "txtDatPoc", "01-01-2013");
  enter(w, "txtDatPoc");
  EXPECT_EQ(focused(), "txtDatZav");
  type(w, "txtDatZav", "31-03-2013");

  // All classes: every account, the print buttons of every class only.
  w->PrikaziKniga();
  EXPECT_EQ(w->balances().rows.size(), 4u);
  EXPECT_EQ(text(w, "txtDolzi"), "1,100.30");
  EXPECT_EQ(text(w, "txtSaldo"), "369.80");
  EXPECT_TRUE(enabled(w, "cmdGlSite"));
  EXPECT_FALSE(enabled(w, "cmdGlEdna"));
  EXPECT_EQ(w->grid()->model()->index(1, 5).data().toString(), " 100.30");
  EXPECT_EQ(w->grid()->model()->index(1, 2).data().toString(), "120");

  // A class text of the wrong length: the level's message, nothing shown.
  c<QRadioButton>(w, "optGrupa")->setChecked(true);
  type(w, "txtKlasa", "1");
  w->PrikaziKniga();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete dvocifrena grupa na konta ( 00 - 99 )"});
  EXPECT_EQ(w->balances().rows.size(), 4u);
  settle();
  EXPECT_EQ(focused(), "txtKlasa");
  msgs.clear();

  // A unit box without a number: refused before any query.
  type(w, "txtKlasa", "12");
  type(w, "txtProekt2", "x9");
  w->PrikaziKniga();
  EXPECT_EQ(msgs.texts(), QStringList{"Delovnata edinica mora da bide cel broj: x9"});
  EXPECT_EQ(w->balances().rows.size(), 4u);
  msgs.clear();

  // An unknown unit opens the business-unit list under the box's code.
  type(w, "txtProekt2", "77");
  w->PrikaziKniga();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(firma().caller(Caller::Kartica), 78);
  EXPECT_TRUE(findWindow("frmPatnik1"));
  EXPECT_EQ(w->balances().rows.size(), 4u);
  closeWindow("frmPatnik1");
  settle();

  // A group with a found unit: its name in the label, the one-class buttons on.
  type(w, "txtProekt2", "3");
  w->PrikaziKniga();
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProekt2")), "edinica tri");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKlasa")), "Grupa");
  EXPECT_EQ(shown(w->balances()), QStringList{"12000 100.30 30.00"});
  EXPECT_TRUE(enabled(w, "cmdGlEdna"));
  // The date option shows at once.
  c<QRadioButton>(w, "optDok")->click();
  settle();
  EXPECT_EQ(shown(w->balances()), (QStringList{"12000 100.30 0.00", "12005 7.00 0.00"}));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(GlKnigaTest, UnitBoxesAndTheirLists) {
  auto* w = open<FrmGlKniga>(FrmGlKniga::kName);
  // Entering the first unit empties it; leaving it empty makes it 0.
  focusTo(w, "txtProekt1");
  EXPECT_EQ(text(w, "txtProekt1"), "");
  type(w, "txtProekt1", "1500");
  // Entering the second resets it to 9999 and looks the first up.
  type(w, "txtProekt2", "3");
  focusTo(w, "txtProekt2");
  EXPECT_EQ(text(w, "txtProekt2"), "9999");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProekt1")), "golema");
  // An unknown first unit asks the list under 77; its pick answers the box and goes on to the second.
  focusTo(w, "txtProekt1");
  type(w, "txtProekt1", "55");
  focusTo(w, "txtProekt2");
  EXPECT_EQ(firma().caller(Caller::Kartica), 77);
  QWidget* list = findWindow("frmPatnik1");
  ASSERT_TRUE(list);
  auto* g = list->findChild<QTableView*>();
  ASSERT_TRUE(g);
  g->setCurrentIndex(g->model()->index(1, 0));  // 1 prva
  QTest::keyClick(g, Qt::Key_F1);
  settle();
  EXPECT_EQ(text(w, "txtProekt1"), "1");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProekt1")), "prva");
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
  // The account list answers the class box under the same code.
  click(w, "cmdKonto");
  list = findWindow("frmKplan1");
  ASSERT_TRUE(list);
  g = list->findChild<QTableView*>();
  g->setCurrentIndex(g->model()->index(0, 0));
  const QString first = g->model()->index(0, 0).data().toString();
  QTest::keyClick(g, Qt::Key_F1);
  settle();
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(text(w, "txtKlasa"), first);
  // The exit button gives the code back.
  click(w, "cmdProekt2");
  EXPECT_EQ(firma().caller(Caller::Kartica), 78);
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
}

TEST_F(GlKnigaTest, PrintsSelectWhatTheGridShows) {
  seed();
  auto* w = open<FrmGlKniga>(FrmGlKniga::kName);
  type(w, "txtDatZav", "31-03-2013");
  // Class 1, units 1 to 9999: the trial balance of the class and the ledger of every class.
  c<QRadioButton>(w, "optKlasa")->setChecked(true);
  type(w, "txtKlasa", "1");
  type(w, "txtProekt1", "1");
  w->PrikaziKniga();
  const QStringList klasa1{"12000 100.30 30.00"};
  ASSERT_EQ(shown(w->balances()), klasa1);
  click(w, "cmdZakEdna");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(trial(runs[0]), klasa1);
  EXPECT_EQ(runs[0].selectionFormula,
            "Left({Dnalog.nalKonto}, 1) = {Naslov.Tekst1} and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
            "{Dnalog.nalDatum} <= {Naslov.Datum2}  and {Dnalog.nalPatnik} >= {Naslov.Broj6} and "
            "{Dnalog.nalPatnik} <= {Naslov.Broj7}");
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Tekst1, Tekst6, Broj6, Broj7, Datum2 FROM Naslov"),
            QStringList{"1|Edna Klasa|1|9999|2013-03-31"});
  EXPECT_FALSE(enabled(w, "cmdZakEdna"));  // a new show enables it again
  EXPECT_TRUE(enabled(w, "cmdGlEdna"));

  // After a show of group 12 the one-class print prints the whole class.
  c<QRadioButton>(w, "optGrupa")->setChecked(true);
  type(w, "txtKlasa", "12");
  type(w, "txtProekt1", "0");
  w->PrikaziKniga();
  click(w, "cmdGlEdna");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(printed(runs[1]), (QStringList{"10000 1,000.00 0.00", "12000 100.30 30.00"}));

  // Every class by document date: the prints and the grid alike; the trial
  // balance parts each account's sums into its opening balance and the
  // turnover, with the balance beside them.
  add("10000", QDate(2013, 2, 1), QDate(2013, 2, 1), 0, 0, 250);
  c<QRadioButton>(w, "optSite")->setChecked(true);
  c<QRadioButton>(w, "optDok")->click();
  settle();
  const QStringList site = shown(w->balances());
  EXPECT_EQ(site.size(), 5);
  click(w, "cmdGlSite");
  click(w, "cmdZakSite");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(printed(runs[2]), site);
  EXPECT_EQ(trial(runs[3]), site);
  const std::vector<QStringList> accounts = runs[3].rows();
  ASSERT_FALSE(accounts.empty());
  EXPECT_EQ(accounts[0].mid(2), (QStringList{"1,000.00", "0.00", "0.00", "250.00", "1,000.00", "250.00", "750.00"}));
  for (size_t i = 0; i < accounts.size(); ++i)
    EXPECT_EQ(accounts[i][8], value::amount(w->balances().rows[i].saldo())) << i;
  EXPECT_TRUE(runs[3].selectionFormula.startsWith("{Dnalog.nalDatIzd} >= {Naslov.Datum1}"));
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Tekst1 FROM Naslov"), QStringList{"S"});

  // The opening balance of a company made from the template, kind "PS", is
  // its opening balance too.
  dx::exec(db(), "UPDATE dNalog SET nalVid = 'PS' WHERE nalVid = ' PS'");
  w->PrikaziKniga();
  click(w, "cmdZakSite");
  ASSERT_EQ(runs.size(), 5u);
  ASSERT_FALSE(runs[4].rows().empty());
  EXPECT_EQ(runs[4].rows()[0].mid(2), accounts[0].mid(2));
}

TEST_F(GlKnigaTest, DoubleClickOpensThePartnerSummaryOfTheAccount) {
  seed();
  auto* w = open<FrmGlKniga>(FrmGlKniga::kName);
  type(w, "txtDatZav", "31-03-2013");
  w->openRow();  // nothing shown: nothing to open
  EXPECT_FALSE(findWindow("frmSpecKartici"));
  w->PrikaziKniga();
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
  w->openRow();
  settle();
  auto* s = findWindow<cards::FrmSpecKartici>("frmSpecKartici");
  ASSERT_TRUE(s);
  EXPECT_EQ(text(s, "txtKonto"), "12000");
  EXPECT_EQ(text(s, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(s, "txtDatZav"), "31-03-2013");
  EXPECT_FALSE(s->list().lines().empty());
}

}  // namespace
