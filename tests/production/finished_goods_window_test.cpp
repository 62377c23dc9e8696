// The production window and its review as a production clerk uses them,
// through the keys: a product exploded and saved, a shortage and a 51st
// component refused, a second line, the bill shown, a line deleted, both
// prints, a posted document read-only; the review's list, pick, prints and
// delete of both halves.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/clock.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/windows.h"
#include "materials/core/journal_number.h"
#include "production/ui/frmnormprikaz.h"
#include "production/ui/frmproizpregl.h"
#include "production/ui/frmproizvodstvo.h"
#include "requisition_fixture.h"
#include "look.h"
#include "drive.h"
#include "outage.h"

namespace {

using namespace dx;
using namespace dx::production;

class GoodsWindowTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    firma().RabotenDatum = QDate(2013, 3, 10);
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozGotProizvodi")] = 4;
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('P1', 'Leb beli so semki i susam od kamena furna', 'Leb', 'kom', 21, 1), ('P2', 'Kifla', 'Kifla', 'kom', "
        "22, 1), ('P3', 'Torta', 'Torta', 'kom', 23, 1)");
    receive("S1", 100, 10);
    receive("S2", 100, 20);
    receive("S3", 1000, 1);
    billRow("P1", 1, 1, "S1", 0.4);
    billRow("P1", 1, 2, "S2", 1.2);
    billRow("P2", 1, 1, "S1", 1000);
    for (int i = 1; i <= 51; ++i) billRow("P3", 1, i, "S3", 0.01);
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    QApplication::processEvents();
    RequisitionTest::TearDown();
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    return dxtest::child<W>(w, name);
  }
  static void settle() { dxtest::settle(); }
  static QString focusName() { return dxtest::focusName(); }
  static void go(QWidget* w, const char* box) { dxtest::focusOn(w, box); }
  static void type(const QString& text) { dxtest::typeEnter(text); }
  static void click(QWidget* w, const char* button) {
    auto* b = c<QPushButton>(w, button);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }
  QWidget* open(const char* item, const char* name) {
    main->item(item)->trigger();
    settle();
    QWidget* w = findWindow<QWidget>(name);
    EXPECT_NE(w, nullptr) << name;
    if (w) {
      w->activateWindow();
      QTest::qWaitForWindowActive(w);
      settle();
    }
    return w;
  }
  // A product line typed: product, quantity, variant; the save when the
  // explosion leaves the focus on it.
  void line(FrmProizvodstvo* w, const QString& art, const QString& kol) {
    go(w, "txtArtikal");
    type(art);
    EXPECT_EQ(focusName(), "txtKolicina");
    type(kol);
    EXPECT_EQ(focusName(), "txtNormativ");
    type("1");
    settle();
    if (focusName() == "cmdZapisi") c<QPushButton>(w, "cmdZapisi")->click();
    settle();
  }
  void shoot(QWidget* w, const QString& name) { dxtest::shoot(w, name, runs); }
  static QString yy() { return QString::number(today().year() % 100).rightJustified(2, '0'); }
  static qint64 goodsRows(const QString& where = "1 = 1") { return countOf("dMater", "matVidDok IN (6, 46) AND " + where); }

  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(GoodsWindowTest, AProductionDocumentThroughTheKeys) {
  auto* w = qobject_cast<FrmProizvodstvo*>(open("mnuGotoviProizvodi", FrmProizvodstvo::kName));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), FrmProizvodstvo::kTitle);
  EXPECT_EQ(c(w, "txtMagPrima")->text(), "3");
  EXPECT_EQ(c(w, "txtMagDava")->text(), "1");
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());

  // The header: stores, the proposed number, the basis, the date.
  go(w, "txtMagPrima");
  type("3");
  EXPECT_EQ(focusName(), "txtMagDava");
  type("1");
  EXPECT_EQ(focusName(), "txtBrojDok");
  const QString broj = "10001/" + yy();
  EXPECT_EQ(c(w, "txtBrojDok")->text(), broj);
  EXPECT_EQ(c(w, "txtVidNalog")->text(), "PROIZ");
  type(broj);
  EXPECT_EQ(focusName(), "txtOrgDokum");
  EXPECT_EQ(c(w, "txtOrgDokum")->text(), broj);
  type("");
  EXPECT_EQ(focusName(), "txtDatum");
  type("10-03-2013");
  EXPECT_EQ(focusName(), "txtArtikal");

  // A product: 2.5 units at (0.4 x 10 + 1.2 x 20) = 28 a unit.
  line(w, "P1", "2,5");
  EXPECT_EQ(goodsRows(), 3);
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "70.00");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");

  // A shortage and a 51st component: the message, the save closed.
  msgs.clear();
  line(w, "P2", "1");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.front().title, kTitleShortage);
  EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  EXPECT_FALSE(w->saveLine());
  msgs.clear();
  line(w, "P3", "1");
  EXPECT_TRUE(msgs.texts().contains(kMsgTooMany));
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(goodsRows(), 3);

  // A second line of the same product, costed on what the first left.
  line(w, "P1", "1");
  EXPECT_EQ(goodsRows(), 6);
  EXPECT_EQ(goodsRows("matMagacin = 1 AND matStavka IN (3, 4)"), 2);
  EXPECT_EQ(w->productGrid()->model()->rowCount(), 2);
  EXPECT_EQ(w->componentGrid()->model()->rowCount(), 4);

  // "prikaz na normativ": the bill shown; back in the product box the focus
  // goes on to the variant.
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("P1");
  click(w, "cmdNormativ");
  auto* bill = findWindow<FrmNormPrikaz>(FrmNormPrikaz::kName);
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(bill->grid()->model()->rowCount(), 2);
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), FrmProizvodstvo::kBackFromDisplay);
  bill->close();
  settle();
  w->activateWindow();
  QTest::qWaitForWindowActive(w);
  go(w, "cmdIzlez");
  go(w, "txtArtikal");
  settle();
  EXPECT_EQ(focusName(), "txtNormativ");

  // Both prints, then the second line deleted with its components.
  runs.clear();
  click(w, "cmdIspratnica");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 4u);
  shoot(w, "proizvodstvo");
  w->productGrid()->setCurrentIndex(w->productGrid()->model()->index(0, 0));
  w->pickLine();
  settle();
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(goodsRows(), 3);
  EXPECT_EQ(c(w, "txtVkupno")->text(), "70.00");

  // Finished, then reopened once posted: shown, printable, not changed.
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");
  click(w, "cmdIzlez");
  EXPECT_EQ(focusName(), "txtMagPrima");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), " ");
  journal("PROIZ", materials::journalNumberValue(broj));
  msgs.clear();
  go(w, "txtBrojDok");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "30002/" + yy());
  c(w, "txtBrojDok")->setText(broj);
  w->leaveNumber();
  EXPECT_TRUE(msgs.texts().contains(materials::postedMessage()));
  EXPECT_EQ(c(w, "txtDatum")->text(), "10-03-2013");
  w->productGrid()->setCurrentIndex(w->productGrid()->model()->index(0, 0));
  w->pickLine();
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  w->deleteLine();
  EXPECT_EQ(goodsRows(), 3);
  EXPECT_TRUE(c<QPushButton>(w, "cmdIspratnica")->isEnabled());
}

