// The outlets' book as a user drives it from the menu, through the keys:
// the outlet, the period, the display, the print and what each display
// leaves printable; bad boxes refused before anything is read.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/cyrillic.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "hospitality_fixture.h"
#include "drive.h"
#include "look.h"
#include "retail/ui/frmugokniga.h"

namespace {

using namespace dx;
using namespace dx::retail;

class HospitalityWindowTest : public retail_test::HospitalityTest {
 protected:
  void SetUp() override {
    HospitalityTest::SetUp();
    report::setReportSinkForTests([this](const report::ReportRun& r) { runs.push_back(r); });
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaProd")] = 1;
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    report::setReportSinkForTests({});
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    QApplication::processEvents();
    HospitalityTest::TearDown();
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    return dxtest::child<W>(w, name);
  }
  static void settle() { dxtest::settle(); }
  static QString focusName() { return dxtest::focusName(); }
  static void type(const QString& text) { dxtest::typeEnter(text); }
  static QString label(QWidget* w, const char* name) { return cyr::caption(c<QLabel>(w, name)); }
  FrmUgoKniga* open() {
    main->item("mnuUgoKniga")->trigger();
    settle();
    auto* w = findWindow<FrmUgoKniga>(FrmUgoKniga::kName);
    if (w) {
      w->activateWindow();
      (void)QTest::qWaitForWindowActive(w);
      settle();
    }
    return w;
  }
  std::unique_ptr<app::MainWindow> main;
  std::vector<report::ReportRun> runs;
};

TEST_F(HospitalityWindowTest, AMonthOfAnOutletShownAndPrinted) {
  marchOfOutlet20();
  sql("UPDATE dDelObj SET delIme = 'Kafule-restoran Centar na plo{tadot Makedonija' WHERE delKluc = 20");
  FrmUgoKniga* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Kniga na prometot na Ugostiteli");
  EXPECT_EQ(c(w, "txtMagacin")->text(), "20");
  EXPECT_EQ(label(w, "lblImeMagacin"), " ");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_FALSE(w->grid()->isEnabled());
  EXPECT_EQ(label(w, "lblPocHranaGot"), "0");
  EXPECT_EQ(label(w, "lblZbDnPromet"), "0");

  c(w, "txtMagacin")->setFocus(Qt::TabFocusReason);
  settle();
  type("20");
  EXPECT_EQ(focusName(), "txtDatPoc");
  EXPECT_EQ(label(w, "lblImeMagacin"), "Kafule-restoran Centar na plo{tadot Makedonija");
  type("01-03-2013");
  EXPECT_EQ(focusName(), "txtDatZav");
  type("31-03-2013");
  EXPECT_EQ(focusName(), "cmdPregled");
  type("");  // Enter on the button

  ASSERT_EQ(w->grid()->model()->rowCount(), 2);
  const auto cell = [w](int r, int col) { return w->grid()->model()->index(r, col).data().toString(); };
  EXPECT_EQ(cell(0, 1), "05-03-2013");
  EXPECT_EQ(cell(0, 2), "SF    - 15");
  EXPECT_EQ(cell(0, 9), "2,500.00");
  EXPECT_EQ(cell(1, 5), "300.00");
  EXPECT_EQ(label(w, "lblPocHranaGot"), "10,000.00");
  EXPECT_EQ(label(w, "lblVkPijalGot"), "1,100.00");
  EXPECT_EQ(label(w, "lblVkOstanZir"), "0.00");
  EXPECT_EQ(label(w, "lblZbDnPromet"), "20,800.00");
  EXPECT_TRUE(w->grid()->isEnabled());
  ASSERT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  c<QPushButton>(w, "cmdPecati")->click();
  settle();
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].report);
  ASSERT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[0].rows()[1].value(2), cyr::toDisplay("SF    - 17"));
  {
    QSqlQuery q = dx::exec(bazaNaslov(), "SELECT COUNT(*), MAX(Stavka) FROM Izlez");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 2);
  }
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());  // a new print needs a new display
  EXPECT_FALSE(c<QLabel>(w, "lblNeCita")->isVisibleTo(w));
  dxtest::shoot(w, "ugokniga", runs);

  // A bill of the month posted under a kind the book does not read: left
  // out of the book, and said under it.
  journal({{"SM", 18, QDate(2013, 3, 7), "10096", 20, "18", 700, 1}});
  w->Prikazi();
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  EXPECT_TRUE(c<QLabel>(w, "lblNeCita")->isVisibleTo(w));
  EXPECT_EQ(label(w, "lblNeCita"), QString(kNoteUnreadKinds) + "SM 1 nalog 700.00");
  dxtest::shoot(w, "ugokniga-necita");

  // A month without turnover: no rows, nothing to print.
  c<DateBox>(w, "txtDatPoc")->setText("01-05-2013");
  c<DateBox>(w, "txtDatZav")->setText("31-05-2013");
  w->Prikazi();
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_EQ(label(w, "lblZbDnPromet"), "20,800.00");
  EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  EXPECT_FALSE(w->grid()->isEnabled());
  EXPECT_FALSE(c<QLabel>(w, "lblNeCita")->isVisibleTo(w));
}

