// The employee list: its three orders under its four filters (starting
// letters taken as typed, numbers of a bank or a method of payment), the
// leavers listed and picked, the answers to the windows that asked, the four
// personnel reports in the list's order and selection, each once per
// opening, and the window as it looks.
#include <QRadioButton>
#include <QScreen>

#include "codelists_fixture.h"
#include "common/core/value.h"
#include "look.h"
#include "payroll/core/employee.h"
#include "payroll/core/employee_list.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::Caller;
using dx::firma;
using dx::codelist::ListWindow;

namespace employee_list_test {

class EmployeeListTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = 4;
    // key, surname, first name, unit, bank, method, employment (3: left),
    // gross flag, job points
    struct E {
      int key;
      const char* surname;
      const char* name;
      int unit, bank, method, odnos;
      bool gross;
      double points;
    };
    const E rows[] = {
        {1, "Trajkovska", "Ana", 2, 3, 1, 1, true, 12345.5},
        {2, "O'Neil", "Marko", 1, 3, 3, 3, false, 100},
        {3, "100% Petrov", "Ivan", 3, 5, 1, 1, false, 200},
        {4, "Z_x", "Lile", 5, 0, 3, 1, false, 300},
        {5, "Aleksov", "Zoran", 4, 3, 3, 2, false, 400},
        {6, nullptr, "Bojan", 6, 5, 2, 1, false, 500},
        {7, "trajanov", "Goce", 7, 5, 1, 3, false, 600},
    };
    for (const E& e : rows)
      sql("INSERT INTO dKadrova (kadKluc, kadPrezime, kadIme, kadDelEdinica, kadBanka, kadNacinIsplata, "
          "kadRabOdnos, kadSindikat, kadBodRZ, kadRbrSpisok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {e.key, e.surname ? QVariant(QString(e.surname)) : QVariant(QMetaType(QMetaType::QString)), e.name,
           e.unit, e.bank, e.method, e.odnos, dx::value::yesNoToDb(e.gross), e.points, e.key % 3});
  }
  static void option(ListWindow* l, const QString& name) {
    auto* o = l->findChild<QRadioButton*>(name);
    ASSERT_NE(o, nullptr) << name.toStdString();
    o->click();
  }
  ListWindow* openList() {
    ListWindow* l = list(dx::payroll::kEmployeeListWindow);
    msgs.clear();
    return l;
  }
};

