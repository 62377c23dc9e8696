// The outlet purchase window driven through its boxes and buttons: a kind-5
// purchase of two tariffs with a discount, VAT in and out of the price, its
// rows and totals; bad input; a posted document; an issue above the stock;
// the costs spread again after a line is changed; the cost window.
#include "outage.h"
#include "common/ui/report/report_output.h"
#include <gtest/gtest.h>

#include <QCheckBox>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "look.h"
#include "codelists/ui/article_windows.h"
#include "codelists/ui/codelist_windows.h"
#include "codelists/ui/frmdelpar.h"
#include "codelists/ui/org_windows.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/purchase_posting.h"
#include "hospitality/core/purchase_review.h"
#include "common/ui/doc/change_notice.h"
#include "drive.h"
#include "materials/ui/form_kit.h"
#include "ugopriem_fixture.h"

using namespace dx;
using namespace dx::hospitality;

namespace ugopriem_test {

TEST_F(UgoPriemWindowTest, APurchaseOfTwoTariffsWithADiscountVatInAndOutOfThePrice) {
  FrmUgoPriem* w = open();
  EXPECT_EQ(w->windowTitle(), "Priem na stoka vo Ugostitelstvo");
  EXPECT_EQ(text(w, "txtSifMag"), "20");
  EXPECT_EQ(text(w, "txtVidDok"), "5");
  EXPECT_EQ(text(w, "txtBrojDok"), "0");
  for (const char* b : {"cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdKontiraj", "cmdTrosoci", "cmdCarina"})
    EXPECT_FALSE(enabled(w, b)) << b;
  EXPECT_TRUE(c<QCheckBox>(w, "chkNabCena")->isChecked());
  EXPECT_TRUE(c<QCheckBox>(w, "chkDDVObvrznik")->isChecked());

  header(w, 21, 5, "10001/13");
  EXPECT_EQ(text(w, "txtImeMag"), "Belsa");
  EXPECT_EQ(text(w, "txtVidNalog"), "UGO");
  EXPECT_EQ(text(w, "txtImePartner"), "Dobavuvac");
  EXPECT_EQ(text(w, "txtRabatProc"), "10.00");  // the supplier's discount shown
  // VAT in the price: 118 less 10 % is 106.20, of which 16.20 VAT.
  typeLine(w, "101", "2", "10", "118");
  EXPECT_EQ(text(w, "txtImeArtikal"), "Kafe");
  EXPECT_EQ(Money::parse(text(w, "txtFaktCena")), money(90));
  EXPECT_EQ(Money::parse(text(w, "txtDDV")), money(16.2));
  EXPECT_EQ(text(w, "txtIznos"), "180.00");
  EXPECT_EQ(focusName(), "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionZavrsi);
  EXPECT_FALSE(enabled(w, "txtSifMag"));  // the header is locked while lines are entered
  EXPECT_EQ(text(w, "txtStavka"), "2");
  EXPECT_EQ(focusName(), "txtArtikal");

  // VAT on top of the price, the second tariff.
  c<QCheckBox>(w, "chkNabCena")->setChecked(false);
  line(w, "202", "4", "0", "20");
  EXPECT_EQ(stored("matFaktCena", "10001/13", 2), money(20));
  EXPECT_EQ(stored("matDanok", "10001/13", 2), money(1));
  EXPECT_EQ(text(w, "txtVkBezDDV"), "260.00");
  EXPECT_EQ(text(w, "txtVkDDV"), "36.40");
  EXPECT_EQ(text(w, "txtVkSoDDV"), "296.40");
  EXPECT_EQ(w->document().lineCount(), 2);

  // The row as the purchase writes it.
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT matPatnik, matPaketi, matZavTros, matProdazna, matRabatIzn1, matRabatProc1, "
                     "matRabatIzn2, matRabatProc2, matProfCentar, matDeviza, matDevCena, matDevKurs, matBrojNalog, "
                     "matVidNalog, matRabatProc, matTarifa, matProcent, matPartner, matOrgDokum, matEdm, matGrupa "
                     "FROM dMater WHERE matMagacin = 21 AND matVidDok = 5 AND matBrojDok = '10001/13' AND "
                     "matStavka = 1");
  ASSERT_TRUE(q.next());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(q.value(i).toDouble(), 0) << i;
  EXPECT_EQ(q.value(8).toString(), "  ");
  EXPECT_EQ(q.value(9).toString(), "MKD");
  EXPECT_EQ(q.value(10).toDouble(), 0);
  EXPECT_EQ(q.value(11).toDouble(), 0);
  EXPECT_EQ(q.value(12).toLongLong(), 10001);
  EXPECT_EQ(q.value(13).toString(), "UGO");
  EXPECT_EQ(q.value(14).toDouble(), 10);
  EXPECT_EQ(q.value(15).toInt(), 1);
  EXPECT_EQ(q.value(16).toDouble(), 18);
  EXPECT_EQ(q.value(17).toInt(), 200);
  EXPECT_EQ(q.value(18).toString(), "F-77");
  EXPECT_EQ(q.value(19).toString(), "kg");
  EXPECT_EQ(q.value(20).toInt(), 10);

  // The goods-received note and the PLT form of the two lines.
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  click(w, "cmdPecati");
  click(w, "cmdPLT");
  report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Ugostitelstvo\\crPriemnicaMat.rpt");
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].templateFile, "J:\\Ugostitelstvo\\crPriemPLT.rpt");
  dxtest::shoot(w, "frmUgoPriem", runs);

  // Finished: the header opens again, the supplier's document blank.
  click(w, "cmdIzlez");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), kCaptionIzleziDoc);
  EXPECT_TRUE(enabled(w, "txtSifMag"));
  EXPECT_EQ(text(w, "txtOrgDokum"), "");
  EXPECT_EQ(text(w, "txtSifMag"), "20");
  EXPECT_EQ(text(w, "txtVkBezDDV"), "0.00");
  // The next number of the outlet and kind follows.
  type(w, "txtSifMag", "21");
  type(w, "txtVidDok", "5");
  go(w, "txtBrojDok");
  EXPECT_EQ(text(w, "txtBrojDok"), "10002/13");
}

