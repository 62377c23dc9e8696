// The valuation prices: the averages per article and the card of one
// article on a small stock fixture summed by hand (phases, costs, sale
// prices, a valuation price of 0, a quantity of 0), the windows' refusals
// and pickers, the road from a summary row to the card, and the rows the
// prints receive.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "app/core/menu.h"
#include "common/core/value.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/datebox.h"
#include "finance/cards/core/card_opener.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/frmcenacinenje.h"
#include "finance/ledger/ui/frmcenacinenjekartica.h"
#include "finance/ledger/ui/ledger_windows.h"

using namespace dx;
using namespace dx::ledger;
using finance_test::JournalWindowTest;

namespace {

class ValuationTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'gotovi proizvodi'), (4, 'surovini')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Mleko'), ('B2', 'Sirewe'), ('C3', 'Jogurt')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 1;
    registerLedgerWindows();
    app::setDispatchHost({.showWindow = [](const QString& n) { return dx::showWindow(n) != nullptr; },
                          .windowAvailable = [](const QString& n) { return windowBuilt(n); }});
  }
  void TearDown() override {
    cards::clearRequests();
    JournalWindowTest::TearDown();
    app::setDispatchHost({});
  }
  // An invoice line: store, kind, date, partner, article, quantity, purchase
  // price, phase 1, phase 2/1, phase 2/2, sale price.
  void line(qint64 mag, int vid, const QDate& d, qint64 partner, const QString& art, double q, double fakt,
            double zav, double r1, double r2, double prod) {
    const int n = ++documents_;
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn1, matRabatIzn2, matProdazna) "
        "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {mag, vid, QString("F-%1").arg(n), value::dateToDb(d), partner, art, q, Money::fromDouble(fakt).toDb(),
         Money::fromDouble(zav).toDb(), Money::fromDouble(r1).toDb(), Money::fromDouble(r2).toDb(),
         Money::fromDouble(prod).toDb()});
  }
  // The first quarter of store 3, summed by hand below.
  void seed() {
    line(3, 41, QDate(2013, 2, 1), 17, "A1", 2, 10.00, 1.00, 0.50, 0.25, 15.00);   // V 11.75
    line(3, 41, QDate(2013, 3, 31), 245, "A1", 3, 12.00, 1.50, 0.30, 0.20, 16.00); // V 14.00, last day
    line(3, 41, QDate(2013, 1, 10), 17, "B2", 0, 5.00, 0, 0, 0, 7.00);             // quantity 0
    line(3, 41, QDate(2013, 1, 12), 999, "C3", 4, 0, 0, 0, 0, 10.00);              // valuation 0; buyer unknown
    // Never counted: another kind, another store, after the period, an
    // article missing from the catalogue.
    line(3, 40, QDate(2013, 2, 1), 17, "A1", 100, 99, 99, 99, 99, 99);
    line(4, 41, QDate(2013, 2, 1), 17, "A1", 100, 99, 99, 99, 99, 99);
    line(3, 41, QDate(2013, 4, 1), 17, "A1", 100, 99, 99, 99, 99, 99);
    line(3, 41, QDate(2013, 2, 1), 17, "ZZ", 100, 99, 99, 99, 99, 99);
  }
  static ValuationFilter quarter(qint64 partner = 0) {
    return ValuationFilter{.magacin = 3, .od = QDate(2013, 1, 1), .doo = QDate(2013, 3, 31), .partner = partner};
  }
  // Per article: key, purchase, phases, valuation, sale, difference, %.
  static QStringList shown(const std::vector<ValuationRow>& rows) {
    QStringList out;
    for (const ValuationRow& r : rows) {
      const ValuationAverages a = r.averages();
      out << QStringList{r.kluc.trimmed(), shownAmount(a.nabavna), shownAmount(a.faza1), shownAmount(a.faza21),
                         shownAmount(a.faza22), shownAmount(a.cinenje), shownAmount(a.prodazna),
                         shownAmount(a.razlika), a.procent ? shownAmount(*a.procent) : "-"}
                 .join(" ");
    }
    return out;
  }
  static QStringList gridRows(QTableView* g, int columns) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < columns; ++c) cells << g->model()->index(r, c).data().toString();
      out << cells.join("|");
    }
    return out;
  }
  static void setPeriod(QWidget* w, const QString& od, const QString& doo) {
    c<DateBox>(w, "txtDatPoc")->setText(od);
    c<DateBox>(w, "txtDatZav")->setText(doo);
  }
  // Picks the row of `key` (first column) in the grid of a list window.
  static void pickKey(QWidget* list, const QString& key) {
    auto* g = list->findChild<QTableView*>();
    ASSERT_TRUE(g);
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == key) g->setCurrentIndex(g->model()->index(r, 0));
    ASSERT_EQ(g->currentIndex().data().toString().trimmed(), key);
    QTest::keyClick(g, Qt::Key_F1);
    settle();
  }
  FrmCenaCinenje* openSummary() {
    EXPECT_EQ(app::dispatch("mnuCenaCinenje"), app::Outcome::Shown);
    auto* w = findWindow<FrmCenaCinenje>(FrmCenaCinenje::kName);
    EXPECT_TRUE(w);
    w->activateWindow();
    settle();
    return w;
  }
  int documents_ = 0;
};

