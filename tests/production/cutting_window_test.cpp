// The block cutting window as a user drives it, through the keys: the
// header, a block cut by its bill (a piece answered 0, one a letter),
// variant 10 refused, the save, the bill display and back to the variant,
// the block deleted with its pieces.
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
#include "common/core/cyrillic.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/windows.h"
#include "production/ui/frmproizvsecenje.h"
#include "production/ui/frmproizvsecenjepregl.h"
#include "requisition_fixture.h"
#include "drive.h"
#include "outage.h"
#include "look.h"

namespace {

using namespace dx;
using namespace dx::production;

class CuttingWindowTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    firma().RabotenDatum = QDate(2013, 3, 10);
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozGotProizvodi")] = 4;
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('B1', 'Blok od jovtrek {irina 120 sm dol`ina 300 sm', 'Blok', 'm3', 20, 1), "
        "('P1', 'Parce eden so dol`ina od 60 sm za doma{en mebel', 'P1', 'kom', 31, 1), "
        "('P2', 'Parce dva', 'P2', 'kom', 32, 1), ('P3', 'Parce tri', 'P3', 'kom', 33, 1)");
    billRow("B1", 11, 1, "P1", 2);
    billRow("B1", 11, 2, "P2", 1);
    billRow("B1", 11, 3, "P3", 1);
    stockRow(2, 1, "U1", 1, "B1", 10, 100, QDate(2013, 3, 1));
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
  void shoot(QWidget* w, const QString& name) { dxtest::shoot(w, name, runs); }
  static qint64 cutRows() { return countOf("dMater", "matVidDok IN (8, 48)"); }
  static QString yy() { return QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0'); }
  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(CuttingWindowTest, BlockCutByItsBillThroughTheKeys) {
  main->item("mnuSeceBlok")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenje>(FrmProizvSecenje::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Proizvodstvo Gotovi Proizvodi - Secenje ( 2-48  3-8 )");
  EXPECT_EQ(c(w, "txtMagPrima")->text(), "3");
  EXPECT_EQ(c(w, "txtMagDava")->text(), "2");
  EXPECT_EQ(c(w, "txtNormativ")->text(), "11");
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());

  go(w, "txtMagPrima");
  type("3");
  EXPECT_EQ(focusName(), "txtMagDava");
  type("2");
  EXPECT_EQ(focusName(), "txtBrojDok");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "30001/" + yy());
  type("30001/13");
  EXPECT_EQ(focusName(), "txtOrgDokum");
  EXPECT_EQ(c(w, "txtOrgDokum")->text(), "30001/13");
  type("");
  EXPECT_EQ(focusName(), "txtDatum");
  type("10-03-2013");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_FALSE(c(w, "txtMagPrima")->isEnabled());

  type("B1");
  EXPECT_EQ(focusName(), "txtKolicina");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");
  type("2");
  EXPECT_EQ(focusName(), "txtNormativ");

  // Variant 10: refused, nothing asked.
  msgs.clear();
  type("10");
  EXPECT_EQ(msgs.texts().value(0), "Molam vnesete normativ > 10");
  EXPECT_TRUE(msgs.prompts.empty());

  // A letter for the second piece: the cutting is refused and cannot be saved.
  msgs.clear();
  msgs.inputs = {QString("4"), QString("x")};
  go(w, "txtNormativ");
  type("11");
  EXPECT_EQ(msgs.prompts.size(), 2u);
  EXPECT_EQ(msgs.texts().value(0), "Kolicinata za P2 ne e broj: \"x\"\nSecenjeto ne e zapisano.");
  EXPECT_FALSE(w->lineReady());
  EXPECT_EQ(focusName(), "cmdZapisi");
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(msgs.texts().value(0), "Blokot ne e isecen: prvo vnesete normativ.");
  EXPECT_EQ(cutRows(), 0);

  // The pieces answered 4, 0 and 2: two piece rows at 200 / 6 each.
  msgs.clear();
  msgs.inputs = {QString("4"), QString("0"), QString("2")};
  go(w, "txtNormativ");
  type("11");
  EXPECT_EQ(msgs.prompts.size(), 3u);
  EXPECT_TRUE(w->lineReady());
  EXPECT_EQ(focusName(), "cmdZapisi");
  EXPECT_EQ(c(w, "txtNabavna")->text(), "100.0000");
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  EXPECT_EQ(cutRows(), 3);
  EXPECT_EQ(countOf("dMater", "matVidDok = 8 AND matFaktCena = ?", {Money::fromDouble(33.3333).toDb()}), 2);
  EXPECT_EQ(c(w, "txtVkupno")->text(), "200.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_EQ(w->blockGrid()->model()->rowCount(), 1);
  EXPECT_EQ(w->pieceGrid()->model()->rowCount(), 2);
  EXPECT_EQ(focusName(), "txtArtikal");

  // Both prints: each names its own half, the giving store on the left and
  // the receiving one on the right.
  runs.clear();
  c<QPushButton>(w, "cmdPecati")->click();
  c<QPushButton>(w, "cmdIspratnica")->click();
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_TRUE(runs[0].report && runs[1].report);
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  EXPECT_TRUE(runs[0].report->headings.at(0).text(1, 1).startsWith(cyr::toDisplay("RAZDOL@UVAWE NA SUROVINI - magacin 2")))
      << runs[0].report->headings.at(0).text(1, 1).toStdString();
  EXPECT_TRUE(runs[1].report->headings.at(0).text(1, 1).startsWith(cyr::toDisplay("PRIEM NA GOTOVI PROIZVODI - magacin 3")))
      << runs[1].report->headings.at(0).text(1, 1).toStdString();
  for (const auto& run : runs) {
    const report::ShownBlock& b = run.report->blocks.at(1);
    EXPECT_EQ(b.lines[0].at(0).text, "2");
    EXPECT_EQ(b.lines[1].at(0).text, "3");
  }
  shoot(w, "secenje");

  // The bill display; back in the article box, the focus goes to the variant.
  c(w, "txtArtikal")->setText("B1");
  go(w, "cmdNormativ");
  c<QPushButton>(w, "cmdNormativ")->click();
  settle();
  EXPECT_NE(findWindow<QWidget>("frmNormPrikaz"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), 99);
  w->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  go(w, "txtArtikal");
  EXPECT_EQ(focusName(), "txtNormativ");
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), 0);

  // The block picked and deleted with its pieces.
  w->blockGrid()->setCurrentIndex(w->blockGrid()->model()->index(0, 0));
  w->pickLine();
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  c<QPushButton>(w, "cmdBrisi")->click();
  settle();
  EXPECT_EQ(cutRows(), 0);
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_TRUE(msgs.texts().contains("Izbrisani se site stavki vo toj dokument"));
  EXPECT_TRUE(c(w, "txtMagPrima")->isEnabled());
}

