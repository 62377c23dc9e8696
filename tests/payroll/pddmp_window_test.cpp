// The monthly return window as a user drives it: the Enter chain, a box
// left out of range, the display of a pay of two units, the five buttons,
// a button refused once the boxes differ from the display, the bank slot
// chosen in the company window, the posting and its second try, the prints
// from the buttons, and the window's look at its size and on a laptop.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "codelists_fixture.h"
#include "drive.h"
#include "look.h"
#include "pddmp_fixture.h"
#include "payroll/core/pddmp_prints.h"
#include "payroll/ui/frmosnpodfirma.h"
#include "payroll/ui/frmplatapddmp.h"
#include "payroll/ui/payroll_windows.h"

using dx::payroll::FrmPlataPDDMP;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace pddmp_window_test {

class PddmpWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payfix::setLevel(4);
    dx::firma().RabotenDatum = QDate(2013, 3, 15);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120), (2, 'Prodavnica', "
        "130)");
    pddmpfix::PddmpTest::SetUpData();
    pddmpfix::addAccounts();
    sql("DELETE FROM dDobkup WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobCena) VALUES (1, 'Firma', 1)");
    sql("INSERT INTO dFirma (firKluc, firEDB, firBanka1, firZiroSmetka1, firBanka2, firZiroSmetka2) VALUES "
        "('Firma', '4030990123456', 3, '300000000012345', 7, '210000000054321')");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Komercijalna banka'), (7, 'NLB Tutunska')");
  }
  static QString shown(QWidget* w, const char* label) { return child<QLabel>(w, label)->text(); }
  static bool enabled(QWidget* w, const char* b) { return child<QPushButton>(w, b)->isEnabled(); }
};

TEST_F(PddmpWindowTest, DisplayButtonsPostingAndPrints) {
  auto* w = show<FrmPlataPDDMP>(dx::payroll::kPddmpWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "PDD-MP / Koeficent za UNR");
  EXPECT_EQ(child<QLineEdit>(w, "txtMesec")->text(), "3");
  EXPECT_EQ(child<QLineEdit>(w, "txtGodina")->text(), "2013");
  EXPECT_EQ(shown(w, "lblBruto"), "0");
  EXPECT_EQ(shown(w, "lblKoeficient"), "0,000");
  for (const char* b : {"cmdPecati", "cmdVirman", "cmdPersonalen", "cmdKontiraj", "cmdUNR"}) EXPECT_FALSE(enabled(w, b)) << b;
  for (const char* b : {"Command1", "cmdBanka", "cmdPP30", "cmdPP30Plata", "cmdIzlezi"}) EXPECT_TRUE(enabled(w, b)) << b;
  EXPECT_FALSE(child<QPushButton>(w, "cmdUNR")->isVisible());
  EXPECT_FALSE(child<QLineEdit>(w, "txtBanka")->isVisible());

  // A pay number out of range is refused on leaving its box.
  EXPECT_EQ(focusName(), "txtMesec");
  typeEnter("3");
  typeEnter("2013");
  child<QLineEdit>(w, "txtBroj")->clear();
  typeEnter("7");
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgPddmpPayNumber);
  EXPECT_EQ(focusName(), "txtBroj");
  child<QLineEdit>(w, "txtBroj")->setText("1");
  typeEnter("");
  EXPECT_EQ(focusName(), "txtDelEdinica1");
  typeEnter("");
  typeEnter("");
  EXPECT_EQ(focusName(), "cmdPrikazi");

  w->prikazi();
  EXPECT_EQ(shown(w, "lblBruto"), "51,917.00");
  EXPECT_EQ(shown(w, "lblNeto"), "41,001.00");
  EXPECT_EQ(shown(w, "lblVkRabotnici"), "3");
  EXPECT_EQ(shown(w, "lblKoeficient"), "2.67");
  for (const char* b : {"cmdPecati", "cmdVirman", "cmdPersonalen", "cmdKontiraj", "cmdUNR"}) EXPECT_TRUE(enabled(w, b)) << b;
  dxtest::shoot(w, "pddmp-window");

  // The boxes no longer hold the display: every button that reads it refuses.
  child<QLineEdit>(w, "txtDelEdinica2")->setText("1");
  msgs.clear();
  click(w, "cmdKontiraj");
  click(w, "cmdPecati");
  EXPECT_EQ(msgs.texts(), (QStringList{dx::payroll::kMsgPddmpStale, dx::payroll::kMsgPddmpStale}));
  EXPECT_EQ(payfix::count("SELECT COUNT(*) FROM dNalog"), 0);
  EXPECT_TRUE(runs.empty());
  child<QLineEdit>(w, "txtDelEdinica2")->setText("999");

  // The second account chosen in the company window.
  click(w, "cmdBanka");
  auto* f = dynamic_cast<dx::payroll::FrmOsnPodFirma*>(dx::findWindow(dx::payroll::kCompanyWindow));
  ASSERT_NE(f, nullptr);
  QTest::mouseDClick(child<QLineEdit>(f, "txtBanka2"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(child<QLineEdit>(w, "txtBanka")->text(), "2");
  EXPECT_EQ(child<QLineEdit>(w, "txtBankaSifra")->text(), "7");

  // Posted once; then refused.
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgPayPostedOk);
  const qint64 lines = payfix::count("SELECT COUNT(*) FROM dNalog WHERE nalVid = 'PLATA' AND nalBroj = 3");
  EXPECT_EQ(lines, 30);
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgPayAlreadyPosted);
  EXPECT_EQ(payfix::count("SELECT COUNT(*) FROM dNalog"), lines);

  // The prints from their buttons.
  msgs.inputs = {QString("1"), QString("3")};
  for (const char* b : {"cmdPecati", "Command1", "cmdVirman", "cmdPersonalen", "cmdPP30", "cmdPP30Plata"})
    click(w, b);
  w->pecatiUNR();
  // The pay withheld nothing and pays no transport: each PP-30 says there
  // is nothing to order, and prints nothing.
  ASSERT_EQ(runs.size(), 5u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kPddmpNewTemplate);
  EXPECT_EQ(runs[2].templateFile, dx::payroll::kPP50Template);
  EXPECT_EQ(runs[3].templateFile, dx::payroll::kPP50PersTemplate);
  EXPECT_EQ(runs[4].templateFile, dx::payroll::kUnrTemplate);
  const QStringList said = msgs.texts();
  EXPECT_EQ(said.mid(said.size() - 2),
            (QStringList{dx::payroll::kMsgNoWithholdingOrders, dx::payroll::kMsgNoPayOrders}));
  EXPECT_EQ(msgs.prompts.size(), 2u);
  dxtest::shoot(w, "pddmp-window-prints", runs);
}