// ---------------------------------------------------------------- the computation

TEST_F(ValuationTest, AveragesPerArticleWeightedByQuantity) {
  seed();
  struct Case {
    const char* what;
    ValuationFilter f;
    QStringList rows;
  };
  const std::vector<Case> cases = {
      // A1: q 5, purchase 56, phases 6.50 / 1.90 / 1.10, valuation 65.50, sale 78.
      // B2 sums to quantity 0: its sums are its averages.  C3 has no valuation price: no %.
      {"every buyer", quarter(),
       {"A1 11.20 1.30 0.38 0.22 13.10 15.60 2.50 19.08", "B2 0.00 0.00 0.00 0.00 0.00 0.00 0.00 -",
        "C3 0.00 0.00 0.00 0.00 0.00 10.00 10.00 -"}},
      {"one buyer", quarter(17),
       {"A1 10.00 1.00 0.50 0.25 11.75 15.00 3.25 27.66", "B2 0.00 0.00 0.00 0.00 0.00 0.00 0.00 -"}},
      {"a negative buyer selects nothing", quarter(-1), {}},
      {"a store without invoices", ValuationFilter{.magacin = 4, .od = QDate(2013, 3, 1), .doo = QDate(2013, 3, 31)}, {}},
  };
  for (const Case& c : cases) {
    ResultOf<std::vector<ValuationRow>> r = readAverageValuation(db(), c.f);
    ASSERT_TRUE(r.isOk()) << c.what;
    EXPECT_EQ(shown(r.value), c.rows) << c.what;
  }
  // Keys are trimmed and cut to 15 characters: codes alike in those share a row.
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('123456789012345X', 'dolg'), ('123456789012345Y', 'dolg 2')");
  line(3, 41, QDate(2013, 3, 1), 17, "123456789012345X", 1, 2, 0, 0, 0, 3);
  line(3, 41, QDate(2013, 3, 1), 17, "123456789012345Y", 1, 4, 0, 0, 0, 3);
  ResultOf<std::vector<ValuationRow>> r = readAverageValuation(db(), quarter());
  ASSERT_TRUE(r.isOk());
  ASSERT_EQ(r.value.size(), 4u);
  EXPECT_EQ(r.value[0].kluc, "123456789012345");
  EXPECT_EQ(shownAmount(r.value[0].averages().nabavna), "3.00");
  EXPECT_EQ(articleKey(" A1 "), "A1             ");
  // Averages show to the even cent: 0.05 over 2 is 0.025, shown 0.02.
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('D4', 'pola')");
  line(4, 41, QDate(2013, 5, 2), 17, "D4", 1, 0.02, 0, 0, 0, 0);
  line(4, 41, QDate(2013, 5, 3), 17, "D4", 1, 0.03, 0, 0, 0, 0);
  r = readAverageValuation(db(), ValuationFilter{.magacin = 4, .od = QDate(2013, 5, 1), .doo = QDate(2013, 5, 31)});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(shown(r.value), QStringList{"D4 0.02 0.00 0.00 0.00 0.02 0.00 -0.02 -100.00"});
}

