// The MPIN window as a user drives it, on a company's database: opening
// (period, kinds, rates, design texts, the three tabs and the 46 titles,
// the average pay of the pay the boxes name), the pay looked up on leaving
// the year and on a month changed, the pick lists, a display of a pay with
// a leaver taken on again, a beneficiary and an exempt employee, the file
// written from it (every company field its own datum) against its kept
// copy, a pay that does not exist, and "MPIN" with no client installed.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "common/core/cyrillic.h"
#include "common/core/value.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "look.h"
#include "pay_fixture.h"
#include "payroll/ui/frmplatamppp.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

namespace mpin_window_test {

using namespace dx;
using dx::payroll::FrmPlataMPPP;
using dxtest::child;
using payfix::exec;

class MpinWindowTest : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    payroll::registerPayrollWindows();
    firma().RabotenDatum = QDate(2012, 6, 15);
    // Every field of the company its own value; the company's own partner
    // row holds others, which the file never takes while the company's are
    // filled.
    exec("INSERT INTO dFirma (firKluc, firEDB, firStatistika, firTelefon, firPotpisnik, firAdresa, firBroj, firMesto, "
         "firGrad, firPtt, firEmail, firLice, firLiceTelefon, firPotpisnikIme, firPotpisnikSvojstvo) VALUES "
         "('Dumarix Test DOOEL', '4030990123456', '7654321', '02/3111-222', '02/3111-223', 'Partizanska', '12a', "
         "'SKOPJE', 'Skopje - Centar', '1000', 'plata@dumarix.mk', 'Ana Ilievska', '070/123-456', 'Marko Markov', "
         "'Upravitel')");
    exec("DELETE FROM dDobkup WHERE dobKluc = 1");
    exec("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobEmail, dobMesto, dobPtt, dobTelefon, dobLice) "
         "VALUES (1, 'Dumarix', 'Ulica na partnerot', 'partner@primer.mk', 'TETOVO', '1200', '044/111-111', "
         "'Lice na partnerot')");
    exec("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (120, 'Centar')");
    exec("INSERT INTO dMesec (mesGodina, mesMesec, mesBroj, mesCasovi, mesMinPIO, mesOsloboduvanje) "
         "VALUES (2012, 9, 1, 160, ?, ?)",
         {Money::fromDouble(30595.5).toDb(), Money::fromDenars(7269).toDb()});
    // 101 plain, 102 left on the 10th and taken on again on the 21st, 103
    // beneficiary service 2, 104 exempt (code 1).
    struct E {
      qint64 k;
      const char* prezime;
      int kolona, koef;
      QDate od, doDen;
    };
    for (const E& e : {E{101, "Angelovska", 0, 0, {}, {}}, E{102, "Dimitrievski", 0, 0, QDate(2012, 9, 21), QDate(2012, 9, 10)},
                       E{103, "Ki~evski", 2, 0, {}, {}}, E{104, "Trajkovska-Petrovska", 0, 1, {}, {}}}) {
      payfix::addEmployee({e.k, "Ime", e.prezime, "120", 100, 0});
      exec("UPDATE dKadrova SET kadKolonaSloz = ?, kadKoefSloz = ?, kadMaticBroj = ?, kadVraboten = ?, "
           "kadPrestanok = ? WHERE kadKluc = ?",
           {e.kolona, e.koef, QString("01019804500%1").arg(e.k), value::dateToDb(e.od), value::dateToDb(e.doDen), e.k});
      exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaPrezime, plaIme, plaDelEdinica, "
           "plaOpstina, plaNetoPlata, plaHrana, plaZadrski) VALUES (2012, 9, 1, ?, ?, 'Ime', 1, '120', ?, ?, 0)",
           {e.k, e.prezime, Money::fromDenars(20000).toDb(), Money::fromDenars(1000).toDb()});
      for (auto [code, amount] : {std::pair{1, 5000}, {2, 2000}, {3, 300}, {4, 100}, {91, 1500}})
        exec("INSERT INTO dPridones (priGodina, priMesec, priPlataBroj, priVraboten, priPridones, priIznos) "
             "VALUES (2012, 9, 1, ?, ?, ?)",
             {e.k, code, Money::fromDenars(amount).toDb()});
      exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
           "VALUES (2012, 9, ?, 1, 160, ?)",
           {e.k, Money::fromDenars(20000).toDb()});
    }
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    PayTest::TearDown();
  }
  FrmPlataMPPP* open() {
    auto* w = dynamic_cast<FrmPlataMPPP*>(showWindow(payroll::mpin::kWindow));
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static QString label(QWidget* w, const char* name) { return cyr::caption(child<QLabel>(w, name)); }
  static void setBox(QWidget* w, const char* name, const QString& t) { child<QLineEdit>(w, name)->setText(t); }
};

