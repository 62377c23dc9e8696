// The pension fund's data window as a user drives it: reached by its entry
// under the payroll's right, the pay's boxes with Enter and their refusals,
// the list with its warnings, the file refused and then written, and the
// window whole on the screen with the longest values.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/core/menu.h"
#include "codelists_fixture.h"
#include "common/core/cyrillic.h"
#include "common/core/paths.h"
#include "drive.h"
#include "look.h"
#include "pay_fixture.h"
#include "payroll/ui/frmpodatocipio.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::payroll::FrmPodatociPIO;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace pio_window_test {

class PioWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    dx::app::setDispatchHost({.showWindow = [](const QString& n) { return dx::showWindow(n) != nullptr; },
                              .windowAvailable = [](const QString& n) { return dx::windowBuilt(n); }});
    payfix::setLevel(2);
    payfix::exec("INSERT INTO dFirma (firKluc, firEDB, firStatistika, firRegBroj) "
                 "VALUES ('Proba DOO', '4030001234567', '1234567', '0123456789')");
    employee(3, "Aleksandra", "Trajkovska", "0101980455013", QDate(2005, 3, 1));
    employee(12, "Boris", "Petrovski", "150597545002", QDate(2010, 11, 15));
    for (qint64 dosie : {3, 12})
      payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaIme, "
                   "plaPrezime) SELECT 2013, 7, 1, kadKluc, 1, kadIme, kadPrezime FROM dKadrova WHERE kadKluc = ?",
                   {dosie});
  }
  void TearDown() override {
    dx::app::setDispatchHost({});
    CodeListsTest::TearDown();
  }
  static void employee(qint64 kluc, const QString& ime, const QString& prezime, const QString& embg, QDate vraboten) {
    payfix::addEmployee({kluc, ime, prezime, "120", 100, 0});
    payfix::exec("UPDATE dKadrova SET kadMaticBroj = ?, kadVraboten = ? WHERE kadKluc = ?",
                 {embg, dx::value::dateToDb(vraboten), kluc});
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static QString filePath() { return QDir(dx::mapLegacyPath(dx::payroll::kPioFolder)).filePath("proba.txt"); }
};