TEST_F(UgoPriemWindowTest, EnterLeadsThroughTheHeaderAndTheLine) {
  FrmUgoPriem* w = open();
  go(w, "txtSifMag");
  const char* path[] = {"txtVidDok", "txtBrojDok", "txtDatum", "txtDospeva", "txtPartner", "txtOrgDokum",
                        "txtOrgDatum", "txtZabeleska", "txtArtikal"};
  for (const char* next : path) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    if (QString(next) == "txtPartner") c(w, "txtPartner")->setText("200");
    if (QString(next) == "txtArtikal") break;
    EXPECT_EQ(focusName(), next);
  }
  EXPECT_EQ(focusName(), "txtArtikal");
  c(w, "txtArtikal")->setText("101");
  for (const char* next : {"txtKolicina", "txtRabatProc", "txtFaktCena"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(focusName(), next);
    if (QString(next) == "txtKolicina") c(w, "txtKolicina")->setText("1");
  }
  c(w, "txtFaktCena")->setText("59");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "cmdZapisi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(stored("matFaktCena", "00001/13", 1, 5, 20), money(50));  // 59 holds 9 of VAT
}

// Each bad value: its message, and nothing written, also when the save
// button is pressed past it.
TEST_F(UgoPriemWindowTest, BadInputWritesNothing) {
  const QString notNumber = materials::kit::kMsgNotNumber;
  struct Case {
    const char* box;
    const char* typed;
    const char* next;  // where the focus goes after it
    QString message;
  } cases[] = {
      {"txtKolicina", "1.2.3", "txtRabatProc", notNumber + "1.2.3"},
      {"txtKolicina", "-", "txtRabatProc", notNumber + "-"},
      {"txtKolicina", "0.005", "txtFaktCena", "Molam vnesete kolicina"},
      {"txtRabatProc", "1..5", "txtFaktCena", notNumber + "1..5"},
      {"txtFaktCena", "-", "cmdZapisi", notNumber + "-"},
      {"txtFaktCena", "2.3.4", "cmdZapisi", notNumber + "2.3.4"},
      {"txtFaktCena", "0", "cmdZapisi", "Molam vnesete CENA OD VLEZNATA FAKTURA!!!"},
  };
  FrmUgoPriem* w = open();
  header(w, 21, 5, "10001/13");
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.box) + " " + k.typed);
    // The line typed up to the bad box.
    type(w, "txtArtikal", "101");
    msgs.clear();
    for (auto [b, good] : {std::pair{"txtKolicina", "2"}, {"txtRabatProc", "0"}, {"txtFaktCena", "100"}}) {
      const bool bad = QString(b) == k.box;
      type(w, b, bad ? k.typed : good);
      if (bad) break;
    }
    go(w, k.next);
    EXPECT_TRUE(msgs.texts().contains(k.message)) << msgs.texts().join("|").toStdString();
    click(w, "cmdZapisi");
    EXPECT_EQ(lines(), 0);
  }
  // A date that is none, and a store that is unknown (its list opens).
  click(w, "cmdIzlez");
  msgs.clear();
  type(w, "txtSifMag", "21");
  type(w, "txtVidDok", "5");
  go(w, "txtBrojDok");
  go(w, "txtDatum");
  type(w, "txtDatum", "45-13-2013");
  go(w, "txtDospeva");
  EXPECT_TRUE(msgs.texts().contains("Pogresen datum: 45-13-2013"));
  EXPECT_EQ(lines(), 0);
}

