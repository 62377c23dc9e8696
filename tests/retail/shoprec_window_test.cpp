// The shop receipt window driven through its boxes and buttons: a receipt
// of two tariffs with a discount and dependent costs, an import in EUR with
// customs and a cost row, a return, a deleted line, a posted document shown
// read-only, bad input and the prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/report/launch.h"
#include "materials/core/journal_number.h"
#include "common/ui/doc/change_notice.h"
#include "drive.h"
#include "outage.h"
#include "shoprec_fixture.h"

using namespace dx;
using namespace dx::retail;

namespace shoprec_test {

namespace {

QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }

// Double-clicks the grid's row `row` (0 is the highest line).
void pickRow(QWidget* w, int row) {
  auto* g = w->findChild<QTableView*>("DbGrid1");
  const QModelIndex i = g->model()->index(row, 0);
  g->setCurrentIndex(i);
  emit g->doubleClicked(i);
  QCoreApplication::processEvents();
}

}  // namespace

TEST_F(ShopRecWindowTest, AReceiptOfTwoTariffsWithADiscountAndCosts) {
  FrmPriemProd* w = open();
  EXPECT_EQ(w->windowTitle(), "Priem vo Prodavnica");
  EXPECT_EQ(text(w, "txtSifMag"), "10");
  EXPECT_EQ(text(w, "txtVidDok"), "21");
  header(w, 21, "0001/21");
  EXPECT_EQ(text(w, "txtImeMag"), "Prodavnica Centar");
  EXPECT_EQ(text(w, "txtImePartner"), "Dobavuvac Pet");
  EXPECT_EQ(text(w, "txtRabatProc"), "10.00");  // the supplier's discount proposed
  line(w, "A1", "10", "100", "150");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionZavrsi);
  EXPECT_FALSE(enabled(w, "txtSifMag"));  // the header is locked while lines are entered
  EXPECT_EQ(stored("matFaktCena", "0001/21", 1), money(90));
  EXPECT_EQ(stored("matDanok", "0001/21", 1), money(16.2));
  EXPECT_EQ(stored("matProdazna", "0001/21", 1), money(150));

  // The second tariff; the discount box visited twice takes the discount once.
  type(w, "txtArtikal", "B2");
  type(w, "txtKolicina", "4");
  EXPECT_EQ(text(w, "txtIznos"), "60.00");  // the shop price proposed
  EXPECT_EQ(text(w, "txtProcent"), "5");
  type(w, "txtFaktCena", "20");
  go(w, "txtRabatProc");
  go(w, "txtIznos");
  go(w, "txtRabatProc");
  go(w, "txtIznos");
  EXPECT_EQ(Money::parse(text(w, "txtFaktCena")), money(18));
  EXPECT_EQ(Money::parse(text(w, "txtDDV")), money(0.9));
  c(w, "txtIznos")->setText("30");
  go(w, "cmdZapisi");
  EXPECT_EQ(label(w, "lblMarza"), "10.57");  // 30 / 1.05 - 18
  click(w, "cmdZapisi");
  EXPECT_EQ(text(w, "txtStavka"), "3");
  EXPECT_EQ(text(w, "txtVkBezDDV"), "972.00");
  EXPECT_EQ(text(w, "txtVkDDV"), "165.60");
  EXPECT_EQ(text(w, "txtVkProdazna"), "1,620.00");
  EXPECT_EQ(label(w, "lbl220"), "1,137.60");
  EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'B2'")), money(30));

  // The dependent costs: the cost window opens for this receipt, and on its
  // exit the costs are spread by value.
  cost(10, 21, "0001/21", 1, 100, 18);
  click(w, "cmdTrosoci");
  auto* t = qobject_cast<materials::FrmZavisniTrosoci*>(findWindow(materials::FrmZavisniTrosoci::kName));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->windowTitle(), "Zavisni trosoci so Priem: 10 - 21 / 0001/21");
  // The window opens on a new cost: its exit button first cancels it.
  if (cyr::caption(t->findChild<QPushButton*>("cmdIzlezi")) != kCaptionIzlezi)
    t->findChild<QPushButton*>("cmdIzlezi")->click();
  t->findChild<QPushButton*>("cmdIzlezi")->click();
  settle();
  EXPECT_EQ(label(w, "lblTrosoci"), "100.00");
  EXPECT_EQ(label(w, "lblDDVTrosoci"), "18.00");
  EXPECT_EQ(stored("matZavTros", "0001/21", 1), money(9.2593));
  EXPECT_EQ(stored("matZavTros", "0001/21", 2), money(1.8519));
  EXPECT_EQ(firma().caller(Caller::PriemProd), 0);

  // The prints of the shown document, then the finish.
  ASSERT_TRUE(enabled(w, "cmdPecati"));
  click(w, "cmdPecati");
  click(w, "cmdIzlez");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionIzleziDoc);
  EXPECT_TRUE(enabled(w, "txtSifMag"));
  EXPECT_EQ(text(w, "txtBrojDok"), "0");
  EXPECT_EQ(text(w, "txtVkProdazna"), "0.00");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
}