TEST_F(HospitalityWindowTest, BadBoxesAreRefusedBeforeAnythingIsRead) {
  marchOfOutlet20();
  FrmUgoKniga* w = open();
  ASSERT_NE(w, nullptr);
  c<DateBox>(w, "txtDatPoc")->setText("01-03-2013");
  c<DateBox>(w, "txtDatZav")->setText("31-03-2013");
  w->Prikazi();
  ASSERT_EQ(w->book().days.size(), 2u);
  ASSERT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());

  struct Case {
    const char* outlet;
    const char* from;
    const char* message;
    const char* title;
  } cases[] = {
      {"2x", "01-04-2013", "Delovniot objekt mora da bide cel broj: 2x", ""},
      {"20", "45-13-2013", "Pogresen poceten datum: 45-13-2013", ""},
      {"99", "01-04-2013", "Molam odberete deloven objekt !!!", "Pogresen deloven objekt"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    c(w, "txtMagacin")->setText(k.outlet);
    c<DateBox>(w, "txtDatPoc")->setText(k.from);
    msgs.clear();
    w->Prikazi();
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.front().text, k.message);
    if (*k.title) EXPECT_EQ(msgs.shown.front().title, k.title);
    EXPECT_EQ(w->book().days.size(), 2u);  // the March book still shown
    EXPECT_FALSE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  }
}

// An empty outlet box becomes "0" on entering the start date and the list
// of business objects answers into the outlet box and its name.
TEST_F(HospitalityWindowTest, TheOutletFromTheList) {
  FrmUgoKniga* w = open();
  ASSERT_NE(w, nullptr);
  c(w, "txtMagacin")->setText("");
  c<QWidget>(w, "txtDatPoc")->setFocus();
  settle();
  EXPECT_EQ(c(w, "txtMagacin")->text(), "0");
  QWidget* list = findWindow("frmDelobj1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(firma().caller(Caller::Izvestaj), FrmUgoKniga::kPickOutlet);
  auto* g = list->findChild<QTableView*>();
  ASSERT_NE(g, nullptr);
  int row = 0;
  while (row < g->model()->rowCount() && g->model()->index(row, 0).data().toString() != "21") ++row;
  ASSERT_LT(row, g->model()->rowCount());
  g->setCurrentIndex(g->model()->index(row, 0));
  QTest::keyClick(g, Qt::Key_Return);
  settle();
  EXPECT_EQ(c(w, "txtMagacin")->text(), "21");
  EXPECT_EQ(label(w, "lblImeMagacin"), "Kafule Most");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
}

TEST_F(HospitalityWindowTest, NoRightNoWindow) {
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSostojbaProd")] = 0;
  msgs.clear();
  main->item("mnuUgoKniga")->trigger();
  settle();
  EXPECT_EQ(findWindow<QWidget>(FrmUgoKniga::kName), nullptr);
  EXPECT_EQ(msgs.texts().value(0), "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule");
}

}  // namespace
