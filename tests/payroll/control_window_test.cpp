// The pay control window as a user drives it: it opens on pay 1 of the
// work date's month, the Enter chain and the checks of the selection, the
// orders and ranges, the three tabs of one employee, the code list, both
// corrections with the net's question, emptying and deletion with their
// questions, messages and refusals; on a laptop's screen too.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "access/core/locks.h"
#include "codelists/ui/codelist_windows.h"
#include "common/core/cyrillic.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "control_fixture.h"
#include "drive.h"
#include "look.h"
#include "payroll/ui/frmplakontrola.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

namespace control_window_test {

using namespace dx;
using namespace dx::payroll;
using controlfix::d;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;
using payfix::exec;

class ControlWindowTest : public controlfix::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    codelists::registerCodeListWindows();
    registerPayrollWindows();
    firma().RabotenDatum = QDate(2013, 3, 15);
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    ControlTest::TearDown();
  }
  FrmPlaKontrola* open() {
    auto* w = dynamic_cast<FrmPlaKontrola*>(showWindow(kControlWindow));
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    dxtest::settle();
    return w;
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static QString caption(QWidget* w, const char* name) { return cyr::caption(child<QLabel>(w, name)); }
  static void setText(QWidget* w, const char* name, const QString& t) { child<QLineEdit>(w, name)->setText(t); }
  static QString shotName(const QString& n) {
    const QSize s = dxtest::testScreenSize();
    return QString("%1-%2x%3").arg(n).arg(s.width()).arg(s.height());
  }
  static std::vector<qint64> shown(FrmPlaKontrola* w) {
    std::vector<qint64> out;
    for (const ControlRow& r : w->rows().rows()) out.push_back(r.vraboten);
    return out;
  }
};