TEST_F(UgoPriemWindowTest, APostedDocumentRefusesLinesChangesAndCosts) {
  put(21, 5, "10003/13", 1, "101", 10, 100, QDate(2013, 3, 5));
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum, nalDolzi, nalPobaruva) VALUES "
      "('UGO', 10003, 1, '31001', ?, 1000, 0)",
      {value::dateToDb(QDate(2013, 3, 5))});
  FrmUgoPriem* w = open();
  type(w, "txtSifMag", "21");
  type(w, "txtVidDok", "5");
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText("10003/13");
  go(w, "txtDatum");
  EXPECT_TRUE(msgs.texts().contains(postedMessage()));
  EXPECT_TRUE(w->kontirano());
  for (const char* b : {"cmdZapisi", "cmdSnimi", "cmdBrisi", "cmdKontiraj", "cmdTrosoci", "cmdCarina"})
    EXPECT_FALSE(enabled(w, b)) << b;
  pickRow(w, 0);
  EXPECT_FALSE(enabled(w, "cmdSnimi"));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  // The core refuses the change of the line whatever the window shows.
  doc::Document d(purchaseDocumentDef(purchaseRules(rights(), "UGO", today())));
  ASSERT_TRUE(d.load(bazaFirma(), materials::documentKey({21, 5, "10003/13"})).isOk());
  d.setValue(0, "matKolicina", 5.0);
  const Result r = d.save(bazaFirma());
  EXPECT_FALSE(r.isOk());
  EXPECT_EQ(r.message(), postedMessage());
  EXPECT_EQ(scalar("SELECT matKolicina FROM dMater").toDouble(), 10);
}

