// The yearly record card: the kind groups into their rows and the month and
// year columns, the points and point value of final pays only, the cells'
// texts (a blank for zero), the list of the year's employees in the ranges,
// and the cards printed, one or all, one card a page.
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/core/session.h"
#include "evt2_fixture.h"
#include "payroll/core/evt2.h"

namespace evt2_test {

using namespace dx;
using namespace dx::payroll;
using evt2fix::d;

TEST(Evt2Card, KindsLandInTheirGroups) {
  struct Case {
    int kind, hoursRow, amountRow;
  } cases[] = {
      {1, 4, 16},  {2, 4, 16},  {4, 4, 16},  {6, 4, 16},  {3, 5, 17},  {5, 6, 18},  {7, 7, 19},  {61, 8, 20},
      {21, 9, 21}, {22, 10, 22}, {23, 11, 23}, {31, 12, 24}, {39, 12, 24}, {41, 13, 0}, {49, 13, 0}, {71, 0, 26},
      {79, 0, 26}, {81, 0, 27}, {89, 0, 27}, {0, 0, 0},   {8, 0, 0},   {20, 0, 0},  {24, 0, 0},  {30, 0, 0},
      {40, 0, 0},  {50, 0, 0},  {60, 0, 0},  {62, 0, 0},  {70, 0, 0},  {80, 0, 0},  {90, 0, 0},  {91, 0, 0},
      {-1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(evt2HoursRow(c.kind), c.hoursRow);
    EXPECT_EQ(evt2AmountRow(c.kind), c.amountRow);
    // One entry in May: its rows, the totals, the year; nothing else.
    const Evt2Card card = evt2Card({}, {{5, c.kind, 8, d(1000)}});
    for (int r = 1; r < kEvt2Rows; ++r)
      for (int col = 1; col < kEvt2Columns; ++col) {
        Money want;
        const bool month = col == 5 || col == 13;
        if (month && c.hoursRow && (r == c.hoursRow || r == kEvt2HoursTotal)) want = Money::fromDenars(8);
        if (month && c.amountRow && (r == c.amountRow || r == kEvt2AmountsTotal)) want = d(1000);
        EXPECT_EQ(card.at(r, col), want) << "row " << r << " column " << col;
      }
  }
}

TEST(Evt2Card, MonthsSumAndPaysSet) {
  const Evt2Card card = evt2Card(
      {{3, 100, 20.5, d(50)}, {3, 110, 0, d(55)}, {0, 1, 1, d(1)}, {13, 1, 1, d(1)}},
      {{3, 1, 80, d(8000)}, {3, 1, 88, d(8800)}, {4, 5, 8, d(1234.5678)}, {4, 81, 0, d(-500)},
       {6, std::nullopt, 10, d(10)}, {0, 1, 10, d(10)}, {13, 1, 10, d(10)}});
  EXPECT_EQ(evt2CellText(card, 4, 3), "168");
  EXPECT_EQ(evt2CellText(card, 16, 3), "16800");
  EXPECT_EQ(evt2CellText(card, 14, 3), "168");
  EXPECT_EQ(evt2CellText(card, 28, 3), "16800");
  // The last final pay read of a month stands; the year column stays blank.
  EXPECT_EQ(evt2CellText(card, 1, 3), "110");
  EXPECT_EQ(evt2CellText(card, 2, 3), "55");
  EXPECT_EQ(evt2CellText(card, 1, 13), " ");
  EXPECT_EQ(evt2CellText(card, 2, 13), " ");
  // Amounts to two decimals, a half to the even one; deductions shown signed.
  EXPECT_EQ(evt2CellText(card, 18, 4), "1234.57");
  EXPECT_EQ(evt2CellText(card, 27, 4), "-500");
  EXPECT_EQ(evt2CellText(card, 28, 4), "734.57");
  EXPECT_EQ(evt2CellText(card, 28, 13), "17534.57");
  EXPECT_EQ(evt2CellText(card, 14, 13), "176");
  // No kind, or a month outside the year: nothing.
  for (int r = 1; r < kEvt2Rows; ++r) EXPECT_EQ(evt2CellText(card, r, 6), " ") << r;
  for (int c = 1; c < kEvt2Columns; ++c) {
    EXPECT_EQ(evt2CellText(card, kEvt2HoursTitle, c), " ");
    EXPECT_EQ(evt2CellText(card, kEvt2AmountsTitle, c), " ");
    EXPECT_EQ(evt2CellText(card, 25, c), " ");
  }
}

TEST(Evt2Card, CellTexts) {
  Evt2Card card;
  card.cells[1][1] = d(12.3456);
  card.cells[16][1] = d(12.3456);
  card.cells[16][2] = d(100.5);
  card.cells[16][3] = d(0.125);  // a half to the even: 0.12
  card.cells[16][4] = d(0.004);  // rounds to nothing: blank
  card.cells[4][2] = d(0.0001);
  EXPECT_EQ(evt2CellText(card, 1, 1), "12.3456");
  EXPECT_EQ(evt2CellText(card, 16, 1), "12.35");
  EXPECT_EQ(evt2CellText(card, 16, 2), "100.5");
  EXPECT_EQ(evt2CellText(card, 16, 3), "0.12");
  EXPECT_EQ(evt2CellText(card, 16, 4), " ");
  EXPECT_EQ(evt2CellText(card, 4, 2), "0.0001");
  EXPECT_EQ(evt2RowTitle(3), QString(18, ' ') + "~asovi ");
  EXPECT_EQ(evt2RowTitle(15), QString(19, ' ') + "iznos");
  EXPECT_EQ(evt2RowTitle(13), "boled.socijalno");
  EXPECT_EQ(evt2RowTitle(25), "boled.socijalno");
  EXPECT_EQ(evt2ColumnTitle(3), "Mart   ");
  EXPECT_EQ(evt2ColumnTitle(13), "Vkupno");
  EXPECT_FALSE(evt2YearOk(2003));
  EXPECT_TRUE(evt2YearOk(2004));
  EXPECT_TRUE(evt2YearOk(2050));
  EXPECT_FALSE(evt2YearOk(2051));
}

class Evt2Test : public payfix::PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    evt2fix::fill();
  }
};