// The header and a line typed from the keyboard alone: Enter leads box to
// box and finally presses the save.
// Another station adds a line to the receipt this window shows: the window
// reads it again before any action and says so; its grid, totals and next
// line number agree with what is stored.
TEST_F(ShopRecWindowTest, ALineAddedElsewhereIsReadAgainAndSaidSo) {
  FrmPriemProd* w = open();
  header(w, 21, "0001/21");
  line(w, "A1", "10", "100", "150");
  ASSERT_EQ(w->document().lineCount(), 1);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  materials::MaterLine second = materials::keyedLine(w->document(), 0);
  second.matStavka = 2;
  second.matKolicina = 5;
  const ResultOf<QString> added =
      addShopLine(anotherStation(), firma().DozvoliKorisnik, second, false, second.matVidNalog);
  ASSERT_TRUE(added) << (added.isRefused() ? added.message() : added.errorText()).toStdString();
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(text(w, "txtVkBezDDV"), "1,350.00");
  EXPECT_EQ(text(w, "txtStavka"), "3");
}

// The server stopped between the line typed and its save: the save says
// once why, the grid and the line typed stay; once the server is back the
// same save writes the line once.
TEST_F(ShopRecWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmPriemProd* w = open();
  header(w, 21, "0001/21");
  line(w, "A1", "10", "100", "150");
  ASSERT_EQ(w->document().lineCount(), 1);
  type(w, "txtArtikal", "A1");
  type(w, "txtKolicina", "5");
  type(w, "txtFaktCena", "100");
  go(w, "txtRabatProc");
  type(w, "txtIznos", "150");
  go(w, "cmdZapisi");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(text(w, "txtKolicina"), "5");
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(w->document().lineCount(), 2);
}

TEST_F(ShopRecWindowTest, EnterLeadsThroughTheHeaderAndTheLine) {
  FrmPriemProd* w = open();
  go(w, "txtSifMag");
  auto keys = [&](const char* expectFocus, const QString& typed) {
    ASSERT_EQ(focusName(), expectFocus);
    QWidget* f = QApplication::focusWidget();
    if (!typed.isEmpty()) {
      if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
      QTest::keyClicks(f, typed);
    }
    QTest::keyClick(f, Qt::Key_Return);
    settle();
  };
  keys("txtSifMag", "10");
  keys("txtVidDok", "21");
  EXPECT_EQ(text(w, "txtBrojDok"), "0001/21");
  keys("txtBrojDok", "");
  keys("txtDatum", "05032013");
  EXPECT_EQ(text(w, "txtDatum"), "05-03-2013");
  keys("txtPartner", "5");
  keys("txtOrgDokum", "F1");
  keys("txtOrgDatum", "04-03-2013");
  keys("txtDospeva", "20-03-2013");
  keys("txtZabeleska", "");
  keys("txtArtikal", "A1");
  keys("txtKolicina", "2");
  keys("txtFaktCena", "118");
  keys("txtRabatProc", "0");
  EXPECT_EQ(Money::parse(text(w, "txtFaktCena")), money(118));
  EXPECT_EQ(Money::parse(text(w, "txtDDV")), money(21.24));
  keys("txtIznos", "200");
  keys("cmdZapisi", "");                 // Enter presses the save
  EXPECT_EQ(focusName(), "txtArtikal");  // saved; the next line starts
  EXPECT_EQ(stored("matFaktCena", "0001/21", 1), money(118));
  EXPECT_EQ(stored("matProdazna", "0001/21", 1), money(200));
  EXPECT_EQ(scalar("SELECT matOrgDokum FROM dMater").toString(), "F1");
  EXPECT_EQ(value::dateFromDb(scalar("SELECT matDospeva FROM dMater")), QDate(2013, 3, 20));
}

