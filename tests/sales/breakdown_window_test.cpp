// The five sales breakdown windows as a user meets them: opened under their
// names with their defaults, listed by the show button and by the options,
// the chain windows refusing a listing without a chain, each picker asking
// its list with the window's caller code and taking the pick back with the
// focus where it belongs, a code not found opening its list, the store and
// date checks of the period, the Enter chains, and every print's groups and
// totals agreeing with the grid.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "breakdown_fixture.h"
#include "codelists_fixture.h"
#include "codelists/ui/frmartikal1.h"
#include "common/core/report/report_data.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "look.h"
#include "sales/core/breakdown_print.h"
#include "sales/ui/frmprodbreakdown.h"
#include "sales/ui/sales_windows.h"

using dx::Caller;
using dx::firma;
using dx::codelist::ListWindow;
using namespace dx::sales;

namespace {

class BreakdownWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::sales::registerSalesWindows();
    sales_fixture::seed();
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static FrmProdBreakdown* open(const BreakdownConfig& c) {
    auto* w = show<FrmProdBreakdown>(c.window);
    settle();
    return w;
  }
  static QLineEdit* txt(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  static QString caption(QWidget* w, const char* name) { return dx::cyr::caption(w->findChild<QWidget*>(name)); }
  static void type(QWidget* w, const char* name, const QString& text) { txt(w, name)->setText(text); }
  static void period(QWidget* w) {
    type(w, "txtDatPoc", "01-01-2024");
    type(w, "txtDatZav", "31-12-2024");
  }
  static QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }
};

TEST_F(BreakdownWindowTest, EachOpensWithItsDefaults) {
  for (const BreakdownConfig& c : allConfigs()) {
    SCOPED_TRACE(c.window);
    FrmProdBreakdown* w = open(c);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString(c.caption));
    EXPECT_EQ(txt(w, "txtDatPoc")->text(), "01-01-2013");
    EXPECT_EQ(txt(w, "txtDatZav")->text(), dx::value::date(firma().RabotenDatum));
    EXPECT_EQ(txt(w, "txtMagacin")->text(), c.kind == BreakdownKind::Chain ? "3" : "1");
    EXPECT_EQ(txt(w, "txtGrupa1")->text(), "1");
    EXPECT_EQ(txt(w, "txtGrupa2")->text(), c.defaultGroupTo);
    EXPECT_EQ(txt(w, "txtViddok")->text(), "0");
    EXPECT_EQ(txt(w, "txtKupuvac")->text(), "0");
    EXPECT_EQ(caption(w, "lblImeDok"), "vk.proda`ba");
    EXPECT_EQ(caption(w, "lblKupuvac"), "site kupuva~i");
    EXPECT_EQ(caption(w, "optProf"), c.firstOption);
    EXPECT_TRUE(w->findChild<QRadioButton*>("optProf")->isChecked());
    EXPECT_TRUE(w->findChild<QRadioButton*>("optNeto")->isChecked());
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdPecati")->isEnabled());
    EXPECT_FALSE(w->findChild<QTableView*>("Grid1")->isEnabled());
    EXPECT_EQ(txt(w, "txtIznos")->text(), "0");
    EXPECT_EQ(w->model()->rowCount(), 0);
    EXPECT_EQ(w->model()->headerData(8, Qt::Horizontal).toString(), "neto cena");
    EXPECT_EQ(focusName(), c.kind == BreakdownKind::Chain ? "cmdMesto" : "txtMagacin");
    if (c.hasUnit) EXPECT_EQ(caption(w, "lblPatnik"), "site patnici");
    if (c.hasArticle) EXPECT_EQ(caption(w, "lblArtikal"), "site  artikli");
    if (c.hasPlace) EXPECT_TRUE(txt(w, "txtMesto1")->isHidden());
    EXPECT_EQ(w->findChild<QLabel*>("lblKupuvac")->isHidden(), c.chainKey);
    dxtest::shoot(w, QString("sales-%1").arg(c.window));
    w->resize(1366, 740);
    dxtest::shoot(w, QString("sales-%1-1366").arg(c.window));
    // Esc closes the window like its exit button and clears the caller code.
    firma().caller(Caller::Izvestaj) = 99;
    QTest::keyClick(w, Qt::Key_Escape);
    settle();
    EXPECT_EQ(dx::findWindow(c.window), nullptr);
    EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
  }
}

