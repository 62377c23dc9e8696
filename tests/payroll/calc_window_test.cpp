// The calculation window as a user drives it: the Enter chain that loads a
// pay's month parameters, a non-final run with a value typed over, a final
// run and a second one refused, the messages of a pay not prepared and of
// wrong boxes, and the refusals of a posted or locked pay.
#include <QCheckBox>
#include <QLabel>
#include <functional>
#include <QLineEdit>
#include <QPushButton>

#include "access/core/locks.h"
#include "calc_window_fixture.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "drive.h"
#include "look.h"
#include "payroll/core/calculation.h"
#include "payroll/core/pay_month.h"
#include "payroll/ui/frmplatapresmetka.h"
#include "screen.h"

using dx::Money;
using dx::payroll::FrmPlataPresmetka;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace calc_window_test {

class CalcWindow : public calcwin::CalcWindowTest {
 protected:
  FrmPlataPresmetka* open() {
    auto* w = show<FrmPlataPresmetka>(dx::payroll::kCalcWindow);
    return w;
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static bool canRun(QWidget* w) { return child<QPushButton>(w, "cmdPresmetaj")->isEnabled(); }
  // Month, year and pay number typed with Enter.
  static void typePay(QWidget* w, const QString& month, const QString& year, const QString& broj = "1") {
    dxtest::focusOn(w, "txtMesec");
    typeEnter(month);
    typeEnter(year);
    typeEnter(broj);
    dxtest::settle();
  }
};

TEST_F(CalcWindow, EnterChainLoadsTheMonthAndRunsNonFinalThenFinal) {
  FrmPlataPresmetka* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Presmetka na plata");
  EXPECT_EQ(text(w, "txtMesec"), "3");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtBroj"), "1");
  EXPECT_EQ(text(w, "txtPIO"), "0");
  EXPECT_TRUE(child<QCheckBox>(w, "chkKonecna")->isChecked());
  EXPECT_FALSE(canRun(w));
  EXPECT_EQ(focusName(), "txtMesec");
  EXPECT_EQ(dx::cyr::caption(child<QPushButton>(w, "cmdIzlez")), "Izlezi");
  // The rates of unit 1's municipality 120, whatever the employee's own.
  ASSERT_TRUE(w->rates().has_value());
  EXPECT_EQ(w->rates()->below30, dx::Percent::whole(27));
  EXPECT_EQ(w->rates()->above90, dx::Percent::whole(10));
  EXPECT_EQ(w->rates()->r[0], dx::Percent::whole(18));

  // Letters are dropped from the pay's boxes; Enter goes on and loads.
  child<QLineEdit>(w, "txtMesec")->clear();
  QTest::keyClicks(child<QLineEdit>(w, "txtMesec"), "3x");
  EXPECT_EQ(text(w, "txtMesec"), "3");
  typePay(w, "3", "2013");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(focusName(), "cmdPresmetaj");
  EXPECT_TRUE(canRun(w));
  EXPECT_EQ(text(w, "txtPIO"), "15,298.00");  // 30595 x 50 %, a half to the even denar
  EXPECT_EQ(text(w, "txtMaksimalec"), "183,570.00");
  EXPECT_EQ(text(w, "txtOslobod"), "7,269.00");
  EXPECT_EQ(text(w, "txtHrana"), "0.00");
  EXPECT_EQ(text(w, "txtPrevoz"), "0.00");
  EXPECT_EQ(text(w, "txtMleko"), "0");
  EXPECT_EQ(text(w, "txtCasovi"), "168");
  EXPECT_EQ(w->hours(), 168);
  // March was prepared as a non-final calculation.
  EXPECT_FALSE(child<QCheckBox>(w, "chkKonecna")->isChecked());
  dxtest::shoot(w, "frmPlataPresmetka");

  // An exemption typed over is this run's only: the month keeps its own.
  child<QLineEdit>(w, "txtOslobod")->setText("5000");
  click(w, "cmdPresmetaj");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgCalculated});
  EXPECT_EQ(money("SELECT plaNetoPlata FROM dPlata WHERE plaMesec = 3 AND plaVraboten = 101"), Money::fromDenars(15000));
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 3 AND plaOsloboduvanje = ?",
                  {Money::fromDenars(5000).toDb()}),
            3);
  EXPECT_EQ(money("SELECT mesOsloboduvanje FROM dMesec WHERE mesMesec = 3"), Money::fromDenars(7269));
  // Not final: no union fee and no deductions.
  EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadKreditor = 10"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 3 AND plaZadrski <> 0"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 4 AND plaNetoPlata <> 0"), 0);

  // April, final: the union fee of the member and the loan instalment.
  msgs.clear();
  typePay(w, "4", "2013");
  EXPECT_TRUE(child<QCheckBox>(w, "chkKonecna")->isChecked());
  ASSERT_EQ(focusName(), "cmdPresmetaj");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter presses the button
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgCalculated});
  EXPECT_EQ(money("SELECT plaZadrski FROM dPlata WHERE plaMesec = 4 AND plaVraboten = 101"), Money::fromDenars(150));
  EXPECT_EQ(money("SELECT plaZadrski FROM dPlata WHERE plaMesec = 4 AND plaVraboten = 102"), Money::fromDenars(2500));
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT zadDokument FROM dZadrska WHERE zadKreditor = 10").toString(),
            "Sindikat 4/2013");

  // A second run of the same pay writes nothing.
  msgs.clear();
  click(w, "cmdPresmetaj");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgAlreadyCalculated});
  EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadKreditor = 10"), 1);
}

