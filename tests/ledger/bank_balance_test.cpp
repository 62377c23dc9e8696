// The bank balance window: the bank accounts, receivables and liabilities
// views on a small journal summed by hand (rows, order, euros rounded per
// row and then added up), the checks of its boxes, and the workbooks of its
// export read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <ixion/address.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>

#include "../finance/journal_window_fixture.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/ledger/core/bank_balance.h"
#include "finance/ledger/ui/frmmisbankballance.h"
#include "finance/ledger/ui/ledger_windows.h"

using namespace dx;
using namespace dx::ledger;
using finance_test::JournalWindowTest;

namespace {

// A worksheet read back: every filled cell as "A1=text", in row order.
struct ReadSheet {
  std::string name;
  QStringList cells;
  bool allText = true;
};

ReadSheet readWorkbook(const QString& path) {
  orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
  orcus::spreadsheet::import_factory factory{doc};
  orcus::orcus_xlsx app(&factory);
  app.read_file(path.toStdString());
  ReadSheet out;
  if (doc.get_sheet_count() != 1) return out;
  out.name = std::string(doc.get_sheet_name(0));
  const ixion::model_context& cx = doc.get_model_context();
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 10; ++c) {
      const ixion::abs_address_t a(0, r, c);
      const ixion::celltype_t t = cx.get_celltype(a);
      if (t == ixion::celltype_t::empty) continue;
      if (t != ixion::celltype_t::string) out.allText = false;
      const QString text = t == ixion::celltype_t::string ? QString::fromStdString(std::string(cx.get_string_value(a)))
                                                          : QString::number(cx.get_numeric_value(a));
      out.cells << QString("%1%2=%3").arg(QChar('A' + c)).arg(r + 1).arg(text);
    }
  return out;
}