TEST_F(Evt2Test, ListsTheYearsEmployeesInTheRanges) {
  struct Case {
    Evt2Range range;
    std::vector<std::pair<qint64, qint64>> want;  // dossier, unit
  } cases[] = {
      {{2013, 1, 9999, 1, 999}, {{3, 1}, {3, 2}, {5, 1}, {9, 2}}},
      {{2013, 4, 9, 1, 999}, {{5, 1}, {9, 2}}},
      {{2013, 1, 9999, 2, 2}, {{3, 2}, {9, 2}}},
      {{2013, 3, 3, 1, 1}, {{3, 1}}},
      {{2014, 1, 9999, 1, 999}, {}},
  };
  for (const Case& c : cases) {
    ResultOf<std::vector<Evt2Employee>> r = evt2Employees(bazaFirma(), c.range);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    std::vector<std::pair<qint64, qint64>> got;
    for (const Evt2Employee& e : r.value) got.push_back({e.vraboten, e.delEdinica});
    EXPECT_EQ(got, c.want) << c.range.vrabotenOd << "-" << c.range.vrabotenDo;
  }
  ResultOf<std::vector<Evt2Employee>> r = evt2Employees(bazaFirma(), {2013, 5, 5, 1, 999});
  ASSERT_EQ(r.value.size(), 1u);
  EXPECT_EQ(r.value[0].ime, "Boris");
  EXPECT_EQ(r.value[0].prezime, "Borov");
}

