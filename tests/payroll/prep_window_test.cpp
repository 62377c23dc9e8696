// The month-parameter window as a user drives it: the Enter chain with the
// longest values, the new month and the change of a saved one, the pay
// number refused, the preparation of a few employees and a refused one, the
// parameter checks, and both prints with their parameter row.
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>

#include "codelists_fixture.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "drive.h"
#include "look.h"
#include "pay_fixture.h"
#include "payroll/core/pay_month.h"
#include "payroll/ui/frmplatapodgotovka.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::payroll::FrmPlataPodgotovka;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;
using Mode = FrmPlataPodgotovka::Mode;

namespace prep_window_test {

class PrepWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payfix::setLevel(4);
    dx::firma().RabotenDatum = QDate(2013, 3, 15);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (2, 'Prodavnica', 130)");
    payfix::addRates(120, payfix::kRates);
    payfix::addRates(130, {{1, 20}});
    payfix::addEmployee({101, "Aleksandra", "Trajkovska-Petrovska", "120", 250, 30});
    payfix::addEmployee({102, "Boris", "Petrovski", "130", 180, 0});
    payfix::Emp c{103, "Vesna", "Ilievska", "121", 150, 12};
    c.delEdinica = 2;
    payfix::addEmployee(c);
    payfix::Emp gone{104, "Goce", "Stojanov", "120", 100, 0};
    gone.rabOdnos = 3;
    payfix::addEmployee(gone);
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static qint64 count(const QString& sql) { return payfix::count(sql); }
  // Month, year and pay number typed with Enter: the focus on the hours.
  static void typeKey(FrmPlataPodgotovka* w, const char* month, const char* year, const char* broj = "1") {
    dxtest::focusOn(w, "txtMesec");
    typeEnter(month);
    typeEnter(year);
    typeEnter(broj);
  }
};

TEST_F(PrepWindowTest, EnterChainPreparesThenChangesTheSavedMonth) {
  auto* w = show<FrmPlataPodgotovka>(dx::payroll::kPrepWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Podgotovka za Presmetka na Plata");
  EXPECT_EQ(w->opstinaPridonesi(), 120);
  EXPECT_EQ(text(w, "txtMesec"), "3");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(focusName(), "txtMesec");
  EXPECT_FALSE(child<QWidget>(w, "cmdSnimi")->isEnabled());
  EXPECT_EQ(dx::cyr::caption(child<QPushButton>(w, "cmdIzlez")), "Izlezi");
  EXPECT_EQ(w->mode(), Mode::Idle);

  typeKey(w, "12", "2013");
  EXPECT_EQ(w->mode(), Mode::NewMonth);
  // The hours of December 2013 are counted on entering the box.
  EXPECT_EQ(focusName(), "txtCasovi");
  EXPECT_EQ(text(w, "txtCasovi"), "176");
  EXPECT_EQ(text(w, "txtMinPIO"), "29829");
  typeEnter("999");
  // Entering the exemption brings back the year's values.
  EXPECT_EQ(focusName(), "txtOslobod");
  EXPECT_EQ(text(w, "txtOslobod"), "7269");
  EXPECT_EQ(text(w, "txtMinPIO"), "30595");
  typeEnter("9999999,9999");
  EXPECT_EQ(text(w, "txtOslobod"), "9999999.9999");
  typeEnter("50000");
  typeEnter("1000");
  typeEnter("300000");
  typeEnter("99999999,9999");
  EXPECT_EQ(focusName(), "txtPrevoz");
  typeEnter("88888888,8888");
  EXPECT_EQ(focusName(), "cmdPodgotvi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  dxtest::shoot(w, "frmPlataPodgotovka");

  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Uspesno podgotvena plata"});
  EXPECT_EQ(w->mode(), Mode::Idle);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaGodina = 2013 AND plaMesec = 12 AND plaPlataBroj = 1"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPridones WHERE priGodina = 2013 AND priMesec = 12"),
            3 * qint64(payfix::kRates.size()));
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaVrednostBod = 3000000000 AND plaOsloboduvanje = 99999999999"), 3);
  {
    auto m = dx::payroll::readMonth(dx::bazaFirma(), {2013, 12, 1});
    ASSERT_TRUE(m.isOk());
    ASSERT_TRUE(m.value.has_value());
    EXPECT_EQ(m.value->casovi, 999);
    EXPECT_EQ(m.value->minPIO, dx::Money::fromDenars(50000));
    EXPECT_EQ(m.value->maksimalec, dx::Money::fromDenars(300000));
    EXPECT_EQ(m.value->procent, 1000);
    EXPECT_EQ(m.value->hrana, dx::Money::fromRaw(999999999999));
    EXPECT_EQ(m.value->prevoz, dx::Money::fromRaw(888888888888));
  }
  // A second click right after writes nothing.
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 3);

  // The saved month comes back in change mode; "promeni" rewrites it.
  child<QLineEdit>(w, "txtHrana")->setText("1");
  typeKey(w, "12", "2013");
  EXPECT_EQ(w->mode(), Mode::Change);
  EXPECT_TRUE(child<QWidget>(w, "cmdSnimi")->isEnabled());
  EXPECT_EQ(text(w, "txtHrana"), "99999999.9999");
  EXPECT_EQ(text(w, "txtMinZdravstvo"), "1000");
  EXPECT_EQ(text(w, "txtCasovi"), "999");
  child<QLineEdit>(w, "txtHrana")->setText("2500");
  msgs.clear();
  click(w, "cmdPodgotvi");  // change mode prepares nothing
  dxtest::settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 3);
  click(w, "cmdSnimi");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(w->mode(), Mode::Idle);
  EXPECT_FALSE(child<QWidget>(w, "cmdSnimi")->isEnabled());
  EXPECT_EQ(count("SELECT mesHrana FROM dMesec WHERE mesGodina = 2013 AND mesMesec = 12"), 25000000);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec"), 1);

  // A month 13, a year 2051 and pay number 2 are refused at the pay number;
  // the last keeps the focus in its box.
  for (auto [month, year, broj, message, box] :
       {std::tuple{"13", "2013", "1", dx::payroll::kMsgPrepMonth, "txtMesec"},
        std::tuple{"1", "2051", "1", dx::payroll::kMsgPrepYear, "txtGodina"},
        std::tuple{"12", "2013", "2", dx::payroll::kMsgOnlyOnePay, "txtBroj"}}) {
    msgs.clear();
    typeKey(w, month, year, broj);
    dxtest::settle();
    EXPECT_EQ(msgs.lastText(), message);
    EXPECT_EQ(focusName(), box);
    EXPECT_EQ(w->mode(), Mode::Idle);
  }
}