class BankTest : public JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    // The fixture's chart holds 10000 and 10200 already.
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('1000', 'blagajna'), ('1020', 'smetki'), ('1030', 'devizni'), "
        "('10201', 'Stopanska banka'), ('10300', 'devizna smetka'), ('10301', 'mala 1'), ('10302', 'mala 2'), "
        "('12100', 'kupuvaci 2'), ('22100', 'dobavuvaci 2')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobPatnik) VALUES (45, 'Partner 45', 0), (50, 'avans', 0), "
        "(60, 'dvaeset', 0)");
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSintetika")] = 1;
    registerLedgerWindows();
  }
  void TearDown() override {
    FrmMisBankBallance::setPathChooser({});
    JournalWindowTest::TearDown();
  }
  static void add(const QString& konto, const QDate& datum, qint64 partner, const QString& dokument,
                  const QDate& datDos, double dolzi, double pobaruva) {
    static int stavka = 0;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalDatIzd, nalDatDos, nalDolzi, nalPobaruva) VALUES ('F', 1, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
        {++stavka, datum, konto, partner, dokument, datum, datDos, Money::fromDouble(dolzi).toDb(),
         Money::fromDouble(pobaruva).toDb()});
  }
  static void add(const QString& konto, double dolzi, double pobaruva, const QDate& datum = QDate(2013, 3, 1)) {
    add(konto, datum, 1, "D1", datum, dolzi, pobaruva);
  }
  // The bank accounts' journal.
  static void seedBanks() {
    add("10000", 6150, 0);
    add("10000", 1000, 0, QDate(2012, 12, 31));  // before the period
    add("10200", 500, 0);
    add("10200", 0, 500);                        // cancels out: 0.00
    add("10300", 0, 123);                        // an overdraft
    add("10301", 0.01, 0);
    add("10302", 0.01, 0);
    add("1020", 999, 0);                         // on the synthetic account itself: never shown
    add("10209", 777, 0);                        // not in the chart: never shown
  }
  // Receivables on 1200/1210 and liabilities on 2200/2210.
  static void seedPartners() {
    const QDate d(2013, 3, 1);
    // Customer 17: F-1 paid under its own number, F-2 and E-1 open.
    add("12000", d, 17, "F-2", QDate(2013, 3, 15), 500, 0);
    add("12000", d, 17, "F-1", QDate(2013, 2, 10), 1000, 0);
    add("12000", d, 17, "F-1", QDate(2013, 2, 10), 0, 1000);
    add("12000", d, 17, "E-1", QDate(2013, 2, 28), 200, 0);
    add("12000", QDate(2012, 12, 31), 17, "F-2", QDate(2013, 3, 15), 70, 0);  // before the period
    // Customer 45: one document under two due dates; the listed one is the last.
    add("12000", d, 45, "F-7", QDate(2013, 4, 20), 100, 0);
    add("12000", d, 45, "F-7", QDate(2013, 4, 1), 300, 0);
    // Two texts alike in their first twenty characters: one document.
    add("12000", d, 60, "12345678901234567890A", QDate(2013, 6, 30), 400, 0);
    add("12000", d, 60, "12345678901234567890B", QDate(2013, 6, 30), 100, 0);
    // Lines cancelling to 0: no row, while the euros rounded per row leave a cent.
    add("12000", d, 245, "Z-1", QDate(2013, 3, 1), 100, 0);
    add("12000", d, 245, "Z-2", QDate(2013, 3, 1), 0, 50);
    add("12000", d, 245, "Z-3", QDate(2013, 3, 1), 0, 50);
    // A partner without a record: nowhere.
    add("12000", d, 999, "N-1", QDate(2013, 3, 1), 5000, 0);
    // The same customer on a second account; an advance alone.
    add("12100", d, 45, "F-8", QDate(2013, 5, 5), 250, 0);
    add("12100", d, 50, "AV-1", QDate(2013, 6, 1), 0, 600);
    // Suppliers: UF-1 open, UF-2 paid, an advance paid to a supplier.
    add("22000", d, 17, "UF-1", QDate(2013, 1, 10), 0, 800);
    add("22000", d, 17, "UF-2", QDate(2013, 1, 11), 0, 300);
    add("22000", d, 17, "UF-2", QDate(2013, 1, 11), 300, 0);
    add("22100", d, 45, "UF-3", QDate(2013, 1, 12), 100, 0);
  }
  static QStringList rowsOf(const BankGrid& g) {
    QStringList out;
    for (const BankRow& r : g.rows) {
      QStringList cells;
      for (const QString& c : r) cells << c;
      out << cells.join("|");
    }
    return out;
  }
  static BankGrid view(BankView v, double kurs, const std::vector<BankAccount>& accounts = {}) {
    ResultOf<BankGrid> g = readBankView(db(), v, {QDate(2013, 1, 1), QDate(2013, 12, 31), kurs}, accounts);
    EXPECT_TRUE(g.isOk());
    return g.value;
  }
  static QString bank(const char* konto, const char* naziv) {
    return QString(naziv).leftJustified(50) + "|" + QString(konto).leftJustified(6);
  }
};

// ---------------------------------------------------------------- the views