TEST_F(BreakdownWindowTest, ListsByButtonAndOptionsAndPrintsAgreeWithTheGrid) {
  for (const BreakdownConfig& c : allConfigs()) {
    SCOPED_TRACE(c.window);
    FrmProdBreakdown* w = open(c);
    ASSERT_NE(w, nullptr);
    period(w);
    type(w, "txtMagacin", "1");
    if (c.chainKey) type(w, "txtKupuvac", "100");
    const char* options[] = {"optProf", "optGrupa", "optArtikli"};
    const BreakdownRow::Kind innermost[] = {BreakdownRow::Kind::First, BreakdownRow::Kind::Group,
                                            BreakdownRow::Kind::Article};
    for (int d = 0; d < 3; ++d) {
      SCOPED_TRACE(options[d]);
      runs.clear();
      if (d == 0)
        click(w, "cmdPregled");
      else
        w->findChild<QRadioButton*>(options[d])->click();
      settle();
      ASSERT_GT(w->model()->rowCount(), 0);
      EXPECT_TRUE(w->findChild<QTableView*>("Grid1")->isEnabled());
      ASSERT_TRUE(w->findChild<QPushButton*>("cmdPecati")->isEnabled());
      click(w, "cmdPecati");
      settle();
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_FALSE(w->findChild<QPushButton*>("cmdPecati")->isEnabled());
      const dx::report::ReportRun& run = runs.front();
      EXPECT_EQ(run.templateFile, breakdownTemplate(c, static_cast<Detail>(d)));
      EXPECT_EQ(run.sortFields[0], "+{Dmater.matDatum}");
      ASSERT_TRUE(run.report);
      // The innermost rows of the grid are the print's rows; the totals agree.
      QStringList grid, printed;
      for (int r = 0; r < w->model()->rowCount(); ++r)
        if (w->model()->rows()[size_t(r)].kind == innermost[d])
          grid << QStringList{w->model()->cell(r, d == 2 ? 4 : d == 1 ? 2 : 0).trimmed(), w->model()->cell(r, 6),
                              w->model()->cell(r, 7), w->model()->cell(r, 9)}
                      .join('|');
      QStringList totals;
      for (const dx::report::Band& b : run.report->bands) {
        if (b.kind == dx::report::Band::Detail)
          printed << QStringList{b.cells[0].trimmed(), b.cells[2], b.cells[3], b.cells[4]}.join('|');
        if (b.kind == dx::report::Band::Totals) totals = b.cells.mid(2, 3);
      }
      grid.sort();
      printed.sort();
      EXPECT_EQ(printed, grid);
      EXPECT_EQ(totals, (QStringList{txt(w, "txtKgr")->text(), txt(w, "txtKomada")->text(), txt(w, "txtIznos")->text()}));
      dxtest::shoot(w, QString("sales-%1-%2").arg(c.window).arg(d), runs);
    }
    dx::closeAllWindows();
    settle();
  }
}

TEST_F(BreakdownWindowTest, ChainWindowsListOnlyForAChain) {
  for (BreakdownKind k : {BreakdownKind::Chain, BreakdownKind::ChainSummary}) {
    const BreakdownConfig& c = configOf(k);
    SCOPED_TRACE(c.window);
    FrmProdBreakdown* w = open(c);
    period(w);
    type(w, "txtMagacin", "1");
    type(w, "txtKupuvac", "100");
    click(w, "cmdPregled");
    settle();
    EXPECT_EQ(caption(w, "lblLanec"), "Lanec Vero");
    const int rows = w->model()->rowCount();
    // Without a chain neither the button nor an option lists, so the chain
    // label keeps naming the chain the grid shows.
    msgs.shown.clear();
    type(w, "txtKupuvac", "0");
    click(w, "cmdPregled");
    w->findChild<QRadioButton*>("optGrupa")->click();
    settle();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[0].text, "Molam odberete 1 LANEC na Marketi");
    EXPECT_EQ(w->model()->rowCount(), rows);
    EXPECT_EQ(caption(w, "lblLanec"), "Lanec Vero");
    dx::closeAllWindows();
    settle();
  }
}

