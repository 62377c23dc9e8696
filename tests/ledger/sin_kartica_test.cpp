// The synthetic card: the lines and sums of an account prefix over a period
// on a journal summed by hand, the paged read against one ordered read of the
// same lines, the window's checks and pickers, its print and both roads of a
// double click.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "query_plan.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/frmfinkartica.h"
#include "finance/ledger/core/sin_kartica.h"
#include "finance/ledger/ui/frmsinkartica.h"
#include "finance/ledger/ui/ledger_windows.h"
#include "finance/ui/frmnalog.h"

using namespace dx;
using namespace dx::ledger;
using finance_test::JournalWindowTest;

namespace {

class SinKarticaTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('120', 'kupuvaci vo zemjata'), ('220', 'dobavuvaci'), "
        "('221', 'dobavuvaci stranstvo'), ('12010', 'kupuvaci 2'), ('12100', 'kupuvaci stranstvo')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSintetika")] = 1;
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozAnalitika")] = 1;
    registerLedgerWindows();
    cards::registerCardWindows();
  }
  void TearDown() override {
    cards::clearRequests();
    JournalWindowTest::TearDown();
  }
  void add(const QString& konto, const QDate& datum, double dolzi, double pobaruva, const QString& dokument,
           qint64 partner = 1, const QString& vid = "F", int broj = 1) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalOpis, nalDatIzd, nalDatDos, nalDolzi, nalPobaruva) VALUES (?, ?, ?, ?, ?, ?, 3, ?, 'opis', ?, ?, ?, ?)",
        {vid, broj, ++stavka_, datum, konto, partner, dokument, datum, datum.addDays(30),
         Money::fromDouble(dolzi).toDb(), Money::fromDouble(pobaruva).toDb()});
  }
  // The first quarter of 2013, summed by hand in the cases below.
  void seed() {
    add("12000", QDate(2012, 12, 31), 999, 0, "STARA");                // before the period
    add("12000", QDate(2013, 1, 1), 1000, 0, "PS-1", 1, " PS");        // opening balance: counted
    add("12005", QDate(2013, 2, 1), 7, 0, "F-7", 17);
    add("12010", QDate(2013, 3, 5), 0, 40, "A-1", 245);
    add("12000", QDate(2013, 3, 5), 100.30, 0, "Z-2", 17);
    add("12000", QDate(2013, 3, 5), 0, 0.30, "Z-1", 17);
    add("12000", QDate(2013, 3, 31), 0, 30, "D-1", 17);                // the last day
    add("12100", QDate(2013, 3, 10), 50, 0, "K-1");                    // another synthetic account
    add("12000", QDate(2013, 4, 1), 5, 0, "APR");                      // after the period
    add("22000", QDate(2013, 3, 5), 0, 200.50, "U-1", 245, "5");
    add("22100", QDate(2013, 2, 2), 0, 0, "NULA");                     // no amounts
  }
  int stavka_ = 0;
  static QStringList listed(const SinLines& l) {
    QStringList out;
    for (int i = 0; i < l.count(); ++i) {
      const SinLine* s = l.line(i);
      out << (s ? QString("%1 %2 %3").arg(value::date(s->datum), s->konto, s->dokument) : QString("?"));
    }
    return out;
  }
  static ResultOf<SinTotals> totals(const QString& konto, const QDate& od = QDate(2013, 1, 1),
                                    const QDate& doo = QDate(2013, 3, 31)) {
    return readSinTotals(db(), SinFilter{konto, od, doo});
  }
  FrmSinKartica* openCard() {
    auto* w = open<FrmSinKartica>(FrmSinKartica::kName);
    type(w, "txtDatZav", "31-03-2013");
    return w;
  }
  static QString gridCell(FrmSinKartica* w, int row, int col) {
    return w->grid()->model()->index(row, col).data().toString();
  }
};

// ---------------------------------------------------------------- the query

