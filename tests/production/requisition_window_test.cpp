// The requisition window and its review as a storekeeper uses them, through
// the keys: a requisition of two raw materials from store 1 into store 2, a
// quantity above the stock refused, a line deleted on both sides, both
// sides printed; the review's list, pick, prints and delete.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QElapsedTimer>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "materials/core/journal_number.h"
#include "production/ui/frmtrebpregl.h"
#include "production/ui/frmtrebuvanje.h"
#include "requisition_fixture.h"
#include "look.h"
#include "drive.h"
#include "outage.h"

namespace {

using namespace dx;
using namespace dx::production;

class RequisitionWindowTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    firma().RabotenDatum = QDate(2013, 3, 10);
    receive("S1", 12, 5);
    receive("S2", 10, 2);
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
  // Types into the focused box and presses Enter.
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
    return w;
  }
  // A line typed: article, Enter, quantity, Enter (to the save button), save.
  void line(FrmTrebuvanje* w, const QString& art, const QString& kol) {
    go(w, "txtArtikal");
    type(art);
    EXPECT_EQ(focusName(), "txtKolicina");
    type(kol);
    if (focusName() == "cmdZapisi") c<QPushButton>(w, "cmdZapisi")->click();
    settle();
  }
  void shoot(QWidget* w, const QString& name) { dxtest::shoot(w, name, runs); }
  static QString yy() { return QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0'); }

  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(RequisitionWindowTest, ARequisitionByHandThroughTheKeys) {
  auto* w = qobject_cast<FrmTrebuvanje*>(open("mnuTrebuvanjSurovini", FrmTrebuvanje::kName));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Trebuvanje surovini od magacin vo proizvodstvo   ( 1-44   2-4 )");
  EXPECT_EQ(c(w, "txtMagDava")->text(), "1");
  EXPECT_EQ(c(w, "txtMagPrima")->text(), "2");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "izlezi");
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
  for (const char* b : {"cmdZapisi", "cmdBrisi", "cmdPecati", "cmdIspratnica", "cmdKontiraj"})
    EXPECT_FALSE(c<QPushButton>(w, b)->isEnabled()) << b;

  // The header through Enter: stores, number (proposed), basis, date.
  go(w, "txtMagDava");
  type("1");
  EXPECT_EQ(focusName(), "txtMagPrima");
  type("2");
  EXPECT_EQ(focusName(), "txtBrojDok");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "10001/" + yy());
  EXPECT_EQ(c(w, "txtVidNalog")->text(), "TREB");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "txtOrgDokum");
  EXPECT_EQ(c(w, "txtOrgDokum")->text(), "10001/" + yy());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "txtDatum");
  type("10-03-2013");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_FALSE(c(w, "txtMagDava")->isEnabled());

  // Two lines; the stock and the average cost shown for each.
  line(w, "S1", "5");
  EXPECT_EQ(materRows(), 2);
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  line(w, "S2", "2,5");
  EXPECT_EQ(materRows(), 4);
  EXPECT_EQ(c(w, "txtVkupno")->text(), "30.00");
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);

  // Above the stock (7 left of S1): refused when the save button takes the
  // focus, nothing written.
  msgs.clear();
  go(w, "txtArtikal");
  type("S1");
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblZaliha")), "7.000");
  type("7.5");
  EXPECT_EQ(msgs.texts().value(0), "Na zaliha imate samo: 7");
  EXPECT_EQ(focusName(), "txtKolicina");
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(materRows(), 4);

  // Both sides printed: each reads the other side's rows.
  click(w, "cmdIspratnica");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  EXPECT_EQ(runs[0].selectionFormula,
            "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} =  {Naslov.Broj4} and "
            "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  shoot(w, "trebuvanje");

  // The posting button only says where requisitions are posted.
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts().value(0), "Molam kontirajte preku: Prevzemanje, Kontiranje veke prevzemeni dokumenti !!!");

  // A line picked and deleted: gone on both sides; the total follows.
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));  // the highest line first
  w->pickLine();
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(materRows("matStavka = 2"), 0);
  EXPECT_EQ(materRows(), 2);
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(c(w, "txtVkupno")->text(), "25.00");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");

  // Finished, then opened again: its lines, its date, the next line.
  go(w, "txtArtikal");
  click(w, "cmdIzlez");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), " ");
  EXPECT_TRUE(c(w, "txtMagDava")->isEnabled());
  EXPECT_EQ(materRows(), 2);
  go(w, "txtBrojDok");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "10002/" + yy());
  c(w, "txtBrojDok")->setText("10001/" + yy());
  w->leaveNumber();
  EXPECT_EQ(c(w, "txtDatum")->text(), "10-03-2013");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "25.00");

  // Posted: read-only, printable.
  journal("TREB", materials::journalNumberValue("10001/" + yy()));
  msgs.clear();
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("10001/" + yy());
  w->leaveNumber();
  EXPECT_TRUE(msgs.texts().contains(materials::postedMessage()));
  EXPECT_TRUE(w->state().posted());
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->pickLine();
  EXPECT_FALSE(c<QPushButton>(w, "cmdBrisi")->isEnabled());
  EXPECT_EQ(materRows(), 2);
}