TEST_F(ValuationTest, CardLinesAndTheirAverages) {
  seed();
  ValuationFilter f = quarter();
  f.artikal = "A1             ";  // as the summary hands it over
  ResultOf<ValuationCard> c = readValuationCard(db(), f);
  ASSERT_TRUE(c.isOk());
  ASSERT_EQ(c.value.lines.size(), 2u);
  EXPECT_EQ(c.value.lines[0].datum, QDate(2013, 2, 1));
  EXPECT_EQ(shownAmount(c.value.lines[0].cinenje()), "11.75");
  EXPECT_EQ(shownAmount(c.value.lines[0].razlika()), "3.25");
  EXPECT_EQ(shownAmount(*c.value.lines[0].procent()), "27.66");
  EXPECT_EQ(c.value.lines[1].partnerIme, QString(60, 'k'));
  const std::optional<ValuationAverages> a = c.value.averages();
  ASSERT_TRUE(a);
  // % of the card: 100 x sum(q x difference) / sum(q x valuation) = 1250 / 65.5.
  EXPECT_EQ(QStringList({shownAmount(a->nabavna), shownAmount(a->cinenje), shownAmount(a->prodazna),
                         shownAmount(a->razlika), shownAmount(*a->procent)}),
            QStringList({"11.20", "13.10", "15.60", "2.50", "19.08"}));

  // A buyer missing from the register is not listed; quantities of 0 give no averages.
  f.artikal = "C3";
  c = readValuationCard(db(), f);
  ASSERT_TRUE(c.isOk());
  EXPECT_TRUE(c.value.lines.empty());
  f.artikal = "B2";
  c = readValuationCard(db(), f);
  ASSERT_TRUE(c.isOk());
  ASSERT_EQ(c.value.lines.size(), 1u);
  EXPECT_FALSE(c.value.averages());
  // A line without a valuation price has no percentage.
  ValuationLine zero;
  zero.prodazna = Money::fromDenars(5);
  EXPECT_FALSE(zero.procent());
}

// ---------------------------------------------------------------- the summary window