TEST_F(ControlWindowTest, OpensOnTheMonthsFirstPayAndTheEnterChainShowsTheSelection) {
  FrmPlaKontrola* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Kontrola, Korekcii, Praznenje i Brisenje na Podgotvena/Presmetana plata");
  auto* tabs = child<QTabWidget>(w, "SSTab1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), cyr::toDisplay("pred presmetka"));
  EXPECT_EQ(tabs->tabText(1), cyr::toDisplay("po presmetka"));
  EXPECT_EQ(tabs->tabText(2), cyr::toDisplay("kontrola"));
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(text(w, "txtMesec"), "3");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtBroj"), "1");
  EXPECT_EQ(shown(w), (std::vector<qint64>{1, 2, 3, 4}));
  EXPECT_FALSE(w->shown().ranged);
  auto* grid = child<QTableView>(w, "Grid2");
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), cyr::toDisplay("prezime"));
  EXPECT_EQ(grid->model()->index(2, 2).data().toString(), cyr::toDisplay("Canev"));
  EXPECT_EQ(focusName(), "txtMesec");
  dxtest::shoot(w, shotName("frmPlaKontrola"));

  // Enter through the selection to "prika`i", which Enter presses.
  const std::pair<const char*, const char*> chain[] = {{"3", "txtGodina"},      {"2013", "txtBroj"},
                                                      {"1", "txtSifra1"},      {"2", "txtSifra2"},
                                                      {"3", "txtDelEdinica1"}, {"1", "txtDelEdinica2"},
                                                      {"999", "cmdPrikazi"}};
  for (const auto& [typed, next] : chain) {
    typeEnter(typed);
    EXPECT_EQ(focusName(), next) << typed;
  }
  EXPECT_TRUE(msgs.shown.empty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(shown(w), (std::vector<qint64>{2, 3}));
  EXPECT_TRUE(w->shown().ranged);

  // The orders: by surname, by unit (Cane is of unit 2).
  setText(w, "txtSifra1", "1");
  setText(w, "txtSifra2", "9999");
  child<QRadioButton>(w, "optDelEdinica")->click();
  EXPECT_EQ(shown(w), (std::vector<qint64>{1, 2, 4, 3}));
  exec("UPDATE dPlata SET plaPrezime = 'Aaa' WHERE plaVraboten = 4");
  child<QRadioButton>(w, "optPrezime")->click();
  EXPECT_EQ(shown(w), (std::vector<qint64>{4, 1, 2, 3}));
  // A display that finds nothing leaves the grid empty.
  setText(w, "txtBroj", "2");
  child<QPushButton>(w, "cmdPrikazi")->click();
  EXPECT_EQ(grid->model()->rowCount(), 0);

  // The checks of the key: the message, the focus back; 2050 is a year.
  for (auto [box, bad, message] : {std::tuple{"txtGodina", "2051", kMsgYear}, {"txtGodina", "2003", kMsgYear},
                                   {"txtMesec", "13", kMsgMonth}, {"txtBroj", "5", kMsgPayNumber},
                                   {"txtBroj", "", kMsgPayNumber}}) {
    msgs.clear();
    dxtest::focusOn(w, box);
    child<QLineEdit>(w, box)->clear();
    typeEnter(bad);
    EXPECT_EQ(msgs.lastText(), message) << box << bad;
    EXPECT_EQ(focusName(), box);
    typeEnter(QString(box) == "txtGodina" ? "2050" : "1");
    EXPECT_NE(focusName(), box);
  }
  // A first employee that is no active employee asks the employee list.
  msgs.clear();
  dxtest::focusOn(w, "txtSifra1");
  typeEnter("77");
  EXPECT_NE(findWindow("frmKadrova1"), nullptr);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ControlWindowTest, TheTabsShowOneEmployeeAndTakeTheirCorrections) {
  FrmPlaKontrola* w = open();
  ASSERT_NE(w, nullptr);
  // A correction without an employee shown does nothing.
  w->promeni1();
  w->showEmployeeAt(0);
  EXPECT_EQ(w->shownEmployee(), 1);
  EXPECT_EQ(text(w, "txtBodRZ"), "300");
  EXPECT_EQ(text(w, "txtVrednostBod"), "50");
  EXPECT_EQ(text(w, "txtHrana"), "2");
  EXPECT_EQ(caption(w, "lblHrana"), "vo bonovi");
  EXPECT_EQ(caption(w, "lblPrevoz"), "vo pari");
  EXPECT_EQ(caption(w, "lblMleko"), "nema ml.odatok");
  EXPECT_EQ(text(w, "txtNacin"), "1");
  EXPECT_EQ(caption(w, "lblNacin"), "na tekovna");
  EXPECT_EQ(text(w, "txtNacin1"), "1");
  EXPECT_EQ(text(w, "txtBanka"), "5");
  EXPECT_EQ(caption(w, "lblDelEd"), "Direkcija");
  EXPECT_EQ(text(w, "txtTekovna1"), "300000001");
  EXPECT_EQ(text(w, "txtIme"), "Ana");

  // The transport list: its third item writes 2.
  child<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
  child<QPushButton>(w, "cmdPrevoz")->click();
  dxtest::settle();
  auto* list = child<QListWidget>(w, "List1");
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(w->listMode(), 2);
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(2)->text(), cyr::toDisplay("2 - slobodna karta"));
  dxtest::shoot(w, shotName("frmPlaKontrola-List1"));
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(text(w, "txtPrevoz"), "2");
  EXPECT_EQ(caption(w, "lblPrevoz"), "slobodna karta");
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(focusName(), "txtMleko");
  // The payment method's first item is 1.
  child<QPushButton>(w, "cmdNacin")->click();
  QTest::keyClick(list, Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(text(w, "txtNacin"), "1");
  EXPECT_EQ(focusName(), "txtBanka");

  // Before the calculation: the points and kinds go back to the row.
  setText(w, "txtBodRZ", "333.5");
  setText(w, "txtProfCentar", "PC2");
  child<QPushButton>(w, "cmdPromeni1")->click();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(scalar(bazaFirma(), "SELECT plaBodoviRZ FROM dPlata WHERE plaVraboten = 1").toDouble(), 333.5);
  EXPECT_EQ(count("SELECT plaKakoPrevoz FROM dPlata WHERE plaVraboten = 1"), 2);
  EXPECT_EQ(scalar(bazaFirma(), "SELECT plaProfCentar FROM dPlata WHERE plaVraboten = 1").toString(), "PC2");
  // A box that holds no number is told, nothing written.
  setText(w, "txtBodMT", "12a");
  child<QPushButton>(w, "cmdPromeni1")->click();
  EXPECT_EQ(msgs.lastText(), "Vo poleto mora da bide vnesen broj !!!");
  setText(w, "txtBodMT", "0");
  // "promeni" after the calculation takes no row not yet calculated.
  msgs.clear();
  setText(w, "txtPlataIspl", "999");
  w->promena2();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(net(1), Money());

  exec("UPDATE dPlata SET plaBodoviRZ = 300, plaKakoPrevoz = 1 WHERE plaVraboten = 1");
  calculate();
  const Money calculated = net(1);
  w->showEmployeeAt(0);
  EXPECT_EQ(text(w, "txtPlata"), plainAmount(calculated));
  EXPECT_EQ(text(w, "txtPlataIspl"), plainAmount(calculated));
  const ControlDetail row = *readControlRow(bazaFirma(), w->shown(), 1).value;
  const ControlSums sums = controlSums(row);
  EXPECT_EQ(text(w, "txtIsplata"), plainAmount(sums.isplata));
  EXPECT_EQ(text(w, "txtBruto2"), plainAmount(sums.bruto2));
  EXPECT_EQ(text(w, "txtPers15"), plainAmount(row.pers15));
  EXPECT_FALSE(child<QLineEdit>(w, "txtHranarina")->isEnabled());
  // Before-calculation "promeni" on a calculated row: nothing.
  setText(w, "txtBodRZ", "1");
  w->promeni1();
  EXPECT_EQ(scalar(bazaFirma(), "SELECT plaBodoviRZ FROM dPlata WHERE plaVraboten = 1").toDouble(), 300);

  // The net changed: the question names the employee and both amounts.
  child<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
  setText(w, "txtPlataIspl", "16000");
  setText(w, "txtNadvor", "750");
  msgs.clear();
  msgs.answers.push_back(MsgAnswer::No);
  child<QPushButton>(w, "cmdPromena2")->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, netCorrectionQuestion(row, d(16000)));
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(net(1), calculated);
  msgs.clear();
  child<QPushButton>(w, "cmdPromena2")->click();
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(net(1), d(16000));
  EXPECT_EQ(money("SELECT plaPridNadBruto FROM dPlata WHERE plaVraboten = 1"), d(750));
  // The row clicked again shows the new net in the sums.
  w->showEmployeeAt(0);
  EXPECT_EQ(text(w, "txtNetoPlata"), plainAmount(d(16000) + row.boleduvanje));
  EXPECT_EQ(text(w, "txtPers15"), plainAmount(row.pers15));
  // The same net again asks nothing.
  msgs.clear();
  setText(w, "txtIme", "Ana-Marija");
  child<QPushButton>(w, "cmdPromena2")->click();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(scalar(bazaFirma(), "SELECT plaIme FROM dPlata WHERE plaVraboten = 1").toString(), "Ana-Marija");

  // The detail reset.
  w->clearForm();
  EXPECT_FALSE(w->shownEmployee());
  for (const char* b : {"txtBodRZ", "txtPlataIspl", "txtNetoPlata", "txtBruto2", "txtDel"}) EXPECT_EQ(text(w, b), "0");
  EXPECT_EQ(text(w, "txtIme"), "");
}

