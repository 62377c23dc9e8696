// The company data window: a window over an empty table and its one row
// kept through saves (also past the last row and with a second row shown),
// the rights of adding and changing, the bank slots asking the bank list
// (its buttons and an account box entered with an unknown bank), the slot
// chosen for the monthly return window that asked (and for none when it is
// closed), the address and contact boxes each stored in its own column,
// and the print with the banks' names.
#include <QSqlQuery>

#include "codelists_fixture.h"
#include "look.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "payroll/ui/frmosnpodfirma.h"
#include "payroll/ui/payroll_windows.h"

using dx::Caller;
using dx::firma;
using dx::payroll::CompanyBoxes;
using dx::payroll::FrmOsnPodFirma;

namespace company_window_test {

class CompanyWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payLevel(4);
    for (auto [k, name] : {std::pair{1, "STOPANSKA"}, std::pair{3, "KOMERCIJALNA"}, std::pair{7, "NLB TUTUNSKA"}})
      sql("INSERT INTO dBanka (banKluc, banIme) VALUES (?, ?)", {k, name});
  }
  static void payLevel(int level) {
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = level;
  }
  static FrmOsnPodFirma* open() { return show<FrmOsnPodFirma>(dx::payroll::kCompanyWindow); }
  static QLineEdit* edit(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
  static std::vector<CompanyBoxes> rows() { return dx::payroll::readCompanyData(dx::bazaFirma()).value; }
  static QString caption(QWidget* w, const QString& label) {
    return dx::cyr::caption(w->findChild<QLabel*>(label));
  }
  static void type(QWidget* w, const QString& box, const QString& text) {
    QLineEdit* e = edit(w, box);
    if (auto* c = qobject_cast<dx::CyrLineEdit*>(e)) c->setValue(text);
    else e->setText(text);
  }
  static void doubleClick(QWidget* w, const QString& box) {
    QTest::mouseDClick(edit(w, box), Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(CompanyWindowTest, OneRowKeptThroughSavesAndTheRightsOfAddingAndChanging) {
  FrmOsnPodFirma* w = open();
  EXPECT_EQ(w->windowTitle(), "Osnovni Podatoci za Firmata");
  EXPECT_EQ(w->boxes(), dx::payroll::newCompanyBoxes());
  EXPECT_TRUE(focused(w, "txtKluc"));

  // An empty name writes nothing, but the boxes show the blank rules.
  type(w, "txtBanka3", "");
  click(w, "cmdSnimi");
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(edit(w, "txtAdresa")->text(), " ");
  EXPECT_EQ(edit(w, "txtBanka3")->text(), "0");
  EXPECT_EQ(edit(w, "txtZiro3")->text(), " ");

  // Level 1 adds nothing; level 2 adds the row but changes nothing.
  type(w, "txtKluc", "Trgovija [tip DOOEL");
  payLevel(1);
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(rows().empty());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, dx::payroll::kMsgNoRightCompanyAdd);
  payLevel(2);
  click(w, "cmdSnimi");
  ASSERT_EQ(rows().size(), 1u);
  type(w, "txtTelefon", "02/3111-222");
  msgs.clear();
  click(w, "cmdSnimi");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, dx::payroll::kMsgNoRightCompany);
  EXPECT_EQ(rows()[0].telefon, " ");
  payLevel(3);

  // "Nareden" past the one row, then a save: the row is changed, none added;
  // the second press tells it is the last.
  msgs.clear();
  click(w, "cmdNared");
  EXPECT_TRUE(msgs.shown.empty());
  click(w, "cmdSnimi");
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].telefon, "02/3111-222");
  click(w, "cmdNared");
  click(w, "cmdNared");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, dx::payroll::kMsgLastCompanyRow);

  // A second row (a copy of another company's data): "Nareden" shows it and
  // the save writes it, not the first in name order.
  sql("INSERT INTO dFirma (firKluc, firAdresa, firBanka1, firBanka2, firBanka3) VALUES ('Zzz druga', 'Ulica 2', 7, 0, 1)");
  dx::closeAllWindows();
  w = open();
  EXPECT_EQ(w->boxes().kluc, "Trgovija [tip DOOEL");
  click(w, "cmdNared");
  EXPECT_EQ(w->boxes().kluc, "Zzz druga");
  EXPECT_EQ(caption(w, "lblBanka1"), "NLB TUTUNSKA");
  EXPECT_EQ(caption(w, "lblBanka2"), " ");
  type(w, "txtDejnost", "47110");
  click(w, "cmdSnimi");
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[1].granka, "47110");
  EXPECT_EQ(rows()[0].granka, " ");
  EXPECT_EQ(w->boxes().kluc, "Zzz druga");  // the row written stays shown

  // Delete: only the row shown under its stored name, after Yes.
  payLevel(4);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].kluc, "Trgovija [tip DOOEL");
  EXPECT_EQ(w->boxes().kluc, "Zzz druga");  // the boxes keep their texts
}