TEST_F(SinKarticaTest, LinesAndSumsOfAPrefixOverAPeriod) {
  seed();
  struct Case {
    const char* what;
    QString konto;
    QDate od, doo;
    QStringList lines;
    QString dolzi, pobaruva;
    bool amounts;
  };
  const QDate jan1(2013, 1, 1), mar31(2013, 3, 31);
  const QStringList all120{"01-01-2013 12000 PS-1", "01-02-2013 12005 F-7", "05-03-2013 12000 Z-1",
                           "05-03-2013 12000 Z-2", "05-03-2013 12010 A-1", "31-03-2013 12000 D-1"};
  const std::vector<Case> cases = {
      // Every account under it, the opening balance too, in date, account, document order.
      {"three digits", "120", jan1, mar31, all120, "1,107.30", "70.30", true},
      {"four digits narrow it", "1200", jan1, mar31,
       {"01-01-2013 12000 PS-1", "01-02-2013 12005 F-7", "05-03-2013 12000 Z-1", "05-03-2013 12000 Z-2",
        "31-03-2013 12000 D-1"},
       "1,107.30", "30.30", true},
      {"one day", "120", QDate(2013, 3, 5), QDate(2013, 3, 5),
       {"05-03-2013 12000 Z-1", "05-03-2013 12000 Z-2", "05-03-2013 12010 A-1"}, "100.30", "40.30", true},
      {"credit only", "220", jan1, mar31, {"05-03-2013 22000 U-1"}, "0.00", "200.50", true},
      {"lines without amounts", "221", jan1, mar31, {"02-02-2013 22100 NULA"}, "0.00", "0.00", false},
      {"no lines", "999", jan1, mar31, {}, "0.00", "0.00", false},
      {"start after the end", "120", mar31, jan1, {}, "0.00", "0.00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SinLines l;
    ASSERT_TRUE(l.open(db(), SinFilter{c.konto, c.od, c.doo}).isOk());
    EXPECT_EQ(listed(l), c.lines);
    EXPECT_EQ(value::amount(l.totals().dolzi), c.dolzi);
    EXPECT_EQ(value::amount(l.totals().pobaruva), c.pobaruva);
    EXPECT_EQ(l.totals().anyAmount(), c.amounts);
  }
  // Every column of a line as stored.
  SinLines l;
  ASSERT_TRUE(l.open(db(), SinFilter{"120", jan1, mar31}).isOk());
  const SinLine* z2 = l.line(3);
  ASSERT_TRUE(z2);
  EXPECT_EQ(z2->vid, "F");
  EXPECT_EQ(z2->partner, 17);
  EXPECT_EQ(z2->patnik, 3);
  EXPECT_EQ(z2->dolzi, Money::fromDouble(100.30));
  EXPECT_EQ(z2->opis, "opis");
  EXPECT_EQ(z2->datDos, QDate(2013, 4, 4));
  EXPECT_FALSE(l.line(6));
  EXPECT_FALSE(l.line(-1));
}

// Pages cut across days and days across pages: each place holds the line an
// ordered read of the whole selection puts there, read in any order.
TEST_F(SinKarticaTest, PagesHoldTheLinesOfTheirPlaces) {
  // Day sizes around the page size, one far above it; accounts and
  // documents out of their order, lines of other accounts between.
  const int perDay[] = {3, SinLines::kPage - 3, 1, 2 * SinLines::kPage + 7, 0, 40};
  int n = 0;
  for (int d = 0; d < 6; ++d)
    for (int i = 0; i < perDay[d]; ++i, ++n) {
      const QDate datum = QDate(2013, 5, 1).addDays(d);
      add(i % 3 ? "12000" : "12010", datum, n, 0, QString("D%1").arg((n * 37) % 101, 3, 10, QChar('0')));
      if (i % 4 == 0) add("13000", datum, 1, 0, "X");
    }
  add("12000", QDate(2013, 5, 2), 0, 1, QString());  // no document
  ++n;
  const SinFilter f{"120", QDate(2013, 1, 1), QDate(2013, 12, 31)};
  QSqlQuery q = exec(db(),
                     "SELECT nalDatum, nalKonto, nalDokument FROM dNalog WHERE nalKonto LIKE '120%' ORDER BY nalDatum, "
                     "nalKonto, CASE WHEN nalDokument IS NULL THEN 0 ELSE 1 END, nalDokument, nalStavka");
  QStringList expected;
  while (q.next())
    expected << QString("%1 %2 %3").arg(value::date(value::dateFromDb(q.value(0))), q.value(1).toString(),
                                        q.value(2).toString());
  ASSERT_EQ(expected.size(), n);

  SinLines l;
  ASSERT_TRUE(l.open(db(), f).isOk());
  EXPECT_EQ(l.count(), n);
  // From the end back to the start, then forward.
  for (int i = n - 1; i >= 0; --i) {
    const SinLine* s = l.line(i);
    ASSERT_TRUE(s) << i;
    EXPECT_EQ(QString("%1 %2 %3").arg(value::date(s->datum), s->konto, s->dokument), expected[i]) << i;
    EXPECT_LE(l.heldPages(), SinLines::kHeldPages);
  }
  EXPECT_EQ(listed(l), expected);
  EXPECT_TRUE(l.readError().isOk());
  // A day that loses its lines after the sums leaves its places empty; the
  // other days keep theirs.
  SinLines stale;
  ASSERT_TRUE(stale.open(db(), f).isOk());
  sql("DELETE FROM dNalog WHERE nalDatum = ? AND nalKonto <> '13000'", {QDate(2013, 5, 1)});
  for (int i = n - 1; i >= 0; --i) {
    const SinLine* s = stale.line(i);
    if (i < perDay[0]) {
      EXPECT_FALSE(s) << i;
    } else {
      ASSERT_TRUE(s) << i;
      EXPECT_EQ(QString("%1 %2 %3").arg(value::date(s->datum), s->konto, s->dokument), expected[i]) << i;
    }
  }
}

TEST_F(SinKarticaTest, TheAccountIndexDrivesTheReads) {
  for (int i = 0; i < 400; ++i) add(i % 2 ? "10000" : "74000", QDate(2013, 1, 1).addDays(i % 360), 1, 0, "X");
  add("12000", QDate(2013, 3, 5), 1, 0, "Z");
  sql("ANALYZE");
  const Dialect& d = Dialect::of(db());
  const SinFilter f{"120", QDate(2013, 1, 1), QDate(2013, 12, 31)};
  for (const SinQuery& sq : {sinDaysQuery(d, f), sinDayLinesQuery(d, f, QDate(2013, 3, 5), 0, 100)}) {
    EXPECT_FALSE(sq.sql.contains("substr", Qt::CaseInsensitive));
    const QString p = ledger_test::queryPlan(db(), sq.sql, sq.params);
    if (dxtest::onServer())
      EXPECT_FALSE(p.contains("Seq Scan on dnalog")) << p.toStdString();
    else
      EXPECT_TRUE(p.contains(QRegularExpression("SEARCH dNalog USING (COVERING )?INDEX"))) << p.toStdString();
  }
  // The totals come from the covering index alone.
  if (!dxtest::onServer()) {
    const SinQuery sq = sinDaysQuery(d, f);
    const QString p = ledger_test::queryPlan(db(), sq.sql, sq.params);
    EXPECT_TRUE(p.contains("SEARCH dNalog USING COVERING INDEX ix_dNalog_1 (nalKonto>? AND nalKonto<?)")) << p.toStdString();
    EXPECT_FALSE(p.contains("TEMP B-TREE")) << p.toStdString();
  }
}

// ---------------------------------------------------------------- the window

TEST_F(SinKarticaTest, OpensAndChecksTheAccountAsThePeriodIsEntered) {
  auto* w = open<FrmSinKartica>(FrmSinKartica::kName);
  EXPECT_EQ(w->windowTitle(), "Sinteticka Kartica");
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtDatZav"), value::date(firma().RabotenDatum));
  EXPECT_EQ(text(w, "txtDolzi"), "0");
  EXPECT_EQ(focused(), "txtKonto");
  EXPECT_FALSE(enabled(w, "DBGrid2"));
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  struct Case {
    const char* konto;
    bool listOpens;
    QStringList messages;
    const char* focus;
    const char* name;  // the label afterwards, when found
  };
  const QString dolzina = "Odberete 3 ili 4 cifreno konto";
  const std::vector<Case> cases = {
      {"", true, {dolzina}, "txtKonto", nullptr},
      {"1201", true, {}, "txtDatPoc", nullptr},     // a prefix of accounts, not one of the chart
      {"12", true, {dolzina}, "txtKonto", nullptr},
      {"12000", false, {dolzina}, "txtKonto", "naziv 12000"},  // in the chart, but analytic
      {"120", false, {}, "txtDatPoc", "kupuvaci vo zemjata"},
      {"1200", false, {}, "txtDatPoc", "naziv 1200"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.konto);
    focusTo(w, "txtKonto");
    type(w, "txtKonto", k.konto);
    enter(w, "txtKonto");
    settle();
    EXPECT_EQ(msgs.texts(), k.messages);
    if (!k.messages.isEmpty()) EXPECT_EQ(msgs.shown.back().title, "Pogresno konto !!!");
    EXPECT_EQ(bool(findWindow("frmKplan1")), k.listOpens);
    if (k.listOpens) EXPECT_EQ(firma().caller(Caller::SinKartica), 1);
    if (k.name) EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKonto")), k.name);
    // With the list open the focus is the list's.
    if (!k.listOpens) EXPECT_EQ(focused(), k.focus);
    closeWindow("frmKplan1");
    settle();
    w->activateWindow();
    settle();
    msgs.clear();
  }

  // The list answers the box and the label; the focus stays where it is.
  click(w, "cmdKonto1");
  QWidget* list = findWindow("frmKplan1");
  ASSERT_TRUE(list);
  auto* g = list->findChild<QTableView*>();
  ASSERT_TRUE(g);
  int row = 0;
  while (row < g->model()->rowCount() && g->model()->index(row, 0).data().toString() != "220") ++row;
  ASSERT_LT(row, g->model()->rowCount());
  g->setCurrentIndex(g->model()->index(row, 0));
  QTest::keyClick(g, Qt::Key_F1);
  settle();
  EXPECT_EQ(text(w, "txtKonto"), "220");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKonto")), "dobavuvaci");
  EXPECT_EQ(firma().caller(Caller::SinKartica), 0);

  // A period box without a date says so when it is left and keeps its text.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  focusTo(w, "txtDatZav");
  type(w, "txtDatZav", "32-03-2013");
  enter(w, "txtDatZav");
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen kraen datum: 32-03-2013"});
  EXPECT_EQ(focused(), "txtDatZav");
  EXPECT_EQ(text(w, "txtDatZav"), "32-03-2013");

  // The exit button gives the code back.
  click(w, "cmdKonto1");
  EXPECT_EQ(firma().caller(Caller::SinKartica), 1);
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::SinKartica), 0);
  EXPECT_FALSE(findWindow(FrmSinKartica::kName));
}

