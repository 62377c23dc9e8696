// The payment-list window as a user drives it: the work month at opening,
// the Enter chain, the checks of the pay boxes, the bank and unit pickers,
// the options that display at once, the six prints (their selections, the
// kind of payment asked and kept, the rows and totals of the lists, two as
// PDF files), the bank-file button's display, and the window on the screen.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include "codelists_fixture.h"
#include "common/core/messages.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "drive.h"
#include "look.h"
#include "pay_list_fixture.h"
#include "payroll/core/pay_list.h"
#include "common/core/paths.h"
#include "payroll/core/bank_files.h"
#include "payroll/ui/frmplatenspisok.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::payroll::FrmPlatenSpisok;
using dx::payroll::PayListPrint;
using dxtest::child;
using dxtest::focusName;
using dxtest::settle;
using dxtest::typeEnter;

namespace pay_list_window_test {

// Message boxes recorded, with the title and proposed answer of each input
// box.
class Asked : public dx::RecordingMessages {
 public:
  Asked() { dx::setMessageService(this); }
  ~Asked() override { dx::setMessageService(nullptr); }
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override {
    titles.push_back(title);
    initials.push_back(initial);
    return RecordingMessages::input(prompt, title, initial);
  }
  std::vector<QString> titles, initials;
};

class PayListWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payfix::setLevel(4);
    dx::firma().RabotenDatum = QDate(2013, 5, 20);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (2, 'Prodavnica', 130)");
    sql("DELETE FROM dBanka");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (3, 'Tutunska banka')");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (4, 'Stopanska banka')");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Komercijalna banka')");
    paylistfix::addPay();
  }
  FrmPlatenSpisok* open() {
    auto* w = show<FrmPlatenSpisok>(dx::payroll::kPayListWindow);
    EXPECT_NE(w, nullptr);
    settle();
    return w;
  }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static void type(QWidget* w, const char* name, const QString& t) { child<QLineEdit>(w, name)->setText(t); }
  static void press(QWidget* w, const char* name) {
    child<QAbstractButton>(w, name)->click();
    settle();
  }
  static QStringList gridRow(FrmPlatenSpisok* w, int row) {
    QStringList out;
    const QAbstractItemModel* m = w->grid()->model();
    for (int c = 0; c < m->columnCount(); ++c) out << m->index(row, c).data().toString();
    return out;
  }
  static QStringList dossiers(FrmPlatenSpisok* w) {
    QStringList out;
    const QAbstractItemModel* m = w->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
  }
  static QStringList totals(QWidget* w) {
    QStringList out;
    for (const char* n : {"txtRedRab", "txtBoleduv", "txtNetoPlata", "txtZadrski", "txtNadomest", "txtZaIsplata"})
      out << text(w, n);
    return out;
  }
  static dx::Money naslovIznos5() {
    QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Iznos5 FROM Naslov");
    EXPECT_TRUE(q.next());
    return dx::Money::fromDb(q.value(0));
  }
};

