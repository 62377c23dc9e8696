// The employee window: Enter through the 31 boxes across the three pages
// (the page follows the focus), the focus checks and their texts, the
// choice lists, a failed save that keeps the new employee new, the reset of
// three columns with its question and the window read again, deletes that
// rows refuse, rights by level, the pickers and the print.
#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>

#include "codelists_fixture.h"
#include "drive.h"
#include "look.h"
#include "common/core/doc/document.h"
#include "payroll/core/employee.h"
#include "payroll/core/employee_codes.h"
#include "payroll/ui/frmkadrova.h"
#include "payroll/ui/payroll_windows.h"

using dx::Caller;
using dx::firma;
using dx::payroll::FrmKadrova;
using dxtest::focusName;
using dxtest::settle;
using dxtest::typeEnter;

namespace kadrova_window_test {

class KadrovaTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    level(4);
    firma().RabotenDatum = QDate(2013, 12, 31);
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (1, 'Komercijalna banka'), (2, 'Stopanska banka')");
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 182), (2, 'Magacin', 182)");
    sql("INSERT INTO dProfCentar (prfKluc, prfNaziv) VALUES ('10', 'Centar'), ('20', 'Prodavnica')");
    sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (182, 'Bitola'), (183, 'Ohrid')");
  }
  static void level(int l) { firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::payroll::kRightsField)] = l; }
  static void addEmployee(int key, const QString& ime, const QString& stepen = "5") {
    dx::payroll::EmployeeBoxes e = dx::payroll::newEmployeeBoxes("20", QDate(2013, 12, 31));
    e.kluc = QString::number(key);
    e.ime = ime;
    e.prezime = "Petrovski";
    e.stepenKval = stepen;
    e.koefSloz = "5";
    e.kolonaSloz = "12";
    e.mleko = "1";
    ASSERT_TRUE(dx::payroll::saveEmployee(dx::bazaFirma(), firma().DozvoliKorisnik, e, std::nullopt).isOk());
  }
  FrmKadrova* open() {
    auto* w = show<FrmKadrova>("frmKadrova");
    settle();
    return w;
  }
  static QString txt(QWidget* w, const char* name) { return value(w, name); }
  static void put(QWidget* w, const char* name, const QString& v) {
    dx::setControlValue(w->findChild<QWidget*>(name), v);
  }
  // Gives a box the focus as a click would, its page brought forward first.
  static void at(QWidget* w, const char* name) {
    auto* tabs = w->findChild<QTabWidget*>("SSTab1");
    QWidget* b = w->findChild<QWidget*>(name);
    ASSERT_NE(b, nullptr) << name;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(b)) tabs->setCurrentIndex(i);
    settle();
    b->setFocus(Qt::MouseFocusReason);
    settle();
  }
  static int page(QWidget* w) { return w->findChild<QTabWidget*>("SSTab1")->currentIndex(); }
  static void choose(QWidget* w, const char* button, int row) {
    click(w, button);
    auto* l = w->findChild<QListWidget*>("List1");
    ASSERT_TRUE(l->isVisible());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    settle();
  }
};