TEST_F(UgoPriemWindowTest, AnIssueAboveTheStockIsRefused) {
  put(21, 5, "10001/13", 1, "101", 10, 100, QDate(2013, 3, 1));
  FrmUgoPriem* w = open();
  header(w, 21, 45, "10001/13");
  type(w, "txtArtikal", "101");
  type(w, "txtKolicina", "12");
  EXPECT_EQ(label(w, "lblZaliha"), "10");
  EXPECT_EQ(label(w, "lblNabCena"), "100.0000");
  go(w, "txtRabatProc");
  EXPECT_TRUE(msgs.texts().contains("Na zaliha imate samo : 10"));
  EXPECT_EQ(focusName(), "txtKolicina");
  // Past the warning by the mouse, the save is refused on the stock as
  // stored.
  c(w, "txtKolicina")->setText("12");
  type(w, "txtFaktCena", "100");
  go(w, "cmdZapisi");
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.texts().contains("Na zaliha imate samo: 10")) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(lines(), 1);
  // Within the stock it is saved at the average.
  type(w, "txtKolicina", "4");
  go(w, "txtRabatProc");
  go(w, "txtFaktCena");
  EXPECT_EQ(text(w, "txtFaktCena"), "100.0000");  // kind 45 keeps the average
  go(w, "cmdZapisi");
  click(w, "cmdZapisi");
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(stored("matFaktCena", "10001/13", 1, 45), money(100));
}

TEST_F(UgoPriemWindowTest, ChangedAndDeletedLinesHaveTheCostsSpreadAgain) {
  FrmUgoPriem* w = open();
  header(w, 21, 5, "10001/13");
  c<QCheckBox>(w, "chkNabCena")->setChecked(false);
  line(w, "101", "10", "0", "80");
  line(w, "202", "3", "0", "400");
  EXPECT_EQ(text(w, "txtVkBezDDV"), "2,000.00");
  // The cost window: two rows, the second of one kind saved twice changes it.
  click(w, "cmdTrosoci");
  QWidget* t = findWindow("frmUgoZavisniTrosoci");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->windowTitle(), "Zavisni trosoci so Priem: 21 - 5 / 10001/13");
  auto cost = [&](const char* kind, const char* iznos) {
    type(t, "txtSifTrosok", kind);
    type(t, "txtSifdob", "300");
    type(t, "txtBrojDok", "T-1");
    type(t, "txtIznos", iznos);
    go(t, "txtDDV");
    click(t, "cmdZapisi");
  };
  cost("1", "100");
  cost("2", "20");
  cost("2", "50");  // the same kind: its row changes
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 2);
  EXPECT_EQ(Money::fromDb(scalar("SELECT SUM(trsIznos) FROM dTrosoci")), money(150));
  // Too small an amount: its message, nothing written.
  msgs.clear();
  cost("1", "0.50");
  EXPECT_TRUE(msgs.texts().contains("Molam vnesete IZNOS BEZ DDV"));
  EXPECT_EQ(Money::fromDb(scalar("SELECT SUM(trsIznos) FROM dTrosoci")), money(150));
  dxtest::shoot(t, "frmUgoZavisniTrosoci");
  click(t, "cmdIzlezi");  // the entry cancelled
  click(t, "cmdIzlezi");  // and the window left: the costs are spread
  settle();
  EXPECT_EQ(label(w, "lblTrosoci"), "150.00");
  EXPECT_EQ(stored("matZavTros", "10001/13", 1), money(6));
  EXPECT_EQ(stored("matZavTros", "10001/13", 2), money(30));

  // Line 2 changed to 2 pieces: the costs over 800 + 800, the changed line
  // takes its share again.
  pickRow(w, 0);
  EXPECT_EQ(text(w, "txtStavka"), "2");
  c(w, "txtKolicina")->setText("2");
  c(w, "txtFaktCena")->setText("400");
  click(w, "cmdSnimi");
  EXPECT_EQ(stored("matZavTros", "10001/13", 1), money(7.5));
  EXPECT_EQ(stored("matZavTros", "10001/13", 2), money(37.5));
  EXPECT_EQ(text(w, "txtVkBezDDV"), "1,600.00");
  EXPECT_EQ(label(w, "lblTrosoci"), "150.00");
  // Line 1 deleted: all of the costs on line 2.
  pickRow(w, 1);
  EXPECT_EQ(text(w, "txtStavka"), "1");
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(stored("matZavTros", "10001/13", 2), money(75));
  EXPECT_EQ(label(w, "lblTrosoci"), "150.00");
  EXPECT_EQ(text(w, "txtVkBezDDV"), "800.00");
}