// The grid's keys after choosing the order and then the filter, the filter
// asking with the answer typed.
TEST_F(EmployeeListTest, OrdersByFilters) {
  struct Case {
    const char* order;
    const char* filter;
    std::optional<QString> typed;
    QStringList keys;
  };
  const QStringList all = {"1", "2", "3", "4", "5", "6", "7"};
  const QStringList bySurname = {"6", "3", "5", "2", "7", "1", "4"};
  const Case cases[] = {
      {"optSifra", "optSite", {}, all},
      {"optIme", "optSite", {}, bySurname},
      {"optMesto", "optSite", {}, {"2", "1", "3", "5", "4", "6", "7"}},
      // Letters in another case match; the leavers (2, 7) are listed.
      {"optSifra", "optPocBuk", "tra", {"1", "7"}},
      {"optIme", "optPocBuk", "TRAJ", {"7", "1"}},
      {"optMesto", "optPocBuk", "o'", {"2"}},
      {"optSifra", "optPocBuk", "100%", {"3"}},
      {"optSifra", "optPocBuk", "%", {}},
      {"optSifra", "optPocBuk", "_", {}},
      {"optSifra", "optPocBuk", "z_", {"4"}},
      {"optSifra", "optPocBuk", "Z%", {}},
      {"optSifra", "optPocBuk", "' or 1=1 --", {}},
      // No letters: every employee, the one without a surname too.
      {"optIme", "optPocBuk", "", bySurname},
      {"optIme", "optPocBuk", std::nullopt, bySurname},
      {"optMesto", "optBanka", "3", {"2", "1", "5"}},
      {"optIme", "optBanka", "5", {"6", "3", "7"}},
      {"optSifra", "optBanka", "0", all},
      {"optSifra", "optNacin", "1", {"1", "3", "7"}},
      {"optIme", "optNacin", "3", {"5", "2", "4"}},
      {"optMesto", "optNacin", "0", {"2", "1", "3", "5", "4", "6", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.filter + " " + c.typed.value_or("<cancel>").toStdString());
    ListWindow* l = openList();
    option(l, c.order);
    msgs.inputs = {c.typed};
    option(l, c.filter);
    EXPECT_EQ(gridColumn(l), c.keys);
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
    l->close();
    QApplication::processEvents();
  }
}

TEST_F(EmployeeListTest, PromptsAndNumbersOutsideTheRange) {
  // Each filter asks under each order with its own prompt, under one title.
  struct Prompt {
    const char* filter;
    const char* order;
    const char* prompt;
  };
  const Prompt prompts[] = {
      {"optPocBuk", "optSifra", "Vnesi pocetni bukvi od imeto na vraboteniot:"},
      {"optPocBuk", "optIme", "Vnesi pocetni bukvi od prezimeto na vraboteniot:"},
      {"optPocBuk", "optMesto", "Vnesi pocetni bukvi od prezimeto na vraboteniot:"},
      {"optBanka", "optSifra", "Vnesi Sifra na bankata :"},
      {"optBanka", "optIme", "Vnesi Sifra na bankata :"},
      {"optBanka", "optMesto", "Vnesi Sifra na bankata:"},
      {"optNacin", "optSifra", "Vnesi Sifra na nacinot na isplata na platata:"},
      {"optNacin", "optIme", "Vnesi nacin na isplata na platata:"},
      {"optNacin", "optMesto", "Vnesi nacin na isplata na platata:"},
  };
  for (const Prompt& p : prompts) {
    SCOPED_TRACE(std::string(p.filter) + " " + p.order);
    ListWindow* l = openList();
    option(l, p.order);
    msgs.inputs = {QString("0")};
    option(l, p.filter);
    ASSERT_EQ(msgs.prompts.size(), 1u);
    EXPECT_EQ(msgs.prompts[0], p.prompt);
    l->close();
    QApplication::processEvents();
  }

  // A bank of 99999, a negative one, or no number keeps what the grid
  // showed; choosing another order asks again.
  ListWindow* l = openList();
  msgs.inputs = {QString("3")};
  option(l, "optBanka");
  ASSERT_EQ(gridColumn(l), (QStringList{"1", "2", "5"}));
  for (const char* typed : {"99999", "-4"}) {
    msgs.inputs = {QString(typed)};
    click(l, "cmdPrikazi");
    EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "5"})) << typed;
  }
  msgs.inputs = {QString("tri")};
  click(l, "cmdPrikazi");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "5"}));
  EXPECT_EQ(msgs.lastText(), "Sifrata na bankata mora da bide cel broj !!!");
  msgs.clear();
  msgs.inputs = {QString("5")};
  option(l, "optIme");
  EXPECT_EQ(msgs.prompts, (std::vector<QString>{"Vnesi Sifra na bankata :"}));
  EXPECT_EQ(gridColumn(l), (QStringList{"6", "3", "7"}));
}