TEST_F(CalcWindow, WrongBoxesAndAPayNotPrepared) {
  FrmPlataPresmetka* w = open();
  ASSERT_NE(w, nullptr);
  // Each wrong box is told, the focus in the last of them; nothing loads.
  struct Case {
    const char *month, *year, *broj;
    QStringList messages;
    const char* focus;
  };
  const Case cases[] = {
      {"13", "2013", "1", {dx::payroll::kMsgPrepMonth}, "txtMesec"},
      {"3", "2051", "1", {dx::payroll::kMsgPrepYear}, "txtGodina"},
      {"3", "2003", "5", {dx::payroll::kMsgPrepYear, dx::payroll::kMsgCalcPayNumber}, "txtBroj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + "/" + c.year + " " + c.broj);
    msgs.clear();
    typePay(w, c.month, c.year, c.broj);
    EXPECT_EQ(msgs.texts(), c.messages);
    EXPECT_EQ(focusName(), c.focus);
    EXPECT_FALSE(canRun(w));
    EXPECT_EQ(text(w, "txtPIO"), "0");
  }
  // Empty boxes become 0: all three told.
  for (const char* b : {"txtMesec", "txtGodina", "txtBroj"}) child<QLineEdit>(w, b)->clear();
  msgs.clear();
  dxtest::focusOn(w, "txtBroj");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(msgs.texts(),
            (QStringList{dx::payroll::kMsgPrepMonth, dx::payroll::kMsgPrepYear, dx::payroll::kMsgCalcPayNumber}));
  EXPECT_EQ(text(w, "txtMesec"), "0");
  EXPECT_EQ(focusName(), "txtBroj");
  // A month never prepared, and a pay number the month has no pay of.
  for (auto [month, broj] : {std::pair{"5", "1"}, std::pair{"3", "2"}}) {
    msgs.clear();
    typePay(w, month, "2013", broj);
    EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgNotPrepared});
    EXPECT_FALSE(canRun(w));
  }
  // A month prepared at 0 % has no minimum base.
  sql("UPDATE dMesec SET mesMleko = 0 WHERE mesMesec = 3");
  msgs.clear();
  typePay(w, "3", "2013");
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgNotPrepared});
  EXPECT_FALSE(canRun(w));
  sql("UPDATE dMesec SET mesMleko = 50 WHERE mesMesec = 3");

  // Loaded, then the month typed anew: the pay must be loaded again.
  typePay(w, "3", "2013");
  ASSERT_TRUE(canRun(w));
  child<QLineEdit>(w, "txtMesec")->setFocus();
  QTest::keyClicks(child<QLineEdit>(w, "txtMesec"), "4");
  EXPECT_FALSE(canRun(w));

  // An exemption of 0 blocks the run without a word.
  typePay(w, "3", "2013");
  child<QLineEdit>(w, "txtOslobod")->setText("0");
  msgs.clear();
  click(w, "cmdPresmetaj");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaNetoPlata <> 0"), 0);
}

