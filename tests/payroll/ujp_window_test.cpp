// The annual return window as a user drives it: the period with Enter and
// its refusals, last year's file picked in the lists, the list and its
// totals, both prints with their parameter rows, and the return files.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "codelists_fixture.h"
#include "common/core/paths.h"
#include "common/ui/company_lists.h"
#include "drive.h"
#include "look.h"
#include "pay_fixture.h"
#include "payroll/ui/frmplataujp.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::payroll::FrmPlataUJP;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace ujp_window_test {

dx::Money d(double v) { return dx::Money::fromDouble(v); }

void payRow(int godina, int mesec, int dosie, double neto, double prid, double pers) {
  payfix::exec("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaDelEdinica, plaNetoPlata, "
               "plaPridBruto1, plaPersDanok15) VALUES (?, ?, 1, ?, 1, ?, ?, ?)",
               {godina, mesec, dosie, d(neto).toDb(), d(prid).toDb(), d(pers).toDb()});
}

class UjpWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    previous = makeCompany(2012, "proba");
    openSession(previous);
    payfix::addEmployee({3, "Aleksandra", "Trajkovska-Petrovska", "120", 100, 0});
    payfix::exec("UPDATE dKadrova SET kadMaticBroj = '0101980455013'");
    payRow(2012, 12, 3, 20000.5, 6000, 1500.5);
    openSession(dx::companyDbPath(2013, "proba"));
    payfix::setLevel(4);
    dx::firma().RabotenDatum = QDate(2013, 12, 20);
    payfix::addEmployee({3, "Aleksandra", "Trajkovska-Petrovska", "120", 100, 0});
    payfix::addEmployee({12, "Boris", "Petrovski", "120", 100, 0});
    payfix::exec("UPDATE dKadrova SET kadMaticBroj = '0101980455013' WHERE kadKluc = 3");
    payfix::exec("UPDATE dKadrova SET kadMaticBroj = '1505975450027' WHERE kadKluc = 12");
    payfix::exec("INSERT INTO dFirma (firKluc, firEDB) VALUES ('Proba DOO', '4030001234567')");
    for (int m = 1; m <= 11; ++m) {
      payRow(2013, m, 3, 21000.25, 6300, 1600);
      payRow(2013, m, 12, 18000, 5400, 1400.5);
    }
  }
  QString previous;
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
};

TEST_F(UjpWindowTest, PeriodFromLastYearsFileListedPrintedAndWritten) {
  auto* w = show<FrmPlataUJP>(dx::payroll::kAnnualWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Godisen izvestaj za UJP");
  EXPECT_EQ(text(w, "txtGodina1"), "2013");
  EXPECT_EQ(text(w, "txtFirma"), " ");
  EXPECT_EQ(QDir::cleanPath(w->companies()->folder()), QDir::cleanPath(dx::yearFolder(2012)));
  ASSERT_EQ(w->companies()->files()->count(), 1);

  // Month 13 is refused and keeps the focus.
  dxtest::focusOn(w, "txtMesec1");
  dx::ScopedRecordingMessages msgs;
  typeEnter("13");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam vnesete MESEC"});
  EXPECT_EQ(focusName(), "txtMesec1");
  msgs.clear();
  typeEnter("12");
  typeEnter("2012");
  typeEnter("11");
  typeEnter("2013");
  EXPECT_EQ(focusName(), "cmdPrikazi");

  // Last year's company picked: December from it, the rest from this year.
  QListWidget* files = w->companies()->files();
  files->setCurrentRow(0);
  emit files->itemClicked(files->item(0));
  EXPECT_EQ(QDir::cleanPath(text(w, "txtFirma")), QDir::cleanPath(dxtest::shownCompany(previous)));
  w->prikazi();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  auto* grid = child<QTableWidget>(w, "Grid2");
  ASSERT_EQ(grid->rowCount(), 2);
  // 20000.5 -> 20000 (even), then 11 x 21000.25 added: 251002.75 -> 251003.
  EXPECT_EQ(grid->item(0, 8)->text(), "251,003");
  EXPECT_EQ(grid->item(0, 3)->text(), "0101980455013");
  EXPECT_EQ(grid->item(1, 7)->text(), "15,406");  // 11 x 1400.5 = 15405.5, a half up
  EXPECT_EQ(text(w, "txtBroj"), "2");
  EXPECT_EQ(text(w, "txtNeto"), "449,003");  // 20000.5 + 231002.75 + 198000 = 449003.25

  std::vector<dx::report::ReportRun> runs;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { runs.push_back(r); });
  w->printReturn();
  w->printCertificates();
  dx::report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 2u);
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "3");
  EXPECT_EQ(rows[1][1], "1505975450027");
  EXPECT_EQ(rows[0][7], "251,003");
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt() * 10000 + q.value(1).toInt(), 122012);
  EXPECT_EQ(q.value(2).toInt() * 10000 + q.value(3).toInt(), 112013);
  EXPECT_EQ(runs[1].pageCount, 2);  // a certificate per person
  dxtest::shoot(w, "frmPlataUJP", runs);

  w->writeFiles();
  // The message names the folder the files are in, under the data root, and
  // the two files as they are written.
  const QString folder = dx::mapLegacyPath(dx::payroll::kGiFolder);
  ASSERT_TRUE(folder.startsWith(dx::dataRoot()));
  EXPECT_EQ(msgs.texts(), QStringList{"Uspesen zapis na    " +
                                      QDir::toNativeSeparators(QDir(folder).absolutePath()) + QDir::separator() +
                                      "    GI_SUMAR.txt   i   GI_POED.txt"});
  for (const char* name : {"GI_SUMAR.txt", "GI_POED.txt"})
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).contains(name)) << name;
  QFile summary(QDir(folder).filePath(dx::payroll::kGiSummaryFile));
  ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = summary.readAll().split('\n');
  ASSERT_EQ(lines.size(), 12);  // ten header lines, the totals, the end
  EXPECT_EQ(lines[1], QByteArray("Proba DOO").leftJustified(60, ' ') + "\r");
  EXPECT_EQ(lines[10].left(7), "0100002");
  // The totals line adds the persons' lines: 251003 + 198000.
  EXPECT_EQ(lines[10].mid(53, 12), "000000449003");
}

TEST_F(UjpWindowTest, LooksWholeOnTheScreen) {
  auto* w = show<FrmPlataUJP>(dx::payroll::kAnnualWindow);
  ASSERT_NE(w, nullptr);
  w->prikazi();
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  for (const char* b : {"txtBruto", "txtNeto", "txtPridonesi"}) {
    QLineEdit* e = child<QLineEdit>(w, b);
    e->setText("999,999,999");
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << b;
  }
  dxtest::shoot(w, screen.width() == 1366 ? "frmPlataUJP-1366" : "frmPlataUJP-first");
}

}  // namespace ujp_window_test