// A sale entered as amounts (kind 41): the company as partner, the
// supplier's price and discount passed by, straight to the amount.
TEST_F(ShopRecWindowTest, ASaleIsEnteredAsAmounts) {
  put(10, 21, "0001/21", 1, "A1", 10, 50, QDate(2013, 3, 1));
  FrmPriemProd* w = open();
  type(w, "txtSifMag", "10");
  type(w, "txtVidDok", "41");
  go(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtPartner"), "1");
  EXPECT_EQ(text(w, "txtBrojDok"), "0001/41");
  go(w, "txtDatum");
  type(w, "txtDatum", "05-03-2013");
  type(w, "txtZabeleska", " ");
  type(w, "txtArtikal", "A1");
  type(w, "txtKolicina", "2");
  QTest::keyClick(c(w, "txtKolicina"), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "txtIznos");
  c(w, "txtIznos")->selectAll();
  QTest::keyClicks(c(w, "txtIznos"), "59");
  QTest::keyClick(c(w, "txtIznos"), Qt::Key_Return);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(stored("matProdazna", "0001/41", 1, 41), money(59));
  EXPECT_EQ(stored("matFaktCena", "0001/41", 1, 41), Money());
  EXPECT_EQ(stored("matDanok", "0001/41", 1, 41), Money());
  EXPECT_EQ(scalar("SELECT matPartner FROM dMater WHERE matVidDok = 41").toInt(), 1);
  EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'A1'")), money(59));
}

TEST_F(ShopRecWindowTest, AnImportInEuroWithCustomsAndACostRow) {
  FrmPriemProd* w = open();
  header(w, 2, "0001/2");
  EXPECT_FALSE(c<QCheckBox>(w, "chkDDVObvrznik")->isChecked());
  EXPECT_TRUE(c(w, "txtDeviza")->isVisible());
  // Without its currency an import takes no line.
  c(w, "txtDeviza")->setText("MKD");
  go(w, "txtArtikal");
  EXPECT_TRUE(msgs.texts().contains("Molam odberete vo koj DEVIZA e uvoznata faktura!"));
  EXPECT_EQ(focusName(), "txtDeviza");
  EXPECT_EQ(text(w, "txtDeviza"), "EUR");  // the currency box proposes EUR
  go(w, "txtKurs");
  go(w, "txtZabeleska");
  line(w, "A1", "4", "10", "900");
  // The supplier's 10 % discount, then the rate.
  EXPECT_EQ(stored("matFaktCena", "0001/2", 1, 2), money(553.5));
  EXPECT_EQ(stored("matDevCena", "0001/2", 1, 2), money(9));
  EXPECT_EQ(stored("matDanok", "0001/2", 1, 2), Money());
  EXPECT_EQ(scalar("SELECT matDeviza FROM dMater").toString(), "EUR");

  click(w, "cmdCarina");
  auto* k = qobject_cast<materials::FrmCarina*>(findWindow(materials::FrmCarina::kName));
  ASSERT_NE(k, nullptr);
  k->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(k));
  type(k, "txtCarina", "100");
  type(k, "txtDDV", "180");
  type(k, "txtTrosoci", "20");
  go(k, "txtGrupa");
  k->findChild<QPushButton*>("cmdZapisi")->click();
  settle();
  k->findChild<QPushButton*>("cmdPresmetaj")->click();
  settle();
  k->findChild<QPushButton*>("cmdIzlezi")->click();
  settle();
  EXPECT_EQ(label(w, "lblCarina"), "120.00");
  EXPECT_EQ(stored("matRabatIzn", "0001/2", 1, 2), money(30));
  EXPECT_EQ(stored("matDanok", "0001/2", 1, 2), money(45));

  cost(10, 2, "0001/2", 1, 40);
  w->activateWindow();
  click(w, "cmdTrosoci");
  EXPECT_EQ(stored("matZavTros", "0001/2", 1, 2), money(10));
  closeWindow(materials::FrmZavisniTrosoci::kName);
  settle();

  // Customs recorded: a second press asks before the window opens again.
  msgs.answers.push_back(MsgAnswer::No);
  click(w, "cmdCarina");
  EXPECT_EQ(findWindow(materials::FrmCarina::kName), nullptr);
  click(w, "cmdPecati");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back().templateFile, FrmPriemProd::kTemplateImportNote);
  EXPECT_EQ(runs.back().dataFiles[1], report::parameterData());
  msgs.clear();
  click(w, "cmdIzlez");
  EXPECT_FALSE(msgs.texts().contains("Molam vnesete carina i ddv"));
  EXPECT_FALSE(msgs.texts().contains("Molam vnesete zavisni trosoci"));
}

