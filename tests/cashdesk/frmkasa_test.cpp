// The Kasa Primi and Kasa Isplati windows as the cashier uses them: the
// Enter chain, the key filters, the messages, the save and the slip.
#include <QRadioButton>

#include "../codelists/codelists_fixture.h"
#include "cashdesk/ui/cashdesk_windows.h"
#include "cashdesk/ui/frmkasa.h"
#include "codelists/core/code_lists.h"
#include "common/core/paths.h"
#include "common/ui/report/report_preview.h"
#include "look.h"
#include "no_printer.h"

using dx::Caller;
using dx::firma;

namespace frmkasa_test {

class FrmKasaTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::cashdesk::registerCashDeskWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozBlagajna")] = 2;
    sql("DELETE FROM dDobkup");
    sql("DELETE FROM dPatnik");
    // The company with its tax number, as its slips carry it.
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobDanBroj) VALUES (1, 'firmata', '4030993123456'), "
        "(17, 'Trgovija Dooel Skopje', NULL)");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'centrala')");
    sql("INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (1, 'dneven pazar'), (2, ' tro{kovna blagajna')");
    sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (2, ' materijalni tro{oci', '4000'), "
        "(10, 'pazar', '6000'), (11, 'pazar stoki', '6000'), (66, 'kancelariski materijal', '4020')");
    sql("INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('4000', 'Materijal'), ('6000', 'Pazar'), "
        "('4020', 'Kancelariski')");
  }
  static dx::cashdesk::FrmKasa* open(const char* name) { return show<dx::cashdesk::FrmKasa>(name); }
  static QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  static void enter(QWidget* w, const char* box) {
    QTest::keyClick(edit(w, box), Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
  }
};

TEST_F(FrmKasaTest, AReceiptWalkedWithEnterIsSavedAndItsSlipPrinted) {
  auto* w = open("frmKasaPrimi");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Kasa Primi");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPisi")->isEnabled());
  EXPECT_TRUE(focused(w, "txtVidBlag"));
  QTest::keyClicks(edit(w, "txtVidBlag"), "a");
  EXPECT_EQ(msgs.beeps, 1);
  EXPECT_EQ(value(w, "txtVidBlag"), "2");
  enter(w, "txtVidBlag");
  EXPECT_TRUE(focused(w, "txtVidDokBlag"));
  EXPECT_EQ(value(w, "lblImeBlagajna"), " tro{kovna blagajna");
  QTest::keyClicks(edit(w, "txtVidDokBlag"), "x");  // digits and "-" only
  EXPECT_EQ(msgs.beeps, 2);
  enter(w, "txtVidDokBlag");
  EXPECT_EQ(value(w, "txtBrojKasaPrimi"), "00001/KP");
  EXPECT_EQ(value(w, "lblKonto"), "4000");
  enter(w, "txtBrojKasaPrimi");
  edit(w, "txtUplatil")->selectAll();
  QTest::keyClicks(edit(w, "txtUplatil"), "17");
  enter(w, "txtUplatil");
  EXPECT_EQ(value(w, "txtOpis"), "Trgovija Dooel Skopje");
  EXPECT_EQ(value(w, "txtDelEdinica"), "");  // 1 is emptied while the focus is there
  enter(w, "txtDelEdinica");
  EXPECT_EQ(value(w, "txtDelEdinica"), "1");
  EXPECT_EQ(value(w, "lblDelEdin"), "centrala");
  enter(w, "txtDatum");
  EXPECT_EQ(value(w, "txtOsnov"), " materijalni tro{oci");
  enter(w, "txtOsnov");
  EXPECT_EQ(value(w, "txtDnevnik"), "3");
  enter(w, "txtDnevnik");
  QTest::keyClicks(edit(w, "txtDenari"), "1234,5");
  enter(w, "txtDenari");
  EXPECT_EQ(value(w, "txtDenari"), "1,234.50");
  enter(w, "txtCekovi");
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdPisi")->isEnabled());
  EXPECT_TRUE(focused(w, "cmdPisi"));
  EXPECT_EQ(value(w, "txtVkupnoDenari"), "1,234.50");

  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  runs.clear();
  w->findChild<QPushButton*>("cmdPisi")->click();
  QApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Dali sakate da ja PECATITE poslednata Kasa Primi ");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Blagajna\\crKasaPrimi.rpt");
  EXPECT_EQ(runs[0].destination, dx::report::kPrinter);
  EXPECT_EQ(runs[0].selectionFormula,
            "{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaBrojDokument} = {Naslov.Tekst1}");
  EXPECT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[0].pageCount, 1);
  EXPECT_EQ(column("SELECT blaBrojDokument || '|' || blaOpis || '|' || blaDenari FROM dBlagajna"),
            QStringList{"00001/KP|Trgovija Dooel Skopje|12345000"});
  // Cleared for the next, the next number proposed.
  QApplication::processEvents();
  EXPECT_TRUE(focused(w, "txtBrojKasaPrimi"));
  EXPECT_EQ(value(w, "txtBrojKasaPrimi"), "00002/KP");
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdPisi")->isEnabled());
}