// At first size and on a laptop's screen, with the longest values typed.
TEST_F(UgoPriemWindowTest, BothWindowsAtTheirSizes) {
  sql("UPDATE dDelObj SET delIme = 'Restoran Ohridsko Ezero Centar Skopje' WHERE delKluc = 21");
  sql("UPDATE dDobkup SET dobIme1 = 'Trgovsko Drustvo za Promet na Golemo Dooel' WHERE dobKluc = 200");
  sql("UPDATE dArtikal SET artOpis = 'Kafe espreso zrno premium 1000 grama', artOpis1 = 'Espresso beans premium'");
  FrmUgoPriem* w = open();
  header(w, 21, 5, "10001/13");
  c<QCheckBox>(w, "chkNabCena")->setChecked(false);
  line(w, "101", "123456.5", "12.5", "9999999.99");
  dxtest::shoot(w, "frmUgoPriem-long");
  click(w, "cmdTrosoci");
  QWidget* t = findWindow("frmUgoZavisniTrosoci");
  ASSERT_NE(t, nullptr);
  type(t, "txtSifTrosok", "1");
  type(t, "txtSifdob", "300");
  type(t, "txtBrojDok", "TRANSPORT-2013-000123");
  type(t, "txtIznos", "9999999.99");
  go(t, "txtDDV");
  click(t, "cmdZapisi");
  dxtest::shoot(t, "frmUgoZavisniTrosoci-long");
  // Each window within its screen.
  for (QWidget* x : {static_cast<QWidget*>(w), t}) {
    const QRect s = x->screen()->availableGeometry();
    EXPECT_TRUE(s.contains(x->frameGeometry())) << x->objectName().toStdString();
  }
}

}  // namespace ugopriem_test

