// The sales summary and procurement windows driven as a sales manager and a
// buyer drive them: their entries, the listings, the hand-over from a group
// into its articles, the refusals, and each print's rows.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "app/core/menu.h"
#include "codelists/core/partners.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/ui/journal_ui.h"
#include "look.h"
#include "sales/ui/frmnabavka.h"
#include "sales/ui/frmprodpo.h"
#include "sales/ui/frmprodpomesto.h"
#include "summary_fixture.h"

using namespace dx;
using namespace dx::sales;

namespace sales_test {

class SummaryWindowTest : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    registerSalesSummaryWindows();
    registerTurnoverWindow();
    registerNeedsWindows();
    setLevel(1);
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    // A year of sales of store 1.
    add({1, "A1", 100, 0, 50, QDate(2013, 1, 2)});
    add({41, "A1", 10, 100, 60, QDate(2013, 2, 1)});
    add({44, "A1", 2, 100, 60, QDate(2013, 3, 1), 7, 12});
    add({3, "A1", 4, 100, 60, QDate(2013, 3, 5)});
    add({41, "B2", 6, 20, 15, QDate(2013, 4, 1)});
    add({41, "C3", 3, 10, 5, QDate(2013, 5, 1), 8});
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    QApplication::processEvents();
    SummaryTest::TearDown();
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozAnalizi")] = level;
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    W* x = w->findChild<W*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QAbstractButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  static QString cell(QTableView* g, int row, int col) {
    return g->model()->data(g->model()->index(row, col)).toString();
  }
  template <class W>
  W* open(const char* name) {
    auto* w = dynamic_cast<W*>(showWindow(name));
    EXPECT_NE(w, nullptr) << name;
    c(w, "txtDatPoc")->setText("01-01-2013");
    c(w, "txtDatZav")->setText("31-12-2013");
    return w;
  }
  static QVariant naslov(const char* col) {
    return dx::scalar(bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(col));
  }
  std::vector<report::ReportRun> runs;
};

// Each window opens through its dispatch entry under dozAnalizi only.
TEST_F(SummaryWindowTest, EntriesTestTheAnalysesRight) {
  app::DispatchHost h;
  h.showWindow = [](const QString& name) { return dx::showWindow(name) != nullptr; };
  h.windowAvailable = [](const QString& name) { return hasWindowFactory(name); };
  app::setDispatchHost(h);
  for (const char* name : {"frmProdPoArtikli", "frmProdPoGrupa", "frmProdPoMesto", "frmNabavkaLZ",
                           "frmNabavkaInterval"}) {
    ScopedRecordingMessages m;
    setLevel(0);
    EXPECT_EQ(app::dispatch(name), app::Outcome::Refused) << name;
    EXPECT_EQ(m.texts(), QStringList{"Nemate dozvola za pristap do Analizite"});
    EXPECT_EQ(findWindow(name), nullptr);
    setLevel(1);
    EXPECT_EQ(app::dispatch(name), app::Outcome::Shown) << name;
    ASSERT_NE(findWindow(name), nullptr) << name;
    EXPECT_EQ(findWindow(name)->windowTitle(), QString(name).startsWith("frmNabavka") ? "Potrebno za Nabavka"
                                                : name == QString("frmProdPoMesto") ? "Prodazba po Kupuvac / Mesto"
                                                : name == QString("frmProdPoGrupa") ? "Prodazba po Grupi na Artikli"
                                                                                    : "Prodazba po Artikli vo 1 Grupa");
  }
  app::setDispatchHost({});
}

