// The M4 window as a user drives it: the year and its refusal, the ranges
// with Enter and the lists they open, the employees of the year, one
// employee's year with a sick leave and a leaver, the form printed, and the
// pension fund's file with its refusals.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "codelists_fixture.h"
#include "common/core/paths.h"
#include "common/core/value.h"
#include "drive.h"
#include "look.h"
#include "pay_fixture.h"
#include "payroll/ui/frmplatam4.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::payroll::FrmPlataM4;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace m4_window_test {

dx::Money d(double v) { return dx::Money::fromDouble(v); }

class M4WindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    openSession(makeCompany(2011, "abc"));
    payfix::setLevel(2);
    payfix::exec("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    payfix::exec("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (2, 'Prodavnica', 120)");
    payfix::exec("INSERT INTO dFirma (firKluc, firRegBroj) VALUES ('Firma', '1234567')");
    payfix::addEmployee({3, "Ime", "Prezime", "120", 100, 0});
    payfix::addEmployee({5, "Aleksandar-Konstantin", "Trajkovski-Petrovski", "120", 100, 0, "1", 3, 2});
    payfix::addEmployee({8, "Kratok", "Rok", "120", 100, 0, "1", 3, 1});
    maticen(3, "0101980450011");
    maticen(5, "2002990455023");
    maticen(8, "1111111111111");
    payfix::exec("UPDATE dKadrova SET kadVraboten = ?, kadPrestanok = ? WHERE kadKluc = 5",
                 {dx::value::dateToDb(QDate(2011, 11, 5)), dx::value::dateToDb(QDate(2011, 12, 10))});
    payfix::exec("UPDATE dKadrova SET kadVraboten = ? WHERE kadKluc = 8", {dx::value::dateToDb(QDate(2011, 12, 7))});
    for (int m = 1; m <= 12; ++m) {
      pay(m, 3, 1);
      work(m, 3, 1, 174, 26028.75);
    }
    work(3, 3, 31, 40, 1500);  // a sick leave in March
    pay(11, 5, 2);
    pay(12, 5, 2);
    work(11, 5, 1, 120, 18000.40);
    work(12, 5, 1, 96, 11999.60);
    pay(12, 8, 1);
    work(12, 8, 1, 100, 9000);
  }
  static void maticen(int dosie, const char* m) {
    payfix::exec("UPDATE dKadrova SET kadMaticBroj = ? WHERE kadKluc = ?", {QString(m), dosie});
  }
  static void pay(int mesec, int dosie, int unit) {
    payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaKonecna) "
                 "VALUES (2011, ?, 1, ?, ?, 1)",
                 {mesec, dosie, unit});
  }
  static void work(int mesec, int dosie, int vid, int casovi, double iznos) {
    payfix::exec("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos) "
                 "VALUES (2011, ?, ?, ?, ?, ?)",
                 {mesec, dosie, vid, casovi, d(iznos).toDb()});
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static QString cell(QWidget* w, const char* grid, int row, int col) {
    QTableWidgetItem* i = child<QTableWidget>(w, grid)->item(row, col);
    return i ? i->text() : QString();
  }
  static QString filePath() { return QDir(dx::mapLegacyPath(dx::payroll::kM4Folder)).filePath("abc-M4-2011.txt"); }
};