TEST_F(PrepWindowTest, RefusalsAreShownAndNothingIsWritten) {
  auto* w = show<FrmPlataPodgotovka>(dx::payroll::kPrepWindow);
  ASSERT_NE(w, nullptr);
  typeKey(w, "4", "2013");
  ASSERT_EQ(w->mode(), Mode::NewMonth);
  // Two failing boxes: two messages, the focus on the later one.
  child<QLineEdit>(w, "txtMinPIO")->setText("19999");
  child<QLineEdit>(w, "txtVrednostBod")->setText("0.5");
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), (QStringList{dx::payroll::kMsgMinPIO, dx::payroll::kMsgPointValue}));
  EXPECT_EQ(focusName(), "txtVrednostBod");
  EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec"), 0);
  EXPECT_EQ(w->mode(), Mode::NewMonth);

  // An employee without points refuses the whole pay, each message shown.
  sql("UPDATE dKadrova SET kadBodRZ = 0, kadBodMT = 0 WHERE kadKluc = 102");
  child<QLineEdit>(w, "txtMinPIO")->setText("30595");
  child<QLineEdit>(w, "txtVrednostBod")->setText("100");
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), (QStringList{"Nema BODOVI za vraboten: 102 - Boris Petrovski",
                                       dx::payroll::kMsgCorrectEmployees}));
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].title, dx::payroll::kTitleEmployeeRefused);
  // The closing message: the information icon and no title of its own.
  EXPECT_EQ(msgs.shown[1].icon, dx::MsgIcon::Information);
  EXPECT_NE(msgs.shown[1].title, dx::payroll::kTitleEmployeeRefused);
  EXPECT_EQ(msgs.shown[1].title, dx::kAppTitle);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec"), 0);
  // A refusal wrote nothing: the month stays new for the next "podgotvi".
  EXPECT_EQ(w->mode(), Mode::NewMonth);

  // Without the right to prepare: "podgotvi" again, the month not typed
  // again, says so.
  sql("UPDATE dKadrova SET kadBodRZ = 10 WHERE kadKluc = 102");
  payfix::setLevel(1);
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgNoRightPay);
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 0);
  EXPECT_EQ(w->mode(), Mode::NewMonth);

  // With the right given and the points mended, the same month prepares.
  payfix::setLevel(4);
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgPrepared});
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaGodina = 2013 AND plaMesec = 4"), 3);
  EXPECT_EQ(w->mode(), Mode::Idle);

  // No employee in employment: no success is told.
  sql("UPDATE dKadrova SET kadRabOdnos = 3");
  typeKey(w, "5", "2013");
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgNoEmployees});
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 5"), 0);
}

TEST_F(PrepWindowTest, PointValueForTheMinimumNetAndItsLowering) {
  auto* w = show<FrmPlataPodgotovka>(dx::payroll::kPrepWindow);
  ASSERT_NE(w, nullptr);
  child<QCheckBox>(w, "chkVrdBod")->setChecked(true);
  typeKey(w, "5", "2013");
  typeEnter("");                   // hours
  typeEnter("");                   // exemption 7269
  typeEnter("");                   // minimal gross 30595, the rates of unit 1
  typeEnter("");                   // 50 %
  // 27 % below code 30, 10 % tax: B 15298, C 4130.46, N 11167.54.
  EXPECT_EQ(text(w, "txtVrednostBod"), "10777.686");
  typeEnter("");
  typeEnter("300");
  typeEnter("200");
  ASSERT_EQ(focusName(), "cmdPodgotvi");
  child<QLineEdit>(w, "txtVrednostBod")->setText("1000");
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), (QStringList{dx::payroll::kAskLower, "Uspesno podgotvena plata"}));
  EXPECT_EQ(text(w, "txtVrednostBod"), "500");
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaVrednostBod = 5000000"), 3);
}