// Each picker asks its list with the window's code; the pick comes back
// into the window's box and label, the focus where the window goes on.
TEST_F(BreakdownWindowTest, PickersAnswerIntoTheAskingWindow) {
  struct Case {
    BreakdownKind kind;
    const char* button;
    int code;
    const char* list;
    const char* box;
    const char* label;
    const char* focus;  // "": not moved
  } cases[] = {
      {BreakdownKind::ByUnit, "cmdMagacin1", 99, "frmDelobj1", "txtMagacin", "lblImeMagacin", "cmdPregled"},
      {BreakdownKind::ByUnit, "cmdGrupa1", 99, "frmGrupa1", "txtGrupa1", "", "txtGrupa2"},
      {BreakdownKind::ByUnit, "cmdGrupa", 98, "frmGrupa1", "txtGrupa2", "", "txtPatnik"},
      {BreakdownKind::ByUnit, "cmdPatnik", 100, "frmPatnik1", "txtPatnik", "lblPatnik", "txtViddok"},
      {BreakdownKind::ByUnit, "cmdViddok1", 99, "frmViddok1", "txtViddok", "lblImeDok", "txtKupuvac"},
      {BreakdownKind::ByUnit, "cmdKupuvac", 99, "frmDelPar1", "txtKupuvac", "lblKupuvac", "cmdPregled"},
      {BreakdownKind::ArticleByBuyer, "cmdMagacin1", 95, "frmDelobj1", "txtMagacin", "lblImeMagacin", "cmdPregled"},
      {BreakdownKind::ArticleByBuyer, "cmdGrupa1", 95, "frmGrupa1", "txtGrupa1", "", "txtGrupa2"},
      {BreakdownKind::ArticleByBuyer, "cmdGrupa", 94, "frmGrupa1", "txtGrupa2", "", "txtKupuvac"},
      {BreakdownKind::ArticleByBuyer, "cmdArtikal", 100, "frmArtikal1", "txtArtikal", "lblArtikal", ""},
      {BreakdownKind::ArticleByBuyer, "cmdViddok1", 101, "frmViddok1", "txtViddok", "lblImeDok", ""},
      {BreakdownKind::ArticleByBuyer, "cmdKupuvac", 101, "frmDelPar1", "txtKupuvac", "lblKupuvac", "cmdPregled"},
      {BreakdownKind::ByBuyer, "cmdMagacin1", 96, "frmDelobj1", "txtMagacin", "lblImeMagacin", "cmdPregled"},
      {BreakdownKind::ByBuyer, "cmdGrupa1", 96, "frmGrupa1", "txtGrupa1", "", "txtGrupa2"},
      {BreakdownKind::ByBuyer, "cmdGrupa", 97, "frmGrupa1", "txtGrupa2", "", "cmdPregled"},
      {BreakdownKind::ByBuyer, "cmdViddok1", 96, "frmViddok1", "txtViddok", "lblImeDok", "txtKupuvac"},
      {BreakdownKind::ByBuyer, "cmdKupuvac", 96, "frmDelPar1", "txtKupuvac", "lblKupuvac", "cmdPregled"},
      {BreakdownKind::ByBuyer, "cmdMesto", 96, "frmMesto1", "txtMesto", "", "cmdPregled"},
      {BreakdownKind::Chain, "cmdMagacin1", 94, "frmDelobj1", "txtMagacin", "lblImeMagacin", "cmdPregled"},
      {BreakdownKind::Chain, "cmdGrupa1", 92, "frmGrupa1", "txtGrupa1", "", "txtGrupa2"},
      {BreakdownKind::Chain, "cmdGrupa", 93, "frmGrupa1", "txtGrupa2", "", "cmdPregled"},
      {BreakdownKind::Chain, "cmdViddok1", 97, "frmViddok1", "txtViddok", "lblImeDok", "txtKupuvac"},
      {BreakdownKind::Chain, "cmdKupuvac", 97, "frmDelPar1", "txtKupuvac", "lblKupuvac", "cmdPregled"},
      {BreakdownKind::Chain, "cmdMesto", 97, "frmMesto1", "txtMesto", "", "cmdPregled"},
      {BreakdownKind::ChainSummary, "cmdMagacin1", 91, "frmDelobj1", "txtMagacin", "lblImeMagacin", "cmdPregled"},
      {BreakdownKind::ChainSummary, "cmdGrupa1", 120, "frmGrupa1", "txtGrupa1", "", "txtGrupa2"},
      {BreakdownKind::ChainSummary, "cmdGrupa", 121, "frmGrupa1", "txtGrupa2", "", "cmdPregled"},
      {BreakdownKind::ChainSummary, "cmdViddok1", 98, "frmViddok1", "txtViddok", "lblImeDok", "txtKupuvac"},
      {BreakdownKind::ChainSummary, "cmdKupuvac", 98, "frmDelPar1", "txtKupuvac", "lblKupuvac", "cmdPregled"},
  };
  sql("INSERT INTO dMesta (mesNaziv) VALUES ('Kumanovo')");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(configOf(c.kind).window) + " " + c.button);
    FrmProdBreakdown* w = open(configOf(c.kind));
    ASSERT_NE(w, nullptr);
    type(w, c.box, "");
    QWidget* before = QApplication::focusWidget();
    msgs.inputs = {QString("")};  // the article list's starting letters: none
    click(w, c.button);
    settle();
    EXPECT_EQ(firma().caller(Caller::Izvestaj), c.code);
    QString first;
    if (auto* articles = dynamic_cast<dx::codelists::FrmArtikal1*>(dx::findWindow(c.list))) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(articles));
      first = articles->model()->data(articles->model()->index(0, 0)).toString();
      articles->grid()->setCurrentIndex(articles->model()->index(0, 0));
      QTest::keyClick(articles->grid(), Qt::Key_Return);
    } else {
      auto* l = dynamic_cast<ListWindow*>(dx::findWindow(c.list));
      ASSERT_NE(l, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(l));
      first = gridColumn(l, 0).value(0);
      pickRow(l, 0);
    }
    settle();
    EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
    EXPECT_EQ(txt(w, c.box)->text(), QString(c.list) == "frmMesto1" ? "Kumanovo" : first);
    if (*c.label) EXPECT_NE(caption(w, c.label), "");
    if (*c.focus)
      EXPECT_EQ(focusName(), c.focus);
    else
      EXPECT_EQ(w->focusWidget(), before);
    dx::closeAllWindows();
    settle();
  }
}