TEST_F(CalcWindow, PostedLockedAndWithoutTheRight) {
  FrmPlataPresmetka* w = open();
  ASSERT_NE(w, nullptr);
  typePay(w, "4", "2013");
  ASSERT_TRUE(canRun(w));
  struct Case {
    const char* name;
    std::function<void()> set, undo;
    QString message;
  };
  const Case cases[] = {
      {"posted", [] { post(4); }, [] { sql("DELETE FROM dNalog"); }, dx::payroll::kMsgPayPosted},
      {"locked", [] { sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)"); },
       [] { sql("DELETE FROM dZabrana"); }, dx::access::kMsgPeriodLockedChange},
      {"level 1", [] { payfix::setLevel(1); }, [] { payfix::setLevel(4); }, dx::payroll::kMsgNoRightPay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    msgs.clear();
    click(w, "cmdPresmetaj");
    dxtest::settle();
    EXPECT_EQ(msgs.texts(), QStringList{c.message});
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaNetoPlata <> 0"), 0);
    c.undo();
  }
  msgs.clear();
  click(w, "cmdPresmetaj");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgCalculated});
}

TEST_F(CalcWindow, NoUnitOrNoRatesRefuseTheRun) {
  sql("DELETE FROM dOpstinPrid WHERE oprOpstina = 120");
  FrmPlataPresmetka* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->rates().has_value());
  typePay(w, "3", "2013");
  EXPECT_EQ(msgs.texts(), QStringList{QString::fromLatin1(dx::payroll::kMsgCalcNoRates).arg(120)});
  EXPECT_FALSE(canRun(w));
  dx::closeWindow(w);
  dxtest::settle();
  sql("DELETE FROM dDelEdinica");
  w = open();
  ASSERT_NE(w, nullptr);
  msgs.clear();
  typePay(w, "3", "2013");
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgCalcNoUnit});
  EXPECT_FALSE(canRun(w));
}

TEST_F(CalcWindow, LooksWholeOnTheScreen) {
  FrmPlataPresmetka* w = open();
  ASSERT_NE(w, nullptr);
  typePay(w, "12", "2050", "4");
  for (const char* b : {"txtPIO", "txtMaksimalec", "txtOslobod", "txtHrana", "txtPrevoz", "txtMleko"})
    child<QLineEdit>(w, b)->setText("99,999,999,999.99");
  child<QLineEdit>(w, "txtCasovi")->setText("999");
  dxtest::settle();
  for (const char* b :
       {"txtMesec", "txtGodina", "txtBroj", "txtPIO", "txtMaksimalec", "txtOslobod", "txtHrana", "txtPrevoz", "txtCasovi"}) {
    QLineEdit* e = child<QLineEdit>(w, b);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << b;
  }
  for (QLabel* l : w->findChildren<QLabel*>())
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  dxtest::shoot(w, screen.width() == 1366 ? "frmPlataPresmetka-1366" : "frmPlataPresmetka-first");
}

TEST_F(CalcWindow, OnALaptopScreen) {
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(1366, 768), "CalcWindow.LooksWholeOnTheScreen", &output))
      << output.toStdString();
}

}  // namespace calc_window_test