TEST_F(RequisitionWindowTest, WithoutTheRightNeitherWindowOpens) {
  setRequisitionLevel(0);
  for (const char* item : {"mnuTrebuvanjSurovini", "mnuTrebuvPregled"}) {
    msgs.clear();
    main->item(item)->trigger();
    settle();
    EXPECT_EQ(msgs.texts().value(0), "Nemate dozvola za pristap do Trebuvanjata") << item;
  }
  EXPECT_EQ(findWindow<QWidget>(FrmTrebuvanje::kName), nullptr);
  EXPECT_EQ(findWindow<QWidget>(FrmTrebPregl::kName), nullptr);
}

TEST_F(RequisitionWindowTest, BadInputAndRightsWriteNothing) {
  auto* w = qobject_cast<FrmTrebuvanje*>(open("mnuTrebuvanjSurovini", FrmTrebuvanje::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  w->leaveNumber();
  c(w, "txtDatum")->setText("45-13-2013");
  msgs.clear();
  EXPECT_FALSE(w->acceptDate());
  EXPECT_EQ(msgs.texts().value(0), "Pogresen datum: 45-13-2013");
  // A day alone completes to a date of the active year.
  c(w, "txtDatum")->setText("10");
  ASSERT_TRUE(w->acceptDate());
  EXPECT_TRUE(c(w, "txtDatum")->text().startsWith("10-"));
  EXPECT_TRUE(c(w, "txtDatum")->text().endsWith("-2013"));
  c(w, "txtDatum")->setText("10-03-2013");

  // A quantity that is no number, a store that is no whole number.
  go(w, "txtArtikal");
  c(w, "txtArtikal")->setText("S1");
  w->enterQuantity();
  c(w, "txtKolicina")->setText("1.2.3");
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_TRUE(msgs.texts().contains("Molam vnesete KOLICINA"));
  c(w, "txtKolicina")->setText("1");
  c(w, "txtMagPrima")->setText("2x");
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_TRUE(msgs.texts().contains("Pogresen magacin: 2x"));
  c(w, "txtMagPrima")->setText("2");

  // Without the right to enter: refused in the save, nothing written.
  setRequisitionLevel(1);
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_TRUE(msgs.texts().contains("Nemate dozvola za vnesuvanje vo Trebuvanjata"));
  // A locked month.
  setRequisitionLevel(4);
  lock(2013, 3);
  msgs.clear();
  EXPECT_FALSE(w->saveLine());
  EXPECT_EQ(materRows(), 0);
}

TEST_F(RequisitionWindowTest, TheBasisDocumentGivesItsDateAndAFailedReadIsSaid) {
  auto* w = qobject_cast<FrmTrebuvanje*>(open("mnuTrebuvanjSurovini", FrmTrebuvanje::kName));
  ASSERT_NE(w, nullptr);
  for (int i = 1; i <= 201; ++i)
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
        "VALUES (1, 44, 'M77', ?, ?, 'S1', 1)",
        {i, value::dateToDb(QDate(2013, 3, 7))});
  go(w, "txtBrojDok");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  ASSERT_EQ(focusName(), "txtOrgDokum");
  msgs.clear();
  c(w, "txtOrgDokum")->setText("M77");
  w->takeOver();
  EXPECT_EQ(c(w, "txtDatum")->text(), "07-03-2013");
  // One message for the line beyond the 200th.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Moze da prevzemete samo 200 stavki od magacinskoto !!!");
  EXPECT_EQ(msgs.shown[0].title, "Stavka broj: 201");
  // The number box empty: the basis box sends the focus back.
  go(w, "txtMagDava");
  c(w, "txtBrojDok")->setEnabled(true);
  c(w, "txtBrojDok")->clear();
  msgs.clear();
  w->leaveNumber();
  c(w, "txtBrojDok")->clear();
  go(w, "txtOrgDokum");
  EXPECT_EQ(msgs.texts().value(0), "Molam vnesete broj na dokument");

  // A read that fails is said as such.
  w->acceptDate();
  sql("ALTER TABLE dArtikal RENAME TO dArtikalX");
  msgs.clear();
  c(w, "txtArtikal")->setText("S1");
  w->enterQuantity();
  sql("ALTER TABLE dArtikalX RENAME TO dArtikal");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown[0].title, "Greska pri citanje !!!");
}