TEST_F(KadrovaTest, ANewEmployeesUnitIsNamedAsTheCompanyNamesIt) {
  // Unit 1 of the company under its own name, none, and no units at all: the
  // label beside the new employee's unit 1 names what stands, as typed too.
  struct Case {
    const char* what;
    const char* units;
    const char* shown;
  };
  const Case cases[] = {
      {"the company's unit 1", "UPDATE dDelEdinica SET ediOpis = 'Centrala Skopje' WHERE ediKluc = 1",
       "Centrala Skopje"},
      {"no unit 1", "DELETE FROM dDelEdinica WHERE ediKluc = 1", "POGRE[NA DEL.EDINICA"},
      {"no units", "DELETE FROM dDelEdinica", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sql(c.units);
    FrmKadrova* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(txt(w, "txtDelEdinica"), "1");
    EXPECT_EQ(txt(w, "lblImeDelEdinica"), c.shown);
    if (QString(c.shown) == "Centrala Skopje") {
      put(w, "txtDelEdinica", "2");
      EXPECT_EQ(txt(w, "lblImeDelEdinica"), "Magacin");
      put(w, "txtDelEdinica", "1");
      EXPECT_EQ(txt(w, "lblImeDelEdinica"), "Centrala Skopje");
    }
    w->close();
    settle();
  }
}

TEST_F(KadrovaTest, EnterWalksTheBoxesAcrossThePagesAndSaves) {
  FrmKadrova* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Kadrova Evidencija");
  // An empty file: key 1, the new employee's defaults, profit centre "10".
  EXPECT_EQ(txt(w, "txtKluc"), "1");
  EXPECT_EQ(txt(w, "txtProfCentar"), "10");
  EXPECT_EQ(txt(w, "txtDatumVrab"), "31-12-2013");
  EXPECT_EQ(txt(w, "txtDatumPrest"), "01-01-2000");
  EXPECT_EQ(txt(w, "lblImeOdnos"), "redoven raboten odnos");
  EXPECT_EQ(txt(w, "lblMleko"), "ne e ~len");
  EXPECT_TRUE(w->newRecord());
  EXPECT_FALSE(w->hasUnsavedEntry());
  EXPECT_EQ(focusName(), "txtIme");

  // The longest value each box takes, and valid codes.
  const std::map<QString, QString> typed = {
      {"txtIme", QString(30, 'A')},        {"txtTatkovoIme", QString(30, 'B')},
      {"txtPrezime", QString(40, 'W')},    {"txtUlica", QString(50, 'U')},
      {"txtMesto", QString(20, 'M')},      {"txtPtt", "183"},
      {"txtTelefon", QString(40, '7')},    {"txtMobilen", QString(40, '8')},
      {"txtLicnaKarta", QString(20, 'L')}, {"txtEMB", "1234567890123456789X"},
      {"txtRabKniska", QString(20, 'K')},  {"txtRabOdnos", "2"},
      {"txtDatumVrab", "15-03-2010"},      {"txtDatumPrest", "01-01-2000"},
      {"txtDelEdinica", "2"},              {"txtRbrSpisok", "1"},
      {"txtProfCentar", "20"},             {"txtStepen", "7/2"},
      {"txtZanimanje", QString(30, 'Z')},  {"txtKoeficient", "3"},
      {"txtKolonaUNR", "12"},              {"txtBodRZ", "123.5"},
      {"txtBodMT", "10"},                  {"txtIsplata", "1"},
      {"txtBanka", "2"},                   {"txtTekovna", QString(20, '3')},
      {"txtRabZadaci", QString(30, '4')},  {"txtHrana", "1"},
      {"txtPrevoz", "2"},                  {"txtMleko", "1"},
  };
  const std::vector<dx::payroll::EmployeeBox>& order = dx::payroll::employeeBoxes();
  ASSERT_EQ(order.size(), 31u);
  for (size_t i = 1; i < order.size(); ++i) {
    const dx::payroll::EmployeeBox& b = order[i];
    SCOPED_TRACE(b.name);
    ASSERT_EQ(focusName(), b.name);
    if (b.page != dx::payroll::EmployeePage::Above) EXPECT_EQ(page(w), static_cast<int>(b.page));
    typeEnter(typed.at(b.name));
  }
  EXPECT_EQ(focusName(), "cmdPisi");
  EXPECT_TRUE(w->hasUnsavedEntry());
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  // The texts of the codes and the names the look-ups found.
  EXPECT_EQ(txt(w, "lblOpstina"), "Ohrid");
  EXPECT_EQ(txt(w, "lblImeOdnos"), "osloboden od pers.danok");
  EXPECT_EQ(txt(w, "lblImeDelEdinica"), "Magacin");
  EXPECT_EQ(txt(w, "lblFondPIO"), "Komercijalna Banka");
  EXPECT_EQ(txt(w, "lblProf"), "Prodavnica");
  EXPECT_EQ(txt(w, "lblStepen"), "VSS - visoka so specijalizacija");
  EXPECT_EQ(txt(w, "lblIsplata"), "na tekovna smetka");
  EXPECT_EQ(txt(w, "lblImeBanka"), "Stopanska banka");
  EXPECT_EQ(txt(w, "lblHrana"), "vo pari");
  EXPECT_EQ(txt(w, "lblPrevoz"), "slobodna karta");
  EXPECT_EQ(txt(w, "lblMleko"), "~len na sindikat");
  // Each page filled, at the first size and at 1366x768.
  auto* tabs = w->findChild<QTabWidget*>("SSTab1");
  const QSize first = w->size();
  for (const QSize size : {first, QSize(1366, 768)}) {
    w->resize(size);
    settle();
    for (int p = 0; p < 3; ++p) {
      tabs->setCurrentIndex(p);
      settle();
      dxtest::shoot(w, QString("kadrova-%1-%2").arg(size.width()).arg(p));
    }
  }
  w->resize(first);
  tabs->setCurrentIndex(2);
  settle();

  // Enter on the save button saves.
  at(w, "cmdPisi");
  QTest::keyClick(w->findChild<QPushButton*>("cmdPisi"), Qt::Key_Return);
  settle();
  EXPECT_FALSE(w->newRecord());
  EXPECT_FALSE(w->hasUnsavedEntry());
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdNova")->isEnabled());
  EXPECT_EQ(column("SELECT kadIme || '|' || kadPrezime || '|' || kadUlica || '|' || kadPtt || '|' || kadStepenKval"
                   " FROM dKadrova WHERE kadKluc = 1"),
            QStringList{QString(30, 'A') + "|" + QString(40, 'W') + "|" + QString(50, 'U') + "|183|7/2"});
  EXPECT_EQ(column("SELECT kadBanka + 10 * kadNacinIsplata + 100 * kadMleko + 1000 * kadRabOdnos FROM dKadrova"),
            QStringList{"2112"});
}

TEST_F(KadrovaTest, FocusChecksAndChoiceLists) {
  FrmKadrova* w = open();
  // A qualification 7 alone goes back; 7/1 passes.
  at(w, "txtStepen");
  typeEnter("7");
  EXPECT_EQ(focusName(), "txtStepen");
  EXPECT_EQ(txt(w, "lblStepen"), "POGRE[EN STEPEN");
  typeEnter("7/1");
  EXPECT_EQ(focusName(), "txtZanimanje");
  EXPECT_EQ(txt(w, "lblStepen"), "VSS - visoka stru~na sprema");
  // An emptied method of payment goes back.
  at(w, "txtIsplata");
  dxtest::child<QLineEdit>(w, "txtIsplata")->clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(focusName(), "txtIsplata");
  EXPECT_EQ(txt(w, "lblIsplata"), "POGRE[NA ISPLATA");
  // The union box: 4 passes its key filter, not its check.
  at(w, "txtMleko");
  typeEnter("4");
  EXPECT_EQ(focusName(), "txtMleko");
  EXPECT_EQ(txt(w, "lblMleko"), " ??? ");
  typeEnter("0");
  EXPECT_EQ(focusName(), "cmdPisi");
  EXPECT_EQ(txt(w, "lblMleko"), "ne e ~len ");
  // A pension fund 5: the message, the label kept.
  msgs.clear();
  at(w, "txtRbrSpisok");
  typeEnter("5");
  EXPECT_EQ(msgs.lastText(), "Molam odberete Privaten Fond za PIO");
  EXPECT_EQ(focusName(), "txtRbrSpisok");
  EXPECT_EQ(txt(w, "lblFondPIO"), "nema Privaten Fond PIO");

  // The choice lists write the code, move on and run the check there.
  choose(w, "cmdIsplata", 1);
  EXPECT_EQ(txt(w, "txtIsplata"), "2");
  EXPECT_EQ(focusName(), "txtBanka");
  EXPECT_EQ(txt(w, "lblIsplata"), "na {tedna kni{ka");
  EXPECT_FALSE(w->findChild<QListWidget*>("List1")->isVisible());
  choose(w, "cmdStepen", 6);
  EXPECT_EQ(txt(w, "txtStepen"), "6/1");
  EXPECT_EQ(focusName(), "txtZanimanje");
  EXPECT_EQ(txt(w, "lblStepen"), "V[/1 - vi{a so specijalizacija");
  choose(w, "cmdMleko", 1);
  EXPECT_EQ(txt(w, "txtMleko"), "1");
  EXPECT_EQ(focusName(), "cmdPisi");
  EXPECT_EQ(txt(w, "lblMleko"), "~len na sindikat");
  choose(w, "cmdFondPIO", 2);
  EXPECT_EQ(txt(w, "txtRbrSpisok"), "2");
  EXPECT_EQ(focusName(), "txtProfCentar");
  EXPECT_EQ(txt(w, "lblFondPIO"), "Tutunska Banka");
  EXPECT_EQ(page(w), 1);
}

TEST_F(KadrovaTest, StoredEmployeeShowsTheDisplayTexts) {
  addEmployee(1, "Ana", "6/1");
  sql("UPDATE dKadrova SET kadRbrSpisok = 1, kadBanka = 9, kadProfCentar = '', kadPtt = '182' WHERE kadKluc = 1");
  FrmKadrova* w = open();
  click(w, "cmdIzlez");  // "Otka`i se": the first employee shown
  settle();
  EXPECT_EQ(txt(w, "txtIme"), "Ana");
  EXPECT_EQ(txt(w, "lblStepen"), "V[ - vi{a so specijalizacija");
  EXPECT_EQ(txt(w, "lblFondPIO"), "Komercijalna banka");
  EXPECT_EQ(txt(w, "lblMleko"), "~len na sindikat");
  EXPECT_EQ(txt(w, "lblImeBanka"), "POGRE[NA BANKA");
  EXPECT_EQ(txt(w, "txtProfCentar"), " ");
  EXPECT_EQ(txt(w, "lblProf"), "POGRE[EN PROFITEN CENTAR");
  EXPECT_EQ(txt(w, "lblOpstina"), "Bitola");
  // The name beside the municipality is always that of the code in its box,
  // as it is typed; an unknown one is refused by the save.
  put(w, "txtPtt", "999");
  EXPECT_EQ(txt(w, "lblOpstina"), "POGRE[NA OP[TINA");
  put(w, "txtPtt", "183");
  EXPECT_EQ(txt(w, "lblOpstina"), "Ohrid");
  put(w, "txtPtt", "999");
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.lastText(), "Opstinata 999 ne postoi vo sifrarnikot na opstini !!!");
  EXPECT_EQ(focusName(), "txtPtt");
  EXPECT_EQ(column("SELECT kadPtt FROM dKadrova WHERE kadKluc = 1"), QStringList{"182"});
  put(w, "txtPtt", "182");
  // Re-entering the qualification shows the text of the entering side
  // (entering it looks the profit centre up: a known one this time).
  put(w, "txtProfCentar", "10");
  at(w, "txtStepen");
  typeEnter("6/1");
  EXPECT_EQ(txt(w, "lblStepen"), "V[/1 - vi{a so specijalizacija");
}