// The window shows the company's own data only: the desk and kind it opens
// on named from the company's lists (nothing where a list lacks the code),
// no description before a partner is looked up; after a save the next slip
// starts without the last partner's name and takes its own.
TEST_F(FrmKasaTest, OnlyTheCompanysNamesAndNoStalePartnerOnTheNextSlip) {
  auto* w = open("frmKasaPrimi");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(value(w, "txtVidBlag"), "2");
  EXPECT_EQ(value(w, "lblImeBlagajna"), " tro{kovna blagajna");
  EXPECT_EQ(value(w, "txtVidDokBlag"), "2");
  EXPECT_EQ(value(w, "lblImeDokBlag"), " materijalni tro{oci");
  EXPECT_EQ(value(w, "txtOpis"), "");
  dxtest::shoot(w, "kasaprimi");
  auto slip = [&](const QString& partner, const char* amount) {
    enter(w, "txtVidBlag");
    enter(w, "txtVidDokBlag");
    enter(w, "txtBrojKasaPrimi");
    edit(w, "txtUplatil")->selectAll();
    QTest::keyClicks(edit(w, "txtUplatil"), partner);
    for (const char* b : {"txtUplatil", "txtDelEdinica", "txtDatum", "txtOsnov", "txtDnevnik"}) enter(w, b);
    QTest::keyClicks(edit(w, "txtDenari"), amount);
    enter(w, "txtDenari");
    enter(w, "txtCekovi");
    msgs.answers = {dx::MsgAnswer::No};
    w->findChild<QPushButton*>("cmdPisi")->click();
    QApplication::processEvents();
    QApplication::processEvents();
  };
  slip("17", "100");
  EXPECT_EQ(value(w, "txtUplatil"), "1");
  EXPECT_EQ(value(w, "txtOpis"), "");  // not the last slip's partner
  w->findChild<QLineEdit*>("txtVidBlag")->setFocus();
  QApplication::processEvents();
  slip("1", "200");
  EXPECT_EQ(column("SELECT blaBrojDokument || '|' || blaPartner || '|' || blaOpis FROM dBlagajna ORDER BY "
                   "blaBrojDokument"),
            (QStringList{"00001/KP|17|Trgovija Dooel Skopje", "00002/KP|1|firmata"}));
  w->close();
  QApplication::processEvents();

  // A company without desk 2 or the sides' kinds: no names of its own.
  sql("DELETE FROM dVidBlagajna WHERE blvKluc = 2");
  sql("DELETE FROM dVidDokBlagajna WHERE bldKluc IN (2, 66)");
  for (const char* name : {"frmKasaPrimi", "frmKasaIsplati"}) {
    auto* k = open(name);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(value(k, "lblImeBlagajna"), "") << name;
    EXPECT_EQ(value(k, "lblImeDokBlag"), "") << name;
    k->close();
    QApplication::processEvents();
  }
}