TEST_F(ControlWindowTest, EmptiesAndDeletesThePayOfTheBoxes) {
  calculate();
  FrmPlaKontrola* w = open();
  ASSERT_NE(w, nullptr);
  // Another pay of the month: the question says its rows go too.
  otherPay(2);
  child<QPushButton>(w, "cmdPrazni")->click();
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, emptyQuestion("3", "2013", "1", {2}));
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::None);
  EXPECT_EQ(msgs.shown[1].text, kMsgEmptied);
  EXPECT_EQ(msgs.shown[1].title, kTitleEmptied);
  EXPECT_EQ(payState(bazaFirma(), kPay).value, PayState::Prepared);
  EXPECT_EQ(net(1, 2), d(9000));
  EXPECT_EQ(w->rows().rows().size(), 4u);
  exec("DELETE FROM dPlata WHERE plaPlataBroj = 2");
  exec("DELETE FROM dPridones WHERE priPlataBroj = 2");
  exec("DELETE FROM dMesec WHERE mesBroj = 2");

  // The boxes name another pay than the rows shown.
  calculate();
  msgs.clear();
  setText(w, "txtMesec", "4");
  child<QPushButton>(w, "cmdPrazni")->click();
  EXPECT_EQ(msgs.texts(), QStringList{kMsgShownOtherPay});
  EXPECT_EQ(payState(bazaFirma(), kPay).value, PayState::Calculated);
  setText(w, "txtMesec", "3");

  // Refusals before any question: rights, a locked month, a posted pay.
  payfix::setLevel(3);
  msgs.clear();
  child<QPushButton>(w, "cmdBrisi")->click();
  child<QPushButton>(w, "cmdPrazni")->click();
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgNoRightPayDelete, kMsgNoRightPayDelete}));
  payfix::setLevel(4);
  exec("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  msgs.clear();
  child<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{access::kMsgPeriodLockedChange});
  exec("DELETE FROM dZabrana");
  exec("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva) "
       "VALUES ('PLATA', 3, 1, '42000', 100, 0)");
  msgs.clear();
  child<QPushButton>(w, "cmdPrazni")->click();
  EXPECT_EQ(msgs.texts(), QStringList{kMsgPayPosted});
  exec("DELETE FROM dNalog");
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 4);

  // Deletion: No keeps everything; Yes deletes, clears and says so.
  w->showEmployeeAt(1);
  msgs.clear();
  msgs.answers.push_back(MsgAnswer::No);
  child<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(msgs.texts(), QStringList{deleteQuestion("3", "2013", "1", {})});
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata"), 4);
  msgs.clear();
  child<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(msgs.texts(), (QStringList{deleteQuestion("3", "2013", "1", {}), kMsgDeleted}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata") + count("SELECT COUNT(*) FROM dMesec") +
                count("SELECT COUNT(*) FROM dPridones"),
            0);
  EXPECT_EQ(child<QTableView>(w, "Grid2")->model()->rowCount(), 0);
  EXPECT_FALSE(w->shownEmployee());
  dxtest::settle();
  EXPECT_EQ(focusName(), "txtMesec");
  // Nothing left to delete: told so; emptying finds nothing either.
  msgs.clear();
  child<QPushButton>(w, "cmdBrisi")->click();
  EXPECT_EQ(msgs.lastText(), kMsgNothingToDelete);
  msgs.clear();
  child<QPushButton>(w, "cmdPrazni")->click();
  EXPECT_EQ(msgs.lastText(), kMsgNothingToEmpty);
}