TEST_F(RequisitionWindowTest, TheReviewPicksPrintsAndDeletesBothSides) {
  auto* w = qobject_cast<FrmTrebuvanje*>(open("mnuTrebuvanjSurovini", FrmTrebuvanje::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtBrojDok");
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  line(w, "S1", "2");
  line(w, "S2", "3");
  ASSERT_EQ(materRows(), 4);
  click(w, "cmdPregled");
  auto* r = findWindow<FrmTrebPregl>(FrmTrebPregl::kName);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->windowTitle(), "Pregled na Trebuvanja");
  EXPECT_EQ(c(r, "txtSifMag")->text(), "1");
  EXPECT_EQ(c(r, "txtVidDok")->text(), "44");
  // Store 2 sets the kind to 4: the receipt side.
  go(r, "txtSifMag");
  type("2");
  EXPECT_EQ(c(r, "txtVidDok")->text(), "4");
  // The period boxes are typed afresh: an empty start completes to
  // 1 January of the active year, a bad end is refused.
  go(r, "txtDatPoc");
  EXPECT_EQ(c(r, "txtDatPoc")->text(), "");
  go(r, "txtDatZav");
  EXPECT_EQ(c(r, "txtDatPoc")->text(), "01-01-2013");
  c(r, "txtDatZav")->setText("45-03-2013");
  msgs.clear();
  go(r, "txtSifMag");
  EXPECT_EQ(msgs.texts().value(0), "Pogresen kraen datum: 45-03-2013");
  c(r, "txtDatZav")->setText("31-12-2013");
  r->prikazi();
  EXPECT_EQ(r->totals().count, 1);
  EXPECT_EQ(r->totals().total, Money::fromDouble(16));
  r->headGrid()->setCurrentIndex(r->headGrid()->model()->index(0, 0));
  r->prikaziDokument();
  EXPECT_EQ(r->shownNumber(), "10001/" + yy());
  runs.clear();
  click(r, "cmdPecPriemnica");
  click(r, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  // The receipt side reviewed prints the issue side's rows.
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Broj1 FROM Naslov").toInt(), 2);  // the list's own store
  EXPECT_EQ(runs[1].rows().size(), 2u);
  shoot(r, "trebpregl");
  // Posted: the delete is refused.
  journal("TREB", materials::journalNumberValue("10001/" + yy()));
  msgs.answers = {MsgAnswer::Yes};
  msgs.clear();
  click(r, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains(materials::postedMessage()));
  EXPECT_EQ(materRows(), 4);
  sql("DELETE FROM dNalog");
  r->prikaziDokument();
  msgs.answers = {MsgAnswer::Yes};
  click(r, "cmdBrisi");
  EXPECT_EQ(materRows(), 0);
  EXPECT_EQ(r->totals().count, 0);
}

}  // namespace

namespace {

// Another station deletes the requisition from its review while the window
// holds it: nothing is written under the number, and the window shows the
// requisition gone, its header open; on a server it learns of it as the
// delete is committed and says so, on files the next line is told and
// refused.
TEST_F(RequisitionWindowTest, ARequisitionDeletedElsewhereIsShownGone) {
  auto* w = qobject_cast<FrmTrebuvanje*>(open("mnuTrebuvanjSurovini", FrmTrebuvanje::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtMagDava");
  type("1");
  type("2");
  const QString broj = c(w, "txtBrojDok")->text();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  type("10-03-2013");
  line(w, "S1", "5");
  ASSERT_EQ(materRows(), 2);
  ASSERT_TRUE(materials::deleteReviewedDocument(anotherStation(), rights(), 1, kIssueKind, broj, firma().ProfilFirma));
  msgs.clear();
  if (dxtest::onServer()) {
    QElapsedTimer waited;
    waited.start();
    while (w->grid()->model()->rowCount() > 0 && waited.elapsed() < 5000) QTest::qWait(20);
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  } else {
    line(w, "S1", "1");
    EXPECT_TRUE(msgs.texts().contains(doc::kMsgDocumentChanged));
  }
  EXPECT_EQ(materRows(), 0);
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  EXPECT_TRUE(c(w, "txtMagDava")->isEnabled());
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
}

// The server stopped between the line typed and its save: the save says
// once why, the grid and the line typed stay; once the server is back the
// same save writes the line once, on both sides.
TEST_F(RequisitionWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  auto* w = qobject_cast<FrmTrebuvanje*>(open("mnuTrebuvanjSurovini", FrmTrebuvanje::kName));
  ASSERT_NE(w, nullptr);
  go(w, "txtMagDava");
  type("1");
  type("2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  type("10-03-2013");
  line(w, "S1", "5");
  ASSERT_EQ(materRows(), 2);
  ASSERT_EQ(w->grid()->model()->rowCount(), 1);
  go(w, "txtArtikal");
  type("S2");
  type("3");
  ASSERT_EQ(focusName(), "cmdZapisi");
  outage.stop();
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  settle();
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "S2");
  EXPECT_EQ(c(w, "txtKolicina")->text(), "3");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_EQ(materRows(), 4);
}

}  // namespace