// Groups of store 1, a double click into group 7: the article window opens
// with the group window's boxes, already listed; its exit ends the
// hand-over, and a window opened anew starts with its defaults.
TEST_F(SummaryWindowTest, GroupsHandOverIntoTheirArticles) {
  auto* g = open<FrmProdPoGrupa>("frmProdPoGrupa");
  EXPECT_FALSE(c<QPushButton>(g, "cmdPecati")->isEnabled());
  c(g, "txtSifDob")->setText("");
  click(g, "cmdPregled");
  ASSERT_EQ(g->sales().lines.size(), 2u);
  QTableView* grid = g->grid();
  EXPECT_TRUE(grid->isEnabled());
  EXPECT_EQ(cell(grid, 0, 0), "7");
  EXPECT_EQ(cell(grid, 0, 2), "8.000");  // 8 x 0.25 + 6
  EXPECT_EQ(cell(grid, 0, 3), "14");
  EXPECT_EQ(cell(grid, 0, 4), "72.727");  // 8 of 11 kilograms
  EXPECT_EQ(cell(grid, 0, 5), "920.00");
  EXPECT_EQ(c(g, "txtVkKol")->text(), "17");
  EXPECT_EQ(c(g, "txtVkPrih")->text(), "950.00");
  dxtest::shoot(g, "prodpogrupa");

  c(g, "txtViddok")->setText("44");
  click(g, "cmdPregled");
  ASSERT_EQ(g->sales().lines.size(), 1u);  // kind 44 alone
  EXPECT_EQ(cell(grid, 0, 3), "2");
  EXPECT_EQ(cyr::caption(c<QLabel>(g, "lblImeDok")), "Smetka");
  grid->setCurrentIndex(grid->model()->index(0, 0));
  g->openGroup();
  settle();
  auto* a = findWindow<FrmProdPoArtikli>("frmProdPoArtikli");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(c(a, "txtGrupa1")->text(), "7");
  EXPECT_EQ(c(a, "txtGrupa2")->text(), "7");
  EXPECT_EQ(c(a, "txtViddok")->text(), "44");
  EXPECT_EQ(c(a, "txtDatPoc")->text(), "01-01-2013");
  ASSERT_EQ(a->sales().lines.size(), 1u);
  EXPECT_DOUBLE_EQ(a->sales().lines[0].m.kol, 2);
  EXPECT_EQ(cell(a->grid(), 0, 4), "100.00");
  // A second double click only brings it forward.
  c(a, "txtGrupa1")->setText("1");
  g->openGroup();
  settle();
  EXPECT_EQ(findWindow("frmProdPoArtikli"), a);
  EXPECT_EQ(c(a, "txtGrupa1")->text(), "1");
  click(a, "cmdIzlez");
  settle();
  EXPECT_EQ(firma().caller(Caller::Promeni), 0);
  a = open<FrmProdPoArtikli>("frmProdPoArtikli");
  EXPECT_EQ(c(a, "txtGrupa2")->text(), "9999");
  EXPECT_TRUE(a->sales().lines.empty());

  // The group print: the formula of the boxes, the template's rows.
  c(g, "txtViddok")->setText("0");
  click(g, "cmdPregled");
  click(g, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula,
            salesFormula(SalesPrint::Grupi, SalesFilter{1, QDate(2013, 1, 1), QDate(2013, 12, 31), 1, 9999, 0, 0}));
  EXPECT_FALSE(c<QPushButton>(g, "cmdPecati")->isEnabled());
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][2], "8.000");
  EXPECT_EQ(rows[0][3], "14");
  EXPECT_EQ(rows[0][4], "920.00");
  EXPECT_EQ(naslov("Broj6").toInt(), 0);
  dxtest::shoot(g, "prodpogrupa-print", runs);
}

// The article window: the kind refusal, a buyer, the orders, the print.
TEST_F(SummaryWindowTest, ArticlesRefuseOtherKindsAndPrint) {
  auto* a = open<FrmProdPoArtikli>("frmProdPoArtikli");
  for (const char* kind : {"40", "80"}) {
    ScopedRecordingMessages m;
    c(a, "txtViddok")->setText(kind);
    click(a, "cmdPregled");
    EXPECT_EQ(m.texts(), QStringList{kMsgVidArtikli}) << kind;
    EXPECT_TRUE(a->sales().lines.empty());
  }
  {
    ScopedRecordingMessages m;
    c(a, "txtGrupa1")->setText("x");
    click(a, "cmdPregled");
    EXPECT_EQ(m.texts(), QStringList{"Grupata mora da bide cel broj: x"});
  }
  c(a, "txtGrupa1")->setText("1");
  c(a, "txtViddok")->setText("0");
  c(a, "txtSifDob")->setText("12");
  click(a, "cmdPregled");
  ASSERT_EQ(a->sales().lines.size(), 1u);
  EXPECT_EQ(cyr::caption(c<QLabel>(a, "lblImeDob")), "Kupuvac 12");
  c(a, "txtSifDob")->setText("0");
  click(a, "optNaziv");
  ASSERT_EQ(a->sales().lines.size(), 3u);
  EXPECT_EQ(cell(a->grid(), 0, 0), "A1             ");
  EXPECT_EQ(cell(a->grid(), 0, 2), "2.000");
  EXPECT_EQ(cell(a->grid(), 0, 3), "8");
  EXPECT_EQ(cell(a->grid(), 2, 12), "8");
  EXPECT_EQ(c(a, "txtVkKgr")->text(), "11.000");
  dxtest::shoot(a, "prodpoartikli");
  click(a, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "A1");
  EXPECT_EQ(rows[0][2], "2.000");
  EXPECT_EQ(rows[0][4], "800.00");
  EXPECT_EQ(rows[0][5], "320.00");
  EXPECT_EQ(naslov("Broj6").toInt(), 1);
  EXPECT_FALSE(c<QPushButton>(a, "cmdPecati")->isEnabled());
  dxtest::shoot(a, "prodpoartikli-print", runs);
}