TEST_F(EmployeeListTest, ColumnsAsShown) {
  ListWindow* l = openList();
  EXPECT_EQ(l->windowTitle(), "Pregled na Kadrova Evidencija");
  QStringList captions;
  for (const dx::codelist::ListColumn& c : l->model()->shownColumns()) captions << c.caption;
  EXPECT_EQ(captions, (QStringList{"dosie", "prezime", " ime", "rab.odnos", "del.edinica", "op{tina", "isplata na",
                                   "banka", "tekovna/{tedna", "bodovi RZ", "bodovi MT", "hrana", "prevoz", "fond PIO",
                                   "tatkovo ime", "pol", "Bruto"}));
  auto cell = [&](int row, int col) { return l->model()->data(l->model()->index(row, col)).toString(); };
  EXPECT_EQ(cell(0, 9), "12,345.50");
  EXPECT_EQ(cell(0, 10), "0.00");
  EXPECT_EQ(cell(0, 16), "Da");
  EXPECT_EQ(cell(1, 16), "Ne");
  EXPECT_EQ(cell(1, 3), "3");  // a leaver
  EXPECT_EQ(l->model()->headerData(8, Qt::Horizontal).toString(), dx::cyr::toDisplay("tekovna/{tedna"));
  dxtest::shoot(l, "kadrova1-first");
  // Read only: the grid opens no editor.
  EXPECT_FALSE(l->model()->flags(l->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(EmployeeListTest, AnswersTheWindowThatAsked) {
  // Code 5: the work-line window gets the key, the name, the gross flag,
  // the unit and the pension fund of a leaver, and the focus.
  QWidget* vid = asker("frmVidRabota", {"txtVraboten", "lblImePrezime", "txtBruto", "txtDelEdinica", "txtRbrSpisok",
                                        "txtVidRabota", "txtVrab1", "lblVrab1", "txtVid1"});
  auto* l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 5, "frmKadrova1", vid));
  ASSERT_NE(l, nullptr);
  msgs.inputs = {QString("traj")};
  option(l, "optIme");
  option(l, "optPocBuk");
  ASSERT_EQ(gridColumn(l), (QStringList{"7", "1"}));
  pickRow(l, 0);
  QApplication::processEvents();
  EXPECT_EQ(value(vid, "txtVraboten"), "7");
  EXPECT_EQ(value(vid, "lblImePrezime"), "Goce trajanov");
  EXPECT_EQ(value(vid, "txtBruto"), "False");
  EXPECT_EQ(value(vid, "txtDelEdinica"), "7");
  EXPECT_EQ(value(vid, "txtRbrSpisok"), "1");
  EXPECT_TRUE(focused(vid, "txtVidRabota"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);

  // Code 6: only the key and the name, into the review's boxes; the
  // employee without a surname keeps a blank after the first name.
  l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 6, "frmKadrova1", vid));
  msgs.inputs = {};
  option(l, "optIme");
  pickRow(l, 0);
  QApplication::processEvents();
  EXPECT_EQ(value(vid, "txtVrab1"), "6");
  EXPECT_EQ(value(vid, "lblVrab1"), "Bojan ");
  EXPECT_EQ(value(vid, "txtVraboten"), "7");
  EXPECT_TRUE(focused(vid, "txtVid1"));

  // Code 5 again, the gross flag of employee 1.
  l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 5, "frmKadrova1", vid));
  pickRow(l, 0);
  QApplication::processEvents();
  EXPECT_EQ(value(vid, "txtVraboten"), "1");
  EXPECT_EQ(value(vid, "txtBruto"), "True");

  // The range windows: each code its box and its focus.
  struct Range {
    std::uint8_t code;
    const char* window;
    const char* box;
    const char* focus;
  };
  const Range ranges[] = {
      {15, "frmPlaVrednostBod", "txtSifra1", "txtSifra2"}, {16, "frmPlaVrednostBod", "txtSifra2", "txtDelEdinica1"},
      {17, "frmPlaKontrola", "txtSifra1", "txtSifra2"},    {18, "frmPlaKontrola", "txtSifra2", "txtDelEdinica1"},
      {21, "frmPlataList", "txtSifra1", "txtSifra2"},      {22, "frmPlataList", "txtSifra2", "txtDelEdinica1"},
      {27, "frmPlataEVT2", "txtSifra1", "txtSifra2"},      {28, "frmPlataEVT2", "txtSifra2", "txtDelEdinica1"},
      {30, "frmPlataM4", "txtSifra1", "txtSifra2"},        {31, "frmPlataM4", "txtSifra2", "txtDelEdinica1"},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(int(r.code));
    QWidget* w = dx::findWindow(r.window);
    if (!w) w = asker(r.window, {"txtSifra1", "txtSifra2", "txtDelEdinica1"});
    l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, r.code, "frmKadrova1", w));
    ASSERT_NE(l, nullptr);
    pickRow(l, 2);
    QApplication::processEvents();
    EXPECT_EQ(value(w, r.box), "3");
    EXPECT_TRUE(focused(w, r.focus));
    EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  }
}