TEST_F(FrmKasaTest, APartnerDeletedByAnotherStationIsToldAtTheSaveAndTheBoxesStay) {
  auto* w = open("frmKasaPrimi");
  ASSERT_NE(w, nullptr);
  enter(w, "txtVidBlag");
  enter(w, "txtVidDokBlag");
  enter(w, "txtBrojKasaPrimi");
  edit(w, "txtUplatil")->selectAll();
  QTest::keyClicks(edit(w, "txtUplatil"), "17");
  enter(w, "txtUplatil");
  ASSERT_EQ(value(w, "txtOpis"), "Trgovija Dooel Skopje");  // found when the window looked it up
  for (const char* b : {"txtDelEdinica", "txtDatum", "txtOsnov", "txtDnevnik"}) enter(w, b);
  QTest::keyClicks(edit(w, "txtDenari"), "1234,5");
  enter(w, "txtDenari");
  enter(w, "txtCekovi");
  ASSERT_TRUE(w->findChild<QPushButton*>("cmdPisi")->isEnabled());
  {
    QSqlQuery q = dx::exec(anotherStation(), "DELETE FROM dDobkup WHERE dobKluc = 17");
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  runs.clear();
  w->findChild<QPushButton*>("cmdPisi")->click();
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);  // the refusal, no slip question
  EXPECT_EQ(msgs.shown[0].text, QString(dx::codelists::kPartners.missing).arg(17));
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(column("SELECT blaBrojDokument FROM dBlagajna"), QStringList{});
  EXPECT_EQ(value(w, "txtUplatil"), "17");
  EXPECT_EQ(value(w, "txtBrojKasaPrimi"), "00001/KP");
  EXPECT_EQ(value(w, "txtDenari"), "1,234.50");
  EXPECT_TRUE(focused(w, "txtUplatil"));
}

TEST_F(FrmKasaTest, APaymentOnDesk1TakesItsKindAndAnUnknownDeskAsksTheList) {
  auto* w = open("frmKasaIsplati");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Kasa Isplati");
  EXPECT_TRUE(w->findChild<QRadioButton*>("opt0")->isChecked());
  edit(w, "txtVidBlag")->setText("1");
  enter(w, "txtVidBlag");
  EXPECT_EQ(value(w, "txtVidDokBlag"), "110");
  EXPECT_EQ(value(w, "lblImeBlagajna"), "dneven pazar");
  // A desk that does not exist: the desk list, asked under 102.
  edit(w, "txtVidBlag")->setFocus();
  QApplication::processEvents();
  edit(w, "txtVidBlag")->setText("7");
  enter(w, "txtVidBlag");
  EXPECT_EQ(firma().caller(Caller::Opsto), 102);
  EXPECT_NE(dx::findWindow("frmVidBlagajna1"), nullptr);
  // A receipt kind at the number box.
  dx::closeWindow("frmVidBlagajna1");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  msgs.clear();
  edit(w, "txtVidBlag")->setText("2");
  edit(w, "txtVidDokBlag")->setFocus();
  QApplication::processEvents();
  edit(w, "txtVidDokBlag")->setText("49");
  enter(w, "txtVidDokBlag");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, "Kasa Isplati se sifrirani od 50-99");
  EXPECT_EQ(msgs.shown.back().title, "Molam odberete Kasa Isplati");
}

TEST_F(FrmKasaTest, AKindPickedFromItsListFillsTheWindowAndProposesTheNumber) {
  auto* w = open("frmKasaPrimi");
  ASSERT_NE(w, nullptr);
  w->findChild<QPushButton*>("cmdVidDok1")->click();
  QApplication::processEvents();
  EXPECT_EQ(firma().caller(Caller::Opsto), 101);
  auto* l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmVidDokBlag1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 1);  // kind 10
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(value(w, "txtVidDokBlag"), "10");
  EXPECT_EQ(value(w, "lblImeDokBlag"), "pazar");
  EXPECT_EQ(value(w, "lblKonto"), "6000");
  EXPECT_TRUE(focused(w, "txtBrojKasaPrimi"));
  EXPECT_EQ(value(w, "txtBrojKasaPrimi"), "00001/KP");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

// A workstation without a printer: the slip opens in the preview of the
// window, from which it is saved as PDF; nothing says "no printer".
TEST_F(FrmKasaTest, WithoutAPrinterTheSlipOpensInThePreview) {
  sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDatum, blaPartner, blaDenari) "
      "VALUES (2, 66, '00004/KI', '2013-03-15', 17, 1000000)");
  auto* w = open("frmKasaIsplati");
  ASSERT_NE(w, nullptr);
  dxtest::NoPrinter none;
  dx::cashdesk::CashDocument d;
  d.desk = 2;
  d.kind = 66;
  d.broj = "00004/KI";
  msgs.clear();
  w->printSlip(d);
  const auto previews = none.previews();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(previews[0]->isVisible());
  EXPECT_EQ(previews[0]->parentWidget(), w);
  EXPECT_EQ(previews[0]->report().rows().size(), 1u);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
}

}  // namespace frmkasa_test