TEST_F(ValuationTest, SummaryOpensByDispatchShowsAndRefuses) {
  seed();
  // The menu item stays unavailable; the dispatch entry keeps its rights gate.
  EXPECT_FALSE(app::isChoosable(*app::findMenuEntry("mnuCenaCinenje")));
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 0;
  EXPECT_EQ(app::dispatch("mnuCenaCinenje"), app::Outcome::Refused);
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za pristap do Sostojba vo Materijalnoto"});
  msgs.clear();
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaMat")] = 1;

  FrmCenaCinenje* w = openSummary();
  ASSERT_TRUE(w);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(text(w, "txtMagacin"), "3");
  EXPECT_EQ(c<DateBox>(w, "txtDatPoc")->text(), value::date(QDate(today.year(), 1, 1)));
  EXPECT_EQ(c<DateBox>(w, "txtDatZav")->text(), value::date(today));
  EXPECT_EQ(text(w, "txtSifDob"), "0");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "Grid1"));

  // A typed period is kept by the display, whatever the shared date mode holds.
  setPeriod(w, "01-01-2013", "31-03-2013");
  firma().RezimDatum = 0;
  click(w, "cmdPregled");
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(c<DateBox>(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(gridRows(w->grid(), 11),
            (QStringList{"1|A1             |Mleko|11.20|1.30|0.38|0.22|13.10|15.60|2.50|19.08",
                         "2|B2             |Sirewe|0.00|0.00|0.00|0.00|0.00|0.00|0.00|",
                         "3|C3             |Jogurt|0.00|0.00|0.00|0.00|0.00|10.00|10.00|"}));
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "gotovi proizvodi");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeDob")), "site del.partner");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_TRUE(enabled(w, "Grid1"));

  // Refusals before any reading; the grid keeps what it showed.
  struct Case {
    const char* magacin;
    const char* partner;
    QString message;
    QString title;
  };
  const std::vector<Case> cases = {
      {"x3", "0", "Magacinot mora da bide cel broj: x3", ""},
      {"3", "1a", "Delovniot partner mora da bide cel broj: 1a", ""},
      {"99", "0", "Molam odberete magacin !!!", "Pogresen magacin"},
  };
  for (const Case& k : cases) {
    type(w, "txtMagacin", k.magacin);
    type(w, "txtSifDob", k.partner);
    msgs.clear();
    w->Prikazi();
    ASSERT_EQ(msgs.texts(), QStringList{k.message}) << k.message.toStdString();
    if (!k.title.isEmpty()) EXPECT_EQ(msgs.shown[0].title, k.title);
    EXPECT_EQ(w->rows().size(), 3u);
    EXPECT_FALSE(enabled(w, "Grid1"));
  }
  msgs.clear();
  // An unknown partner opens the partner list under 110; its pick answers.
  type(w, "txtMagacin", "3");
  type(w, "txtSifDob", "555");
  w->Prikazi();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(firma().caller(Caller::Izvestaj), FrmCenaCinenje::kCode);
  QWidget* list = findWindow("frmDelPar1");
  ASSERT_TRUE(list);
  pickKey(list, "17");
  EXPECT_EQ(text(w, "txtSifDob"), "17");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeDob")), "kupuvac");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
  w->Prikazi();
  EXPECT_EQ(w->rows().size(), 2u);

  // The store list answers the store box; entering the period without a store asks for it.
  type(w, "txtMagacin", "");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  focusTo(w, "txtDatPoc");
  list = findWindow("frmDelobj1");
  ASSERT_TRUE(list);
  EXPECT_EQ(text(w, "txtMagacin"), "0");
  pickKey(list, "4");
  EXPECT_EQ(text(w, "txtMagacin"), "4");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblImeMagacin")), "surovini");

  // Entering the store box starts with every partner again, unless the
  // journal or a card waits for an answer.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  for (std::uint8_t kartica : {0, 7}) {
    firma().caller(Caller::Kartica) = kartica;
    type(w, "txtSifDob", "17");
    focusTo(w, "txtSifDob");
    focusTo(w, "txtMagacin");
    EXPECT_EQ(text(w, "txtSifDob"), kartica ? "17" : "0");
  }
  firma().caller(Caller::Kartica) = 0;

  // The exit button gives the codes back.
  click(w, "cmdMagacin1");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), FrmCenaCinenje::kCode);
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
  EXPECT_FALSE(findWindow(FrmCenaCinenje::kName));
}

TEST_F(ValuationTest, SummaryPrintTakesTheGridRows) {
  seed();
  FrmCenaCinenje* w = openSummary();
  setPeriod(w, "01-01-2013", "31-03-2013");
  click(w, "cmdPregled");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crCenaCinenje.rpt"));
  EXPECT_EQ(runs[0].selectionFormula, "");
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Stavka, Tekst1, Tekst2, Iznos1, Iznos5, Iznos7, Iznos8 FROM Izlez "
                                       "ORDER BY Stavka"),
            (QStringList{"1|A1             |Mleko|112000|131000|25000|190800", "2|B2             |Sirewe|0|0|0|",
                         "3|C3             |Jogurt|0|0|100000|"}));
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Datum1, Datum2, Tekst1, Tekst2, Broj1, Broj2, Broj5, Broj6 FROM Naslov"),
            QStringList{"2013-01-01|2013-03-31|gotovi proizvodi|site del.partner|3|0|9999|2"});
  EXPECT_EQ(runs[0].rows().size(), 3u);
  EXPECT_FALSE(enabled(w, "cmdPecati"));

  // A display without articles prints no row.
  type(w, "txtSifDob", "-1");
  EXPECT_EQ(focused(), "Grid1");
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txtSifDob"), "-1");
  EXPECT_TRUE(w->rows().empty());
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(dxtest::rows(bazaNaslov(), "SELECT Stavka FROM Izlez").isEmpty());
}