TEST_F(CuttingWindowTest, PostedDocumentIsShownOnly) {
  stockRow(3, 8, "30005/13", 1, "P1", 1, 1, QDate(2013, 3, 10));
  stockRow(2, 48, "30005/13", 4, "B1", 1, 1, QDate(2013, 3, 10));
  journal("PROIZ", 30005);
  main->item("mnuSeceBlok")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenje>(FrmProizvSecenje::kName);
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("30005/13");
  msgs.clear();
  w->leaveNumber();
  EXPECT_TRUE(w->posted());
  EXPECT_EQ(c(w, "txtStavka")->text(), "5");  // after the highest stored block line
  EXPECT_TRUE(msgs.texts().value(0).startsWith("Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!"));
  EXPECT_FALSE(c<QPushButton>(w, "cmdZapisi")->isEnabled());
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(countOf("dMater", "matBrojDok = '30005/13'"), 2);
}

// A stored cutting opened through the keys in a window just opened: its
// blocks and pieces in the grids, the next block after the highest.
TEST_F(CuttingWindowTest, AStoredCuttingOpenedThroughTheKeysShowsItsLines) {
  stockRow(3, 8, "30005/13", 1, "P1", 1, 1, QDate(2013, 3, 10));
  stockRow(2, 48, "30005/13", 4, "B1", 1, 1, QDate(2013, 3, 10));
  main->item("mnuSeceBlok")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenje>(FrmProizvSecenje::kName);
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  type("30005/13");
  settle();
  EXPECT_EQ(c(w, "txtStavka")->text(), "5");
  EXPECT_EQ(w->blockGrid()->model()->rowCount(), 1);
  EXPECT_EQ(w->pieceGrid()->model()->rowCount(), 1);
  EXPECT_EQ(focusName(), "txtArtikal");
}