TEST_F(BankTest, BankViewListsEveryBankAccountOfTheChart) {
  seedBanks();
  ResultOf<std::vector<BankAccount>> accounts = readBankAccounts(db());
  ASSERT_TRUE(accounts.isOk());
  // 1000, 1020 and 1030 themselves are not listed; 10000 sorts first.
  const BankGrid g = view(BankView::Banka, 61.5, accounts.value);
  EXPECT_EQ(rowsOf(g), (QStringList{
                           "1|" + bank("10000", "naziv 10000") + "|6,150.00|100.00|0|0|",
                           "2|" + bank("10200", "naziv 10200") + "|0.00|0.00|0|0|",
                           "3|" + bank("10201", "Stopanska banka") + "|0|0|0|0|",
                           "4|" + bank("10300", "devizna smetka") + "|-123.00|-2.00|0|0|",
                           "5|" + bank("10301", "mala 1") + "|0.01|0.00|0|0|",
                           "6|" + bank("10302", "mala 2") + "|0.01|0.00|0|0|",
                       }));
  EXPECT_EQ(value::amount(g.mkd), "6,027.02");
  EXPECT_EQ(value::amount(g.eur), "98.00");
  // Each row's euros are rounded to the cent, a half to the even cent, before
  // they are added: 0.005 gives 0.00, twice; the sum converted would give 0.01.
  const BankGrid two = view(BankView::Banka, 2, accounts.value);
  EXPECT_EQ(two.rows[0][4], "3,075.00");
  EXPECT_EQ(two.rows[3][4], "-61.50");
  EXPECT_EQ(two.rows[4][4], "0.00");
  EXPECT_EQ(value::amount(two.eur), "3,013.50");
  // A period without bank lines lists every account with its zeros.
  ResultOf<BankGrid> empty = readBankView(db(), BankView::Banka, {QDate(2014, 1, 1), QDate(2014, 1, 31), 61.5},
                                          accounts.value);
  ASSERT_TRUE(empty.isOk());
  EXPECT_EQ(empty.value.rows.size(), 6u);
  for (const BankRow& r : empty.value.rows) EXPECT_EQ(r[3] + r[4], "00");
  EXPECT_EQ(value::amount(empty.value.eur), "0.00");
}

TEST_F(BankTest, ReceivablesAndLiabilitiesPerAccountAndPartner) {
  seedPartners();
  // By account, then partner; documents in their order, the open ones listed.
  const BankGrid r = view(BankView::Pobaruvanja, 61.5);
  EXPECT_EQ(rowsOf(r), (QStringList{
                           "1|kupuvac|12000  17|E-1; F-2; |28-02-2013; 15-03-2013; |700.00|11.38|",
                           "2|Partner 45|12000  45|F-7; |20-04-2013; |400.00|6.51|",
                           "3|dvaeset|12000  60|12345678901234567890; |30-06-2013; |500.00|8.13|",
                           // 250 / 61.5 = 4.06504..: one rounding to the cent.
                           "4|Partner 45|12100  45|F-8; |05-05-2013; |250.00|4.07|",
                           // An advance: its document listed though it is not open.
                           "5|avans|12100  50|AV-1; |01-06-2013; |-600.00|-9.76|",
                       }));
  EXPECT_EQ(value::amount(r.mkd), "1,250.00");
  // Partner 245's rows add 1.63 - 0.81 - 0.81 = 0.01 to the euros.
  EXPECT_EQ(value::amount(r.eur), "20.34");

  const BankGrid l = view(BankView::Dolgovi, 61.5);
  EXPECT_EQ(rowsOf(l), (QStringList{
                           "1|kupuvac|22000  17|UF-1; |10-01-2013; |-800.00|-13.01|",
                           "2|Partner 45|22100  45|UF-3; |12-01-2013; |100.00|1.63|",
                       }));
  EXPECT_EQ(value::amount(l.mkd), "-700.00");
  EXPECT_EQ(value::amount(l.eur), "-11.38");
}

// ---------------------------------------------------------------- the window