namespace ugopriem_test {

TEST_F(UgoPriemWindowTest, AnImportInEuroWithItsCustomsAndReminders) {
  FrmUgoPriem* w = open();
  header(w, 21, 2, "10001/13");
  EXPECT_TRUE(c(w, "txtDeviza")->isVisible());
  EXPECT_FALSE(c<QCheckBox>(w, "chkNabCena")->isChecked());
  EXPECT_FALSE(c<QCheckBox>(w, "chkDDVObvrznik")->isChecked());
  // Without its currency the line is blocked.
  c(w, "txtDeviza")->setText("MKD");
  go(w, "txtArtikal");
  EXPECT_TRUE(msgs.texts().contains("Molam odberete vo koj DEVIZA e uvoznata faktura!"));
  EXPECT_EQ(w->rezimStavka(), 0);
  EXPECT_EQ(focusName(), "txtDeviza");
  c(w, "txtDeviza")->setText("EUR");
  go(w, "txtKurs");
  EXPECT_EQ(w->rezimStavka(), 1);
  line(w, "101", "3", "0", "10");
  EXPECT_EQ(stored("matFaktCena", "10001/13", 1, 2), money(615));
  EXPECT_EQ(stored("matDevCena", "10001/13", 1, 2), money(10));
  EXPECT_EQ(stored("matDanok", "10001/13", 1, 2), Money());
  EXPECT_EQ(scalar("SELECT matDeviza FROM dMater").toString(), "EUR");
  EXPECT_EQ(scalar("SELECT matDevKurs FROM dMater").toDouble(), 61.5);
  // "carina" opens the customs window for this document.
  click(w, "cmdCarina");
  auto* customs = dynamic_cast<materials::FrmCarina*>(findWindow(materials::FrmCarina::kName));
  ASSERT_NE(customs, nullptr);
  EXPECT_EQ(customs->receipt().broj, "10001/13");
  EXPECT_EQ(customs->receipt().magacin, 21);
  EXPECT_EQ(customs->receipt().vid, 2);
  closeWindow(customs);
  settle();
  // Finished without customs and costs: both reminders, the finish goes on.
  msgs.clear();
  click(w, "cmdIzlez");
  EXPECT_TRUE(msgs.texts().contains("Molam vnesete carina i ddv"));
  EXPECT_TRUE(msgs.texts().contains("Molam vnesete zavisni trosoci"));
  EXPECT_EQ(text(w, "txtVidDok"), "5");
}

TEST_F(UgoPriemWindowTest, PostedFromTheWindowItTakesNoFurtherLine) {
  for (const char* k : {"22000", "24904", "31001", "13001", "99018", "99518", "46903", "76904"})
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (21, 'Belsa')");
  FrmUgoPriem* w = open();
  header(w, 21, 5, "10001/13");
  c<QCheckBox>(w, "chkNabCena")->setChecked(false);
  line(w, "101", "10", "0", "100");
  EXPECT_TRUE(enabled(w, "cmdKontiraj"));
  msgs.answers = {MsgAnswer::No};
  msgs.inputs = {QString("1180")};
  click(w, "cmdKontiraj");
  EXPECT_TRUE(msgs.texts().contains(kMsgJournalWritten)) << msgs.texts().join("|").toStdString();
  EXPECT_GT(scalar("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'UGO' AND nalBroj = 10001").toInt(), 0);
  EXPECT_TRUE(w->kontirano());
  for (const char* b : {"cmdZapisi", "cmdKontiraj", "cmdTrosoci"}) EXPECT_FALSE(enabled(w, b)) << b;
  // A second press of the pick-and-change path changes nothing.
  pickRow(w, 0);
  EXPECT_FALSE(enabled(w, "cmdSnimi"));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_EQ(lines(), 1);
}

// Each "..." asks its list under PovikuvacPriem 2 and the pick comes back
// into this window.
TEST_F(UgoPriemWindowTest, ThePickersAnswerThisWindow) {
  codelists::registerOrgListWindows();
  codelists::registerPartnerWindows();
  codelists::registerArticleWindows();
  codelists::registerCodeListWindows();
  sql("INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'Evro')");
  struct Case {
    const char* button;
    const char* list;
    QString code;
    const char* codeBox;
  } cases[] = {
      {"cmdMag1", "frmDelobj1", "22", "txtSifMag"},  {"cmdDok1", "frmViddok1", "2", "txtVidDok"},
      {"cmdDob1", "frmDelPar1", "300", "txtPartner"}, {"cmdArt1", "frmArtikal1", "202", "txtArtikal"},
      {"cmdDeviza1", "frmDeviza1", "EUR", "txtDeviza"},
  };
  FrmUgoPriem* w = open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    if (QString(k.button) == "cmdDob1") {
      go(w, "txtBrojDok");
      go(w, "txtDatum");  // the number left: the supplier and article open
    }
    if (QString(k.button) == "cmdArt1") go(w, "txtArtikal");
    click(w, k.button);
    EXPECT_EQ(firma().caller(Caller::Priem), 2);
    QWidget* list = findWindow(k.list);
    ASSERT_NE(list, nullptr);
    auto* g = list->findChild<QTableView*>();
    ASSERT_NE(g, nullptr);
    while (g->model()->canFetchMore({})) g->model()->fetchMore({});
    int row = -1;
    for (int r = 0; r < g->model()->rowCount() && row < 0; ++r)
      if (g->model()->index(r, 0).data().toString().trimmed() == k.code) row = r;
    ASSERT_GE(row, 0);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, 0));
    QTest::keyClick(g, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(w, k.codeBox).trimmed(), k.code);
    EXPECT_EQ(firma().caller(Caller::Priem), 0);
  }
}

}  // namespace ugopriem_test