// A document whose only block was cut without a bill (no piece rows) is an
// open document all the same: its header closes, the next block follows the
// stored one and is saved under the number instead of being refused as a
// number taken.
TEST_F(CuttingWindowTest, DocumentOfABlockWithoutPiecesTakesAnotherBlock) {
  stockRow(2, 48, "30007/13", 1, "B1", 1, 100, QDate(2013, 3, 10));
  main->item("mnuSeceBlok")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenje>(FrmProizvSecenje::kName);
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("30007/13");
  w->leaveNumber();
  settle();
  EXPECT_EQ(c(w, "txtDatum")->text(), "10-03-2013");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_FALSE(c(w, "txtMagPrima")->isEnabled());
  EXPECT_FALSE(w->controls().isEnabled("txtMagPrima"));
  EXPECT_TRUE(c(w, "txtArtikal")->isEnabled());
  EXPECT_FALSE(w->state().isNew());

  go(w, "txtArtikal");
  type("B1");
  type("1");
  msgs.clear();
  type("12");  // a variant without a bill: the block alone
  EXPECT_TRUE(w->lineReady());
  ASSERT_TRUE(w->saveLine()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(countOf("dMater", "matBrojDok = '30007/13' AND matVidDok = 48"), 2);
  EXPECT_EQ(countOf("dMater", "matBrojDok = '30007/13' AND matVidDok = 48 AND matStavka = 2"), 1);
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");
}

}  // namespace

namespace {

// The review: the list of store 3, kind 8 with its total, a pick, both
// prints' parameters, the delete of both halves, a posted one refused.
TEST_F(CuttingWindowTest, ReviewListsPicksPrintsAndDeletesBothHalves) {
  const CuttingRules rules{firma().DozvoliKorisnik, QDate(2013, 5, 1)};
  for (const QString& broj : {QString("30001/13"), QString("30002/13")}) {
    CutLine l;
    l.broj = broj;
    l.datum = QDate(2013, 3, 10);
    l.block = "B1";
    l.edm = "m3";
    l.kolicina = 1;
    l.cena = Money::fromDouble(100);
    l.variant = 11;
    CutPieces p;
    p.pieces = {{"P1", 2, 31, 1}, {"P2", 3, 32, 2}};
    p.total = 5;
    ASSERT_TRUE(saveCutBlock(db(), rules, l, p, true).isOk());
  }
  journal("PROIZ", 30002);
  main->item("mnuSeceBlokPr")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenjePregl>(FrmProizvSecenjePregl::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Proizvodstva - Secenja ( 3-8  2-48 )");
  EXPECT_EQ(c(w, "txtSifMag")->text(), "3");
  EXPECT_EQ(c(w, "txtVidDok")->text(), "8");
  c(w, "txtDatPoc")->setText("01-01-2013");
  c(w, "txtDatZav")->setText("31-12-2013");
  w->prikazi();
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(w->totals().total, Money::fromDouble(200));
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());

  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "30001/13");
  EXPECT_EQ(w->linesGrid()->model()->rowCount(), 2);
  runs.clear();
  c<QPushButton>(w, "cmdPecati")->click();
  c<QPushButton>(w, "cmdPecPriemnica")->click();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 4u);  // every line of store 3, kind 8 in the period
  EXPECT_EQ(runs[1].rows().size(), 2u);  // the picked document's pieces
  shoot(w, "secenjepregl");

  // The boxes changed after the list: the delete takes the document as listed.
  c(w, "txtSifMag")->setText("2");
  c(w, "txtVidDok")->setText("48");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  EXPECT_EQ(msgs.shown.at(0).text, "Dali sakate da go izbrisete prikazaniot dokument  3/8-'30001/13' ?");
  EXPECT_EQ(countOf("dMater", "matBrojDok = '30001/13'"), 0);
  EXPECT_EQ(w->totals().count, 1);

  // The posted one stays, both halves.
  c(w, "txtSifMag")->setText("3");
  c(w, "txtVidDok")->setText("8");
  w->headGrid()->setCurrentIndex(w->headGrid()->model()->index(0, 0));
  w->prikaziDokument();
  EXPECT_EQ(w->shownNumber(), "30002/13");
  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};
  w->brisi();
  EXPECT_TRUE(msgs.texts().join("|").contains("VEKE PROKNIZEN"));
  EXPECT_EQ(countOf("dMater", "matBrojDok = '30002/13'"), 3);
}

}  // namespace

