// "Rabotni Nalozi za proizvodstvo" driven through its boxes: a two-product
// order, the needs beneath it, the bill display and the return from it, the
// save's refusals, and an order whose requisition is posted.
#include <gtest/gtest.h>

#include <QLabel>

#include "production/ui/frmnormprikaz.h"
#include "materials/core/journal_number.h"
#include "production/core/work_order.h"
#include "production/ui/frmrabnalozi.h"
#include "outage.h"
#include "window_fixture.h"

namespace frmrabnalozi_test {

using dx::production::FrmNormPrikaz;
using dx::production::FrmRabNalozi;

class FrmRabNaloziTest : public production_test::ProductionWindowTest {
 protected:
  void SetUp() override {
    ProductionWindowTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (4, 'Priem vo proizvodstvo', 'TREB'), "
        "(44, 'Trebuvanje', 'TREB')");
    article("P1", "leb", "kom");
    article("P2", "kifla", "kom");
    article("S1", "bra{no", "kg");
    article("S2", "sol", "kg");
    person(1, "Petre");
    person(2, "Marko");
    billRow("P1", 1, 1, "S1", 0.5);
    billRow("P1", 1, 2, "S2", 0.01);
    billRow("P2", 2, 1, "S1", 0.1);
  }
  FrmRabNalozi* open() { return fromMenu<FrmRabNalozi>("mnuRabotniNalozi", FrmRabNalozi::kName); }
  void line(FrmRabNalozi* w, const char* product, const char* qty, const char* variant) {
    ASSERT_EQ(focusName(), "txtArtikal");
    enter(w, "txtArtikal", product);
    enter(w, "txtKolicina", qty);
    enter(w, "txtNormativ", variant);
    enter(w, "txtPocetok");
    ASSERT_EQ(focusName(), "cmdZapisi");
    QTest::keyClick(c<QPushButton>(w, "cmdZapisi"), Qt::Key_Return);
    settle();
  }
};

TEST_F(FrmRabNaloziTest, ATwoProductOrderShowsItsNeedsAndTheBillOfALine) {
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(val(w, "txtBrojDok"), "10001/13");  // proposed as the box takes the focus
  EXPECT_FALSE(enabled(w, "txtArtikal"));
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  enter(w, "txtBrojDok");
  enter(w, "txtDatum", "05-03-2013");
  enter(w, "txtIzdavac", "1");
  EXPECT_EQ(val(w, "txtImeIzdavac"), "Petre");
  enter(w, "txtIzvrsitel", "2");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_EQ(val(w, "txtImeIzvrsitel"), "Marko");
  EXPECT_EQ(caption(w, "cmdIzlez"), "zavr{i");
  EXPECT_FALSE(enabled(w, "txtBrojDok"));

  // A quantity of 0 and a variant of 0 are refused, nothing written.
  msgs.clear();
  line(w, "P1", "0", "0");
  EXPECT_EQ(texts(), (QStringList{"vnesete KOLICINA", "vnesete NORMATIV",
                                  "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!"}));
  EXPECT_EQ(countOf("DrabNalozi"), 0);

  go(w, "txtArtikal");
  line(w, "P1", "100", "1");
  line(w, "P2", "20,5", "2");
  EXPECT_EQ(dxtest::rows(db(), "SELECT rabBrojNalog, rabStavka, rabArtikal, rabKolicina, rabNormativ, rabIzdavac, "
                               "rabIzvrsitel FROM DrabNalozi ORDER BY rabStavka"),
            (QStringList{"10001/13|1|P1|100|1|1|2", "10001/13|2|P2|20.5|2|1|2"}));
  // The needs: S1 shared by both lines, S2 of the first; then the blank rows.
  EXPECT_EQ(w->brojRedoviPotrebi(), 52);
  EXPECT_EQ(cell(w, "Grid1", 0, 1), "S1");
  EXPECT_EQ(cell(w, "Grid1", 0, 4), "52.0500");
  EXPECT_EQ(cell(w, "Grid1", 1, 4), "1.0000");
  EXPECT_EQ(cell(w, "Grid1", 2, 1), " ");

  // "prikaz na normativ" for the product in the boxes; back in the product
  // box the focus goes on to the variant.
  enter(w, "txtArtikal", "P1");
  go(w, "txtKolicina");
  click(w, "cmdNormativ");
  auto* shown = dx::findWindow<FrmNormPrikaz>(FrmNormPrikaz::kName);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(c<QLabel>(shown, "lblSifArt")->text(), "P1");
  EXPECT_EQ(c<QLabel>(shown, "lblVarijanta")->text(), "1");
  EXPECT_EQ(cell(shown, "DbGrid2", 0, 1), "S1");
  EXPECT_EQ(cell(shown, "DbGrid2", 1, 1), "S2");
  EXPECT_EQ(cell(shown, "DbGrid2", 1, 4), " 0.010000");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Proizvodstvo), 99);
  shown->close();
  settle();
  w->activateWindow();
  go(w, "txtArtikal");
  EXPECT_EQ(focusName(), "txtNormativ");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Proizvodstvo), 0);

  // "zavr{i", then the order loaded again by its number.
  click(w, "cmdIzlez");
  EXPECT_EQ(caption(w, "cmdIzlez"), "izlezi");
  EXPECT_EQ(focusName(), "txtBrojDok");  // which proposes the next number
  EXPECT_EQ(val(w, "txtBrojDok"), "10002/13");
  EXPECT_EQ(val(w, "txtStavka"), "1");
  enter(w, "txtBrojDok", "10001/13");
  EXPECT_EQ(val(w, "txtStavka"), "3");
  EXPECT_EQ(val(w, "txtImeIzvrsitel"), "Marko");
  EXPECT_EQ(w->brojRedoviPotrebi(), 52);

  // A line changed: its number and planned start kept.
  pickRow(w, "DbGrid1", 1);  // line 1, highest first
  EXPECT_EQ(w->mode(), FrmRabNalozi::Mode::Changing);
  go(w, "txtKolicina");
  c(w, "txtKolicina")->selectAll();
  QTest::keyClicks(c(w, "txtKolicina"), "200");
  click(w, "cmdSnimi");
  EXPECT_EQ(joined("SELECT rabKolicina FROM DrabNalozi ORDER BY rabStavka"), "200,20.5");
  EXPECT_EQ(cell(w, "Grid1", 0, 4), "102.0500");
}