TEST_F(CompanyWindowTest, BankSlotsAskTheBankListAndAnEnteredAccountLooksItsBankUp) {
  FrmOsnPodFirma* w = open();
  // "..." of slot 2: the list answers into slot 2 only, and resets the code.
  click(w, "cmdBanka21");
  EXPECT_EQ(firma().caller(Caller::Opsto), 12);
  pickRow(list("frmBanka1"), 1);  // bank 3
  EXPECT_EQ(edit(w, "txtBanka2")->text(), "3");
  EXPECT_EQ(caption(w, "lblBanka2"), "KOMERCIJALNA");
  EXPECT_EQ(edit(w, "txtBanka1")->text(), "1");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);

  // Entering an account box: a known bank names itself; an unknown one
  // empties the name and opens the list for that slot.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  edit(w, "txtZiro1")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(caption(w, "lblBanka1"), "STOPANSKA");
  EXPECT_EQ(dx::findWindow("frmBanka1"), nullptr);
  type(w, "txtBanka3", "9");
  edit(w, "txtZiro3")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(caption(w, "lblBanka3"), "");
  EXPECT_EQ(firma().caller(Caller::Opsto), 13);
  pickRow(list("frmBanka1"), 2);  // bank 7
  EXPECT_EQ(edit(w, "txtBanka3")->text(), "7");
  EXPECT_EQ(caption(w, "lblBanka3"), "NLB TUTUNSKA");

  // The codes and accounts of the slots are saved as typed.
  type(w, "txtKluc", "Firma");
  type(w, "txtZiro3", "530000000004412");
  click(w, "cmdSnimi");
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].banke[1], (dx::payroll::CompanyBank{"3", "1"}));
  EXPECT_EQ(rows()[0].banke[2], (dx::payroll::CompanyBank{"7", "530000000004412"}));
}

TEST_F(CompanyWindowTest, ASlotChosenForTheMonthlyReturnWindowThatAsked) {
  sql("INSERT INTO dFirma (firKluc, firBanka1, firZiroSmetka1, firBanka2, firZiroSmetka2, firBanka3, "
      "firZiroSmetka3) VALUES ('Firma', 1, '300-1', 3, '210-2', 7, '530-3')");
  const QStringList controls{"txtBanka", "txtBankaSifra", "cmdVirman", "cmdIzlezi"};
  struct Case {
    const char* box;
    const char* slot;
    const char* code;
    const char* focus;
  };
  for (const Case& c : {Case{"txtBanka2", "2", "3", "cmdIzlezi"}, Case{"txtBanka3", "3", "7", "cmdVirman"}}) {
    SCOPED_TRACE(c.box);
    QWidget* pddmp = asker("frmPlataPDDMP", controls);
    auto* w = dynamic_cast<FrmOsnPodFirma*>(dx::requestPick(Caller::Opsto, 101, "frmOsnPodFirma", pddmp));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    doubleClick(w, c.box);
    EXPECT_EQ(value(pddmp, "txtBanka"), c.slot);
    EXPECT_EQ(value(pddmp, "txtBankaSifra"), c.code);
    EXPECT_EQ(dx::findWindow("frmOsnPodFirma"), nullptr);  // the window closed
    EXPECT_TRUE(QTest::qWaitForWindowActive(pddmp));
    EXPECT_TRUE(focused(pddmp, c.focus));
    EXPECT_EQ(firma().caller(Caller::Opsto), 101);
    dx::closeAllWindows();
    QApplication::processEvents();
  }

  // Opened from the menu nobody asked: a double click answers nothing.
  FrmOsnPodFirma* w = open();
  doubleClick(w, "txtBanka1");
  EXPECT_EQ(dx::findWindow("frmOsnPodFirma"), w);

  // The monthly return window closed since it asked: the answer is dropped.
  dx::closeAllWindows();
  QApplication::processEvents();
  QWidget* pddmp = asker("frmPlataPDDMP", controls);
  w = dynamic_cast<FrmOsnPodFirma*>(dx::requestPick(Caller::Opsto, 101, "frmOsnPodFirma", pddmp));
  ASSERT_NE(w, nullptr);
  dx::closeWindow(pddmp);
  QApplication::processEvents();
  doubleClick(w, "txtBanka1");
  EXPECT_EQ(dx::findWindow("frmOsnPodFirma"), w);
  EXPECT_EQ(dx::findWindow("frmPlataPDDMP"), nullptr);

  // A bank picked for a slot resets the code: no slot answers afterwards.
  QWidget* again = asker("frmPlataPDDMP", controls);
  dx::closeWindow(w);
  QApplication::processEvents();
  w = dynamic_cast<FrmOsnPodFirma*>(dx::requestPick(Caller::Opsto, 101, "frmOsnPodFirma", again));
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  click(w, "cmdBanka11");
  pickRow(list("frmBanka1"), 0);
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  doubleClick(w, "txtBanka1");
  EXPECT_EQ(value(again, "txtBanka"), "");
  EXPECT_EQ(dx::findWindow("frmOsnPodFirma"), w);
}