// Customers of Skopje, the top with its tie, each measure, the print of
// the rows listed.
TEST_F(SummaryWindowTest, TurnoverByPlaceListsAndPrintsItsRows) {
  nal("12000", 11, 500, 100);
  nal("12000", 12, 300, 0);
  nal("12000", 13, 300, 400);
  nal("12000", 14, 100, 0);
  nal("12010", 14, 9000, 0);
  auto* w = open<FrmProdPoMesto>("frmProdPoMesto");
  EXPECT_EQ(c(w, "txtNajDobri")->text(), "10");
  // The place list answers the window under code 10 of PovikuvacPromeni.
  firma().caller(Caller::Promeni) = 10;
  VratiIzbor(codelists::mestoAnswers(), PickRow(QVariantMap{{"mesNaziv", "OHRID"}}), true, nullptr);
  EXPECT_EQ(c(w, "txtMesto")->text(), "OHRID");
  EXPECT_EQ(firma().caller(Caller::Promeni), 0);
  c(w, "txtMesto")->setText("");
  c(w, "txtNajDobri")->setText("2");
  click(w, "cmdPregled");
  ASSERT_EQ(w->turnover().lines.size(), 3u);  // 13 ties with 12
  EXPECT_EQ(cell(w->grid(), 0, 0), "BITOLA");
  EXPECT_EQ(cell(w->grid(), 1, 3), "500.00");
  EXPECT_EQ(cell(w->grid(), 1, 4), "62.50");
  EXPECT_EQ(c(w, "txtSaldo")->text(), "1,100.00");
  c(w, "txtMesto")->setText("SKOPJE");
  click(w, "optDolg");
  ASSERT_EQ(w->turnover().lines.size(), 2u);
  EXPECT_EQ(w->grid()->model()->headerData(3, Qt::Horizontal).toString(), finance::cyrText("vkupen dolg"));
  EXPECT_EQ(cell(w->grid(), 1, 3), "-100.00");
  EXPECT_EQ(cell(w->grid(), 1, 5), "-33.33");
  dxtest::shoot(w, "prodpomesto");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "11");
  EXPECT_EQ(rows[0][2], "400.00");
  EXPECT_EQ(naslov("Tekst1").toString(), "1200");
  EXPECT_EQ(naslov("Broj1").toInt(), 3);
  EXPECT_EQ(naslov("Broj2").toInt(), 2);
  dxtest::shoot(w, "prodpomesto-print", runs);
  {
    ScopedRecordingMessages m;
    c(w, "txtNajDobri")->setText("-1");
    click(w, "cmdPregled");
    EXPECT_EQ(m.texts().size(), 1);
  }
}

