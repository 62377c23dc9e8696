// The semi-product window as an outlet's cook uses it, through the keys: a
// document of two products from two variants' recipes, the price box for
// a component without an average, both notes, a product line deleted with
// its components, a refused expansion; the document finished and loaded.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/clock.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "hospitality/ui/frmugopoluproizvod.h"
#include "look.h"
#include "outage.h"
#include "production/ui/frmnormprikaz.h"
#include "semi_fixture.h"

namespace {

using namespace semi_fixture;

class SemiWindowTest : public SemiTest {
 protected:
  void SetUp() override {
    SemiTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    firma().RabotenDatum = kSemiDate;
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    QApplication::processEvents();
    SemiTest::TearDown();
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    return dxtest::child<W>(w, name);
  }
  static void go(QWidget* w, const char* box) { dxtest::focusOn(w, box); }
  static void type(const QString& text) { dxtest::typeEnter(text); }
  static QString focusName() { return dxtest::focusName(); }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    dxtest::settle();
  }
  FrmUgoPoluProizvod* open() {
    main->item("mnuPoluProizvodi")->trigger();
    dxtest::settle();
    auto* w = findWindow<FrmUgoPoluProizvod>(FrmUgoPoluProizvod::kName);
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      QTest::qWaitForWindowActive(w);
      dxtest::settle();
    }
    return w;
  }
  // A product line typed: product, quantity, variant; saved with Enter when
  // the expansion leaves the focus on the save button.
  void line(FrmUgoPoluProizvod* w, const QString& art, const QString& kol, const QString& variant) {
    go(w, "txtArtikal");
    type(art);
    EXPECT_EQ(focusName(), "txtKolicina");
    type(kol);
    EXPECT_EQ(focusName(), "txtNormativ");
    type(variant);
    dxtest::settle();
    if (focusName() == "cmdZapisi") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    dxtest::settle();
  }
  // The header of outlet 22's proposed number, through Enter to the
  // article box.
  void header(FrmUgoPoluProizvod* w) {
    go(w, "txtMagacin");
    type("22");
    ASSERT_EQ(focusName(), "txtBrojDok");
    type(c(w, "txtBrojDok")->text());
    type("");
    type("10-03-2013");
    ASSERT_EQ(focusName(), "txtArtikal");
  }
  static QString yy() { return QString::number(today().year() % 100).rightJustified(2, '0'); }

  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(SemiWindowTest, ADocumentOfTwoRecipesWithAnAskedPriceAndALineDeleted) {
  FrmUgoPoluProizvod* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Proizvodstvo na Poluproizvodi");
  EXPECT_EQ(c(w, "txtMagacin")->text(), "20");
  EXPECT_EQ(c(w, "txtDatum")->text(), "10-03-2013");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.00");
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);

  // The header: an unknown store opens the store list, whose pick answers
  // this window; then the outlet's proposed number and the date.
  go(w, "txtMagacin");
  type("99");
  auto* stores = findWindow<codelist::ListWindow>("frmDelobj1");
  ASSERT_NE(stores, nullptr);
  int row = -1;
  for (int i = 0; i < stores->model()->rowCount(); ++i)
    if (stores->model()->data(stores->model()->index(i, 0)).toString().trimmed() == "22") row = i;
  ASSERT_GE(row, 0);
  const QRect cell = stores->grid()->visualRect(stores->grid()->model()->index(row, 0));
  QTest::mouseDClick(stores->grid()->viewport(), Qt::LeftButton, {}, cell.center());
  dxtest::settle();
  EXPECT_EQ(c(w, "txtMagacin")->text(), "22");
  w->activateWindow();
  QTest::qWaitForWindowActive(w);
  go(w, "txtMagacin");
  type("22");
  EXPECT_EQ(focusName(), "txtBrojDok");
  const QString broj = "20001/" + yy();
  EXPECT_EQ(c(w, "txtBrojDok")->text(), broj);
  EXPECT_EQ(controlValue(c(w, "txtImeMagDava")).toString(), "Kafule");
  type(broj);
  EXPECT_EQ(focusName(), "txtOrgDokum");
  EXPECT_EQ(c(w, "txtOrgDokum")->text(), broj);
  type("");
  type("10-03-2013");
  EXPECT_EQ(focusName(), "txtArtikal");

  // 4 of P1 (variant 1): 15 a unit, 60 the line.
  line(w, "P1", "4", "1");
  EXPECT_EQ(c(w, "txtNabavna")->text(), "15.0000");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "60.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");

  // 2 of P2 (variant 2): K3 has no average, its price asked (a non-number
  // asks again), K1 at 10: 2 x 3 + 2 x 10 = 26, 13 a unit.
  msgs.clear();
  msgs.inputs = {QString("tri"), QString("3")};
  line(w, "P2", "2", "2");
  EXPECT_EQ(msgs.prompts, (std::vector<QString>{kMsgAskComponentPrice, kMsgAskComponentPrice}));
  EXPECT_EQ(c(w, "txtVkupno")->text(), "86.00");
  const QString b = broj;
  EXPECT_EQ(semiRows(b), (QStringList{"4/1 P1 q4 c15 l0 p44 v1", "4/2 P2 q2 c13 l0 p44 v2", "44/1 K1 q4 c10 l1 p4 v1",
                                      "44/2 K2 q8 c2.5000 l1 p4 v1", "44/3 K3 q2 c3 l2 p4 v2",
                                      "44/4 K1 q2 c10 l2 p4 v2"}));
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);

  // A shortage: R2, nothing written, the header open and the save closed.
  msgs.clear();
  line(w, "P1", "9", "1");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.front().title, "Nemate dovolno surovina na zaliha !!!");
  EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  EXPECT_TRUE(c(w, "txtMagacin")->isEnabled());
  EXPECT_EQ(semiRows(b).size(), 6);

  // Both notes: the products, then the components.
  runs.clear();
  go(w, "txtArtikal");
  click(w, "cmdIspratnica");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, kTemplatePoluProizvod);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 4u);
  dxtest::shoot(w, "frmUgoPoluProizvod", runs);
  // The window can stand within a laptop's screen.
  EXPECT_EQ(controlValue(c(w, "lblImeArtikal")).toString(), "Sos");
  EXPECT_LE(w->minimumSizeHint().width(), 1366 - 10);
  EXPECT_LE(w->minimumSizeHint().height(), 700);

  // Product line 1 picked (the grid lists the highest first) and deleted
  // with its components; the total is what is left.
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
  w->pickLine();
  dxtest::settle();
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  // A picked line is shown only: its save writes nothing.
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(semiRows(b).size(), 6);
  EXPECT_EQ(c(w, "txtIznos")->text(), "60.00");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(semiRows(b), (QStringList{"4/2 P2 q2 c13 l0 p44 v2", "44/3 K3 q2 c3 l2 p4 v2", "44/4 K1 q2 c10 l2 p4 v2"}));
  EXPECT_EQ(c(w, "txtVkupno")->text(), "26.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");

  // Finished: the header empty; no line opens under the blank number.
  go(w, "txtArtikal");
  ASSERT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");
  click(w, "cmdIzlez");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), " ");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.00");
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_FALSE(w->acceptDate());
  dxtest::settle();
  EXPECT_EQ(focusName(), "txtBrojDok");
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());

  // Loaded again by its number: next line 3, its total, the lines in the grid.
  go(w, "txtMagacin");
  type("22");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "20002/" + yy());
  type(broj);
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "26.00");
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(focusName(), "txtArtikal");

  // "prikaz na normativ" shows the recipe of the product and variant typed.
  c(w, "txtArtikal")->setText("P2");
  c(w, "txtNormativ")->setText("2");
  click(w, "cmdNormativ");
  auto* recipe = findWindow<production::FrmNormPrikaz>(production::FrmNormPrikaz::kName);
  ASSERT_NE(recipe, nullptr);
  EXPECT_EQ(recipe->grid()->model()->rowCount(), 2);
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), FrmUgoPoluProizvod::kBackFromDisplay);
}

}  // namespace