TEST_F(PddmpWindowTest, OldFormAndOrdersBeforeAnyDisplay) {
  auto* w = show<FrmPlataPDDMP>(dx::payroll::kPddmpWindow);
  ASSERT_NE(w, nullptr);
  msgs.inputs = {QString("x")};
  click(w, "cmdPP30");
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgPaymentKind);
  click(w, "Command1");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].rows().size(), 26u);
  EXPECT_TRUE(runs[0].rows()[0].join('|').endsWith("|0")) << runs[0].rows()[0].join('|').toStdString();
}

TEST_F(PddmpWindowTest, TheUnitRangeFromTheUnitList) {
  auto* w = show<FrmPlataPDDMP>(dx::payroll::kPddmpWindow);
  ASSERT_NE(w, nullptr);
  click(w, "cmdDel1");
  auto* l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmDelEdinici1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 1);
  EXPECT_EQ(child<QLineEdit>(w, "txtDelEdinica1")->text(), "2");
  EXPECT_TRUE(focused(w, "txtDelEdinica2"));
  click(w, "cmdDel2");
  l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmDelEdinici1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 1);
  EXPECT_EQ(child<QLineEdit>(w, "txtDelEdinica2")->text(), "2");
  EXPECT_TRUE(focused(w, "cmdPrikazi"));
  w->prikazi();
  EXPECT_EQ(shown(w, "lblNeto"), "5,000.00");
}

TEST_F(PddmpWindowTest, FitsALaptopScreen) {
  auto* w = show<FrmPlataPDDMP>(dx::payroll::kPddmpWindow);
  ASSERT_NE(w, nullptr);
  w->prikazi();
  QApplication::processEvents();
  EXPECT_LE(w->frameGeometry().width(), 1366);
  EXPECT_LE(w->frameGeometry().height(), 768);
  // No caption is cut: each caption label gets at least its text's width.
  for (int i = 1; i <= 26; ++i) {
    auto* c = w->findChild<QLabel*>(QString("lblCaption2.%1").arg(i));
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->width(), c->sizeHint().width()) << i;
  }
  w->resize(w->minimumSizeHint());
  dxtest::shoot(w, "pddmp-window-small");
}

}  // namespace pddmp_window_test