TEST_F(KadrovaTest, AFailedSaveKeepsTheNewEmployeeNew) {
  addEmployee(1, "Ana");
  addEmployee(2, "Bojan");
  FrmKadrova* w = open();
  EXPECT_EQ(txt(w, "txtKluc"), "3");
  click(w, "cmdIzlez");
  settle();
  ASSERT_EQ(w->shownKey(), 1);
  click(w, "cmdNova");
  settle();
  // The key of the employee shown before, typed over the proposal.
  put(w, "txtKluc", "1");
  put(w, "txtIme", "Vesna");
  put(w, "txtPrezime", "Novakova");
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgKeyTaken);
  EXPECT_TRUE(w->newRecord());
  EXPECT_EQ(dx::cyr::caption(dxtest::child<QPushButton>(w, "cmdIzlez")), "Otka`i se");
  // The next save adds the typed employee; employee 1 stays as it was.
  put(w, "txtKluc", "3");
  click(w, "cmdPisi");
  settle();
  EXPECT_FALSE(w->newRecord());
  EXPECT_EQ(column("SELECT kadIme FROM dKadrova ORDER BY kadKluc"), (QStringList{"Ana", "Bojan", "Vesna"}));
  EXPECT_EQ(w->shownKey(), 3);

  // Failed checks: every message in order, the focus on the last one's box,
  // nothing written and still the same state.
  click(w, "cmdNova");
  settle();
  put(w, "txtBanka", "");
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.texts(), (QStringList{"Molam vnesete BANKA ", "Molam vnesete IME ", "Molam vnesete PREZIME"}));
  EXPECT_EQ(msgs.shown[0].title, "NEPRAVILNA  BANKA !!!");
  EXPECT_EQ(focusName(), "txtPrezime");
  EXPECT_TRUE(w->newRecord());
  EXPECT_EQ(column("SELECT COUNT(*) FROM dKadrova"), QStringList{"3"});
  // The filler: the first empty of the nine boxes, that one only.
  EXPECT_EQ(txt(w, "txtUlica"), "   ");
  EXPECT_EQ(txt(w, "txtTatkovoIme"), "");
}