TEST_F(SinKarticaTest, ShowFillsGridAndTotalsOrRefusesAndKeepsThem) {
  seed();
  auto* w = openCard();
  type(w, "txtKonto", "120");
  w->Prikazi();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(w->grid()->model()->rowCount(), 6);
  EXPECT_TRUE(enabled(w, "DBGrid2"));
  EXPECT_EQ(text(w, "txtDolzi"), "1,107.30");
  EXPECT_EQ(text(w, "txtPobaruva"), "70.30");
  EXPECT_EQ(text(w, "txtSaldo"), "1,037.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeKonto")), "kupuvaci vo zemjata");
  const QStringList row3{"05-03-2013", "F", "1", "5", "Z-2", "12000", "17", "3", " 100.30", " 0.00", "opis",
                         "05-03-2013", "04-04-2013"};
  for (int col = 0; col < row3.size(); ++col) EXPECT_EQ(gridCell(w, 3, col), row3[col]) << col;

  // Refused shows leave the grid and the totals as they were.
  struct Refusal {
    const char* konto;
    const char* datPoc;
    QString message, title;
  };
  const std::vector<Refusal> refusals = {
      {"1201", "01-01-2013", "Molam odberete konto !!!", "Pogresno konto"},  // only longer accounts
      {"99", "01-01-2013", "Odberete 3 ili 4 cifreno konto", "Pogresno konto !!!"},
      {"120", "1-13-2013", "Pogresen poceten datum: 1-13-2013", ""},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.konto);
    type(w, "txtKonto", r.konto);
    type(w, "txtDatPoc", r.datPoc);
    w->Prikazi();
    EXPECT_EQ(msgs.texts(), QStringList{r.message});
    if (!r.title.isEmpty()) EXPECT_EQ(msgs.shown.back().title, r.title);
    EXPECT_EQ(w->grid()->model()->rowCount(), 6);
    EXPECT_EQ(text(w, "txtDolzi"), "1,107.30");
    msgs.clear();
  }

  // Nothing found: an empty grid and zero totals; a show never disables the print.
  type(w, "txtDatPoc", "01-01-2013");
  type(w, "txtKonto", "221");
  w->Prikazi();
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(text(w, "txtSaldo"), "0.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  closeWindow(w);
  settle();
  w = openCard();
  type(w, "txtKonto", "221");
  w->Prikazi();
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  // Debits equal to the credits: a zero balance, and something to print.
  add("22100", QDate(2013, 3, 1), 12.5, 0, "B");
  add("22100", QDate(2013, 3, 2), 0, 12.5, "B");
  w->Prikazi();
  EXPECT_EQ(text(w, "txtSaldo"), "0.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
}

TEST_F(SinKarticaTest, PrintSelectsTheLinesOfTheBoxes) {
  seed();
  auto* w = openCard();
  type(w, "txtKonto", "120");
  w->Prikazi();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(enabled(w, "cmdPecati"));  // each print follows a show
  const report::ReportRun& r = runs[0];
  EXPECT_EQ(r.selectionFormula,
            "left({Dnalog.nalKonto}, 3) = {Naslov.Tekst1} and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
            "{Dnalog.nalDatum} <= {Naslov.Datum2} ");
  EXPECT_EQ(r.sortFields[0], "+{Dnalog.nalDatum}");
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Tekst1, Tekst6, Tekst2, Tekst7, Broj1, Broj7, Datum1, Datum2 FROM Naslov"),
            QStringList{"120|kupuvaci vo zemjata| | |0|0|2013-01-01|2013-03-31"});
  // The printed lines are the grid's, in its order.
  QStringList printed, grid;
  for (const report::Band& b : r.report->bands)
    if (b.kind == report::Band::Detail) printed << b.cells[4];
  for (int i = 0; i < w->grid()->model()->rowCount(); ++i) grid << gridCell(w, i, 4);
  EXPECT_EQ(printed, grid);

  // The boxes as they stand at the print, not as the last show left them.
  type(w, "txtKonto", "1200");
  type(w, "txtDatPoc", "05-03-2013");
  w->Prikazi();
  type(w, "txtDatZav", "05-03-2013");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].selectionFormula.startsWith("left({Dnalog.nalKonto}, 4) = {Naslov.Tekst1}"));
  printed.clear();
  for (const report::Band& b : runs[1].report->bands)
    if (b.kind == report::Band::Detail) printed << b.cells[4];
  EXPECT_EQ(printed, (QStringList{"Z-1", "Z-2"}));
}