TEST_F(M4WindowTest, ListYearPrintAndFile) {
  auto* w = show<FrmPlataM4>(dx::payroll::kM4Window);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "M4 Obrazec");
  EXPECT_EQ(text(w, "txtGodina"), "2005");
  EXPECT_EQ(text(w, "txtSifra2"), "9999");
  EXPECT_FALSE(child<QPushButton>(w, "cmdDisketa")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(w, "cmdPecatiEdno")->isEnabled());

  // A year out of range is told and keeps the focus; 2050 is accepted.
  dxtest::focusOn(w, "txtGodina");
  dx::ScopedRecordingMessages msgs;
  typeEnter("2051");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam vnesete GODINA"});
  EXPECT_EQ(focusName(), "txtGodina");
  msgs.clear();
  typeEnter("2050");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty());
  dxtest::focusOn(w, "txtGodina");
  typeEnter("2011");
  for (const char* t : {"3", "9999", "1", "999"}) typeEnter(t);
  dxtest::settle();
  EXPECT_EQ(focusName(), "cmdPrikazi");
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);
  click(w, "cmdPrikazi");
  ASSERT_EQ(w->listed().size(), 3u);
  EXPECT_EQ(cell(w, "Grid2", 1, 2), "Trajkovski-Petrovski");
  EXPECT_EQ(cell(w, "Grid2", 1, 3), "2");
  EXPECT_TRUE(child<QPushButton>(w, "cmdDisketa")->isEnabled());

  // The whole year with its sick leave.
  auto* grid2 = child<QTableWidget>(w, "Grid2");
  emit grid2->cellClicked(0, 0);
  EXPECT_EQ(child<QLabel>(w, "lblMBR")->text(), "0101980450011");
  EXPECT_EQ(child<QLabel>(w, "lblDosie")->text(), "3");
  EXPECT_EQ(cell(w, "Grid1", 0, 0), "01.01");
  EXPECT_EQ(cell(w, "Grid1", 0, 1), "31.01");
  EXPECT_EQ(cell(w, "Grid1", 1, 1), "28.02");
  EXPECT_EQ(cell(w, "Grid1", 2, 6), "40");
  EXPECT_EQ(cell(w, "Grid1", 2, 7), "1,500.00");
  EXPECT_EQ(cell(w, "Grid1", 12, 0), QString(16, '-'));
  EXPECT_EQ(cell(w, "Grid1", 13, 0), "01.01");
  EXPECT_EQ(cell(w, "Grid1", 13, 1), "31.12");
  EXPECT_EQ(cell(w, "Grid1", 13, 2), "12");
  EXPECT_EQ(cell(w, "Grid1", 13, 4), "2,088");
  EXPECT_EQ(cell(w, "Grid1", 13, 5), "312,345.00");
  EXPECT_TRUE(child<QPushButton>(w, "cmdPecatiEdno")->isEnabled());

  // The form printed: its parameters and the twelve months.
  std::vector<dx::report::ReportRun> runs;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  w->pecati();
  dx::report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[2][7], "40");
  EXPECT_FALSE(child<QPushButton>(w, "cmdPecatiEdno")->isEnabled());
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Tekst1, Tekst2, Tekst3, Tekst4, Broj1, Broj4, Broj6, Iznos1 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Ime Prezime");
  EXPECT_EQ(q.value(1).toString(), "0101980450011");
  EXPECT_EQ(q.value(2).toString(), "Firma");
  EXPECT_EQ(q.value(3).toString(), "1234567");
  EXPECT_EQ(q.value(4).toInt(), 2011);
  EXPECT_EQ(q.value(5).toInt(), 12);
  EXPECT_EQ(q.value(6).toInt(), 2088);
  EXPECT_EQ(dx::Money::fromDb(q.value(7)), d(312345));
  dxtest::shoot(w, "frmPlataM4", runs);

  // The leaver: from his first day to his last, one month and 6 days.
  QTest::mouseClick(grid2->viewport(), Qt::LeftButton, {}, grid2->visualItemRect(grid2->item(1, 0)).center());
  EXPECT_EQ(cell(w, "Grid1", 10, 0), "05.11");
  EXPECT_EQ(cell(w, "Grid1", 10, 3), "26");
  EXPECT_EQ(cell(w, "Grid1", 11, 1), "10.12");
  EXPECT_EQ(cell(w, "Grid1", 13, 2), "01");
  EXPECT_EQ(cell(w, "Grid1", 13, 3), "06");
  // Enter in the list shows the row too.
  grid2->setFocus();
  grid2->setCurrentCell(2, 0);
  QTest::keyClick(grid2, Qt::Key_Return);
  EXPECT_EQ(child<QLabel>(w, "lblDosie")->text(), "8");
  EXPECT_EQ(cell(w, "Grid1", 11, 3), "25");

  // The file: the two with a whole month, as the kept file has them.
  msgs.clear();
  w->naDisketa();
  EXPECT_EQ(msgs.texts(), (QStringList{"Molam stavete DISKETA", "Uspesen zapis na Disketa za M4 - PIO"}));
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(QDir::cleanPath(msgs.shown[1].title), QDir::cleanPath(filePath()));
  QFile f(filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QFile golden(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden/m4-2011.txt");
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), golden.readAll());
  EXPECT_EQ(cell(w, "Grid1", 13, 2), "");  // the grid ends empty
  EXPECT_EQ(child<QLabel>(w, "lblDosie")->text(), "8");
}

TEST_F(M4WindowTest, FileRefusedWithNothingWritten) {
  auto* w = show<FrmPlataM4>(dx::payroll::kM4Window);
  ASSERT_NE(w, nullptr);
  child<QLineEdit>(w, "txtGodina")->setText("2011");
  dx::ScopedRecordingMessages msgs;
  click(w, "cmdPrikazi");
  // A personal number of 12 digits: the employee and the field named.
  maticen(5, "200299045502");
  w->naDisketa();
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains("5 - Aleksandar-Konstantin Trajkovski-Petrovski: maticniot broj"))
      << msgs.texts()[0].toStdString();
  EXPECT_FALSE(QFile::exists(filePath()));
  // Without the right to write files.
  maticen(5, "2002990455023");
  payfix::setLevel(1);
  msgs.clear();
  w->naDisketa();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgM4NoRight});
  EXPECT_FALSE(QFile::exists(filePath()));
}

TEST_F(M4WindowTest, UnknownBoundsOpenTheirLists) {
  auto* w = show<FrmPlataM4>(dx::payroll::kM4Window);
  ASSERT_NE(w, nullptr);
  dxtest::focusOn(w, "txtSifra1");
  typeEnter("120");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlataM4::kPickFrom);
  auto* l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmKadrova1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, int(gridColumn(l).indexOf("3")));
  dxtest::settle();
  EXPECT_EQ(text(w, "txtSifra1"), "3");
  EXPECT_EQ(focusName(), "txtSifra2");
  // An emptied to-employee is all of them again, looked up by no one.
  child<QLineEdit>(w, "txtSifra2")->clear();
  typeEnter("");
  dxtest::settle();
  EXPECT_EQ(text(w, "txtSifra2"), "9999");
  typeEnter("7");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlataM4::kPickFrom);
  auto* units = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow("frmDelEdinici1"));
  ASSERT_NE(units, nullptr);
  pickRow(units, int(gridColumn(units).indexOf("2")));
  dxtest::settle();
  EXPECT_EQ(text(w, "txtDelEdinica1"), "2");
  EXPECT_EQ(focusName(), "txtDelEdinica2");
}

TEST_F(M4WindowTest, LooksWholeOnTheScreen) {
  auto* w = show<FrmPlataM4>(dx::payroll::kM4Window);
  ASSERT_NE(w, nullptr);
  child<QLineEdit>(w, "txtGodina")->setText("2011");
  w->prikazi();
  w->prikaziZaEden(1);
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  auto* g1 = child<QTableWidget>(w, "Grid1");
  EXPECT_GE(g1->viewport()->height(), g1->rowHeight(0) * 14);
  dxtest::shoot(w, screen.width() == 1366 ? "frmPlataM4-1366" : "frmPlataM4-first");
}

}  // namespace m4_window_test