TEST_F(PioWindowTest, ReachedByItsEntryUnderThePayrollsRight) {
  dx::ScopedRecordingMessages msgs;
  payfix::setLevel(0);
  EXPECT_EQ(dx::app::dispatch("frmPodatociPIO"), dx::app::Outcome::Refused);
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za pristap do Platata"});
  payfix::setLevel(1);
  EXPECT_EQ(dx::app::dispatch("frmPodatociPIO"), dx::app::Outcome::Shown);
  auto* w = dx::findWindow<FrmPodatociPIO>(dx::payroll::kPioWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Podatoci za PIO");
}

TEST_F(PioWindowTest, PayListedWarnedRefusedCorrectedAndWritten) {
  auto* w = show<FrmPodatociPIO>(dx::payroll::kPioWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(text(w, "txtMesec"), "7");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtBroj"), "1");
  auto* grid = child<QTableWidget>(w, "Grid2");
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(grid->columnCount(), 9);

  // Each box refuses what lies outside its range and keeps the focus.
  dx::ScopedRecordingMessages msgs;
  dxtest::focusOn(w, "txtMesec");
  struct Step {
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* focus;
  } steps[] = {{"13", "Molam vnesete MESEC", "txtMesec"},
               {"", "Molam vnesete MESEC", "txtMesec"},
               {"7", nullptr, "txtGodina"},
               {"2003", "Molam vnesete GODINA", "txtGodina"},
               {"sedum", "Molam vnesete GODINA", "txtGodina"},
               {"2013", nullptr, "txtBroj"},
               {"5", "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec", "txtBroj"},
               {"1", nullptr, "cmdPrikazi"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    msgs.clear();
    if (!*s.typed) qobject_cast<QLineEdit*>(QApplication::focusWidget())->clear();
    typeEnter(s.typed);
    if (!*s.typed) EXPECT_EQ(text(w, "txtMesec"), "0");  // an empty box becomes 0, refused
    EXPECT_EQ(msgs.texts(), s.message ? QStringList{s.message} : QStringList{});
    EXPECT_EQ(focusName(), s.focus);
  }
  EXPECT_EQ(text(w, "txtMesec"), "7");

  // The list, the warning about the short personal number after it.
  msgs.clear();
  QTest::keyClick(child<QPushButton>(w, "cmdPrikazi"), Qt::Key_Space);
  dxtest::settle();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Pogresen EMBG: 12");
  EXPECT_EQ(msgs.shown[0].title, "Popravete vo Kadrova");
  ASSERT_EQ(grid->rowCount(), 2);
  const QStringList first = {"1", "4030001234567", "1234567", "000", "0123456789", "0101980455013",
                             dx::cyr::toDisplay("Trajkovska"), dx::cyr::toDisplay("Aleksandra"), "01.03.2005"};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(grid->item(0, c)->text(), first[c]) << c;
  EXPECT_EQ(grid->item(1, 5)->text(), "150597545002");
  EXPECT_EQ(grid->item(1, 8)->text(), "15.11.2010");

  // The file is refused by the employee and his number: nothing written.
  msgs.clear();
  child<QPushButton>(w, "cmdDisketa")->click();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_TRUE(msgs.shown[0].text.startsWith("12 - Boris Petrovski: EMBG \"150597545002\" ne e od 13 cifri"))
      << msgs.shown[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(filePath()));

  // Corrected in the employee file and listed again: the file is written
  // after the diskette prompt, named in the success message's title.
  payfix::exec("UPDATE dKadrova SET kadMaticBroj = '1505975450027' WHERE kadKluc = 12");
  w->prikazi();
  msgs.clear();
  child<QPushButton>(w, "cmdDisketa")->click();
  ASSERT_EQ(msgs.shown.size(), 2u) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(msgs.shown[0].text, "Molam stavete DISKETA");
  EXPECT_EQ(msgs.shown[0].title, "STAVETE DISKETA");
  EXPECT_EQ(msgs.shown[1].text, "Uspesen zapis na podatoci za PIO");
  EXPECT_EQ(QDir::fromNativeSeparators(msgs.shown[1].title), QFileInfo(filePath()).absoluteFilePath());
  QFile f(filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1], "40300012345671234567000012345678915059754500270000000000" +
                          QByteArray("Petrovski").leftJustified(25, ' ') + QByteArray("Boris").leftJustified(16, ' ') +
                          "20101115\r");
  f.close();

  // Below the right to write, the file is kept as it was.
  payfix::setLevel(1);
  msgs.clear();
  child<QPushButton>(w, "cmdDisketa")->click();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgPioNoRight});
  dxtest::shoot(w, "frmPodatociPIO");
}

TEST_F(PioWindowTest, LooksWholeOnTheScreen) {
  payfix::exec("UPDATE dPlata SET plaPrezime = 'Hristovski-Stojanoski-Ilievski', plaIme = 'Konstantin-Aleksandar'");
  for (int d = 20; d < 40; ++d)
    payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaIme, "
                 "plaPrezime) VALUES (2013, 7, 1, ?, 1, 'Konstantin-Aleksandar', 'Hristovski-Stojanoski-Ilievski')",
                 {d});
  auto* w = show<FrmPodatociPIO>(dx::payroll::kPioWindow);
  ASSERT_NE(w, nullptr);
  dx::ScopedRecordingMessages msgs;
  w->prikazi();
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  child<QLineEdit>(w, "txtGodina")->setText("2050");
  for (const char* b : {"txtMesec", "txtGodina", "txtBroj"}) {
    QLineEdit* e = child<QLineEdit>(w, b);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << b;
  }
  for (const char* b : {"cmdPrikazi", "cmdDisketa", "cmdIzlezi"}) {
    QPushButton* p = child<QPushButton>(w, b);
    EXPECT_GE(p->width(), p->fontMetrics().horizontalAdvance(p->text())) << b;
  }
  dxtest::shoot(w, screen.width() == 1366 ? "frmPodatociPIO-1366" : "frmPodatociPIO-first");
}

}  // namespace pio_window_test