TEST_F(Evt2Test, CardReadsFinalPaysAndEveryWorkEntry) {
  ResultOf<Evt2Card> r = readEvt2Card(bazaFirma(), 2013, 3);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  const Evt2Card& c = r.value;
  EXPECT_EQ(evt2CellText(c, 1, 1), "110");
  EXPECT_EQ(evt2CellText(c, 2, 1), "50");
  EXPECT_EQ(evt2CellText(c, 1, 2), " ");  // February's pay is not final
  EXPECT_EQ(evt2CellText(c, 2, 2), " ");
  EXPECT_EQ(evt2CellText(c, 4, 2), "150");  // its work still shows
  EXPECT_EQ(evt2CellText(c, 13, 2), "10");
  EXPECT_EQ(evt2CellText(c, 14, 2), "160");
  EXPECT_EQ(evt2CellText(c, 28, 2), "15000");  // kind 41 has no amount row
  EXPECT_EQ(evt2CellText(c, 26, 3), "2500");
  EXPECT_EQ(evt2CellText(c, 28, 3), "2500");  // kind 91 adds nothing
  EXPECT_EQ(evt2CellText(c, 4, 13), "310");
  EXPECT_EQ(evt2CellText(c, 28, 13), "33500");
  EXPECT_EQ(evt2CellText(c, 2, 3), "60");
  // The same card read twice.
  ResultOf<Evt2Card> again = readEvt2Card(bazaFirma(), 2013, 3);
  EXPECT_EQ(again.value.cells, c.cells);
}

TEST_F(Evt2Test, PrintsTakeFinalPaysOnly) {
  ResultOf<std::vector<Evt2Printed>> all = evt2Prints(bazaFirma(), {2013, 1, 9999, 1, 999}, std::nullopt);
  ASSERT_TRUE(all.isOk()) << all.message().toStdString();
  ASSERT_EQ(all.value.size(), 2u);  // Boris has no final pay
  EXPECT_EQ(all.value[0].vraboten, 3);
  EXPECT_EQ(all.value[0].maticen, "0101980450012");
  EXPECT_EQ(all.value[0].imePrezime, "Ana Antova");
  EXPECT_EQ(all.value[1].vraboten, 9);
  EXPECT_EQ(evt2CellText(all.value[1].card, 5, 1), "20");

  ResultOf<std::vector<Evt2Printed>> unit1 = evt2Prints(bazaFirma(), {2013, 1, 9999, 1, 1}, std::nullopt);
  ASSERT_EQ(unit1.value.size(), 1u);
  EXPECT_EQ(unit1.value[0].vraboten, 3);
  ResultOf<std::vector<Evt2Printed>> boris = evt2Prints(bazaFirma(), {2013, 1, 9999, 1, 999}, 5, "Boris Borov");
  EXPECT_TRUE(boris.value.empty());
  ResultOf<std::vector<Evt2Printed>> one = evt2Prints(bazaFirma(), {2013, 9, 9, 1, 1}, 3, "Ana  Antova");
  ASSERT_EQ(one.value.size(), 1u);  // the one employee, whatever the ranges
  EXPECT_EQ(one.value[0].imePrezime, "Ana  Antova");

  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  std::optional<report::Launch> l = evt2PrintLaunch(all.value, {2013, 1, 9999, 1, 999}, std::nullopt, " ");
  ASSERT_TRUE(l.has_value());
  report::showReport(*l);
  report::setReportSinkForTests({});
  ASSERT_EQ(runs.size(), 1u);
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u * 28u);
  // Card row 16 of the first card: the regular work's amounts.
  EXPECT_EQ(rows[15][1], "16,000.00");
  EXPECT_EQ(rows[15][2], "15,000.00");
  EXPECT_EQ(rows[15][4], "");  // a zero is left empty
  EXPECT_EQ(rows[15][13], "31,000.00");
  EXPECT_EQ(rows[28 + 4][1], "20.00");  // the second card: night work hours
  EXPECT_EQ(runs[0].pageCount, 2);      // one card a page
  QSqlQuery q = exec(bazaNaslov(), "SELECT Broj2, Broj4, Broj5 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2013);
  EXPECT_EQ(q.value(1).toInt(), 1);
  EXPECT_EQ(q.value(2).toInt(), 9999);
}

}  // namespace evt2_test