// Another station's change of the employee shown, made while the user types
// over him, is not written over: the save is refused with the kit's
// message, nothing is written, and the window shows him as he now stands;
// the next save writes over that.
TEST_F(KadrovaTest, ASaveOverAnotherStationsChangeIsRefusedAndTheEmployeeReadAgain) {
  addEmployee(1, "Ana");
  FrmKadrova* w = open();
  click(w, "cmdIzlez");
  settle();
  ASSERT_EQ(w->shownKey(), 1);
  put(w, "txtIme", "Vesna");
  dx::exec(anotherStation(), "UPDATE dKadrova SET kadPrezime = 'Stojanovski' WHERE kadKluc = 1");
  settle();
  EXPECT_EQ(txt(w, "txtIme"), "Vesna");  // what is typed is not read over
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Critical);
  EXPECT_EQ(column("SELECT kadIme || ' ' || kadPrezime FROM dKadrova"), QStringList{"Ana Stojanovski"});
  EXPECT_EQ(txt(w, "txtIme"), "Ana");
  EXPECT_EQ(txt(w, "txtPrezime"), "Stojanovski");
  EXPECT_FALSE(w->hasUnsavedEntry());

  put(w, "txtIme", "Vesna");
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList());
  EXPECT_EQ(column("SELECT kadIme || ' ' || kadPrezime FROM dKadrova"), QStringList{"Vesna Stojanovski"});
}