TEST_F(PayListWindowTest, OpensOnTheWorkMonthEntersBoxToBoxAndDisplays) {
  FrmPlatenSpisok* w = open();
  EXPECT_EQ(w->windowTitle(), "Spisoci za Isplata");
  EXPECT_EQ(text(w, "txtMesec"), "5");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtBroj"), "1");
  EXPECT_EQ(text(w, "txtDelEd1"), "1");
  EXPECT_EQ(text(w, "txtDelEd2"), "999");
  EXPECT_EQ(text(w, "txtBanka"), "999");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblBanka")), "site banki");
  EXPECT_EQ(child<QPushButton>(w, "cmdDisketa")->toolTip(),
            "1-Alfa   3-Tutunska   4-Stopanska  5-Komercijalna   10-IK Banka");
  EXPECT_TRUE(child<QRadioButton>(w, "optVraboten")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(w, "optSite")->isChecked());
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_EQ(totals(w), QStringList(6, "0.00"));
  EXPECT_EQ(focusName(), "txtMesec");

  // Month, pay number, units, bank, the display button.
  typeEnter("5");
  EXPECT_EQ(focusName(), "txtBroj");
  typeEnter("1");
  EXPECT_EQ(focusName(), "txtDelEd1");
  typeEnter("1");
  EXPECT_EQ(focusName(), "txtDelEd2");
  typeEnter("2");
  EXPECT_EQ(focusName(), "txtBanka");
  typeEnter("999");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(w->shownMethod(), dx::payroll::kAllMethods);
  EXPECT_EQ(dossiers(w), (QStringList{"101", "102", "103", "104", "105", "106"}));
  EXPECT_EQ(gridRow(w, 0), (QStringList{"101", "Ana", "Petrovska", "1,000.00", "200.00", "1,200.00", "150.00",
                                        "400.00", "1,450.00", "3", "300000000001234", "1", "120"}));
  // 20000.45 and 15000.55 shown at one decimal, a half to the even digit.
  EXPECT_EQ(gridRow(w, 1)[3], "20,000.40");
  EXPECT_EQ(gridRow(w, 2)[3], "15,000.60");
  EXPECT_EQ(gridRow(w, 2)[4], "500.50");
  EXPECT_EQ(totals(w), (QStringList{"75,001.00", "701.00", "75,702.00", "1,650.00", "6,500.00", "80,552.00"}));
}

TEST_F(PayListWindowTest, PayBoxesAreCheckedOnLeaving) {
  FrmPlatenSpisok* w = open();
  dx::ScopedRecordingMessages msgs;
  struct Case {
    const char* box;
    const char* typed;
    const char* message;  // nullptr: taken
  };
  const Case cases[] = {
      {"txtMesec", "13", "Molam vnesete MESEC"},
      {"txtMesec", "", "Molam vnesete MESEC"},
      {"txtMesec", "12", nullptr},
      {"txtGodina", "2003", "Molam vnesete GODINA"},
      {"txtGodina", "2051", "Molam vnesete GODINA"},
      {"txtGodina", "2050", nullptr},
      {"txtGodina", "2026", nullptr},
      {"txtBroj", "5", "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec"},
      {"txtBroj", "0", "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec"},
      {"txtBroj", "4", nullptr},
  };
  for (const Case& c : cases) {
    dxtest::focusOn(w, c.box);
    type(w, c.box, c.typed);
    msgs.clear();
    dxtest::focusOn(w, "txtBanka");
    settle();
    if (c.message) {
      ASSERT_EQ(msgs.shown.size(), 1u) << c.box << " " << c.typed;
      EXPECT_EQ(msgs.shown[0].text, c.message);
      EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Information);
      EXPECT_EQ(focusName(), c.box) << c.typed;
      // An empty box shows 0; a typed text stays.
      EXPECT_EQ(text(w, c.box), *c.typed ? c.typed : "0");
    } else {
      EXPECT_TRUE(msgs.shown.empty()) << c.box << " " << c.typed;
      EXPECT_EQ(focusName(), "txtBanka");
    }
  }
}

TEST_F(PayListWindowTest, BankAndUnitPickersAnswerTheirBoxes) {
  FrmPlatenSpisok* w = open();
  // A known bank names itself on leaving the box.
  dxtest::focusOn(w, "txtBanka");
  type(w, "txtBanka", "5");
  dxtest::focusOn(w, "txtMesec");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblBanka")), "Komercijalna banka");
  EXPECT_EQ(dx::findWindow("frmBanka1"), nullptr);
  // Back to 999: every bank again.
  dxtest::focusOn(w, "txtBanka");
  type(w, "txtBanka", "999");
  dxtest::focusOn(w, "txtMesec");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblBanka")), "site banki");
  // An unknown one opens the bank list; the pick writes key and name.
  dxtest::focusOn(w, "txtBanka");
  type(w, "txtBanka", "77");
  dxtest::focusOn(w, "txtMesec");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 20);
  auto* banks = dx::findWindow<dx::codelist::ListWindow>("frmBanka1");
  ASSERT_NE(banks, nullptr);
  pickRow(banks, 0);
  settle();
  EXPECT_EQ(text(w, "txtBanka"), "3");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblBanka")), "Tutunska banka");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 0);

  // The highest unit through "...": its key, the focus on the display.
  w->activateWindow();
  press(w, "cmdDel2");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 20);
  auto* units = dx::findWindow<dx::codelist::ListWindow>("frmDelEdinici1");
  ASSERT_NE(units, nullptr);
  pickRow(units, 1);
  settle();
  EXPECT_EQ(text(w, "txtDelEd2"), "2");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  EXPECT_EQ(dx::findWindow("frmDelEdinici1"), nullptr);

  // A lowest unit that names none opens the list when the next box is
  // entered; the pick goes to the lowest unit, the focus to the highest.
  w->activateWindow();
  dxtest::focusOn(w, "txtDelEd1");
  typeEnter("7");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 19);
  units = dx::findWindow<dx::codelist::ListWindow>("frmDelEdinici1");
  ASSERT_NE(units, nullptr);
  pickRow(units, 1);
  settle();
  EXPECT_EQ(text(w, "txtDelEd1"), "2");
  EXPECT_EQ(focusName(), "txtDelEd2");
}