TEST_F(BankTest, WindowShowsTheViewsAndChecksItsBoxes) {
  seedBanks();
  seedPartners();
  auto* w = open<FrmMisBankBallance>(FrmMisBankBallance::kName);
  EXPECT_EQ(w->windowTitle(), "Bank Ballance");
  EXPECT_EQ(c(w, "txtDatPoc")->displayText(), "01-01-2013");
  EXPECT_EQ(c(w, "txtDatZav")->displayText(), value::date(firma().RabotenDatum));
  EXPECT_EQ(text(w, "txtKurs"), "61.5");
  EXPECT_EQ(text(w, "txtMKD"), "0");
  EXPECT_FALSE(enabled(w, "cmdGlSite"));
  EXPECT_FALSE(enabled(w, "Grid1"));
  EXPECT_TRUE(c<QRadioButton>(w, "optBanka")->isChecked());

  // The period boxes: a date that is not one is refused when left; Enter
  // goes from the start to the end and on to the rate.
  focusTo(w, "txtDatPoc");
  QTest::keyClicks(c(w, "txtDatPoc"), "31022013");
  focusTo(w, "txtDatZav");
  EXPECT_EQ(msgs.lastText(), "Pogresen poceten datum: 31-02-2013");
  settle();
  EXPECT_EQ(focused(), "txtDatPoc");
  msgs.clear();
  c(w, "txtDatPoc")->clear();
  QTest::keyClicks(c(w, "txtDatPoc"), "0101");  // the year completed from the active one
  enter(w, "txtDatPoc");
  EXPECT_EQ(c(w, "txtDatPoc")->displayText(), "01-01-2013");
  EXPECT_EQ(focused(), "txtDatZav");
  QTest::keyClicks(c(w, "txtDatZav"), "31122013");
  enter(w, "txtDatZav");
  EXPECT_EQ(focused(), "txtKurs");
  EXPECT_TRUE(msgs.texts().isEmpty());

  // The bank view.
  click(w, "cmdPregled");
  EXPECT_EQ(w->shown().rows.size(), 6u);
  EXPECT_EQ(text(w, "txtMKD"), "6,027.02");
  EXPECT_EQ(text(w, "txtEUR"), "98.00");
  EXPECT_TRUE(enabled(w, "cmdGlSite"));
  EXPECT_TRUE(enabled(w, "Grid1"));
  EXPECT_EQ(w->grid()->model()->headerData(3, Qt::Horizontal).toString(), "Actual Balance MKD");

  // An option shows its view at once; the liabilities carry nothing over
  // from the receivables.
  c<QRadioButton>(w, "optPobar")->click();
  settle();
  EXPECT_EQ(w->shown().rows.size(), 5u);
  EXPECT_EQ(text(w, "txtMKD"), "1,250.00");
  EXPECT_EQ(w->grid()->model()->headerData(5, Qt::Horizontal).toString(), "Receiv. Amount MKD");
  c<QRadioButton>(w, "optDobav")->click();
  settle();
  EXPECT_EQ(w->shown().rows.size(), 2u);
  EXPECT_EQ(w->shown().rows[0][3], "UF-1; ");
  EXPECT_EQ(text(w, "txtEUR"), "-11.38");

  // The rate: empty or 0 becomes 1 when left; no number is refused before any query.
  for (const char* typed : {"", "0", "0.00"}) {
    focusTo(w, "txtKurs");
    type(w, "txtKurs", typed);
    focusTo(w, "txtDatPoc");
    EXPECT_EQ(text(w, "txtKurs"), "1") << typed;
  }
  focusTo(w, "txtKurs");  // the start box, left empty, becomes 1 January
  EXPECT_EQ(c(w, "txtDatPoc")->displayText(), "01-01-2013");
  type(w, "txtKurs", "6l.5");
  c<QRadioButton>(w, "optBanka")->click();
  settle();
  EXPECT_EQ(msgs.lastText(), "Pogresen kurs: 6l.5");
  EXPECT_EQ(w->shown().view, BankView::Dolgovi);
  EXPECT_EQ(text(w, "txtEUR"), "-11.38");
  msgs.clear();
  type(w, "txtKurs", "1");
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txtEUR"), text(w, "txtMKD"));

  // The exit gives the caller code and the date mode back.
  firma().caller(Caller::Kartica) = 27;
  firma().RezimDatum = 3;
  click(w, "cmdIzlez");
  EXPECT_EQ(firma().caller(Caller::Kartica), 0);
  EXPECT_EQ(firma().RezimDatum, 0);
  EXPECT_FALSE(findWindow(FrmMisBankBallance::kName));
}

// ---------------------------------------------------------------- the workbooks