TEST_F(KadrovaTest, TheResetAsksThenReadsTheWindowAgain) {
  addEmployee(1, "Ana");
  FrmKadrova* w = open();
  click(w, "cmdIzlez");
  settle();
  ASSERT_EQ(txt(w, "txtKoeficient"), "5");
  // No: nothing changes.
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::No};
  click(w, "Command1");
  settle();
  ASSERT_EQ(msgs.texts(), QStringList{dx::payroll::kAskReset});
  EXPECT_TRUE(msgs.lastText().contains("osloboduvawe od pridonesi"));
  EXPECT_TRUE(msgs.lastText().contains("benificiran sta`"));
  EXPECT_TRUE(msgs.lastText().contains("SINDIKAT"));
  EXPECT_EQ(column("SELECT kadKoefSloz FROM dKadrova"), QStringList{"5"});
  // Yes: the three columns 0, and the window shows what is stored.
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "Command1");
  settle();
  EXPECT_EQ(column("SELECT kadKoefSloz + kadKolonaSloz + kadMleko FROM dKadrova"), QStringList{"0"});
  EXPECT_EQ(txt(w, "txtKoeficient"), "0");
  EXPECT_EQ(txt(w, "txtKolonaUNR"), "0");
  EXPECT_EQ(txt(w, "txtMleko"), "0");
  EXPECT_EQ(txt(w, "lblMleko"), "ne e ~len");
  // A save of the employee shown then writes no old value back.
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(column("SELECT kadKoefSloz + kadKolonaSloz + kadMleko FROM dKadrova"), QStringList{"0"});
  // Below the change level: the refusal, no question.
  sql("UPDATE dKadrova SET kadMleko = 1");
  level(2);
  msgs.clear();
  click(w, "Command1");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgNoRightChange});
  EXPECT_EQ(column("SELECT kadMleko FROM dKadrova"), QStringList{"1"});
}

TEST_F(KadrovaTest, DeletesRowsRefuseAndRightsByLevel) {
  addEmployee(1, "Ana");
  addEmployee(2, "Bojan");
  sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten) VALUES (2013, 5, 1)");
  FrmKadrova* w = open();
  click(w, "cmdIzlez");
  settle();
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(msgs.lastText(), "Vraboteniot so sifra 1 ne moze da se izbrise: go imaat zadrskite (1 red).");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dKadrova"), QStringList{"2"});
  EXPECT_EQ(w->shownKey(), 1);

  // Level 3 changes but does not delete.
  level(3);
  click(w, "cmdNareden");
  settle();
  ASSERT_EQ(w->shownKey(), 2);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgNoRightDelete);
  put(w, "txtZanimanje", "vozac");
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(column("SELECT kadZanimanje FROM dKadrova WHERE kadKluc = 2"), QStringList{"vozac"});
  // Level 2 adds but does not change; level 1 does neither.
  level(2);
  put(w, "txtZanimanje", "kelner");
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgNoRightChange);
  EXPECT_EQ(column("SELECT kadZanimanje FROM dKadrova WHERE kadKluc = 2"), QStringList{"vozac"});
  level(1);
  click(w, "cmdNova");
  settle();
  put(w, "txtIme", "Vesna");
  put(w, "txtPrezime", "Novakova");
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgNoRightAdd);
  EXPECT_TRUE(w->newRecord());
  // Level 4: employee 2 goes, the window shows the one after it (none: it stays).
  level(4);
  click(w, "cmdIzlez");
  settle();
  click(w, "cmdPosleden");
  settle();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(column("SELECT kadKluc FROM dKadrova"), QStringList{"1"});
  msgs.clear();
  click(w, "cmdNareden");
  EXPECT_EQ(msgs.lastText(), "Toa e posledniot zapis vo Sifrarnikot");
}