TEST_F(CompanyWindowTest, PrintCarriesTheRowAndTheBanksNames) {
  FrmOsnPodFirma* w = open();
  // The longest values every box takes.
  type(w, "txtKluc", "Drustvo za trgovija i uslugi [tip-Komerc DOOEL Sko");
  type(w, "txtAdresa", "ul. Makedonska Preporodba br. 128, lokal 4, Skopje");
  type(w, "txtTelefon", QString(50, '8'));
  type(w, "txtPotpisnik", QString(30, '8'));
  type(w, "txtSvojstvo", "Gazi Baba, Skopje, Avtokomanda");
  for (const char* b : {"txtEDB", "txtRegBroj", "txtStatistika", "txtDejnost"}) type(w, b, QString(15, '8'));
  // The address and contacts, each a value of its own.
  const std::pair<const char*, QString> contacts[] = {
      {"txtBroj", "128/4-lok7"},
      {"txtMesto", "Skopje - Gazi Baba, Avtokomand"},
      {"txtGrad", "Skopje"},
      {"txtPtt", "1000"},
      {"txtEmail", "smetkovodstvo.plati@tip-komerc-dooel-skopje.com.mk"},
      {"txtLice", "Aleksandra Trajkovska-Petrovsk"},
      {"txtLiceTelefon", "+389 70 123 456 / lokal 123456"},
      {"txtPotpisnikIme", "Marko Markovski-Stojanovski 12"},
      {"txtPotpisnikSvojstvo", "Upravitel i ovlasteno lice 123"},
  };
  for (const auto& [b, t] : contacts) type(w, b, t);
  type(w, "txtBanka1", "3");
  type(w, "txtZiro1", "300000000012345");
  type(w, "txtBanka2", "");
  type(w, "txtBanka3", "7");
  type(w, "txtZiro3", "530000000004412");
  click(w, "cmdSnimi");
  ASSERT_EQ(rows().size(), 1u);
  QSqlQuery stored = dx::exec(dx::bazaFirma(),
                              "SELECT firBroj, firMesto, firGrad, firPtt, firEmail, firLice, firLiceTelefon, "
                              "firPotpisnikIme, firPotpisnikSvojstvo, firPotpisnik, firSvojstvo FROM dFirma");
  ASSERT_TRUE(stored.next());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(stored.value(i).toString(), contacts[i].second) << contacts[i].first;
  EXPECT_EQ(stored.value(9).toString(), QString(30, '8'));  // the fax stays the fax
  EXPECT_EQ(stored.value(10).toString(), "Gazi Baba, Skopje, Avtokomanda");
  EXPECT_EQ(caption(w, "lblBanka1"), "KOMERCIJALNA");
  EXPECT_EQ(caption(w, "lblBanka2"), " ");
  // Every box shows its longest value whole.
  for (const char* b : {"txtKluc", "txtAdresa", "txtTelefon", "txtPotpisnik", "txtSvojstvo", "txtEDB", "txtBroj",
                        "txtMesto", "txtLice", "txtLiceTelefon", "txtPotpisnikIme", "txtPotpisnikSvojstvo"}) {
    QLineEdit* e = edit(w, b);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << b;
  }
  dxtest::shoot(w, "frmOsnPodFirma");
  click(w, "cmdVidi");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kCompanyTemplate);
  EXPECT_TRUE(runs[0].selectionFormula.isEmpty());
  const std::vector<QStringList> printed = runs[0].rows();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0][2], "3");
  EXPECT_EQ(printed[0][3], "300000000012345");
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Tekst1, Tekst2, Tekst3 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "KOMERCIJALNA");
  EXPECT_EQ(q.value(1).toString(), " ");
  EXPECT_EQ(q.value(2).toString(), "NLB TUTUNSKA");
  dxtest::shoot(w, "frmOsnPodFirma", runs);

  // At a laptop's screen the window still stands whole.
  w->resize(w->minimumSizeHint());
  EXPECT_LE(w->minimumSizeHint().width(), 1366 - 10);
  EXPECT_LE(w->minimumSizeHint().height(), 700);
  dxtest::shoot(w, "frmOsnPodFirma-1366");
}

}  // namespace company_window_test
