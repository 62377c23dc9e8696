// The input supplies per document: groups summed by the database, rows formed
// from them (supplier groups without credit and partner 10 left out, cells of
// one row adding up), the kind filter, and the window with its two prints.
#include <gtest/gtest.h>

#include "finance/ui/journal_ui.h"
#include "vat/core/input_supplies.h"
#include "vat/ui/ddv_grid.h"
#include "vat/ui/frmddv220.h"
#include "vat/ui/vat_windows.h"
#include "vat_fixture.h"

using namespace dx;
using namespace dx::vat;

namespace {

class InputSuppliesTest : public vat_test::VatTest {
 protected:
  void SetUp() override {
    VatTest::SetUp();
    registerVatWindows();
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobPatnik) VALUES (10, 'deset', 0), (30, 'uvoznik', 0)");
  }
  // A row as "date dokument partner name | domestic block | import block"; a
  // cell never fed shows "0".
  static QStringList shown(const InputSupplies& s) {
    QStringList out;
    for (const SupplyRow& r : s.rows) {
      QStringList cells;
      for (int c = 0; c < kSupplyColumns; ++c) {
        if (c == kSupplyBlock) cells << "|";
        cells << (r.cells[c] ? value::amount(*r.cells[c]) : "0");
      }
      out << QString("%1 %2 %3 %4 | %5").arg(value::date(r.datum), r.dokument).arg(r.partner).arg(r.ime, cells.join(" "));
    }
    return out;
  }
  static qint64 scalarIn(const QSqlDatabase& d, const QString& text) {
    QSqlQuery q = dx::exec(d, text);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  static QString totals(const InputSupplies& s) {
    QStringList out;
    for (const Money& m : s.totals) out << value::amount(m);
    return out.join(" ");
  }
  static InputSupplies read(const QString& vid = " ", const QDate& od = QDate(2013, 1, 1),
                            const QDate& doo = QDate(2013, 12, 31)) {
    ResultOf<InputSupplies> s = readInputSupplies(db(), od, doo, vid);
    EXPECT_TRUE(s.isOk());
    return s.value;
  }
};

const QDate s1(2013, 3, 5), s2(2013, 3, 6), s3(2013, 3, 7);

TEST_F(InputSuppliesTest, RowsPerDocumentWithBasesFromTheVat) {
  // A domestic invoice at both rates.
  add("F", "A1", s1, "22000", 17, 0, 1230);
  add("F", "A1", s1, "13001", 1, 180, 0);
  add("F", "A1", s1, "13002", 1, 50, 0);
  // A base with a remainder: 1.00 / 18 * 100.
  add("F", "A2", s1, "22000", 17, 0, 6.56);
  add("F", "A2", s1, "13001", 1, 1, 0);
  // An import with a longer VAT account, counted by its first five digits.
  add("U", "B1", s2, "22100", 30, 0, 2000);
  add("U", "B1", s2, "130031", 1, 360, 0);
  add("U", "B1", s2, "13004", 1, 10, 0);
  // Input VAT only: partner code 1 and no name; another 130 account feeds nothing.
  add("F", "C1", s2, "13001", 1, 18, 0);
  add("F", "C2", s3, "13000", 1, 99, 0);
  // Left out: a payment on the debit of 220, and partner 10 on any account.
  add("F", "D1", s3, "22000", 17, 500, 0);
  add("F", "D2", s3, "22000", 10, 0, 700);
  add("F", "D2", s3, "13001", 10, 126, 0);
  // A credit note booked as a negative credit.
  add("F", "E1", s3, "22000", 245, 0, -118);
  add("F", "E1", s3, "13001", 1, -18, 0);

  const InputSupplies s = read();
  const QString k = QString(60, 'k');
  EXPECT_EQ(shown(s),
            QStringList({
                "05-03-2013 A1 17 kupuvac | 1,230.00 1,000.00 180.00 1,000.00 50.00 | 0 0 0 0 0",
                "05-03-2013 A2 17 kupuvac | 6.56 5.56 1.00 0 0 | 0 0 0 0 0",
                "06-03-2013 B1 30 uvoznik | 0 0 0 0 0 | 2,000.00 2,000.00 360.00 200.00 10.00",
                "06-03-2013 C1 1  | 0 100.00 18.00 0 0 | 0 0 0 0 0",
                "07-03-2013 C2 1  | 0 0 0 0 0 | 0 0 0 0 0",
                "07-03-2013 E1 245 " + k + " | -118.00 -100.00 -18.00 0 0 | 0 0 0 0 0",
            }));
  EXPECT_EQ(totals(s), "1,118.56 1,005.56 181.00 1,000.00 50.00 2,000.00 2,000.00 360.00 200.00 10.00");
  // The base is kept to four decimals: 1,000 + 5.5556 + 100 - 100.
  EXPECT_EQ(s.totals[SOsn18], *Money::parse("1005.5556"));
  EXPECT_TRUE(s.rows[0].inBlock(0));
  EXPECT_FALSE(s.rows[0].inBlock(1));
  EXPECT_FALSE(s.rows[4].inBlock(0));
  EXPECT_FALSE(s.rows[4].inBlock(1));
}

// Two groups feeding one cell of a row add up, so the rows agree with the
// totals: two supplier accounts, two VAT lines of two partners, a VAT group
// with credit only.
TEST_F(InputSuppliesTest, GroupsOfOneCellAddUp) {
  add("F", "A1", s1, "22000", 17, 0, 100);
  add("F", "A1", s1, "22001", 245, 0, 200);
  add("F", "A1", s1, "13001", 17, 18, 0);
  add("F", "A1", s1, "13001", 245, 36, 0);
  add("F", "A1", s1, "13002", 1, 0, 5);
  const InputSupplies s = read();
  EXPECT_EQ(shown(s), QStringList({"05-03-2013 A1 245 " + QString(60, 'k') +
                                   " | 300.00 300.00 54.00 0.00 0.00 | 0 0 0 0 0"}));
  Money sum;
  for (const SupplyRow& r : s.rows) sum += *r.cells[S220];
  EXPECT_EQ(sum, s.totals[S220]);
}

TEST_F(InputSuppliesTest, KindFilterDatesAndRowKeys) {
  add("F", "A1", QDate(2013, 2, 28), "22000", 17, 0, 1);
  add("F", "A1", QDate(2013, 3, 1), "22000", 17, 0, 2);   // the first day
  add("I", "A2", QDate(2013, 3, 31), "22000", 17, 0, 4);  // the last day
  add("F", "A3", QDate(2013, 4, 1), "22000", 17, 0, 8);
  add("F", "A4", QDate(2013, 3, 9), "22000", 999, 0, 16);  // partner not in the register
  struct Case {
    const char* what;
    QString vid;
    QString total;
  };
  for (const Case& c : std::vector<Case>{{"empty box", "", "6.00"},
                                         {"a blank", " ", "6.00"},
                                         {"kind I", "I", "4.00"},
                                         {"kind F", "F", "2.00"},
                                         {"a kind with no lines", "X", "0.00"}})
    EXPECT_EQ(value::amount(read(c.vid, QDate(2013, 3, 1), QDate(2013, 3, 31)).totals[S220]), c.total) << c.what;

  // The key is the document compared exactly, in its first 20 characters.
  sql("DELETE FROM dNalog");
  add("F", "abcdefghijklmnopqrsT1", s1, "22000", 17, 0, 1);
  add("F", "abcdefghijklmnopqrsT2", s1, "22000", 17, 0, 2);
  add("F", "ABCDEFGHIJKLMNOPQRST", s1, "22000", 17, 0, 4);
  const InputSupplies s = read();
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(value::amount(*s.rows[0].cells[S220]) + " " + value::amount(*s.rows[1].cells[S220]), "4.00 3.00");
}

// ---------------------------------------------------------------- the window

TEST_F(InputSuppliesTest, WindowShowsAndPrintsEachBlock) {
  add("F", "A1", s1, "22000", 17, 0, 1180);
  add("F", "A1", s1, "13001", 1, 180, 0);
  add("U", "B1", s2, "22100", 30, 0, 500);
  add("F", "C1", s2, "13000", 1, 7, 0);  // a row in neither print
  add("U", "D1", s3, "22000", 17, 0, 100);
  add("U", "D1", s3, "13003", 1, 36, 0);  // a row in both prints
  auto* w = open<FrmDDV220>(FrmDDV220::kName);
  EXPECT_EQ(text(w, "txtDatPoc"), "01-01-2013");
  EXPECT_EQ(text(w, "txtVidNalog1"), "");
  EXPECT_FALSE(enabled(w, "cmdPecati"));
  EXPECT_FALSE(enabled(w, "cmdUvoz"));

  type(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txtVidNalog1"), " ");
  const auto& grid = w->model().rows();
  ASSERT_EQ(grid.size(), 4u);
  EXPECT_EQ(grid[0], QStringList({"1", "05-03-2013", "A1", "17", "kupuvac", "1,180.00", "1,000.00", "180.00", "0", "0",
                                  "0", "0", "0", "0", "0"}));
  EXPECT_EQ(grid[2], QStringList({"3", "06-03-2013", "C1", "1", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(grid[3], QStringList({"4", "07-03-2013", "D1", "17", "kupuvac", "100.00", "0", "0", "0", "0", "0",
                                  "200.00", "36.00", "0", "0"}));
  EXPECT_EQ(text(w, "txt220"), "1,280.00");
  EXPECT_EQ(text(w, "txtOsnUvoz18"), "200.00");
  EXPECT_EQ(text(w, "txt221"), "500.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  EXPECT_TRUE(enabled(w, "cmdUvoz"));

  // Each print lists the rows of its block under their grid numbers.
  struct Case {
    const char* button;
    int mode, first;
    std::vector<int> rows;
  };
  for (const Case& c : std::vector<Case>{{"cmdPecati", 1, 5, {0, 3}}, {"cmdUvoz", 2, 10, {1, 3}}}) {
    runs.clear();
    click(w, c.button);
    ASSERT_EQ(runs.size(), 1u) << c.button;
    const std::vector<QStringList> printed = runs[0].rows();
    ASSERT_EQ(printed.size(), c.rows.size()) << c.button;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const QStringList& g = grid[c.rows[i]];
      QStringList want{g[0], g[1], g[2], g[3], finance::cyrText(g[4])};
      for (int k = 0; k < 5; ++k) want << (g[c.first + k] == "0" ? "0.00" : g[c.first + k]);
      EXPECT_EQ(printed[i], want) << c.button << " " << i;
    }
    EXPECT_EQ(dxtest::rows(bazaNaslov(), "SELECT Broj7, Tekst1, Tekst3, Broj1, Broj2 FROM Naslov"),
              QStringList{QString("%1|220|ddv|90004|320").arg(c.mode)});
  }

  // An empty period leaves the buttons enabled; its print has no rows.
  type(w, "txtDatPoc", "01-01-2014");
  type(w, "txtDatZav", "31-01-2014");
  click(w, "cmdPregled");
  EXPECT_TRUE(w->model().rows().empty());
  EXPECT_EQ(text(w, "txt220"), "0.00");
  EXPECT_TRUE(enabled(w, "cmdPecati"));
  runs.clear();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].rows().empty());
  EXPECT_EQ(scalarIn(bazaNaslov(), "SELECT COUNT(*) FROM Izlez"), 0);
}

// The printed amounts keep their ten-thousandths, so a column of bases adds
// up to the window's total, not to the sum of the rounded cells.
TEST_F(InputSuppliesTest, PrintedBasesAddUpToTheTotal) {
  for (const char* doc : {"A1", "A2", "A3"}) {
    add("F", doc, s1, "22000", 17, 0, 6.56);
    add("F", doc, s1, "13001", 1, 1, 0);
  }
  auto* w = open<FrmDDV220>(FrmDDV220::kName);
  type(w, "txtDatZav", "31-12-2013");
  click(w, "cmdPregled");
  EXPECT_EQ(text(w, "txtOsn18"), "16.67");  // 3 x 5.5556; the cells show 5.56
  click(w, "cmdPecati");
  QSqlQuery q = dx::exec(bazaNaslov(), "SELECT Iznos2 FROM Izlez ORDER BY Stavka");
  Money sum;
  int n = 0;
  while (q.next()) {
    sum += Money::fromDb(q.value(0));
    ++n;
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(sum, *Money::parse("16.6668"));
}

}  // namespace