TEST_F(KadrovaTest, PickersAnswerTheWindow) {
  FrmKadrova* w = open();
  // An unknown bank empties the box and opens the bank list; a pick writes back.
  at(w, "txtBanka");
  typeEnter("77");
  settle();
  EXPECT_EQ(txt(w, "txtBanka"), "");
  auto* banks = dx::findWindow<dx::codelist::ListWindow>("frmBanka1");
  ASSERT_NE(banks, nullptr);
  pickRow(banks, 1);
  settle();
  EXPECT_EQ(txt(w, "txtBanka"), "2");
  EXPECT_EQ(txt(w, "lblImeBanka"), "Stopanska banka");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  // A unit code with a minus sign matches none and opens the unit list.
  w->activateWindow();
  at(w, "txtDelEdinica");
  typeEnter("1-2");
  settle();
  auto* units = dx::findWindow<dx::codelist::ListWindow>("frmDelEdinici1");
  ASSERT_NE(units, nullptr);
  pickRow(units, 0);
  settle();
  EXPECT_EQ(txt(w, "txtDelEdinica"), "1");
  EXPECT_EQ(txt(w, "lblImeDelEdinica"), "Direkcija");
  // The profit-centre button.
  click(w, "cmdProf1");
  settle();
  auto* prof = dx::findWindow<dx::codelist::ListWindow>("frmProfCentar1");
  ASSERT_NE(prof, nullptr);
  pickRow(prof, 1);
  settle();
  EXPECT_EQ(txt(w, "txtProfCentar"), "20");
  EXPECT_EQ(txt(w, "lblProf"), "Prodavnica");

  // The municipality list, a stand-in here: an empty box becomes 0 when the
  // focus leaves the telephone, 0 is none, and the list opens.
  dx::registerWindow("frmOpstina1", [] {
    auto* l = new QWidget;
    l->setObjectName("frmOpstina1");
    return l;
  });
  w->activateWindow();
  QTest::qWaitForWindowActive(w);
  put(w, "txtPtt", "");
  at(w, "txtTelefon");
  at(w, "txtMobilen");
  EXPECT_EQ(txt(w, "txtPtt"), "0");
  EXPECT_EQ(txt(w, "lblOpstina"), "POGRE[NA OP[TINA");
  QWidget* opstini = dx::findWindow("frmOpstina1");
  ASSERT_NE(opstini, nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 4);
  dx::AnswerTable t;
  t.entries = {{.caller = Caller::Opsto, .value = 4, .window = "frmKadrova",
                .writes = {dx::into("txtPtt", "opsKluc"), dx::into("lblOpstina", "opsNaziv")}, .focus = "txtTelefon",
                .askerOnly = true}};
  dx::VratiIzbor(t, dx::PickRow(QVariantMap{{"opsKluc", 183}, {"opsNaziv", "Ohrid"}}), true, opstini);
  settle();
  EXPECT_EQ(txt(w, "txtPtt"), "183");
  EXPECT_EQ(txt(w, "lblOpstina"), "Ohrid");
}