TEST_F(MpinWindowTest, OpensWithItsBoxesTabsAndTitles) {
  FrmPlataMPPP* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Prenos vo programot MPIN - za PIO");
  EXPECT_EQ(text(w, "txtMesec"), "6");
  EXPECT_EQ(text(w, "txtGodina"), "2012");
  EXPECT_EQ(text(w, "txtBroj"), "1");
  // June has no pay: no average pay, never a design figure.
  EXPECT_EQ(text(w, "txtProsecnaPlata"), "");
  EXPECT_EQ(text(w, "txtVidObvrska"), "101");
  EXPECT_EQ(text(w, "txtVidObvrznik"), "110");
  EXPECT_EQ(label(w, "lblImeObvrska"), " plata i pridones");
  EXPECT_EQ(label(w, "lblProcentPIO"), "19");  // the design text until a display
  EXPECT_EQ(label(w, "lblPovikBroj"), "02");
  EXPECT_FALSE(child<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(w, "cmdMPPP")->isEnabled());
  auto* tabs = child<QTabWidget>(w, "SSTab1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), cyr::toDisplay("1 - op{ti podatoci"));
  EXPECT_EQ(tabs->tabText(1), cyr::toDisplay("2 - podatoci za firmata"));
  EXPECT_EQ(tabs->tabText(2), cyr::toDisplay("3 - podatoci za vrabotenite"));
  auto* grid = child<QTableView>(w, "Grid1");
  ASSERT_EQ(grid->model()->columnCount(), 46);
  EXPECT_EQ(grid->model()->headerData(8, Qt::Horizontal).toString(), cyr::toDisplay("~as.") + " 3.6");
  EXPECT_EQ(grid->model()->headerData(43, Qt::Horizontal).toString(), cyr::toDisplay("neto plata") + " 3.13");
  dxtest::shoot(w, "mpin-opened");
  for (int i = 0; i < 3; ++i) {
    tabs->setCurrentIndex(i);
    dxtest::shoot(w, QString("mpin-tab%1").arg(i + 1));
  }
  closeAllWindows();

  // Opened on the month of a pay: its average pay at once, the minimal
  // gross pay 30595.5 to whole denars, a half to the even one.
  firma().RabotenDatum = QDate(2012, 9, 15);
  w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(text(w, "txtProsecnaPlata"), "30596");
  EXPECT_EQ(label(w, "lblVkupnoCasovi"), "160");
  // Another month, left: that month's (none).
  dxtest::focusOn(w, "txtMesec");
  dxtest::typeEnter("10");
  EXPECT_EQ(text(w, "txtProsecnaPlata"), "");
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
  dxtest::focusOn(w, "txtMesec");
  dxtest::typeEnter("9");
  EXPECT_EQ(text(w, "txtProsecnaPlata"), "30596");
  dxtest::typeEnter("2012");
  EXPECT_EQ(dxtest::focusName(), "txtBroj");
  // What the user types for the pay stands until another pay is named.
  setBox(w, "txtProsecnaPlata", "31000");
  dxtest::typeEnter("1");
  EXPECT_EQ(text(w, "txtProsecnaPlata"), "31000");
}

TEST_F(MpinWindowTest, BoxTestsAndThePayLookUp) {
  FrmPlataMPPP* w = open();
  ASSERT_NE(w, nullptr);
  dxtest::focusOn(w, "txtMesec");
  dxtest::typeEnter("13");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete MESEC");
  setBox(w, "txtMesec", "9");
  dxtest::focusOn(w, "txtGodina");
  dxtest::typeEnter("2012");
  // The pay of September 2012: its exemption, hours and minimal gross (a
  // half to the even one).
  EXPECT_EQ(label(w, "lblDanocnoOsloboduvanje"), "7269");
  EXPECT_EQ(label(w, "lblVkupnoCasovi"), "160");
  EXPECT_EQ(text(w, "txtProsecnaPlata"), "30596");
  msgs.clear();
  dxtest::focusOn(w, "txtGodina");
  dxtest::typeEnter("2051");
  EXPECT_EQ(msgs.texts(), QStringList({"Molam vnesete GODINA", "Nemate presmetano plata za toj Mesec/Godina/Broj"}));
  EXPECT_EQ(msgs.shown.back().title, "Nema takva Plata");
  msgs.clear();
  setBox(w, "txtGodina", "2012");
  dxtest::focusOn(w, "txtBroj");
  dxtest::typeEnter("5");
  EXPECT_EQ(msgs.lastText(), "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec");

  // Enter through the boxes to the display button, which Enter presses.
  msgs.clear();
  dxtest::focusOn(w, "txtMesec");
  for (const char* t : {"9", "2012", "1", "30596", "101", "123"}) dxtest::typeEnter(t);
  EXPECT_EQ(dxtest::focusName(), "cmdPrikazi");
  msgs.inputs.push_back(QString("3"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(w->display().rows.size(), 6u) << msgs.texts().join(" / ").toStdString();

  // The pick lists.
  w->openPick(1);
  auto* list = child<QListWidget>(w, "List1");
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), 8);
  w->takePick(4);
  EXPECT_EQ(text(w, "txtVidObvrska"), "103");
  EXPECT_EQ(label(w, "lblImeObvrska"), " razlika ili ispravka od preth");
  EXPECT_FALSE(list->isVisible());
  w->openPick(2);
  EXPECT_EQ(list->count(), 6);
  w->takePick(5);
  EXPECT_EQ(text(w, "txtVidObvrznik"), "124");
}

TEST_F(MpinWindowTest, DisplayWritesTheFileAndTheClientIsMissing) {
  FrmPlataMPPP* w = open();
  ASSERT_NE(w, nullptr);
  setBox(w, "txtMesec", "9");
  // A beneficiary employee in 2012, a year the rate table lacks: asked,
  // offered 2011's rate.
  msgs.inputs.push_back(QString("3"));
  w->prikazi();
  ASSERT_EQ(msgs.prompts.size(), 1u) << msgs.texts().join(" / ").toStdString();
  const auto& rows = w->display().rows;
  // 101; 102 and its second row; 103 and its beneficiary row; 104.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(w->model()->rowCount(), 6);
  EXPECT_EQ(rows[1][40], "10");
  EXPECT_EQ(rows[2][39], "21");
  EXPECT_EQ(rows[2][42], "2");
  EXPECT_EQ(rows[4][28], "2");
  EXPECT_EQ(rows[4][26], "137");
  EXPECT_EQ(rows[5][27], "001");
  EXPECT_EQ(rows[0][5], "4061");
  EXPECT_EQ(text(w, "txtVidObvrznik"), "111");
  EXPECT_EQ(label(w, "lblProcentPIO"), "18");
  EXPECT_EQ(label(w, "lblProcentZdravstvo"), "7.3");
  EXPECT_EQ(label(w, "lblDanok1"), "10");
  EXPECT_EQ(label(w, "lblGranica1"), "");
  EXPECT_EQ(label(w, "lblFirma"), "Dumarix Test DOOEL");
  EXPECT_EQ(label(w, "lblUlica"), "Partizanska");
  EXPECT_EQ(label(w, "lblBroj"), "12a");
  EXPECT_EQ(label(w, "lblPovikBroj"), "02");
  EXPECT_EQ(label(w, "lblMesto"), "SKOPJE");
  EXPECT_EQ(label(w, "lblGrad"), "Skopje - Centar");
  EXPECT_EQ(label(w, "lblOpstina"), "120");
  EXPECT_EQ(label(w, "lblFaks"), "02/3111-223");
  EXPECT_EQ(label(w, "lblEmail"), "plata@dumarix.mk");
  // The e-mail shows as typed, not in the display font.
  EXPECT_EQ(child<QLabel>(w, "lblEmail")->text(), "plata@dumarix.mk");
  EXPECT_EQ(label(w, "lblVkNeto"), "84,000");
  EXPECT_EQ(label(w, "lblVkPIO"), "20,000");
  EXPECT_TRUE(child<QPushButton>(w, "cmdPecati")->isEnabled());
  child<QTabWidget>(w, "SSTab1")->setCurrentIndex(2);
  dxtest::shoot(w, "mpin-displayed");
  w->resize(1366, 768);
  dxtest::shoot(w, "mpin-1366");

  msgs.clear();
  child<QPushButton>(w, "cmdPecati")->click();
  ASSERT_FALSE(w->lastWritten().isEmpty());
  EXPECT_EQ(msgs.lastText(), "Uspesen zapis za prenos vo progamot na PIO");
  EXPECT_EQ(msgs.shown.back().title, w->lastWritten());
  EXPECT_TRUE(w->lastWritten().endsWith("/MPPP-prijavi/plata-9-2012.txt"));
  QFile f(w->lastWritten());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), 3 + 6 + 1);
  // The average pay of the pay shown, not a design figure.
  EXPECT_EQ(lines[0], "30596;7269;18;160;7.3;1.2;0.5;1;;;;;10;;;;;\r");
  EXPECT_EQ(lines[1], "09;2012;101;111;;;\r");
  // The company's line: tax number, statistical number, name, area code,
  // telephone, fax, street, number, place, town, municipality mark, postal
  // code, contact, contact's telephone, e-mail, each its own datum.
  EXPECT_EQ(lines[2], "4030990123456;7654321;Dumarix Test DOOEL;02;02/3111-222;02/3111-223;Partizanska;12a;SKOPJE;"
                      "Skopje - Centar;120;1000;Ana Ilievska;070/123-456;plata@dumarix.mk;\r");
  QFile golden(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden/mpin-window-9-2012.txt");
  if (qEnvironmentVariableIsSet("DX_MPIN_GOLDEN")) {
    QFile out(QString::fromUtf8(qgetenv("DX_MPIN_GOLDEN")) + "/mpin-window-9-2012.txt");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(bytes, golden.readAll());

  // The payer kind goes back to the user's choice at the next display.
  exec("UPDATE dKadrova SET kadKoefSloz = 0");
  msgs.inputs.push_back(QString("3"));
  w->prikazi();
  EXPECT_EQ(text(w, "txtVidObvrznik"), "110");

  // Cancel of the rate question stops the display.
  msgs.clear();
  w->prikazi();
  EXPECT_TRUE(w->display().rows.empty());
  EXPECT_FALSE(child<QPushButton>(w, "cmdPecati")->isEnabled());

  // A pay prepared but not calculated, then no such pay.
  exec("UPDATE dPlata SET plaNetoPlata = 0");
  msgs.clear();
  w->prikazi();
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate presmetano plata za toj Mesec/Godina/Broj"});
  EXPECT_TRUE(w->display().rows.empty());
  msgs.clear();
  setBox(w, "txtMesec", "10");
  w->prikazi();
  EXPECT_EQ(msgs.lastText(), "Nemate presmetano plata za toj Mesec/Godina/Broj");
  EXPECT_EQ(msgs.shown.back().title, "Nema takva Plata");
  EXPECT_EQ(w->model()->rowCount(), 0);
  EXPECT_FALSE(child<QPushButton>(w, "cmdPecati")->isEnabled());

  // No client installed.
  msgs.clear();
  child<QPushButton>(w, "cmdMPPP")->click();
  EXPECT_TRUE(msgs.lastText().startsWith("Programata MPIN ne e najdena: ")) << msgs.lastText().toStdString();
  EXPECT_TRUE(msgs.lastText().endsWith("/C/Program Files/UJP/Elektronski MPIN/MPINcl.exe"));
}

// The window as wide as its grid's columns need, within a laptop's screen
// counted in the pixels of the screen it stands on.
TEST_F(MpinWindowTest, AsWideAsALaptopsScreenAllows) {
  FrmPlataMPPP* w = open();
  ASSERT_NE(w, nullptr);
  dxtest::settle();
  const QSize most = smallestScreen(w);
  EXPECT_LE(w->frameGeometry().width(), most.width());
  EXPECT_GT(4 * w->width(), 3 * most.width()) << w->width() << " of " << most.width();
}

// So also on a screen of three times a laptop's dots that Qt does not scale.
TEST(MpinWindowOnADenseScreen, AsWideAsOnALaptop) {
  if (dxtest::testScreenDpi() != 96) GTEST_SKIP() << "this program runs on the dense screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(4098, 2304), "MpinWindowTest.AsWideAsALaptopsScreenAllows", &output, 288, false))
      << output.toStdString();
}

}  // namespace mpin_window_test