namespace ugopriem_test {

// Another station took the proposed number meanwhile: the save takes the
// next one inside its transaction and the line is saved under it.
TEST_F(UgoPriemWindowTest, ANumberTakenMeanwhileGivesTheNextOne) {
  FrmUgoPriem* w = open();
  header(w, 21, 5, "10001/13");
  put(21, 5, "10001/13", 1, "202", 1, 10, QDate(2013, 3, 5));
  typeLine(w, "101", "2", "0", "118");
  click(w, "cmdZapisi");
  EXPECT_EQ(text(w, "txtBrojDok"), "10002/13");
  EXPECT_EQ(lines(), 1);
  click(w, "cmdZapisi");
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = '10002/13' AND matArtikal = '101'").toInt(), 1);
}

// Another station adds a line to the purchase this window shows, or deletes
// it: the window reads it again before any action (on a server as the
// change is told, else when it gets the focus back) and says so in its
// status line; its grid, totals and next line number agree with what is
// stored, and the next line typed goes in after the other station's.
// The server stopped between the line typed and its save: the save says
// once why, the grid and the line typed stay; once the server is back the
// same save writes the line once.
TEST_F(UgoPriemWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  FrmUgoPriem* w = open();
  header(w, 21, 5, "10001/13");
  line(w, "101", "2", "10", "118");
  ASSERT_EQ(w->document().lineCount(), 1);
  typeLine(w, "101", "3", "10", "118");
  const QString quantity = w->findChild<QLineEdit*>("txtKolicina")->text();
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(w->document().lineCount(), 1);
  EXPECT_EQ(w->findChild<QLineEdit*>("txtKolicina")->text(), quantity);
  outage.start();
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(w->document().lineCount(), 2);
}

TEST_F(UgoPriemWindowTest, APurchaseChangedElsewhereIsReadAgainAndSaidSo) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "a line added");
    dx::closeAllWindows();
    settle();
    FrmUgoPriem* w = open();
    const QString broj = deleted ? "10002/13" : "10001/13";
    header(w, 21, 5, broj.toLatin1().constData());
    line(w, "101", "2", "10", "118");
    ASSERT_EQ(w->document().lineCount(), 1);
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());

    const QSqlDatabase other = anotherStation();
    const materials::DocKey k{21, 5, broj};
    if (deleted) {
      const Result r = deletePurchase(other, rights(), k);
      ASSERT_TRUE(r) << (r.isRefused() ? r.message() : r.errorText()).toStdString();
    } else {
      // The other station's line of the second tariff, through its own
      // purchase window's document.
      doc::Document theirs(purchaseDocumentDef(purchaseRules(rights(), "UGO", today())));
      ASSERT_TRUE(theirs.load(other, materials::documentKey(k)));
      materials::MaterLine second = materials::keyedLine(theirs, 0);
      second.matStavka = 2;
      second.matArtikal = "202";
      second.matKolicina = 4;
      second.matFaktCena = money(20);
      second.matDanok = money(1);
      second.matTarifa = 2;
      second.matProcent = 5;
      theirs.addLine(toPurchaseDocLine(second));
      const Result saved = theirs.save(other);
      ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
    }
    dxtest::changeReaches(w, dxtest::onServer());
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
    EXPECT_EQ(w->findChild<QTableView*>("DbGrid1")->model()->rowCount(), deleted ? 0 : 2);
    EXPECT_EQ(text(w, "txtVkBezDDV"), deleted ? "0.00" : "260.00");
    EXPECT_EQ(text(w, "txtVkDDV"), deleted ? "0.00" : "36.40");
    EXPECT_EQ(text(w, "txtStavka"), deleted ? "1" : "3");
    EXPECT_EQ(enabled(w, "txtSifMag"), deleted);
    if (deleted) continue;
    // The line typed next goes in after the other station's.
    line(w, "101", "1", "10", "118");
    EXPECT_EQ(scalar("SELECT MAX(matStavka) FROM dMater WHERE matBrojDok = ?", {broj}).toInt(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = ?", {broj}).toInt(), 3);
    EXPECT_EQ(text(w, "txtVkBezDDV"), "350.00");
    EXPECT_FALSE(status->isVisible());
  }
}

}  // namespace ugopriem_test