TEST_F(EmployeeListTest, NoAnswerWithoutItsAsker) {
  QWidget* zad = asker("frmZadrska", {"txtVraboten", "lblImePrezime", "txtKreditor"});
  // Without a caller code (opened by "Pregled"): a pick only closes.
  ListWindow* l = openList();
  QTest::keyClick(l->grid(), Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);
  EXPECT_EQ(value(zad, "txtVraboten"), "");

  // A code of another list (4, the unit list's) is not answered and stays.
  firma().caller(Caller::Opsto) = 4;
  l = openList();
  QTest::keyClick(l->grid(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 4);

  // The deductions window asked and was closed meanwhile: nothing is
  // written and no window opens again.
  l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 7, "frmKadrova1", zad));
  ASSERT_NE(l, nullptr);
  delete zad;
  QApplication::processEvents();
  pickRow(l, 0);
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow("frmZadrska"), nullptr);
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);

  // The deductions window asked, 7: its boxes and focus.
  zad = asker("frmZadrska", {"txtVraboten", "lblImePrezime", "txtKreditor", "txtVrab1", "lblVrab1", "txtVid1"});
  l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 7, "frmKadrova1", zad));
  pickRow(l, 1);
  QApplication::processEvents();
  EXPECT_EQ(value(zad, "txtVraboten"), "2");
  EXPECT_EQ(value(zad, "lblImePrezime"), "Marko O'Neil");
  EXPECT_TRUE(focused(zad, "txtKreditor"));
  l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 8, "frmKadrova1", zad));
  pickRow(l, 3);
  QApplication::processEvents();
  EXPECT_EQ(value(zad, "txtVrab1"), "4");
  EXPECT_EQ(value(zad, "lblVrab1"), "Lile Z_x");
  EXPECT_TRUE(focused(zad, "txtVid1"));

  // An empty list: a pick does not fail and writes nothing.
  sql("DELETE FROM dKadrova");
  l = static_cast<ListWindow*>(dx::requestPick(Caller::Opsto, 7, "frmKadrova1", zad));
  pickRow(l, 0);
  QApplication::processEvents();
  EXPECT_EQ(value(zad, "txtVraboten"), "2");
}