TEST_F(SinKarticaTest, DoubleClickOpensTheAnalyticCardOrHandsTheDocumentToTheJournal) {
  seed();
  auto* w = openCard();
  type(w, "txtKonto", "120");
  w->openLine(0);  // nothing shown: nothing to open
  EXPECT_FALSE(findWindow("frmFinKartica"));
  w->Prikazi();
  w->openLine(3);  // 12000, partner 17
  settle();
  EXPECT_EQ(text(w, "txtKonto1"), "12000");
  EXPECT_EQ(text(w, "txtPartner1"), "17");
  auto* k = findWindow<cards::FrmFinKartica>("frmFinKartica");
  ASSERT_TRUE(k);
  EXPECT_EQ(text(k, "txtKonto"), "12000");
  EXPECT_EQ(text(k, "txtSifDob"), "17");
  EXPECT_EQ(text(k, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(k, "txtDatZav"), "31-03-2013");
  EXPECT_EQ(k->brojStavki(), 3);  // Z-2, Z-1 and D-1 of partner 17
  EXPECT_TRUE(findWindow(FrmSinKartica::kName));

  // The card already open comes forward unchanged; the hidden boxes take the new line.
  w->openLine(4);  // 12010, partner 245
  settle();
  EXPECT_EQ(text(w, "txtKonto1"), "12010");
  EXPECT_EQ(text(w, "txtPartner1"), "245");
  EXPECT_EQ(text(k, "txtKonto"), "12000");
  closeWindow(k);
  settle();

  // The journal entry window waiting for an account takes the line's document.
  auto* nalog = open<finance::FrmNalog>("frmNalog");
  w = findWindow<FrmSinKartica>(FrmSinKartica::kName);
  ASSERT_TRUE(w);
  firma().caller(Caller::Nalog) = 1;
  w->openLine(1);
  settle();
  EXPECT_EQ(text(nalog, "txtDokument"), "F-7");
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  EXPECT_EQ(firma().caller(Caller::Kartica), 7);
  EXPECT_FALSE(findWindow(FrmSinKartica::kName));
  EXPECT_FALSE(findWindow("frmFinKartica"));
}

}  // namespace