TEST_F(BankTest, ExportWritesTheShownGridAsText) {
  seedBanks();
  seedPartners();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FrmMisBankBallance::setPathChooser([&](BankView v) { return dir.filePath(bankExport(v).file); });
  auto* w = open<FrmMisBankBallance>(FrmMisBankBallance::kName);
  c(w, "txtDatZav")->setText("31-12-2013");

  click(w, "cmdPregled");
  click(w, "cmdGlSite");
  EXPECT_EQ(msgs.lastText(), "Uspesen zapis na MIS - Bank Balance");
  EXPECT_EQ(msgs.shown.back().title, "na " + QDir::toNativeSeparators(dir.filePath("MISBankBalance.xlsx")));
  ReadSheet s = readWorkbook(dir.filePath("MISBankBalance.xlsx"));
  EXPECT_EQ(s.name, "Sheet1");
  EXPECT_TRUE(s.allText);
  ASSERT_GE(s.cells.size(), 9);
  EXPECT_EQ(s.cells.mid(0, 3), (QStringList{"A1=" + firma().PatekaFirma, "E1=po kurs: 61.5",
                                            "C3=MIS - Bank Balance: 01-01-2013 - 31-12-2013"}));
  // Five columns of titles and of each row, from row 5.
  EXPECT_EQ(s.cells.mid(3, 6), (QStringList{"A5= # ", "B5=Bank", "C5=Bank details", "D5=Actual Balance MKD",
                                            "E5=Actual Balance EUR", "A6=1"}));
  EXPECT_TRUE(s.cells.contains("C6=10000 "));
  EXPECT_TRUE(s.cells.contains("D6=6,150.00"));
  EXPECT_TRUE(s.cells.contains("E11=0.00"));
  EXPECT_EQ(s.cells.size(), 3 + 5 + 6 * 5);

  // The receivables: seven columns; a period changed since the display
  // heads the old grid.
  c<QRadioButton>(w, "optPobar")->click();
  settle();
  c(w, "txtDatZav")->setText("30-06-2013");
  click(w, "cmdGlSite");
  EXPECT_EQ(msgs.lastText(), "Uspesen zapis na MIS - Receivables");
  s = readWorkbook(dir.filePath("MISReceivables.xlsx"));
  EXPECT_TRUE(s.cells.contains("C3=MIS - Receivables: 01-01-2013 - 30-06-2013"));
  EXPECT_TRUE(s.cells.contains("G5=Receiv. Amount EUR"));
  EXPECT_TRUE(s.cells.contains("C6=12000  17"));
  EXPECT_TRUE(s.cells.contains("D6=E-1; F-2; "));
  EXPECT_TRUE(s.cells.contains("G10=-9.76"));
  EXPECT_EQ(s.cells.size(), 3 + 7 + 5 * 7);

  // The liabilities of a period without lines: the heading and the titles.
  c(w, "txtDatPoc")->setText("01-01-2014");
  c(w, "txtDatZav")->setText("31-01-2014");
  c<QRadioButton>(w, "optDobav")->click();
  settle();
  ASSERT_TRUE(w->shown().rows.empty());
  click(w, "cmdGlSite");
  EXPECT_EQ(msgs.lastText(), "Uspesen zapis na MIS - Liabilities");
  s = readWorkbook(dir.filePath("MISLiabilities.xlsx"));
  EXPECT_EQ(s.cells.size(), 3 + 7);
  EXPECT_EQ(s.cells.last(), "G5=Liabil. Amount EUR");
}

TEST_F(BankTest, AFailedExportIsReportedAndLeavesNoFile) {
  seedBanks();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Where the folder should be stands a file; where the workbook should be, a folder.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
  for (const QString& path : {dir.filePath("blocker/MISBankBalance.xlsx"), dir.filePath("taken.xlsx")}) {
    SCOPED_TRACE(path.toStdString());
    FrmMisBankBallance::setPathChooser([&](BankView) { return path; });
    auto* w = open<FrmMisBankBallance>(FrmMisBankBallance::kName);
    click(w, "cmdPregled");
    msgs.clear();
    click(w, "cmdGlSite");
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.lastText().startsWith("Neuspesen zapis na ")) << msgs.lastText().toStdString();
    EXPECT_FALSE(QFileInfo(path).isFile());
    EXPECT_FALSE(QFileInfo::exists(path + ".part"));
    closeWindow(FrmMisBankBallance::kName);
    settle();
  }
}

}  // namespace