TEST_F(KadrovaTest, SearchStepsAndTheOverview) {
  // The overview is another window, opened by its name: a stand-in here.
  dx::registerWindow("frmKadrova1", [] {
    auto* l = new QWidget;
    l->setObjectName("frmKadrova1");
    return l;
  });
  for (int k : {1, 2, 7}) addEmployee(k, QString("Ime%1").arg(k));
  FrmKadrova* w = open();
  EXPECT_EQ(txt(w, "txtKluc"), "8");
  // Tab walks as Enter does, onto the next page.
  at(w, "txtRabKniska");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(focusName(), "txtRabOdnos");
  EXPECT_EQ(page(w), 1);
  EXPECT_FALSE(dxtest::child<QPushButton>(w, "cmdBaraj")->isEnabled());
  click(w, "cmdIzlez");
  settle();

  struct Case {
    const char* typed;
    std::optional<qint64> shown;  // the employee then shown
    const char* message;
  };
  const Case cases[] = {{"7", 7, nullptr},
                        {"0", 7, nullptr},
                        {"99999", 7, nullptr},
                        {"abc", 7, nullptr},
                        {"5", std::nullopt, "Takva sifra na vraboten ne e vnesena !!!"},
                        {"2", 2, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    msgs.clear();
    msgs.inputs = {QString(c.typed)};
    click(w, "cmdBaraj");
    settle();
    EXPECT_EQ(w->shownKey(), c.shown);
    EXPECT_EQ(msgs.lastText(), c.message ? c.message : "");
    if (c.shown) EXPECT_EQ(txt(w, "txtIme"), QString("Ime%1").arg(*c.shown));
  }
  ASSERT_FALSE(msgs.prompts.empty());
  EXPECT_EQ(msgs.prompts.back(), "Vnesi ja sifrata na vraboteniot sto go baras:");
  // Stepping before the first: the boxes stay, the message comes next time.
  click(w, "cmdPrv");
  click(w, "cmdPrethoden");
  EXPECT_EQ(txt(w, "txtIme"), "Ime1");
  msgs.clear();
  click(w, "cmdPrethoden");
  EXPECT_EQ(msgs.lastText(), "Toa e prviot zapis vo Sifrarnikot");
  click(w, "cmdNareden");
  EXPECT_EQ(txt(w, "txtIme"), "Ime2");

  click(w, "cmdPregled");
  settle();
  EXPECT_NE(dx::findWindow("frmKadrova1"), nullptr);
}

TEST_F(KadrovaTest, PrintsTheSupplementaryCodeLists) {
  FrmKadrova* w = open();
  click(w, "cmdPomSif");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Plata\\crDopolnSifrarnici.rpt");
  EXPECT_TRUE(runs[0].templateOnly);
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  auto shown = [](const char* a, const char* b, const char* c, const char* d) {
    return QStringList{a, dx::cyr::toDisplay(b), c, dx::cyr::toDisplay(d)};
  };
  EXPECT_EQ(rows[0], shown("1", "Direkcija", "182", "Bitola"));
  EXPECT_EQ(rows[1], shown("2", "Magacin", "182", "Bitola"));
  dxtest::shoot(w, "kadrova-print", runs);
}

}  // namespace kadrova_window_test

namespace kadrova_window_test {

// The three blanks the save's filler leaves in the municipality box are no
// municipality, as the save takes them: leaving the telephone looks nothing
// up and opens no list; a code that is none still does.
TEST_F(KadrovaTest, AMunicipalityBoxOfBlanksIsNoWrongMunicipality) {
  dx::registerWindow("frmOpstina1", [] {
    auto* l = new QWidget;
    l->setObjectName("frmOpstina1");
    return l;
  });
  FrmKadrova* w = open();
  ASSERT_NE(w, nullptr);
  dx::payroll::EmployeeBoxes b;
  b.ulica = "Partizanska 1";
  b.tatIme = "Petre";
  dx::payroll::fillFirstEmpty(b);
  ASSERT_EQ(b.ptt, "   ");
  put(w, "txtPtt", b.ptt);
  at(w, "txtTelefon");
  at(w, "txtMobilen");
  EXPECT_EQ(txt(w, "txtPtt"), "   ");
  EXPECT_EQ(txt(w, "lblOpstina"), "");
  EXPECT_EQ(dx::findWindow("frmOpstina1"), nullptr);

  put(w, "txtPtt", "999");
  at(w, "txtTelefon");
  at(w, "txtMobilen");
  EXPECT_EQ(txt(w, "lblOpstina"), "POGRE[NA OP[TINA");
  EXPECT_NE(dx::findWindow("frmOpstina1"), nullptr);
}

}  // namespace kadrova_window_test