TEST_F(ShopRecWindowTest, AReturnIsPricedAtTheLastReceiptCost) {
  put(10, 21, "0001/21", 1, "A1", 10, 50, QDate(2013, 3, 1), 2, 3);
  FrmPriemProd* w = open();
  header(w, 61, "0001/61");
  type(w, "txtArtikal", "A1");
  go(w, "txtKolicina");
  EXPECT_EQ(text(w, "txtZaliha"), "10");
  c(w, "txtKolicina")->setText("12");
  go(w, "txtFaktCena");
  EXPECT_EQ(Money::parse(text(w, "txtFaktCena")), money(55));
  EXPECT_TRUE(msgs.texts().contains("Na zaliha imate samo: 10"));  // told, not refused
  go(w, "txtRabatProc");
  c(w, "txtRabatProc")->setText("0");
  type(w, "txtIznos", "150");
  go(w, "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_EQ(stored("matFaktCena", "0001/61", 1, 61), money(55));
  EXPECT_EQ(stored("matDanok", "0001/61", 1, 61), money(9.9));
  EXPECT_DOUBLE_EQ(scalar("SELECT matKolicina FROM dMater WHERE matVidDok = 61").toDouble(), 12);
}

TEST_F(ShopRecWindowTest, LinesDeletedUntilTheDocumentIsGone) {
  for (int i : {1, 2}) put(10, 21, "0001/21", i, i == 1 ? "A1" : "B2", 5, 10, QDate(2013, 3, 5));
  FrmPriemProd* w = open();
  type(w, "txtSifMag", "10");
  type(w, "txtVidDok", "21");
  go(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtBrojDok"), "0002/21");
  c(w, "txtBrojDok")->setText("0001/21");
  go(w, "txtDatum");
  EXPECT_EQ(focusName(), "chkDDVObvrznik");  // a found document
  EXPECT_EQ(text(w, "txtStavka"), "3");
  EXPECT_EQ(text(w, "txtDatum"), "05-03-2013");
  pickRow(w, 0);
  EXPECT_EQ(text(w, "txtStavka"), "2");
  EXPECT_EQ(text(w, "txtArtikal"), "B2");
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  EXPECT_EQ(text(w, "txtVkBezDDV"), "50.00");
  // No: nothing deleted.
  pickRow(w, 0);
  msgs.answers.push_back(MsgAnswer::No);
  click(w, "cmdBrisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  pickRow(w, 0);
  click(w, "cmdBrisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
  EXPECT_EQ(msgs.lastText(), "Izbrisani se site stavki vo toj dokument");
  EXPECT_TRUE(enabled(w, "txtSifMag"));
}

// "kontiraj" is offered as soon as a line is stored, while the document is
// still being entered; posted there, the document takes no further line and
// "zavr{i" finishes it.
TEST_F(ShopRecWindowTest, ThePostingButtonServesOnceALineIsStored) {
  QStringList accounts = {"66000", "66900", "22000", "22100", "24904", "99018", "99518", "99005", "99505"};
  for (int d = 0; d <= 9; ++d) accounts << "6630" + QString::number(d);
  for (int t = 0; t <= 12; ++t) accounts << "6640" + QString::number(t) << "1300" + QString::number(t);
  for (const QString& k : accounts)
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k});
  FrmPriemProd* w = open();
  header(w, 21, "0001/21");
  go(w, "txtArtikal");
  EXPECT_FALSE(enabled(w, "cmdKontiraj"));  // nothing stored yet
  line(w, "A1", "10", "100", "150");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionZavrsi);
  EXPECT_TRUE(enabled(w, "cmdKontiraj"));

  msgs.clear();
  msgs.answers = {MsgAnswer::Yes};  // a bill; the journal not printed
  click(w, "cmdKontiraj");
  EXPECT_TRUE(msgs.texts().contains("Uspesno proknizen nalog vo Dizivevazto !!!")) << msgs.texts().join("\n").toStdString();
  EXPECT_GT(scalar("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'PP' AND nalBroj = 1").toInt(), 0);
  for (const char* b : {"cmdKontiraj", "cmdZapisi", "cmdTrosoci"}) EXPECT_FALSE(enabled(w, b)) << b;
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionZavrsi);
  click(w, "cmdIzlez");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionIzleziDoc);
  EXPECT_TRUE(enabled(w, "txtSifMag"));
}