// Each report prints in the list's order and selection what the grid
// shows, once per opening.
TEST_F(EmployeeListTest, ReportsInTheListsOrderAndSelection) {
  struct Rep {
    const char* button;
    const char* templ;
    const char* order;
    const char* filter;
    std::optional<QString> typed;
    const char* sort;
    QStringList keys;
  };
  const Rep reps[] = {
      {"cmdKomerc", "J:\\Plata\\crKadLicniPodatoci.rpt", "optIme", "optSite", {}, "+{dKadrova.kadPrezime}",
       {"6", "3", "5", "2", "7", "1", "4"}},
      {"cmdAdresar", "j:\\Plata\\crKadPlata.rpt", "optSifra", "optPocBuk", "TRA", "+{dKadrova.kadKluc}", {"1", "7"}},
      {"cmdTelIm", "J:\\Plata\\crKadRabOdnos.rpt", "optMesto", "optBanka", "3", "+{dKadrova.kadDelEdinica}",
       {"2", "1", "5"}},
      {"cmdVirmani", "J:\\Plata\\crKadStrucnaPod.rpt", "optIme", "optNacin", "3", "+{dKadrova.kadPrezime}",
       {"5", "2", "4"}},
      {"cmdVirmani", "J:\\Plata\\crKadStrucnaPod.rpt", "optSifra", "optPocBuk", "z_", "+{dKadrova.kadKluc}", {"4"}},
      {"cmdKomerc", "J:\\Plata\\crKadLicniPodatoci.rpt", "optSifra", "optPocBuk", "%", "+{dKadrova.kadKluc}", {}},
  };
  for (const Rep& r : reps) {
    SCOPED_TRACE(std::string(r.button) + " " + r.order + " " + r.filter);
    ListWindow* l = openList();
    option(l, r.order);
    msgs.inputs = {r.typed};
    option(l, r.filter);
    const QStringList shown = gridColumn(l);
    runs.clear();
    click(l, r.button);
    ASSERT_EQ(runs.size(), 1u) << msgs.lastText().toStdString();
    const dx::report::ReportRun& run = runs[0];
    EXPECT_EQ(run.templateFile, r.templ);
    EXPECT_EQ(run.sortFields[0], r.sort);
    // The typed letters never stand in the formula.
    if (r.typed && !r.typed->isEmpty() && QString(r.filter) == "optPocBuk")
      EXPECT_FALSE(run.selectionFormula.contains(*r.typed, Qt::CaseInsensitive)) << run.selectionFormula.toStdString();
    QStringList printed;
    for (const QStringList& row : run.rows()) {
      bool key = false;
      if (!row.isEmpty()) row[0].toInt(&key);
      if (key) printed << row[0];
    }
    EXPECT_EQ(printed, r.keys);
    EXPECT_EQ(printed, shown);
    EXPECT_GE(run.pageCount, 1);
    l->close();
    QApplication::processEvents();
  }

  // Each button prints once, the others stay; the pay and employment lists
  // name each employee's unit.
  sql("INSERT INTO dDelEdinica (ediKluc, ediOpis) VALUES (2, 'Direkcija')");
  ListWindow* l = openList();
  runs.clear();
  click(l, "cmdAdresar");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].selectionFormula.isEmpty());
  EXPECT_FALSE(l->findChild<QPushButton*>("cmdAdresar")->isEnabled());
  for (const char* other : {"cmdKomerc", "cmdTelIm", "cmdVirmani"})
    EXPECT_TRUE(l->findChild<QPushButton*>(other)->isEnabled()) << other;
  click(l, "cmdKomerc");
  click(l, "cmdTelIm");
  click(l, "cmdVirmani");
  ASSERT_EQ(runs.size(), 4u);
  for (int i : {0, 2}) {
    ASSERT_FALSE(runs[i].rows().empty());
    EXPECT_TRUE(runs[i].rows()[0].contains(dx::cyr::toDisplay("Direkcija"))) << runs[i].rows()[0].join("|").toStdString();
  }
  dxtest::shoot(l, "kadrova1-reports", runs);
  l->close();
  QApplication::processEvents();
  l = openList();
  EXPECT_TRUE(l->findChild<QPushButton*>("cmdAdresar")->isEnabled());
}

TEST_F(EmployeeListTest, LooksRightOnTheScreen) {
  // The longest values of the shown columns.
  sql("UPDATE dKadrova SET kadPrezime = ?, kadIme = ?, kadTatIme = ?, kadTekStedna = ?, kadBodRZ = ?, kadBodMT = ?, "
      "kadPtt = ? WHERE kadKluc = 1",
      {QString(50, 'W'), QString(30, 'W'), QString(30, 'W'), QString(20, '9'), 999999.99, 999999.99, "184"});
  sql("UPDATE dKadrova SET kadKluc = 999999 WHERE kadKluc = 3");
  ListWindow* l = openList();
  const QRect screen = l->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(l->frameGeometry())) << screen.width() << "x" << screen.height();
  // Grid and buttons side by side, nothing over anything.
  const QRect grid = l->grid()->geometry();
  for (const char* b : {"cmdPrikazi", "cmdIzlez", "cmdKomerc", "cmdAdresar", "cmdTelIm", "cmdVirmani"}) {
    auto* btn = l->findChild<QPushButton*>(b);
    ASSERT_NE(btn, nullptr) << b;
    const QRect r(btn->mapTo(l, QPoint(0, 0)), btn->size());
    EXPECT_FALSE(r.intersects(grid)) << b;
    EXPECT_TRUE(l->rect().contains(r)) << b;
    EXPECT_GE(btn->width(), btn->sizeHint().width()) << b;
  }
  dxtest::shoot(l, QString("kadrova1-%1x%2").arg(dxtest::testScreenSize().width()).arg(dxtest::testScreenSize().height()));
}

TEST_F(EmployeeListTest, LooksRightOnALaptop) {
  if (dxtest::testScreenSize() != QSize(1920, 1080)) GTEST_SKIP();
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(1366, 768), "EmployeeListTest.LooksRightOnTheScreen", &output))
      << output.toStdString();
}

}  // namespace employee_list_test