TEST_F(PayListWindowTest, OptionsOrderAndFilterAtOnce) {
  FrmPlatenSpisok* w = open();
  press(w, "optDelEdinica");
  EXPECT_EQ(dossiers(w), (QStringList{"101", "102", "105", "103", "104", "106"}));
  press(w, "optPrezime");
  EXPECT_EQ(dossiers(w), (QStringList{"105", "102", "104", "101", "106", "103"}));
  press(w, "optGotovo");
  EXPECT_EQ(w->shownMethod(), dx::payroll::kMethodGotovo);
  EXPECT_EQ(dossiers(w), QStringList{"103"});
  EXPECT_EQ(totals(w), (QStringList{"15,001.00", "501.00", "15,501.00", "1,200.00", "0.00", "14,301.00"}));
  press(w, "optTekovna");
  type(w, "txtBanka", "3");
  press(w, "cmdPrikazi");
  EXPECT_EQ(w->shownMethod(), dx::payroll::kMethodTekovna);
  EXPECT_EQ(dossiers(w), (QStringList{"101", "106"}));
  // Bank 3 and cash: nothing, every total 0.00.
  type(w, "txtBanka", "3");
  press(w, "optGotovo");
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_EQ(totals(w), QStringList(6, "0.00"));
}

TEST_F(PayListWindowTest, PrintsTakeTheBoxesTheLastMethodAndTheKindOfPayment) {
  FrmPlatenSpisok* w = open();
  type(w, "txtBanka", "3");
  dxtest::focusOn(w, "txtBanka");
  dxtest::focusOn(w, "txtMesec");
  press(w, "optTekovna");
  ASSERT_EQ(dossiers(w), (QStringList{"101", "106"}));
  // Shown by unit: every list stays by dossier.
  press(w, "optDelEdinica");
  runs.clear();
  for (const char* b : {"cmdPlatenSpisok", "cmdKomplet", "cmdHrana", "cmdSocijalno"}) press(w, b);
  ASSERT_EQ(runs.size(), 4u);
  const QStringList templates{"j:\\Plata\\crPlatenSpisok.rpt", "j:\\Plata\\crPlatenSpisokJKP.rpt",
                              "j:\\Plata\\crHranaPrevoz.rpt", "j:\\Plata\\crPlatenSpisokSoc.rpt"};
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].templateFile, templates[int(i)]);
    EXPECT_EQ(runs[i].selectionFormula, dx::payroll::payListFormula(3, 1));
    EXPECT_EQ(runs[i].sortFields[0], "+{dPlata.plaVraboten}");
    ASSERT_EQ(runs[i].rows().size(), 2u) << i;
    EXPECT_EQ(runs[i].rows()[0][0], "101") << i;
    EXPECT_EQ(runs[i].rows()[1][0], "106") << i;
  }
  // The payment list: net, deductions, allowances, to pay, and the totals.
  const std::vector<QStringList> pl = runs[0].rows();
  EXPECT_EQ(pl[0].mid(3, 4), (QStringList{"1,200.00", "150.00", "400.00", "1,450.00"}));
  EXPECT_EQ(pl[1].mid(3, 4), (QStringList{"9,000.00", "0.00", "0.00", "9,000.00"}));
  // The food and transport list.
  EXPECT_EQ(runs[2].rows()[0].mid(3, 3), (QStringList{"300.00", "100.00", "400.00"}));
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7, Tekst1 FROM Naslov");
  ASSERT_TRUE(q.next());
  const QList<int> expected{5, 2013, 1, 1, 3, 1, 999};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(q.value(i).toInt(), expected[i]) << "Broj" << i + 1;
  EXPECT_EQ(q.value(7).toString(), "Tutunska banka");
  EXPECT_TRUE(naslovIznos5().isZero());
  dxtest::shoot(w, "frmPlatenSpisok-lists", runs);

  // "za banka" asks the kind of payment; 2 prints the food allowances and
  // stays for the later prints.
  {
    Asked asked;
    asked.inputs = {QString("2")};
    runs.clear();
    press(w, "cmdZaBanka");
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0], "Molam odberete:   1-Plata     2-Hrana     3-Prevoz");
    EXPECT_EQ(asked.titles[0], "Vid Isplata");
    EXPECT_EQ(asked.initials[0], "1");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, "J:\\Plata\\crSpisokZaBanka.rpt");
    ASSERT_EQ(runs[0].rows().size(), 2u);
    EXPECT_EQ(runs[0].rows()[0].last(), "300.00");
    EXPECT_EQ(runs[0].rows()[1].last(), "0.00");
    EXPECT_EQ(w->kindOfPayment(), 2);
    EXPECT_EQ(naslovIznos5(), dx::Money::fromDenars(2));
    press(w, "cmdPlatenSpisok");
    EXPECT_EQ(naslovIznos5(), dx::Money::fromDenars(2));

    // A kind outside 1-3, or a cancelled box: the message, no print, the
    // kind kept.
    for (std::optional<QString> a : {std::optional<QString>("4"), std::optional<QString>()}) {
      asked.clear();
      asked.inputs = {a};
      runs.clear();
      press(w, "cmdZaBanka");
      EXPECT_EQ(asked.texts(), QStringList{"Pogresen vid na Isplata"});
      EXPECT_TRUE(runs.empty());
      EXPECT_EQ(w->kindOfPayment(), 2);
    }

    // "Excell Tutunska": its own prompt and title; 1 lists the pay to be
    // paid into each account (net + sick pay - deductions).
    asked.clear();
    asked.inputs = {QString("1")};
    runs.clear();
    press(w, "cmdTutEksel");
    EXPECT_EQ(asked.prompts.back(), "Molam odberete:  1-Plata    2-Hrana    3-Prevoz");
    EXPECT_EQ(asked.titles.back(), "Vid na Isplata");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, "J:\\Plata\\crSpisokTutunska.rpt");
    EXPECT_EQ(runs[0].dataFiles[0], dx::report::companyData());
    ASSERT_EQ(runs[0].rows().size(), 2u);
    EXPECT_EQ(runs[0].rows()[0][0], "300000000001234");
    EXPECT_EQ(runs[0].rows()[0][2], "1,050.00");
    EXPECT_EQ(runs[0].rows()[1][2], "9,000.00");
    dxtest::shoot(w, "frmPlatenSpisok-tutunska", runs);
  }

  // A month typed after the display: printed with the method of the display.
  type(w, "txtMesec", "4");
  runs.clear();
  press(w, "cmdPlatenSpisok");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].rows().size(), 1u);
  EXPECT_EQ(runs[0].rows()[0][0], "108");
}