// ---------------------------------------------------------------- the card

TEST_F(ValuationTest, SummaryRowOpensTheCardOfItsArticle) {
  seed();
  FrmCenaCinenje* w = openSummary();
  setPeriod(w, "01-01-2013", "31-03-2013");
  w->openRow();  // nothing shown: nothing to open
  EXPECT_FALSE(findWindow(FrmCenaCinenjeKartica::kName));
  click(w, "cmdPregled");
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  QTest::keyClick(w->grid(), Qt::Key_Return);
  settle();
  auto* k = findWindow<FrmCenaCinenjeKartica>(FrmCenaCinenjeKartica::kName);
  ASSERT_TRUE(k);
  EXPECT_EQ(text(k, "txtArtikal"), "A1");
  EXPECT_EQ(text(k, "txtMagacin"), "3");
  EXPECT_EQ(text(k, "txtSifDob"), "0");
  EXPECT_EQ(c<DateBox>(k, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(c<DateBox>(k, "txtDatZav")->text(), "31-03-2013");
  EXPECT_EQ(k->windowTitle(), "Kartica na Artikal: 'A1' - Mleko");
  EXPECT_EQ(gridRows(k->grid(), 13),
            (QStringList{"01-02-2013|41|F-1|17|kupuvac|10.00|1.00|0.50|0.25|11.75|15.00|3.25|27.66",
                         "31-03-2013|41|F-2|245|" + QString(60, 'k') + "|12.00|1.50|0.30|0.20|14.00|16.00|2.00|14.29"}));
  EXPECT_EQ(text(k, "txtCenaCinenje"), "13.10");
  EXPECT_EQ(text(k, "txtProcent"), "19.08");
  EXPECT_TRUE(enabled(k, "cmdPecati"));
  // The handed-over period stays on the next display.
  firma().RezimDatum = 0;
  click(k, "cmdPregled");
  EXPECT_EQ(c<DateBox>(k, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(k->card().lines.size(), 2u);

  // An open card is only brought forward.
  w->grid()->setCurrentIndex(w->grid()->model()->index(2, 0));
  w->openRow();
  settle();
  EXPECT_EQ(findWindow(FrmCenaCinenjeKartica::kName), k);
  EXPECT_EQ(text(k, "txtArtikal"), "A1");
}

TEST_F(ValuationTest, CardChecksPicksAndPrints) {
  seed();
  EXPECT_EQ(app::dispatch("mnuCenaCinenjeKartica"), app::Outcome::Shown);
  auto* k = findWindow<FrmCenaCinenjeKartica>(FrmCenaCinenjeKartica::kName);
  ASSERT_TRUE(k);
  k->activateWindow();
  settle();
  EXPECT_EQ(text(k, "txtArtikal"), "");
  EXPECT_EQ(text(k, "txtProcent"), "0");
  EXPECT_FALSE(enabled(k, "cmdPecati"));

  // An unknown article and an unknown store: both messages, the buyer untested.
  type(k, "txtArtikal", "NEMA");
  type(k, "txtMagacin", "99");
  type(k, "txtSifDob", "555");
  k->Prikazi();
  EXPECT_EQ(msgs.texts(), (QStringList{"Molam odberete artikal !!!", "Molam odberete magacin !!!"}));
  EXPECT_EQ(msgs.shown[0].title, "Pogresen artikal");
  EXPECT_FALSE(findWindow("frmDelPar1"));
  EXPECT_FALSE(enabled(k, "cmdPecati"));
  msgs.clear();

  // The article list answers under 13 and the focus goes on to the store.
  msgs.inputs = {QString("Sir")};  // the list asks for the first letters of the name
  click(k, "cmdArtikal1");
  QWidget* list = findWindow("frmArtikal1");
  ASSERT_TRUE(list);
  pickKey(list, "B2");
  EXPECT_EQ(text(k, "txtArtikal"), "B2");
  EXPECT_EQ(cyr::caption(c<QLabel>(k, "lblImeArtikal")), "Sirewe");
  EXPECT_EQ(focused(), "txtMagacin");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);

  // The store and partner lists answer the card under 13, focus on to the period and the show.
  click(k, "cmdMagacin1");
  list = findWindow("frmDelobj1");
  ASSERT_TRUE(list);
  pickKey(list, "3");
  EXPECT_EQ(text(k, "txtMagacin"), "3");
  EXPECT_EQ(cyr::caption(c<QLabel>(k, "lblImeMagacin")), "gotovi proizvodi");
  EXPECT_EQ(focused(), "txtDatPoc");
  click(k, "cmdDobkup");
  list = findWindow("frmDelPar1");
  ASSERT_TRUE(list);
  pickKey(list, "17");
  EXPECT_EQ(text(k, "txtSifDob"), "17");
  EXPECT_EQ(focused(), "cmdPregled");
  // Another window that asks under the same code gets no answer into the
  // card: the answer is its own (here it is gone, so none is written).
  QWidget other;
  other.setObjectName("frmMagKartica");
  other.show();
  requestPick(Caller::Izvestaj, 13, "frmDelobj1", &other);
  list = findWindow("frmDelobj1");
  ASSERT_TRUE(list);
  pickKey(list, "4");
  EXPECT_EQ(text(k, "txtMagacin"), "3");
  firma().caller(Caller::Izvestaj) = 0;

  // B2 sums to quantity 0: the averages keep what they showed.
  type(k, "txtMagacin", "3");
  type(k, "txtSifDob", "0");
  setPeriod(k, "01-01-2013", "31-03-2013");
  k->Prikazi();
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(k->card().lines.size(), 1u);
  EXPECT_EQ(text(k, "txtNabavna"), "0");

  // A1: the print takes the lines and the averages.
  type(k, "txtArtikal", "A1");
  k->Prikazi();
  click(k, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crCenaCinenjeKartica.rpt"));
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Stavka, Datum1, Broj1, Tekst1, Broj2, Iznos5, Iznos8 FROM Izlez "
                                       "ORDER BY Stavka"),
            (QStringList{"1|2013-02-01|41|F-1|17|117500|276600", "2|2013-03-31|41|F-2|245|140000|142900"}));
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Tekst3, Tekst7, Broj1, Iznos5, Iznos8 FROM Naslov"),
            QStringList{"Mleko|A1|3|131000|190800"});
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_FALSE(enabled(k, "cmdPecati"));
}

}  // namespace