TEST_F(FrmRabNaloziTest, TheDisplayKeepsTheBillItOpenedWithAndShowsNothingForAMissingVariant) {
  billRow("P1", 1, 3, "NEMA", 1);  // a component missing from the catalogue is not listed
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  enter(w, "txtBrojDok");
  enter(w, "txtDatum");
  enter(w, "txtIzdavac", "1");
  enter(w, "txtIzvrsitel", "2");
  enter(w, "txtArtikal", "P1");
  c(w, "txtNormativ")->clear();  // an empty variant asks for variant 1
  click(w, "cmdNormativ");
  EXPECT_EQ(val(w, "txtNormativ"), "1");
  auto* shown = dx::findWindow<FrmNormPrikaz>(FrmNormPrikaz::kName);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(c<QTableView>(shown, "DbGrid2")->model()->rowCount(), 2);
  // Asked again for another variant while open: it keeps its bill.
  w->activateWindow();
  c(w, "txtNormativ")->setText("7");
  click(w, "cmdNormativ");
  EXPECT_EQ(c<QLabel>(shown, "lblVarijanta")->text(), "1");
  shown->close();
  settle();
  click(w, "cmdNormativ");
  shown = dx::findWindow<FrmNormPrikaz>(FrmNormPrikaz::kName);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(c<QLabel>(shown, "lblVarijanta")->text(), "7");
  EXPECT_EQ(c<QTableView>(shown, "DbGrid2")->model()->rowCount(), 0);
}

TEST_F(FrmRabNaloziTest, AnOrderWhoseRequisitionIsPostedIsShownOnly) {
  orderRow("10001/13", 1, "P1", 10);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi, nalPobaruva) "
      "VALUES ('TREB', 10001, 1, '2013-03-05', '100', 0, 0)");
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  msgs.clear();
  enter(w, "txtBrojDok", "10001/13");
  EXPECT_TRUE(w->posted());
  EXPECT_EQ(texts(), QStringList{dx::materials::postedMessage()});
  pickRow(w, "DbGrid1", 0);
  EXPECT_NE(w->mode(), FrmRabNalozi::Mode::Changing);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  go(w, "txtArtikal");
  enter(w, "txtArtikal", "P1");
  enter(w, "txtKolicina", "5");
  enter(w, "txtNormativ", "1");
  enter(w, "txtPocetok");
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  w->saveLine();
  EXPECT_EQ(countOf("DrabNalozi"), 1);
  // The next order loaded is not posted.
  click(w, "cmdIzlez");
  go(w, "txtBrojDok");
  EXPECT_FALSE(w->posted());
}