// Before any display the prints take the method the options show: every
// method.
TEST_F(PayListWindowTest, APrintBeforeTheFirstDisplayTakesTheOptionsShown) {
  FrmPlatenSpisok* w = open();
  EXPECT_EQ(w->shownMethod(), 0);
  runs.clear();
  press(w, "cmdSocijalno");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, dx::payroll::payListFormula(999, 4));
  EXPECT_EQ(runs[0].rows().size(), 6u);
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj4, Broj5, Tekst1 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 4);
  EXPECT_EQ(q.value(1).toInt(), 999);
  EXPECT_EQ(q.value(2).toString(), "site banki");
}

TEST_F(PayListWindowTest, ListsAsPdfFiles) {
  FrmPlatenSpisok* w = open();
  press(w, "cmdPrikazi");
  runs.clear();
  press(w, "cmdKomplet");
  {
    Asked asked;
    asked.inputs = {QString("1")};
    press(w, "cmdZaBanka");
  }
  ASSERT_EQ(runs.size(), 2u);
  for (size_t i = 0; i < runs.size(); ++i) {
    const QString path = root->path() + QString("/spisok%1.pdf").arg(i);
    dx::report::PdfOutput out(path);
    QString error;
    ASSERT_TRUE(out.deliver(runs[i], &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(5), "%PDF-");
  }
  // The complete list: every row, every amount of a row, its bank by name.
  ASSERT_EQ(runs[0].rows().size(), 6u);
  const QStringList first = runs[0].rows()[0];
  EXPECT_EQ(first.mid(4, 7), (QStringList{"1,000.00", "200.00", "1,200.00", "150.00", "300.00", "100.00",
                                          "1,450.00"}));
  // The bank list pays net + sick pay - deductions, to the rows paid through
  // a bank: 103, paid in cash, is not among them.
  ASSERT_EQ(runs[1].rows().size(), 5u);
  for (const QStringList& r : runs[1].rows()) EXPECT_NE(r[0], "103");
  EXPECT_EQ(runs[1].rows()[1].last(), "20,000.45");
  dxtest::shoot(w, "frmPlatenSpisok-prints", runs);
}

TEST_F(PayListWindowTest, BankFileButtonDisplaysTheBoxesFirst) {
  FrmPlatenSpisok* w = open();
  press(w, "cmdPrikazi");
  ASSERT_EQ(w->grid()->model()->rowCount(), 6);
  // A month typed without a display: the button displays it first.
  type(w, "txtMesec", "4");
  {
    Asked asked;
    press(w, "cmdDisketa");
  }
  EXPECT_EQ(w->selection().filter().key, (dx::payroll::PayKey{2013, 4, 1}));
  EXPECT_EQ(dossiers(w), QStringList{"108"});
}

TEST_F(PayListWindowTest, BankFileButtonWritesTheSelectionsFileOfTheBank) {
  FrmPlatenSpisok* w = open();
  // The two "za banka" keep their caption and tell by their tips which
  // prints and which writes the file.
  auto* print = w->findChild<QPushButton*>("cmdZaBanka");
  auto* file = w->findChild<QPushButton*>("cmdDisketa");
  EXPECT_EQ(dx::cyr::caption(print), dx::cyr::caption(file));
  EXPECT_EQ(file->toolTip(), "1-Alfa   3-Tutunska   4-Stopanska  5-Komercijalna   10-IK Banka");
  EXPECT_EQ(print->toolTip(), dx::payroll::kTipListForBank);
  // Bank 3 (Tutunska): one file of the kind asked, the selection's rows.
  type(w, "txtBanka", "3");
  {
    Asked asked;
    asked.inputs = {QString("1")};
    press(w, "cmdDisketa");
  }
  const QDir folder(dx::mapLegacyPath(dx::payroll::bank::kBankFolder));
  const QStringList files = folder.entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
  QFile f(folder.filePath(files[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().count('\n'), w->grid()->model()->rowCount());
}

// The bank files of a month with an employee paid in cash at every bank,
// under every option of the method of payment, in every layout, against
// kept files: the employee paid in cash (23,207.00 to the account "1") is
// in none, nor in a header's total or count of records.  Under "gotovo", and
// under "stedna" at the two banks that hold no savings account of the month,
// there is no payment through a bank: no file is written, and the window
// says so before it asks anything.
TEST_F(PayListWindowTest, BankFilesCarryOnlyPaymentsThroughABankUnderEveryOption) {
  sql("INSERT INTO dBanka (banKluc, banIme) VALUES (1, 'Alfa banka')");
  sql("INSERT INTO dBanka (banKluc, banIme) VALUES (10, 'IK banka')");
  sql("INSERT INTO dFirma (firKluc, firZiroSmetka3, firStatistika) VALUES (?, ?, ?)",
      {"Firma Test", "300000000012345", "4012345"});
  for (qint64 bank : {1, 3, 4, 5, 10})
    paylistfix::addPayRow({200 + bank, "Kesh", "Gotovinski", 1, dx::payroll::kMethodGotovo, bank, "23207", "0", "0",
                           "0", "0", "1"});
  for (qint64 bank : {1, 10}) {
    paylistfix::addPayRow({210 + bank, "Tea", "Tekovna", 1, dx::payroll::kMethodTekovna, bank, "10000.40", "0",
                           "400", "1200", "600", "210000000000" + QString::number(bank)});
    paylistfix::addPayRow({220 + bank, "Stefan", "Stedna", 2, dx::payroll::kMethodStedna, bank, "8000", "250", "0",
                           "0", "300", "5" + QString::number(bank)});
  }
  // The employees the files name.
  sql("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadMaticBroj) SELECT DISTINCT plaVraboten, plaIme, "
      "plaPrezime, '0101990450012' FROM dPlata");
  struct Layout {
    int bank;
    const char* name;
    std::vector<std::optional<QString>> inputs;  // the kind, the booking date, the company code
  };
  const Layout layouts[] = {{1, "ab", {}},
                            {3, "nlb", {QString("1")}},
                            {4, "sb", {QString("10-06-2013")}},
                            {5, "kb", {QString("1"), QString("12")}},
                            {10, "ik", {QString("1")}}};
  const std::pair<const char*, const char*> options[] = {
      {"optSite", "site"}, {"optGotovo", "gotovo"}, {"optStedna", "stedna"}, {"optTekovna", "tekovna"}};
  std::vector<dx::report::ReportRun> form32;
  dx::report::setReportSinkForTests([&](const dx::report::ReportRun& r) { form32.push_back(r); });
  FrmPlatenSpisok* w = open();
  QDir folder(dx::mapLegacyPath(dx::payroll::bank::kBankFolder));
  for (const Layout& l : layouts)
    for (const auto& [option, optionName] : options) {
      const QString golden = QString("cash-%1-%2.txt").arg(l.name, optionName);
      SCOPED_TRACE(golden.toStdString());
      const bool noPayment = QString(optionName) == "gotovo" || golden == "cash-sb-stedna.txt" ||
                             golden == "cash-kb-stedna.txt";
      type(w, "txtBanka", QString::number(l.bank));
      press(w, option);
      {
        Asked asked;
        asked.inputs.assign(l.inputs.begin(), l.inputs.end());
        asked.answers = {dx::MsgAnswer::No, dx::MsgAnswer::No};
        press(w, "cmdDisketa");
        if (noPayment) {
          EXPECT_EQ(asked.texts(), QStringList{dx::payroll::bank::kMsgNoBankPayment});
          EXPECT_TRUE(asked.prompts.empty());
        }
      }
      const QStringList files = folder.entryList(QDir::Files);
      if (noPayment) {
        EXPECT_TRUE(files.isEmpty()) << files.join(' ').toStdString();
        continue;
      }
      ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
      QFile f(folder.filePath(files[0]));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      f.close();
      EXPECT_FALSE(bytes.contains("23207")) << bytes.toStdString();
      QFile kept(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden/" + golden);
      EXPECT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
      EXPECT_EQ(kept.readAll(), bytes);
      ASSERT_TRUE(f.remove());
    }
  dx::report::setReportSinkForTests({});
  EXPECT_TRUE(form32.empty());
}

// The month's file of bank 3 and its papers under "site": "za banka" and the
// Tutunska list name exactly the accounts and amounts the file pays (the
// employee paid in cash in none).  "gotovo" after it, with the employee
// paid in cash alone listed, writes nothing: the month's file stays as it
// was, and the window says there is no payment through a bank.
TEST_F(PayListWindowTest, TheBankPapersPayWhomTheFilePaysAndCashAloneKeepsTheFile) {
  paylistfix::addPayRow({203, "Kesh", "Gotovinski", 1, dx::payroll::kMethodGotovo, 3, "23207", "0", "0", "0", "0",
                         "1"});
  sql("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadMaticBroj) SELECT DISTINCT plaVraboten, plaIme, "
      "plaPrezime, '0101990450012' FROM dPlata");
  FrmPlatenSpisok* w = open();
  type(w, "txtBanka", "3");
  press(w, "optSite");
  ASSERT_TRUE(dossiers(w).contains("203"));
  {
    Asked asked;
    asked.inputs = {QString("1")};
    press(w, "cmdDisketa");
  }
  const QDir folder(dx::mapLegacyPath(dx::payroll::bank::kBankFolder));
  const QStringList files = folder.entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
  QFile f(folder.filePath(files[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray written = f.readAll();
  f.close();
  // Each line of the file: the account, then the amount in hundredths (the
  // whole denars a paper's amount rounds to).
  QStringList paid;
  for (const QByteArray& line : written.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    paid << QString::fromLatin1(line.left(15)).trimmed() + " " + QString::number(line.mid(16, 10).toLongLong() / 100);
  }
  ASSERT_EQ(paid.size(), 3) << written.toStdString();
  auto whole = [](const QString& printed) {
    return QString::number(qRound64(QString(printed).remove(',').toDouble()));
  };

  runs.clear();
  for (const char* button : {"cmdZaBanka", "cmdTutEksel"}) {
    Asked asked;
    asked.inputs = {QString("1")};
    press(w, button);
  }
  ASSERT_EQ(runs.size(), 2u);
  QStringList zaBanka, tutunska;
  for (const QStringList& r : runs[0].rows()) zaBanka << r[3] + " " + whole(r[4]);
  for (const QStringList& r : runs[1].rows()) tutunska << r[0] + " " + whole(r[2]);
  EXPECT_EQ(zaBanka, paid);
  EXPECT_EQ(tutunska, paid);

  press(w, "optGotovo");
  ASSERT_EQ(dossiers(w), QStringList{"203"});
  {
    Asked asked;
    asked.inputs = {QString("1")};
    press(w, "cmdDisketa");
    EXPECT_EQ(asked.texts(), QStringList{dx::payroll::bank::kMsgNoBankPayment});
    EXPECT_TRUE(asked.prompts.empty());
  }
  EXPECT_EQ(folder.entryList(QDir::Files), files);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), written);
}

TEST_F(PayListWindowTest, LooksWholeOnTheScreen) {
  FrmPlatenSpisok* w = open();
  // The longest values: a long surname and account, the largest amounts.
  sql("UPDATE dPlata SET plaPrezime = ?, plaTekStedna = ?, plaNetoPlata = ? WHERE plaVraboten = 103",
      {QString("Trajkovska-Petrovska-Ilievska"), QString("30000000000123456789"), paylistfix::money("9999999.95")});
  type(w, "txtBanka", "5");
  dxtest::focusOn(w, "txtBanka");
  dxtest::focusOn(w, "txtMesec");
  type(w, "txtBanka", "999");
  press(w, "cmdPrikazi");
  settle();
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  ASSERT_EQ(text(w, "txtZaIsplata"), "10,065,551.00");
  for (const char* b : {"txtRedRab", "txtNetoPlata", "txtZaIsplata"}) {
    // The text with the box's frame and margins.
    QLineEdit* e = child<QLineEdit>(w, b);
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 10) << b;
  }
  for (const char* b : {"cmdPlatenSpisok", "cmdTutEksel", "cmdDisketa", "cmdIzlezi"}) {
    QPushButton* p = child<QPushButton>(w, b);
    EXPECT_GE(p->width(), p->sizeHint().width()) << b;
  }
  dxtest::shoot(w, screen.width() == 1366 ? "frmPlatenSpisok-1366" : "frmPlatenSpisok-first");
}

TEST_F(PayListWindowTest, OnALaptopScreen) {
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(1366, 768), "PayListWindowTest.LooksWholeOnTheScreen", &output))
      << output.toStdString();
}

}  // namespace pay_list_window_test