namespace {

// Enter moves from box to box in both windows, the period boxes included.
TEST_F(ValuationTest, EnterMovesThroughTheBoxes) {
  seed();
  struct Case {
    const char* window;
    std::vector<const char*> path;
  };
  const std::vector<Case> cases = {
      {"mnuCenaCinenje", {"txtMagacin", "txtDatPoc", "txtDatZav", "txtSifDob", "cmdPregled"}},
      {"mnuCenaCinenjeKartica", {"txtArtikal", "txtMagacin", "txtDatPoc", "txtDatZav", "txtSifDob", "cmdPregled"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    ASSERT_EQ(app::dispatch(k.window), app::Outcome::Shown);
    QWidget* w = QApplication::activeWindow();
    for (QWidget* x : QApplication::topLevelWidgets())
      if (x->isVisible() && x->objectName().startsWith("frmCenaCinenje")) w = x;
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    if (w->findChild<QLineEdit*>("txtArtikal")->isVisible()) type(w, "txtArtikal", "A1");
    focusTo(w, k.path[0]);
    for (size_t i = 1; i < k.path.size(); ++i) {
      enter(w, k.path[i - 1]);
      EXPECT_EQ(focused(), k.path[i]);
    }
    // Leaving the start box empty completes it from the active year.
    EXPECT_EQ(c<DateBox>(w, "txtDatPoc")->text(), "01-01-2013");
    EXPECT_TRUE(msgs.texts().isEmpty());
    closeAllWindows();
    settle();
  }
}

}  // namespace