TEST_F(PrepWindowTest, BothPrintsOfThePay) {
  auto* w = show<FrmPlataPodgotovka>(dx::payroll::kPrepWindow);
  ASSERT_NE(w, nullptr);
  typeKey(w, "3", "2013");
  typeEnter("");
  typeEnter("");
  typeEnter("");
  typeEnter("");
  typeEnter("250");
  typeEnter("");
  typeEnter("");
  click(w, "cmdPodgotvi");
  dxtest::settle();
  ASSERT_EQ(msgs.lastText(), "Uspesno podgotvena plata");

  std::vector<dx::report::ReportRun> runs;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  click(w, "cmdMesec");
  click(w, "cmdPecati");
  dx::report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kMonthTemplate);
  EXPECT_EQ(runs[0].sortFields[0], "+{dMesec.mesBroj}");
  const std::vector<QStringList> month = runs[0].rows();
  ASSERT_EQ(month.size(), 1u);
  EXPECT_EQ(month[0][0], "3/2013");
  EXPECT_EQ(month[0][2], "168");
  EXPECT_EQ(month[0][4], "30,595.00");
  EXPECT_EQ(month[0][6], "183,570.00");
  EXPECT_EQ(runs[1].templateFile, dx::payroll::kPreparedTemplate);
  EXPECT_EQ(runs[1].sortFields[0], "+{dPlata.plaVraboten}");
  const std::vector<QStringList> rows = runs[1].rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "101");
  EXPECT_EQ(rows[0][1], QString::fromUtf8("Трајковска-Петровска"));
  EXPECT_EQ(rows[2][4], QString::fromUtf8("Продавница"));
  EXPECT_EQ(rows[1][8], "250.0000");
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7 FROM Naslov");
  ASSERT_TRUE(q.next());
  const QList<int> expected{3, 2013, 1, 1, 99999, 1, 99999};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(q.value(i).toInt(), expected[i]) << "Broj" << i + 1;
  dxtest::shoot(w, "frmPlataPodgotovka-prints", runs);

  // A month never saved prints nothing.
  runs.clear();
  child<QLineEdit>(w, "txtMesec")->setText("7");
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  click(w, "cmdMesec");
  dx::report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].rows().empty());
}

TEST_F(PrepWindowTest, LooksWholeOnTheScreen) {
  auto* w = show<FrmPlataPodgotovka>(dx::payroll::kPrepWindow);
  ASSERT_NE(w, nullptr);
  typeKey(w, "12", "2013");
  for (const char* b : {"txtOslobod", "txtMinPIO", "txtVrednostBod", "txtHrana", "txtPrevoz"})
    child<QLineEdit>(w, b)->setText("99999999.9999");
  dxtest::settle();
  for (const char* b : {"txtOslobod", "txtMinPIO", "txtVrednostBod", "txtHrana", "txtPrevoz", "txtCasovi"}) {
    QLineEdit* e = child<QLineEdit>(w, b);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << b;
  }
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  dxtest::shoot(w, screen.width() == 1366 ? "frmPlataPodgotovka-1366" : "frmPlataPodgotovka-first");
}

TEST_F(PrepWindowTest, OnALaptopScreen) {
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(1366, 768), "PrepWindowTest.LooksWholeOnTheScreen", &output))
      << output.toStdString();
}

// "podgotvi" pressed while the month is still being typed takes the month
// first and prepares it; with a box of the month empty it says what is
// missing and writes nothing.
TEST_F(PrepWindowTest, PreparingBeforeTheMonthIsTakenTakesItOrSaysWhatIsMissing) {
  auto* w = show<FrmPlataPodgotovka>(dx::payroll::kPrepWindow);
  ASSERT_NE(w, nullptr);
  dxtest::focusOn(w, "txtMesec");
  typeEnter("6");
  typeEnter("2013");
  ASSERT_EQ(focusName(), "txtBroj");
  child<QLineEdit>(w, "txtBroj")->clear();
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgMonthMissing});
  EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec"), 0);

  child<QLineEdit>(w, "txtBroj")->setText("1");
  ASSERT_EQ(focusName(), "txtBroj");
  ASSERT_EQ(w->mode(), Mode::Idle);
  msgs.clear();
  click(w, "cmdPodgotvi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgPrepared});
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaGodina = 2013 AND plaMesec = 6 AND plaPlataBroj = 1"), 3);
}

}  // namespace prep_window_test