TEST_F(ShopRecWindowTest, APostedDocumentIsShownReadOnly) {
  put(10, 21, "0003/21", 1, "A1", 10, 100, QDate(2013, 3, 5));
  posted("PP", 3);
  FrmPriemProd* w = open();
  type(w, "txtSifMag", "10");
  type(w, "txtVidDok", "21");
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("0003/21");
  go(w, "txtDatum");
  EXPECT_TRUE(msgs.texts().contains(materials::postedMessage()));
  for (const char* b : {"cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdKontiraj", "cmdTrosoci", "cmdCarina"})
    EXPECT_FALSE(enabled(w, b)) << b;
  pickRow(w, 0);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_FALSE(enabled(w, "cmdSnimi"));
  // The same number typed in another shop: a kind's numbers run over every
  // store, so it gives way to the next of the kind, which is not posted.
  msgs.clear();
  click(w, "cmdIzlez");  // no line entered: the window closes at once
  settle();
  EXPECT_EQ(findWindow(FrmPriemProd::kName), nullptr);
  w = open();
  type(w, "txtSifMag", "11");
  type(w, "txtVidDok", "21");
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("0003/21");
  go(w, "txtDatum");
  EXPECT_EQ(msgs.texts(), QStringList{QString(materials::kMsgNumberOfAnotherStore).arg("0003/21", "0004/21")});
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "0004/21");
  EXPECT_FALSE(w->state().posted());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
}