TEST_F(BreakdownWindowTest, CodesNotFoundOpenTheirListsAndThePeriodIsChecked) {
  FrmProdBreakdown* w = open(configOf(BreakdownKind::ByUnit));
  period(w);
  type(w, "txtKupuvac", "55");
  click(w, "cmdPregled");
  settle();
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 99);
  auto* partners = dynamic_cast<ListWindow*>(dx::findWindow("frmDelPar1"));
  ASSERT_NE(partners, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(partners));
  const QString key = gridColumn(partners, 0).value(0);
  pickRow(partners, 0);
  settle();
  EXPECT_EQ(txt(w, "txtKupuvac")->text(), key);
  EXPECT_NE(caption(w, "lblKupuvac"), "site kupuva~i");
  EXPECT_EQ(focusName(), "cmdPregled");
  EXPECT_EQ(w->model()->rowCount(), 0);

  // Entering the period names the store; an empty store opens the stores.
  type(w, "txtMagacin", "2");
  txt(w, "txtMagacin")->setFocus();
  settle();
  QTest::keyClick(txt(w, "txtMagacin"), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "txtDatPoc");
  EXPECT_EQ(caption(w, "lblImeMagacin"), "Magacin Jug");
  type(w, "txtMagacin", "");
  txt(w, "txtMagacin")->setFocus();
  settle();
  QTest::keyClick(txt(w, "txtMagacin"), Qt::Key_Return);
  settle();
  EXPECT_EQ(txt(w, "txtMagacin")->text(), "0");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 99);
  ASSERT_NE(dx::findWindow("frmDelobj1"), nullptr);
  dx::closeWindow("frmDelobj1");
  settle();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));

  // A start date that is none: its message, the focus back in its box.
  msgs.shown.clear();
  type(w, "txtMagacin", "1");
  type(w, "txtDatPoc", "32-13-2024");
  txt(w, "txtDatPoc")->setFocus();
  settle();
  QTest::keyClick(txt(w, "txtDatPoc"), Qt::Key_Return);
  settle();
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.front().text, "Pogresen poceten datum: 32-13-2024");
  EXPECT_EQ(focusName(), "txtDatPoc");
}

TEST_F(BreakdownWindowTest, EnterWalksEachWindowsChain) {
  struct Case {
    BreakdownKind kind;
    QStringList chain;
  } cases[] = {
      {BreakdownKind::ByUnit,
       {"txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtPatnik", "txtViddok", "txtKupuvac", "cmdPregled"}},
      {BreakdownKind::ArticleByBuyer,
       {"txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtArtikal", "txtViddok", "txtKupuvac", "cmdPregled"}},
      {BreakdownKind::ByBuyer,
       {"txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtViddok", "txtKupuvac", "txtMesto", "cmdPregled"}},
      {BreakdownKind::Chain, {"txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtKupuvac", "txtMesto", "cmdPregled"}},
      {BreakdownKind::ChainSummary, {"txtDatPoc", "txtDatZav", "txtGrupa1", "txtGrupa2", "txtKupuvac", "cmdPregled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(configOf(c.kind).window);
    FrmProdBreakdown* w = open(configOf(c.kind));
    period(w);
    type(w, "txtMagacin", "1");
    if (c.kind == BreakdownKind::ArticleByBuyer) type(w, "txtArtikal", "2");
    txt(w, "txtMagacin")->setFocus();
    settle();
    QStringList walked;
    for (int i = 0; i < c.chain.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      settle();
      walked << focusName();
      if (walked.back() == "cmdPregled") break;
    }
    EXPECT_EQ(walked, c.chain);
    if (configOf(c.kind).chainKey) {
      txt(w, "txtViddok")->setFocus();
      settle();
      QTest::keyClick(txt(w, "txtViddok"), Qt::Key_Return);
      settle();
      EXPECT_EQ(focusName(), "txtKupuvac");
    }
    dx::closeAllWindows();
    settle();
  }
}

}  // namespace
