// The outgoing turnover per document: rows formed from hand-made journals
// (a row kept open while its sums are zero, the row key, the amounts each
// account feeds), the limit of lines, and the window with its print.
#include <gtest/gtest.h>

#include "finance/ui/journal_ui.h"
#include "vat/core/turnover.h"
#include "vat/ui/ddv_grid.h"
#include "vat/ui/frmddv120.h"
#include "vat/ui/vat_windows.h"
#include "vat_fixture.h"

using namespace dx;
using namespace dx::vat;

namespace {

class TurnoverTest : public vat_test::VatTest {
 protected:
  void SetUp() override {
    VatTest::SetUp();
    registerVatWindows();
  }
  // A row as "date vid dokument | six sums | partner name".
  static QStringList shown(const Turnover& t) {
    QStringList out;
    for (const TurnoverRow& r : t.rows) {
      QStringList sums;
      for (const Money& m : r.sums) sums << value::amount(m);
      out << QString("%1 %2 %3 | %4 | %5 %6")
                 .arg(value::date(r.datum), r.vid, r.dokument, sums.join(" "))
                 .arg(r.partner ? QString::number(*r.partner) : "-", r.ime);
    }
    return out;
  }
  static QString totals(const Turnover& t) {
    QStringList sums;
    for (const Money& m : t.totals) sums << value::amount(m);
    return sums.join(" ");
  }
  static Turnover read(const QDate& od = QDate(2013, 1, 1), const QDate& doo = QDate(2013, 12, 31)) {
    ResultOf<Turnover> t = readTurnover(db(), od, doo);
    EXPECT_TRUE(t.isOk());
    return t.value;
  }
};

const QDate d1(2013, 3, 5), d2(2013, 3, 6), d3(2013, 3, 7);

TEST_F(TurnoverTest, OneRowPerDocumentWithItsAmounts) {
  // An invoice: 120 debit, base and VAT of the first group.
  add("F", "100", d1, "12000", 17, 11800, 0);
  add("F", "100", d1, "74001", 1, 0, 10000);
  add("F", "100", d1, "23001", 1, 0, 1800);
  // The second group, a base debit lowering it, a VAT debit ignored.
  add("F", "101", d2, "12000", 245, 1050, 0);
  add("F", "101", d2, "74002", 1, 0, 1500);
  add("F", "101", d2, "74002", 1, 500, 0);
  add("F", "101", d2, "23002", 1, 0, 50);
  add("F", "101", d2, "23002", 1, 70, 0);
  // Export, and a payment credited to 120 which adds nothing and sets no partner.
  add("F", "102", d2, "12100", 17, 900, 0);
  add("I", "103", d3, "12000", 245, 0, 300);
  add("I", "103", d3, "74600", 1, 0, 300);  // 746 is not a selected group: the row stays open
  // The other base accounts of the first group.
  add("I", "104", d3, "74700", 1, 0, 1);
  add("I", "104", d3, "76900", 1, 0, 2);
  add("I", "104", d3, "74501", 1, 0, 4);
  add("I", "104", d3, "74502", 1, 0, 8);

  const Turnover t = read();
  const QString k = QString(60, 'k');
  EXPECT_EQ(shown(t), QStringList({
                          "05-03-2013 F 100 | 11,800.00 10,000.00 1,800.00 0.00 0.00 0.00 | 17 kupuvac",
                          "06-03-2013 F 101 | 1,050.00 0.00 0.00 1,000.00 50.00 0.00 | 245 " + k,
                          "06-03-2013 F 102 | 0.00 0.00 0.00 0.00 0.00 900.00 | 17 kupuvac",
                          "07-03-2013 I 104 | 0.00 7.00 0.00 8.00 0.00 0.00 | - ",
                      }));
  EXPECT_EQ(totals(t), "12,850.00 10,007.00 1,800.00 1,008.00 50.00 900.00");
  EXPECT_TRUE(t.printable());
}

TEST_F(TurnoverTest, RowKeptOpenWhileItsSumsAreZero) {
  struct Case {
    const char* what;
    std::function<void()> journal;
    QStringList rows;
  };
  const std::vector<Case> cases = {
      {"a document adding nothing continues into the next one's row",
       [] {
         add("F", "200", d1, "74200", 1, 0, 100);
         add("F", "201", d1, "12000", 17, 100, 0);
       },
       {"05-03-2013 F 201 | 100.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac"}},
      {"the last document adding nothing keeps a row of zeros",
       [] {
         add("F", "200", d1, "12000", 17, 100, 0);
         add("F", "201", d2, "74200", 1, 0, 100);
         add("F", "201", d2, "23003", 1, 0, 100);
       },
       {"05-03-2013 F 200 | 100.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac",
        "06-03-2013 F 201 | 0.00 0.00 0.00 0.00 0.00 0.00 | - "}},
      {"other kinds of the same document make other rows",
       [] {
         add("F", "300", d1, "12000", 245, 20, 0);
         add("I", "300", d1, "12000", 17, 30, 0);
       },
       {"05-03-2013 F 300 | 20.00 0.00 0.00 0.00 0.00 0.00 | 245 " + QString(60, 'k'),
        "05-03-2013 I 300 | 30.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac"}},
      {"only the first 20 characters of kind and document count",
       [] {
         add("F", "ABCDEFGHIJKLMNOPQRS1", d1, "12000", 17, 10, 0);
         add("F", "ABCDEFGHIJKLMNOPQRS2", d1, "12000", 17, 20, 0);
         add("F", "ABCDEFGHIJKLMNOPQR3", d1, "12000", 17, 40, 0);
       },
       {"05-03-2013 F ABCDEFGHIJKLMNOPQR3 | 40.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac",
        "05-03-2013 F ABCDEFGHIJKLMNOPQRS2 | 30.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac"}},
      {"one document on two dates with another between gives separate rows",
       [] {
         add("F", "400", d1, "12000", 17, 10, 0);
         add("F", "401", d2, "12000", 17, 20, 0);
         add("F", "400", d3, "12000", 17, 40, 0);
       },
       {"05-03-2013 F 400 | 10.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac",
        "06-03-2013 F 401 | 20.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac",
        "07-03-2013 F 400 | 40.00 0.00 0.00 0.00 0.00 0.00 | 17 kupuvac"}},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dNalog");
    c.journal();
    EXPECT_EQ(shown(read()), c.rows) << c.what;
  }
  // The kind is compared without letter case: one row.
  sql("DELETE FROM dNalog");
  add("f", "300", d1, "12000", 17, 10, 0);
  add("F", "300", d1, "74001", 1, 0, 20);
  const Turnover t = read();
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(value::amount(t.rows[0].sums[T120]), "10.00");
  EXPECT_EQ(value::amount(t.rows[0].sums[TOsn1]), "20.00");
}

TEST_F(TurnoverTest, SelectionByDatesAccountsAndPartners) {
  add("F", "1", QDate(2013, 2, 28), "12000", 17, 1, 0);
  add("F", "2", QDate(2013, 3, 1), "12000", 17, 2, 0);    // the first day
  add("F", "3", QDate(2013, 3, 31), "12000", 17, 4, 0);   // the last day
  add("F", "4", QDate(2013, 4, 1), "12000", 17, 8, 0);
  add("F", "5", QDate(2013, 3, 10), "12000", 999, 16, 0);  // partner not in the register
  add("F", "6", QDate(2013, 3, 10), "1200", 17, 32, 0);    // group 120 of a shorter account
  add("F", "7", QDate(2013, 3, 10), "12200", 17, 64, 0);   // not a selected group
  EXPECT_EQ(totals(read(QDate(2013, 3, 1), QDate(2013, 3, 31))), "38.00 0.00 0.00 0.00 0.00 0.00");
  // A range that ends before it starts selects nothing.
  const Turnover none = read(QDate(2013, 3, 31), QDate(2013, 3, 1));
  EXPECT_TRUE(none.rows.empty());
  EXPECT_FALSE(none.printable());
  // Amounts only in the base and VAT columns do not make the list printable.
  sql("DELETE FROM dNalog");
  add("F", "8", d1, "74001", 1, 0, 100);
  add("F", "8", d1, "23001", 1, 0, 18);
  EXPECT_FALSE(read().printable());
}

TEST_F(TurnoverTest, AtMostTheLimitOfLines) {
  addMany(kTurnoverMaxLines, "12000", 1, 1);
  Turnover t = read();
  EXPECT_FALSE(t.tooMany);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(value::amount(t.totals[T120]), "25,000.00");
  addMany(1, "74200", 1, kTurnoverMaxLines + 1);
  t = read();
  EXPECT_TRUE(t.tooMany);
  EXPECT_TRUE(t.rows.empty());
  EXPECT_EQ(totals(t), "0.00 0.00 0.00 0.00 0.00 0.00");
}

// ---------------------------------------------------------------- the window

TEST_F(TurnoverTest, WindowShowsPrintsTheGridAndRefusesTooManyLines) {
  add("F", "100", d1, "12000", 17, 11800, 0);
  add("F", "100", d1, "74001", 1, 0, 10000);
  add("F", "100", d1, "23001", 1, 0, 1800);
  add("F", "101", d2, "74200", 1, 0, 5);  // adds nothing: the last row keeps zeros
  auto* w = open<FrmDDV120>(FrmDDV120::kName);
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_EQ(text(w, "txt120"), "0.00");

  // A period box without a date says so when it is left.
  focusTo(w, "txtDatZav");
  type(w, "txtDatZav", "32-01-2013");
  enter(w, "txtDatZav");
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen kraen datum: 32-01-2013"});
  EXPECT_EQ(focused(), "txtDatZav");
  msgs.clear();
  type(w, "txtDatZav", "31-12-2013");

  click(w, "cmdPregled");
  const auto& grid = w->model().rows();
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0], QStringList({"1", "05-03-2013", "F", "100", "11,800.00", "10,000.00", "1,800.00", "0.00", "0.00",
                                  "0.00", "17", "kupuvac"}));
  EXPECT_EQ(grid[1], QStringList({"2", "06-03-2013", "F", "101", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1",
                                  ""}));
  EXPECT_EQ(text(w, "txt120"), "11,800.00");
  EXPECT_EQ(text(w, "txt7511"), "10,000.00");
  EXPECT_EQ(text(w, "txt2601"), "1,800.00");
  EXPECT_EQ(text(w, "txt121"), "0.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));

  // The print takes the grid as shown and the period boxes as they read now.
  type(w, "txtDatPoc", "01-02-2013");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  const std::vector<QStringList> printed = runs[0].rows();
  ASSERT_EQ(printed.size(), grid.size());
  for (size_t r = 0; r < grid.size(); ++r) {
    const QStringList& g = grid[r];
    EXPECT_EQ(printed[r], QStringList({g[0], g[1], g[2], g[3], g[10], finance::cyrText(g[11]), g[4], g[5], g[6], g[7], g[8], g[9]}))
        << r;
  }
  EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Datum1, Tekst1, Tekst2, Tekst7 FROM Naslov"),
            QStringList{"2013-02-01|120|121|74502"});

  // Too many lines: the message, an empty grid and zero totals; the print
  // button stays as it was.
  addMany(kTurnoverMaxLines + 1, "74200", 1, 1);
  click(w, "cmdPregled");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgPregolemBroj});
  EXPECT_TRUE(w->model().rows().empty());
  EXPECT_EQ(text(w, "txt120"), "0.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
}

}  // namespace