// The product's unit shows in the display font, stored as typed.
TEST_F(GoodsWindowTest, TheProductsUnitShowsInTheDisplayFont) {
  auto* w = qobject_cast<FrmProizvodstvo*>(open("mnuGotoviProizvodi", FrmProizvodstvo::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  type("");
  type("");
  type("10-03-2013");
  ASSERT_EQ(focusName(), "txtArtikal");
  type("P1");
  ASSERT_EQ(focusName(), "txtKolicina");
  EXPECT_EQ(c(w, "txtEdm")->text(), QString::fromUtf8("ком"));
  EXPECT_EQ(controlValue(c(w, "txtEdm")).toString(), "kom");
}

TEST_F(GoodsWindowTest, BadInputWritesNothing) {
  auto* w = qobject_cast<FrmProizvodstvo*>(open("mnuGotoviProizvodi", FrmProizvodstvo::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  w->leaveNumber();
  c(w, "txtDatum")->setText("45-13-2013");
  msgs.clear();
  EXPECT_FALSE(w->acceptDate());
  EXPECT_EQ(msgs.texts().value(0), "Pogresen datum: 45-13-2013");
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("P1");
  ASSERT_TRUE(w->enterQuantity());
  struct Case {
    const char* kolicina;
    const char* variant;
    const char* message;
  } cases[] = {
      {"1..2", "1", "Pogresna kolicina: 1..2"},
      {"-", "1", "Pogresna kolicina: -"},
      {"1", "0", kMsgBadVariant},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kolicina);
    c(w, "txtKolicina")->setText(k.kolicina);
    c(w, "txtNormativ")->setText(k.variant);
    msgs.clear();
    EXPECT_FALSE(w->explodeLine());
    EXPECT_EQ(msgs.texts().value(0), k.message);
    EXPECT_FALSE(w->saveLine());
  }
  // A price that is no number, and no right to enter.
  c(w, "txtKolicina")->setText("1");
  c(w, "txtNormativ")->setText("1");
  ASSERT_TRUE(w->explodeLine());
  c(w, "txtNabavna")->setText("2.3.4");
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_TRUE(msgs.texts().contains("Pogresna nabavna cena: 2.3.4"));
  c(w, "txtNabavna")->setText("28");
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozGotProizvodi")] = 1;
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_TRUE(msgs.texts().contains(kGoodsRights.msgAdd));
  EXPECT_EQ(goodsRows(), 0);
}

TEST_F(GoodsWindowTest, TheReviewPicksPrintsAndDeletesBothHalves) {
  auto* w = qobject_cast<FrmProizvodstvo*>(open("mnuGotoviProizvodi", FrmProizvodstvo::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  line(w, "P1", "2,5");
  ASSERT_EQ(goodsRows(), 3);
  click(w, "cmdPregled");
  auto* r = findWindow<FrmProizPregl>(FrmProizPregl::kName);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->windowTitle(), "Pregled na Proizvodstvo");
  EXPECT_EQ(c(r, "txtSifMag")->text(), "3");
  EXPECT_EQ(c(r, "txtVidDok")->text(), "6");
  c(r, "txtDatPoc")->setText("01-01-2013");
  r->prikazi();
  EXPECT_EQ(r->totals().count, 1);
  EXPECT_EQ(r->totals().total, Money::fromDouble(70));
  r->headGrid()->setCurrentIndex(r->headGrid()->model()->index(0, 0));
  r->prikaziDokument();
  const QString broj = "10001/" + yy();
  EXPECT_EQ(r->shownNumber(), broj);
  EXPECT_EQ(r->linesGrid()->model()->rowCount(), 1);
  runs.clear();
  click(r, "cmdPecPriemnica");
  click(r, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[1].rows().size(), 1u);
  shoot(r, "proizpregl");
  // Posted: refused.  The store box changed after the pick does not
  // change what is deleted.
  journal("PROIZ", materials::journalNumberValue(broj));
  msgs.answers = {MsgAnswer::Yes};
  msgs.clear();
  click(r, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains(materials::postedMessage()));
  EXPECT_EQ(goodsRows(), 3);
  sql("DELETE FROM dNalog");
  r->headGrid()->setCurrentIndex(r->headGrid()->model()->index(0, 0));
  r->prikaziDokument();
  c(r, "txtSifMag")->setText("1");
  msgs.answers = {MsgAnswer::Yes};
  msgs.clear();
  click(r, "cmdBrisi");
  EXPECT_EQ(msgs.texts().value(0), "Dali sakate da go izbrisete prikazaniot dokument  3/6-'" + broj + "' ?");
  EXPECT_EQ(goodsRows(), 0);
}

}  // namespace

namespace {

// Another station deletes the document from its review while the window
// holds it: the next line is told and refused, nothing is written under the
// number, and the window shows the document gone, its header open.
TEST_F(GoodsWindowTest, ADocumentDeletedElsewhereIsShownGone) {
  auto* w = qobject_cast<FrmProizvodstvo*>(open("mnuGotoviProizvodi", FrmProizvodstvo::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtMagPrima");
  type("3");
  type("1");
  const QString broj = c(w, "txtBrojDok")->text();
  type(broj);
  type("");
  type("10-03-2013");
  line(w, "P1", "1");
  ASSERT_EQ(goodsRows(), 3);
  ASSERT_TRUE(deleteProductionDocument(anotherStation(), {firma().DozvoliKorisnik, firma().ProfilFirma, today()}, 3,
                                       kGoodsReceiptKind, broj));
  msgs.clear();
  if (dxtest::onServer()) {
    // The server tells the window at once: it reads the document again
    // before the next line is typed.
    QElapsedTimer waited;
    waited.start();
    while (w->productGrid()->model()->rowCount() > 0 && waited.elapsed() < 5000) QTest::qWait(20);
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  } else {
    line(w, "P1", "1");
    EXPECT_TRUE(msgs.texts().contains(doc::kMsgDocumentChanged));
  }
  EXPECT_EQ(goodsRows(), 0);
  EXPECT_EQ(w->productGrid()->model()->rowCount(), 0);
  EXPECT_EQ(w->componentGrid()->model()->rowCount(), 0);
  EXPECT_TRUE(w->state().isNew());
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  EXPECT_TRUE(c(w, "txtMagPrima")->isEnabled());
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
}

// The server stopped between the product line exploded and its save: the
// save says once why, the grids and the line typed stay; once the server is
// back the same save writes the product and its components once.
TEST_F(GoodsWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  auto* w = qobject_cast<FrmProizvodstvo*>(open("mnuGotoviProizvodi", FrmProizvodstvo::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtMagPrima");
  type("3");
  type("1");
  type(c(w, "txtBrojDok")->text());
  type("");
  type("10-03-2013");
  line(w, "P1", "1");
  ASSERT_EQ(goodsRows(), 3);
  ASSERT_EQ(w->productGrid()->model()->rowCount(), 1);
  go(w, "txtArtikal");
  type("P1");
  type("2");
  type("1");
  settle();
  ASSERT_EQ(focusName(), "cmdZapisi");
  outage.stop();
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->productGrid()->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "P1");
  EXPECT_EQ(c(w, "txtKolicina")->text(), "2");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->productGrid()->model()->rowCount(), 2);
  EXPECT_EQ(goodsRows(), 6);
}

}  // namespace

namespace {

// The production windows start on stores named from the company's list,
// never on names of their own; a store the list lacks shows no name.
TEST_F(GoodsWindowTest, TheStartingStoresShowTheCompanysNames) {
  firma().DozvoliKorisnik.levels.fill(4);
  sql("UPDATE dDelObj SET delIme = 'Objekt ' || delKluc");
  sql("DELETE FROM dDelObj WHERE delKluc = 2");
  struct Case {
    const char* window;
    const char* box;
    const char* name;
  };
  const Case cases[] = {
      {FrmProizvodstvo::kName, "txtImeMagPrima", "Objekt 3"},
      {FrmProizvodstvo::kName, "txtImeMagDava", "Objekt 1"},
      {"frmTrebuvanje", "txtImeMagDava", "Objekt 1"},
      {"frmTrebuvanje", "txtImeMagPrima", ""},
      {"frmProizvSecenje", "txtImeMagPrima", "Objekt 3"},
      {"frmProizvSecenje", "txtImeMagDava", ""},
      {"frmProizvSecenjePregl", "txtImeMag", "Objekt 3"},
  };
  for (const Case& k : cases) {
    QWidget* w = showWindow(k.window);
    ASSERT_NE(w, nullptr) << k.window;
    EXPECT_EQ(controlValue(c<QWidget>(w, k.box)).toString(), k.name) << k.window << " " << k.box;
  }
}

}  // namespace