namespace {

TEST_F(SemiWindowTest, BadInputAndACancelledPriceWriteNothing) {
  FrmUgoPoluProizvod* w = open();
  ASSERT_NE(w, nullptr);
  go(w, "txtMagacin");
  type("22");
  type("20005/13");
  type("");
  c(w, "txtDatum")->setText("45-13-2013");
  msgs.clear();
  EXPECT_FALSE(w->acceptDate());
  EXPECT_EQ(msgs.texts().value(0), "Pogresen datum: 45-13-2013");
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  dxtest::settle();
  const struct {
    const char* kolicina;
    const char* variant;
    QString message;
  } cases[] = {
      {"1..2", "1", "Pogresna kolicina: 1..2"},
      {"2", "x", production::kMsgBadVariant},
      {"2", "0", production::kMsgBadVariant},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message.toStdString());
    c(w, "txtArtikal")->setText("P2");
    ASSERT_TRUE(w->enterQuantity());
    c(w, "txtKolicina")->setText(k.kolicina);
    c(w, "txtNormativ")->setText(k.variant);
    msgs.clear();
    EXPECT_FALSE(w->expandLine());
    EXPECT_EQ(msgs.texts().value(0), k.message);
    EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  }
  // The price box cancelled: the line is refused, the header open.
  c(w, "txtKolicina")->setText("2");
  c(w, "txtNormativ")->setText("2");
  msgs.clear();
  msgs.inputs = {std::nullopt};
  EXPECT_FALSE(w->expandLine());
  EXPECT_EQ(msgs.prompts.size(), 1u);
  EXPECT_EQ(msgs.texts().value(0), QString(kMsgPriceNotGiven) + "K3");
  EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  EXPECT_TRUE(c(w, "txtMagacin")->isEnabled());
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(semiRows("20005/13").size(), 0);
}

// Another station deletes the product line of the document this window
// shows: the window reads it again (on a server as the delete is
// committed, else when it gets the focus back) and says so in its status
// line; its grid and total are what is stored.
TEST_F(SemiWindowTest, ALineDeletedElsewhereIsReadAgainAndSaidSo) {
  FrmUgoPoluProizvod* w = open();
  ASSERT_NE(w, nullptr);
  header(w);
  line(w, "P1", "4", "1");
  ASSERT_EQ(w->grid()->model()->rowCount(), 1);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  const ResultOf<int> left = deleteSemiProductLine(anotherStation(), firma().DozvoliKorisnik,
                                                   SemiHead{22, c(w, "txtBrojDok")->text(), kSemiDate}, 1);
  ASSERT_TRUE(left) << (left.isRefused() ? left.message() : left.errorText()).toStdString();
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
}

// The server stopped between the product line expanded and its save: the
// save says once why, the grid and the line typed stay; once the server is
// back the same save writes the line once.
TEST_F(SemiWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmUgoPoluProizvod* w = open();
  ASSERT_NE(w, nullptr);
  header(w);
  line(w, "P1", "4", "1");
  ASSERT_EQ(w->grid()->model()->rowCount(), 1);
  go(w, "txtArtikal");
  type("P1");
  type("2");
  type("1");
  dxtest::settle();
  ASSERT_EQ(focusName(), "cmdZapisi");
  outage.stop();
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  dxtest::settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "P1");
  EXPECT_EQ(c(w, "txtKolicina")->text(), "2");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
}

}  // namespace