// Procurement against the minimum stock, both options, the refusal of a
// period without days, the print of the list shown.
TEST_F(SummaryWindowTest, NeedsAgainstTheMinimumStock) {
  auto* w = open<FrmNabavka>("frmNabavkaLZ");
  EXPECT_TRUE(c<QRadioButton>(w, "optNabavi")->isChecked());
  click(w, "cmdPregled");
  // A1: stock 100 - 10 - 2 + 4 = 92 above its minimum 10; B2: -6 below 0;
  // C3: -3 below 5.
  ASSERT_EQ(w->needs().lines.size(), 2u);
  EXPECT_EQ(cell(w->grid(), 0, 0), "B2        ");
  EXPECT_EQ(cell(w->grid(), 0, 7), "6");
  EXPECT_EQ(cell(w->grid(), 1, 7), "8");
  click(w, "optSite");
  ASSERT_EQ(w->needs().lines.size(), 3u);
  EXPECT_EQ(cell(w->grid(), 0, 3), "6");  // 10 - 4: kind 44 is no sale here
  EXPECT_EQ(cell(w->grid(), 0, 4), "0");  // 6 / 364 x 30
  EXPECT_EQ(cell(w->grid(), 0, 6), "92");
  dxtest::shoot(w, "nabavkalz");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(runs[0].rows()[0][0].trimmed(), "A1");
  EXPECT_EQ(naslov("Tekst5").toString(), "Minimalna Zaliha");
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT COUNT(*) FROM Izlez").toInt(), 3);
  dxtest::shoot(w, "nabavkalz-print", runs);
  ScopedRecordingMessages m;
  c(w, "txtDatZav")->setText("01-01-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(m.texts(), QStringList{kMsgPeriodBezDenovi});
  EXPECT_EQ(w->needs().lines.size(), 3u);
  EXPECT_TRUE(w->grid()->isEnabled());
}

// By 15-day intervals: the titles carry N, the interval figures, the
// refusal of N = 0, the print with its count of intervals.
TEST_F(SummaryWindowTest, NeedsByIntervals) {
  auto* w = open<FrmNabavka>("frmNabavkaInterval");
  EXPECT_EQ(c(w, "txtDenovi")->text(), "30");
  EXPECT_EQ(w->grid()->model()->headerData(4, Qt::Horizontal).toString(), finance::cyrText("maks. 30 dena"));
  c(w, "txtDenovi")->setText("15");
  click(w, "optSite");
  ASSERT_EQ(w->needs().lines.size(), 3u);
  EXPECT_EQ(w->grid()->model()->headerData(5, Qt::Horizontal).toString(), finance::cyrText("prosek 15 dena"));
  EXPECT_EQ(cell(w->grid(), 0, 4), "10");          // 1 February
  EXPECT_EQ(cell(w->grid(), 0, 8), "02-01-2013");  // the receipt
  EXPECT_EQ(cell(w->grid(), 0, 9), "05-03-2013");
  EXPECT_EQ(cell(w->grid(), 0, 10), "5");  // 62 days / 15 + 1
  dxtest::shoot(w, "nabavkainterval");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(naslov("Broj7").toInt(), 25);  // 364 / 15 + 1
  EXPECT_EQ(naslov("Tekst5").toString(), "Min.Letna Zaliha");
  dxtest::shoot(w, "nabavkainterval-print", runs);
  ScopedRecordingMessages m;
  c(w, "txtDenovi")->setText("0");
  click(w, "cmdPregled");
  EXPECT_EQ(m.texts(), QStringList{kMsgDenoviNula});
  c(w, "txtDenovi")->setText("x");
  click(w, "cmdPregled");
  EXPECT_EQ(m.texts().size(), 2);
}

// Enter walks each head's boxes in order and ends on the display button.
TEST_F(SummaryWindowTest, EnterWalksTheHeadToTheDisplayButton) {
  const std::vector<std::pair<const char*, QStringList>> cases{
      {"frmProdPoArtikli",
       {"txtMagacin", "txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtSifDob", "txtViddok", "cmdPregled"}},
      {"frmProdPoMesto", {"txtDatPoc", "txtDatZav", "txtMesto", "txtNajDobri", "cmdPregled"}},
      {"frmNabavkaLZ", {"txtMagacin", "txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "cmdPregled"}},
      {"frmNabavkaInterval",
       {"txtMagacin", "txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtDenovi", "cmdPregled"}},
  };
  for (const auto& [window, path] : cases) {
    QWidget* w = showWindow(window);
    ASSERT_NE(w, nullptr) << window;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
      const KeyRule* r = keyRule(c(w, qPrintable(path[i])));
      ASSERT_NE(r, nullptr) << window << " " << path[i].toStdString();
      EXPECT_EQ(r->successor, w->findChild<QWidget*>(path[i + 1])) << window << " " << path[i].toStdString();
    }
    w->close();
    settle();
  }
}

}  // namespace sales_test