TEST_F(FrmRabNaloziTest, TrebuvajIsRefusedForAShortageThenMadeOnceAndTheOrderPrints) {
  orderRow("10001/13", 1, "P1", 100);  // S1 50, S2 1
  auto receipt = [](const char* artikal, double qty) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
        "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, '00001/13', ?, '2013-01-10', 1, ?, ?, ?, 0, 0)",
        {static_cast<int>(countOf("dMater")) + 1, artikal, qty, dx::Money::fromDouble(10).toDb()});
  };
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin za surovini'), (2, 'Proizvodstvo vo tek')");
  receipt("S1", 40);
  receipt("S2", 5);
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  enter(w, "txtBrojDok", "10001/13");
  msgs.clear();
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(texts().value(0), "Dali sakate da gi TREBUVATE prikazanite surovini od magacin 1 vo magacin 2 ?");
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_TRUE(msgs.shown[1].text.startsWith("Na zaliha nemate dovolno od surovinata: S1"));
  EXPECT_EQ(countOf("dMater", "matVidDok IN (44, 4)"), 0);
  receipt("S1", 20);
  msgs.clear();
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(texts().last(), "Uspesno trebuvani surovini");
  EXPECT_EQ(countOf("dMater", "matVidDok IN (44, 4) AND matBrojDok = '10001/13'"), 4);
  EXPECT_EQ(cell(w, "Grid1", 0, 5), "10");
  msgs.clear();
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(countOf("dMater", "matVidDok IN (44, 4)"), 4);
  EXPECT_TRUE(texts().last().contains("veke e napraveno trebuvanje"));

  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].templateFile.endsWith("crRabNalog.rpt"));
  EXPECT_EQ(dxtest::rows(dx::bazaNaslov(), "SELECT COUNT(*), COUNT(Iznos1) FROM Izlez"), QStringList{"52|2"});
  click(w, "cmdPecTreb");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].templateFile.endsWith("crTrebuvanje.rpt"));
}

}  // namespace frmrabnalozi_test

namespace frmrabnalozi_test {

// "trebuvaj" of an order another station deleted since the window read it:
// told and refused, nothing requisitioned, and the window reads the order
// again: gone, without needs.
TEST_F(FrmRabNaloziTest, TrebuvajOfAnOrderDeletedElsewhereIsRefused) {
  orderRow("10001/13", 1, "P1", 10);
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin za surovini'), (2, 'Proizvodstvo vo tek')");
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
      "matKolicina, matFaktCena) VALUES (1, 1, '00001/13', 1, '2013-01-10', 1, 'S1', 100, 0), "
      "(1, 1, '00001/13', 2, '2013-01-10', 1, 'S2', 10, 0)");
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  enter(w, "txtBrojDok", "10001/13");
  ASSERT_FALSE(w->lastNeeds().items.empty());
  ASSERT_TRUE(dx::production::deleteWorkOrder(anotherStation(), "10001/13"));
  msgs.clear();
  click(w, "cmdTrebuvaj");
  EXPECT_EQ(texts().value(1), dx::doc::kMsgDocumentChanged);
  EXPECT_EQ(countOf("dMater", "matVidDok IN (44, 4)"), 0);
  EXPECT_FALSE(w->order().isStored());
  EXPECT_TRUE(w->lastNeeds().items.empty());
}

// A line typed into an order another station deleted meanwhile: told and
// refused, nothing written, and the window shows the order gone, its head
// open for a new order.
TEST_F(FrmRabNaloziTest, ALineOfAnOrderDeletedElsewhereIsRefused) {
  orderRow("10001/13", 1, "P1", 10);
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  enter(w, "txtBrojDok", "10001/13");
  ASSERT_TRUE(w->order().isStored());
  ASSERT_TRUE(dx::production::deleteWorkOrder(anotherStation(), "10001/13"));
  msgs.clear();
  line(w, "P1", "5", "1");
  EXPECT_TRUE(texts().contains(dx::doc::kMsgDocumentChanged));
  EXPECT_EQ(countOf("DrabNalozi"), 0);
  EXPECT_FALSE(w->order().isStored());
  EXPECT_EQ(w->order().lineCount(), 0);
  EXPECT_TRUE(c(w, "txtBrojDok")->isEnabled());
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
}

// A picked line changed while the server is stopped: "promeni" says once
// why and the line stays picked as typed; once the server is back the same
// "promeni" writes it once.
TEST_F(FrmRabNaloziTest, ALineChangedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  orderRow("10001/13", 1, "P1", 10);
  FrmRabNalozi* w = open();
  ASSERT_NE(w, nullptr);
  enter(w, "txtBrojDok", "10001/13");
  pickRow(w, "DbGrid1", 0);
  ASSERT_EQ(w->mode(), FrmRabNalozi::Mode::Changing);
  go(w, "txtKolicina");
  c(w, "txtKolicina")->selectAll();
  QTest::keyClicks(c(w, "txtKolicina"), "20");
  outage.stop();
  msgs.clear();
  c<QPushButton>(w, "cmdSnimi")->click();
  settle();
  ASSERT_EQ(msgs.shown.size(), 1u) << texts().join("\n").toStdString();
  EXPECT_TRUE(msgs.shown[0].text.contains("8006")) << msgs.shown[0].text.toStdString();
  EXPECT_EQ(w->mode(), FrmRabNalozi::Mode::Changing);
  EXPECT_EQ(val(w, "txtArtikal"), "P1");
  EXPECT_EQ(val(w, "txtKolicina"), "20");
  outage.start();
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(msgs.shown.empty()) << texts().join("\n").toStdString();
  EXPECT_EQ(dxtest::rows(anotherStation("stanica3"), "SELECT rabStavka, rabKolicina FROM DrabNalozi"),
            QStringList{"1|20"});
}

}  // namespace frmrabnalozi_test