TEST_F(ShopRecWindowTest, BadInputWritesNothing) {
  FrmPriemProd* w = open();
  header(w, 21, "0001/21");
  type(w, "txtArtikal", "A1");
  type(w, "txtKolicina", "1.2.3");
  go(w, "txtFaktCena");
  EXPECT_TRUE(msgs.texts().contains("Vnesenata vrednost ne e broj: 1.2.3"));
  EXPECT_EQ(focusName(), "txtKolicina");
  c(w, "txtKolicina")->setText("2");
  go(w, "txtFaktCena");
  c(w, "txtFaktCena")->setText("-");
  go(w, "txtRabatProc");
  EXPECT_TRUE(msgs.texts().contains("Vnesenata vrednost ne e broj: -"));
  c(w, "txtFaktCena")->setText("10");
  go(w, "txtRabatProc");
  c(w, "txtRabatProc")->setText("1..5");
  go(w, "txtIznos");
  EXPECT_TRUE(msgs.texts().contains("Vnesenata vrednost ne e broj: 1..5"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);

  // A date that is none.
  msgs.clear();
  click(w, "cmdIzlez");
  header(w, 21, "0001/21");
  type(w, "txtDatum", "45-13-2013");
  go(w, "txtPartner");
  EXPECT_TRUE(msgs.texts().contains("Pogresen datum: 45-13-2013"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
}

TEST_F(ShopRecWindowTest, TheSaveNeedsTheRightAnOpenMonthAndTellsAFailedWrite) {
  FrmPriemProd* w = open();
  header(w, 21, "0001/21");
  setLevel(1);
  line(w, "A1", "1", "100", "150");
  EXPECT_TRUE(msgs.texts().contains(kShopRights.msgAdd));
  setLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  go(w, "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.texts().contains("Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
  EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'A1'")), money(150));
  // A write the database refuses is told, and nothing is written.
  sql("DELETE FROM dZabrana");
  msgs.clear();
  dxtest::refuseWrites(bazaFirma(), "no_lines", "INSERT", "dMater", "1 = 1", "zapisot ne moze");
  go(w, "cmdZapisi");
  click(w, "cmdZapisi");
  dxtest::allowWrites(bazaFirma(), "no_lines", "dMater");
  bool told = false;
  for (const auto& m : msgs.shown) told = told || m.title == "Greska pri zapisuvanje !!!";
  EXPECT_TRUE(told) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
  EXPECT_EQ(Money::fromDb(scalar("SELECT artProdCena1 FROM dArtikal WHERE artKluc = 'A1'")), money(150));
  // Then it saves.
  go(w, "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
}

TEST_F(ShopRecWindowTest, PrintsThroughTheWindowsOneReportControl) {
  put(10, 21, "0004/21", 1, "A1", 10, 100, QDate(2013, 3, 5));
  put(10, 21, "0004/21", 2, "G9", 3, 2, QDate(2013, 3, 5));
  sql("UPDATE dMater SET matProdazna = ?, matGrupa = CASE WHEN matArtikal = 'G9' THEN 150 ELSE 10 END",
      {money(150).toDb()});
  FrmPriemProd* w = open();
  type(w, "txtSifMag", "10");
  type(w, "txtVidDok", "21");
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("0004/21");
  go(w, "txtDatum");
  click(w, "cmdPLT");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  const report::ReportRun& plt = runs[0];
  const report::ReportRun& note = runs[1];
  const QString company = report::companyData(), params = report::parameterData();
  EXPECT_EQ(plt.templateFile, FrmPriemProd::kTemplatePlt);
  EXPECT_EQ(plt.dataFiles[3], params);
  EXPECT_EQ(plt.dataFiles[0], company);
  EXPECT_EQ(plt.selectionFormula, FrmPriemProd::kFormulaPlt);
  EXPECT_EQ(plt.sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(plt.rows().size(), 1u);  // the group 150 line stays off the form
  EXPECT_EQ(note.templateFile, FrmPriemProd::kTemplateNote);
  EXPECT_EQ(note.dataFiles[4], params);
  EXPECT_EQ(note.selectionFormula, FrmPriemProd::kFormula);
  EXPECT_EQ(note.rows().size(), 2u);
  // The note sets no title: it keeps the one the PLT print left.
  EXPECT_EQ(note.windowTitle, plt.windowTitle);
  EXPECT_EQ(w->reportControl().naslov->size(), 5u);
  // The company's particulars of the PLT print stay in the parameter row.
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Tekst6 FROM Naslov").toString(), "Trgovija Dumarix DOOEL");
  EXPECT_EQ(dx::scalar(bazaNaslov(), "SELECT Tekst7 FROM Naslov").toString(), "0004/21");
}

}  // namespace shoprec_test