TEST_F(ControlWindowTest, LongestValuesOnTheTabs) {
  exec("UPDATE dPlata SET plaIme = ?, plaPrezime = ?, plaTekStedna = ?, plaProfCentar = ? WHERE plaVraboten = 1",
       {QString(30, 'W'), QString(50, 'W'), QString(20, '8'), QString(10, 'W')});
  exec("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Komercijalna banka AD Skopje 1')");
  exec("UPDATE dDelEdinica SET ediOpis = 'Prodavnica broj 12 Bitola centar' WHERE ediKluc = 1");
  calculate();
  FrmPlaKontrola* w = open();
  ASSERT_NE(w, nullptr);
  w->showEmployeeAt(0);
  dxtest::settle();
  // Within a laptop's screen, counted in the pixels of the screen it stands
  // on, and no narrower than its grid needs of it.
  const QSize most = smallestScreen(w);
  EXPECT_LE(w->frameGeometry().width(), most.width());
  EXPECT_LE(w->frameGeometry().height(), most.height() + 40 * most.height() / kSmallestScreen.height());
  EXPECT_GT(2 * w->width(), most.width()) << w->width() << " of " << most.width();
  auto* tabs = child<QTabWidget>(w, "SSTab1");
  // Enter moves through the tab's boxes to its "promeni".
  tabs->setCurrentIndex(1);
  dxtest::focusOn(w, "txtNadvor");
  ASSERT_EQ(focusName(), "txtNadvor");
  for (const char* next : {"txtPlataIspl", "txtMlekarina", "txtIme", "txtPrezime", "txtNacin1", "txtBanka1",
                           "txtTekovna1", "cmdPromena2"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    dxtest::settle();
    EXPECT_EQ(focusName(), next);
  }
  for (int t = 0; t < 3; ++t) {
    tabs->setCurrentIndex(t);
    dxtest::settle();
    dxtest::shoot(w, shotName(QString("frmPlaKontrola-tab%1").arg(t)));
  }
}

// The window on a laptop's screen, in a test program of its own started on it.
TEST(ControlWindowOnALaptop, WindowAndTabs) {
  const QSize laptop(1366, 768);
  if (dxtest::testScreenSize() == laptop) GTEST_SKIP() << "this program runs on the laptop's screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(laptop, "ControlWindowTest.LongestValuesOnTheTabs", &output))
      << output.toStdString();
}

// So also on a screen of three times a laptop's dots that Qt does not scale.
TEST(ControlWindowOnADenseScreen, WindowAndTabsAsOnALaptop) {
  if (dxtest::testScreenDpi() != 96) GTEST_SKIP() << "this program runs on the dense screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(4098, 2304), "ControlWindowTest.LongestValuesOnTheTabs", &output, 288, false))
      << output.toStdString();
}

}  // namespace control_window_test