namespace {

// Another station deletes the cutting from its review while the window
// holds it: the next block is told and refused, nothing is written under
// the number, and the window shows the document gone, its header open.
TEST_F(CuttingWindowTest, ADocumentDeletedElsewhereIsShownGone) {
  main->item("mnuSeceBlok")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenje>(FrmProizvSecenje::kName);
  ASSERT_NE(w, nullptr);
  auto block = [&] {
    type("B1");
    type("1");
    msgs.inputs = {QString("2"), QString("1"), QString("1")};
    type("11");
    c<QPushButton>(w, "cmdZapisi")->click();
    settle();
  };
  go(w, "txtMagPrima");
  type("3");
  type("2");
  type("30001/13");
  type("");
  type("10-03-2013");
  block();
  ASSERT_EQ(cutRows(), 4);
  ASSERT_TRUE(deleteCuttingDocument(anotherStation(), {firma().DozvoliKorisnik, QDate::currentDate()}, 3,
                                    kCutReceiptKind, "30001/13"));
  msgs.clear();
  if (dxtest::onServer()) {
    // The server tells the window at once: it reads the document again
    // before the next block is typed.
    QElapsedTimer waited;
    waited.start();
    while (w->blockGrid()->model()->rowCount() > 0 && waited.elapsed() < 5000) QTest::qWait(20);
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  } else {
    go(w, "txtArtikal");
    block();
    EXPECT_TRUE(msgs.texts().contains(doc::kMsgDocumentChanged));
  }
  EXPECT_EQ(cutRows(), 0);
  EXPECT_EQ(w->blockGrid()->model()->rowCount(), 0);
  EXPECT_EQ(w->pieceGrid()->model()->rowCount(), 0);
  EXPECT_TRUE(w->state().isNew());
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.00");
  EXPECT_TRUE(c(w, "txtMagPrima")->isEnabled());
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
}

// The server stopped between the block cut and its save: the save says once
// why, the grids and the block typed stay; once the server is back the same
// save writes the block and its pieces once.
TEST_F(CuttingWindowTest, ABlockSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  main->item("mnuSeceBlok")->trigger();
  settle();
  auto* w = findWindow<FrmProizvSecenje>(FrmProizvSecenje::kName);
  ASSERT_NE(w, nullptr);
  auto cut = [&] {
    type("B1");
    type("1");
    msgs.inputs = {QString("2"), QString("1"), QString("1")};
    type("11");
  };
  go(w, "txtMagPrima");
  type("3");
  type("2");
  type("30001/13");
  type("");
  type("10-03-2013");
  cut();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  ASSERT_EQ(cutRows(), 4);
  ASSERT_EQ(w->blockGrid()->model()->rowCount(), 1);
  go(w, "txtArtikal");
  cut();
  outage.stop();
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->blockGrid()->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "B1");
  outage.start();
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->blockGrid()->model()->rowCount(), 2);
  EXPECT_EQ(cutRows(), 8);
}

}  // namespace
