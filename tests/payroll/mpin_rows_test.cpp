// The rows of the MPIN filing of a pay, from rows in memory: one employee
// changed case by case (dates in the month, the split of a leaver taken on
// again, exemptions, kinds of work, sick leave, beneficiary service) and
// the cells and payer kind each gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "payroll/core/mpin.h"

namespace mpin_rows_test {

using namespace dx;
using namespace dx::payroll::mpin;

Money m(double v) { return Money::fromDouble(v); }

// One employee of March 2013 (31 days): net 20,000, food 1,000, transport
// 500, deductions 300; PIO 5,000.40, health 2,000, employment 300,
// occupational illness 100, tax 1,500; 176 regular hours.
Input baseInput(int godina = 2013, int mesec = 3) {
  Input in;
  in.key = {godina, mesec, 1};
  in.payFound = true;
  in.mesCasovi = 176;
  in.sifraPE = 4061;
  in.procentNeto = 73;
  PayRow p;
  p.vraboten = 7;
  p.prezime = " Petrovski ";
  p.ime = "Boris ";
  p.delEdinica = 2;
  p.opstina = "120";
  p.neto = m(20000);
  p.hrana = m(1000);
  p.prevoz = m(500);
  p.zadrski = m(300);
  p.bodoviRZ = 100;
  p.vrednostBod = m(200);
  in.pay.push_back(p);
  Employee e;
  e.maticBroj = "0101980450012XYZ";
  e.tekStedna = "300000000123456789";
  in.employees[7] = e;
  in.contributions[7] = {{1, m(5000.4)}, {2, m(2000)}, {3, m(300)}, {4, m(100)}, {91, m(1500)}};
  in.work[7] = {{1, 176, m(20000)}};
  return in;
}

struct Cell {
  int row, col;
  QString text;
};
struct Case {
  const char* name;
  std::function<void(Input&)> change;
  size_t rows;
  std::vector<Cell> cells;
  QString payer = "110";
};

const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      {"plain employee",
       [](Input&) {},
       1,
       {{0, 0, "1"},        {0, 1, "0101980450012"}, {0, 2, "Petrovski"}, {0, 3, "Boris"},     {0, 4, "2"},
        {0, 5, "4061"},     {0, 6, "120"},           {0, 7, "31"},        {0, 8, "176"},       {0, 9, "0"},
        {0, 10, "0"},       {0, 11, "21500.00"},     {0, 12, "0"},        {0, 13, ""},         {0, 14, "0.00"},
        {0, 15, " "},       {0, 16, "30400.00"},     {0, 17, "5000.00"},  {0, 18, ""},         {0, 19, "2000.00"},
        {0, 21, "100.00"},  {0, 23, "300.00"},       {0, 25, "1500.00"},  {0, 26, "0050"},     {0, 27, " "},
        {0, 28, ""},        {0, 35, ""},             {0, 36, "0"},        {0, 37, ""},         {0, 39, ""},
        {0, 40, ""},        {0, 41, ""},             {0, 42, "1"},        {0, 43, "21500.00"}, {0, 44, "21200.00"},
        {0, 45, "300000000123456"}}},
      {"taken on on day 10",
       [](Input& in) { in.employees[7].vraboten = QDate(2013, 3, 10); },
       1,
       {{0, 7, "22"}, {0, 39, "10"}, {0, 40, ""}, {0, 41, "1"}}},
      {"left on day 20",
       [](Input& in) {
         in.employees[7].vraboten = QDate(2010, 1, 4);
         in.employees[7].prestanok = QDate(2013, 3, 20);
       },
       1,
       {{0, 7, "20"}, {0, 39, ""}, {0, 40, "20"}, {0, 41, "2"}}},
      {"taken on on day 5 and left on day 20",
       [](Input& in) {
         in.employees[7].vraboten = QDate(2013, 3, 5);
         in.employees[7].prestanok = QDate(2013, 3, 20);
       },
       1,
       {{0, 7, "20"}, {0, 39, ""}, {0, 40, "20"}, {0, 41, "2"}}},
      // September 2013: 30 days; the 21st to the 30th hold 6 working days.
      {"left on day 10 and taken on again on day 21",
       [](Input& in) {
         in.key = {2013, 9, 1};
         in.employees[7].prestanok = QDate(2013, 9, 10);
         in.employees[7].vraboten = QDate(2013, 9, 21);
       },
       2,
       {{0, 7, "10"},       {0, 8, "128"},       {0, 11, "15636.00"}, {0, 16, "22109.00"}, {0, 17, "3636.40"},
        {0, 19, "1455.00"}, {0, 18, "0.00"},     {0, 25, "1091.00"},  {0, 39, ""},         {0, 40, "10"},
        {0, 41, "2"},       {0, 42, "1"},        {0, 43, "15636.00"}, {0, 44, "15418.00"}, {1, 0, "1"},
        {1, 1, "0101980450012"}, {1, 7, "10"},   {1, 8, "48"},        {1, 9, ""},          {1, 12, ""},
        {1, 14, ""},        {1, 11, "5864.00"},  {1, 16, "8291.00"},  {1, 17, "1364.00"},  {1, 19, "545.00"},
        {1, 25, "409.00"},  {1, 26, "0050"},     {1, 39, "21"},       {1, 40, ""},         {1, 41, "1"},
        {1, 42, "2"},       {1, 43, "5864.00"},  {1, 44, "5782.00"}}},
      {"exemption code 1",
       [](Input& in) { in.employees[7].koefSloz = 1; },
       1,
       {{0, 11, "23300.00"}, {0, 23, "0.00"}, {0, 25, "0.00"}, {0, 27, "001"}, {0, 43, "23300.00"},
        {0, 16, "30400.00"}},
       "111"},
      {"exemption code 50",
       [](Input& in) { in.employees[7].koefSloz = 50; },
       1,
       {{0, 11, "21500.00"}, {0, 23, "300.00"}, {0, 25, "1500.00"}, {0, 27, "050"}},
       "112"},
      {"employment code 2 with Fund sick hours",
       [](Input& in) {
         in.employees[7].rabOdnos = 2;
         in.work[7].push_back({41, 16, m(0)});
       },
       1,
       {{0, 35, "245"}, {0, 36, "16"}, {0, 37, "1818.00"}}},
      {"Fund sick hours",
       [](Input& in) { in.work[7].push_back({45, 8, m(0)}); },
       1,
       {{0, 35, "128"}, {0, 36, "8"}, {0, 37, "909.00"}}},
      {"sick kinds 31 and 33",
       [](Input& in) {
         in.work[7].push_back({31, 8, m(1000.6)});
         in.work[7].push_back({33, 16, m(500)});
       },
       1,
       {{0, 12, "24"}, {0, 13, "125"}, {0, 14, "1001.00"}, {0, 16, "31401.00"}, {0, 43, "22501.00"}}},
      {"sick kind 34 is not rounded",
       [](Input& in) { in.work[7].push_back({34, 8, m(700.6)}); },
       1,
       {{0, 13, "128"}, {0, 14, "700.60"}}},
      {"kind 5", [](Input& in) { in.work[7].push_back({5, 8, m(0)}); }, 1, {{0, 26, "0041"}}},
      {"kinds 5 and 6", [](Input& in) {
         in.work[7].push_back({5, 8, m(0)});
         in.work[7].push_back({6, 8, m(0)});
       }, 1, {{0, 26, "0047"}, {0, 8, "184"}}},
      {"kind 51", [](Input& in) { in.work[7].push_back({51, 8, m(0)}); }, 1, {{0, 26, "0047"}}},
      // 21,500 + 1,500 of tax grossed up by 73 % of net: 31,506.85.
      {"beneficiary service code 2 in 2009",
       [](Input& in) {
         in.key = {2009, 3, 1};
         in.employees[7].kolonaSloz = 2;
       },
       2,
       {{0, 16, "31507.00"}, {1, 0, "1"},       {1, 1, "0101980450012"}, {1, 7, "0"},   {1, 8, "0"},
        {1, 11, "0.00"},     {1, 12, ""},       {1, 16, "0.00"},         {1, 25, "0.00"}, {1, 26, "137"},
        {1, 27, " "},        {1, 28, "2"},      {1, 29, "01"},           {1, 30, "31"},   {1, 31, "31"},
        {1, 32, "31507.00"}, {1, 33, "999.00"}, {1, 34, "0.00"},         {1, 39, ""},     {1, 42, "1"},
        {1, 43, "0.00"},     {1, 44, "0.00"},   {1, 45, "300000000123456"}}},
      {"beneficiary row of one taken on on day 10",
       [](Input& in) {
         in.key = {2010, 3, 1};
         in.employees[7].kolonaSloz = 1;
         in.employees[7].vraboten = QDate(2010, 3, 10);
       },
       2,
       {{1, 26, "170"}, {1, 29, "10"}, {1, 30, "22"}, {1, 33, ".00"}}},
      {"service code 7 keeps the previous rate",
       [](Input& in) {
         in.key = {2009, 3, 1};
         in.employees[7].kolonaSloz = 7;
       },
       2,
       {{1, 26, ""}, {1, 28, "7"}, {1, 33, "1575.00"}}},
      {"no contribution and no work rows",
       [](Input& in) {
         in.contributions.clear();
         in.work.clear();
       },
       1,
       {{0, 8, "0"}, {0, 16, "21500.00"}, {0, 17, ""}, {0, 25, ""}, {0, 7, "31"}}},
      {"February of 2004 has 29 days", [](Input& in) { in.key = {2004, 2, 1}; }, 1, {{0, 7, "29"}}},
  };
  return c;
}

TEST(MpinRows, CasesGiveTheirCells) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Input in = baseInput();
    c.change(in);
    // The rate of a previous lookup, 5 %, for the code outside the table.
    const auto d = computeDisplay(in, "110", '.', nullptr, 5);
    ASSERT_EQ(d.rows.size(), c.rows);
    for (const Cell& x : c.cells) EXPECT_EQ(d.rows[size_t(x.row)][size_t(x.col)], x.text) << "column " << x.col;
    EXPECT_EQ(d.payerKind, c.payer);
    EXPECT_TRUE(d.writable);
  }
}

TEST(MpinRows, TotalsAndNotices) {
  Input in = baseInput();
  PayRow second = in.pay[0];
  second.vraboten = 8;
  second.neto = m(10000.5);
  second.hrana = m(0);
  second.prevoz = m(0);
  second.boleduvanje = m(1200.5);
  in.pay.push_back(second);
  in.contributions[8] = {{1, m(3000)}, {31, m(250)}};
  in.work[7].push_back({31, 8, m(1000)});
  const auto d = computeDisplay(in, "110", '.', nullptr);
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[1][0], "2");
  // Each of the net, food and transport rounded before it is added.
  EXPECT_EQ(d.totals.cash, m(21500 + 10000));
  EXPECT_EQ(d.totals.sickPay, m(1200));
  EXPECT_EQ(d.totals.sickAmount, m(1000));
  EXPECT_EQ(d.totals.pio, m(8000.4));
  EXPECT_EQ(d.totals.topUpPio, m(250));
  // 30,400.40 + 1,000 of sick leave, and 3,250 + 10,000.50 of the second.
  EXPECT_EQ(d.totals.gross, m(31400.4 + 13250.5));
  EXPECT_EQ(totalText(d.totals.gross), "44,651");
  ASSERT_EQ(d.notices.size(), 1u);
  EXPECT_EQ(d.notices[0].text, "Ne e najden vraboteniot: 8");
  EXPECT_EQ(d.notices[0].title, "Primanja i odbitoci");
  // The second has no code-91 row: its tax cell stays empty.
  EXPECT_EQ(d.rows[1][25], "");
  EXPECT_EQ(d.rows[1][18], "250.00");
}

TEST(MpinRows, PayerKindStartsFromTheUsersChoiceAtEveryDisplay) {
  Input in = baseInput();
  in.employees[7].koefSloz = 1;
  EXPECT_EQ(computeDisplay(in, "123", '.', nullptr).payerKind, "111");
  in.employees[7].koefSloz = 0;
  EXPECT_EQ(computeDisplay(in, "123", '.', nullptr).payerKind, "123");
  // A later employee overrides an earlier one.
  PayRow p = in.pay[0];
  p.vraboten = 9;
  in.pay.push_back(p);
  in.employees[7].koefSloz = 1;
  in.employees[9].koefSloz = 50;
  EXPECT_EQ(computeDisplay(in, "110", '.', nullptr).payerKind, "112");
}

TEST(MpinRows, CommaLocaleFormatsAmountsAndKeepsTheFixedTexts) {
  Input in = baseInput(2009);
  in.employees[7].kolonaSloz = 2;
  in.employees[7].koefSloz = 5;
  const auto d = computeDisplay(in, "110", ',', nullptr);
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[0][11], "23300,00");
  EXPECT_EQ(d.rows[0][23], "0.00");
  EXPECT_EQ(d.rows[0][17], "5000,00");
  EXPECT_EQ(d.rows[1][32].right(3), ",00");
  EXPECT_EQ(d.rows[1][34], "0.00");
}

TEST(MpinRows, YearOutsideTheRateTableAsksOfferingTheLastRate) {
  Input in = baseInput(2013);
  in.employees[7].kolonaSloz = 2;
  PayRow p = in.pay[0];
  p.vraboten = 9;
  in.pay.push_back(p);
  in.employees[9] = in.employees[7];
  std::vector<std::pair<int, double>> asked;
  const auto d = computeDisplay(in, "110", '.', [&](int godina, int code, double offered) -> std::optional<double> {
    asked.emplace_back(godina * 10 + code, offered);
    return 4;
  });
  // Asked once for the code, offering 2011's 2.5 %.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, 20132);
  EXPECT_DOUBLE_EQ(asked[0].second, 2.5);
  ASSERT_EQ(d.rows.size(), 4u);
  EXPECT_EQ(d.rows[1][33], "1260.00");  // 31,507 x 4 %
  EXPECT_EQ(d.rows[3][33], "1178.00");  // no tax row: 21,500 grossed up
  EXPECT_DOUBLE_EQ(d.procentBenStaz, 4);

  const auto stopped = computeDisplay(in, "110", '.', [](int, int, double) { return std::optional<double>(); });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_TRUE(stopped.rows.empty());
  EXPECT_FALSE(stopped.writable);
}

TEST(MpinRows, FixedData) {
  EXPECT_EQ(regionalUnitCode(188), 4034);
  EXPECT_EQ(regionalUnitCode(174), 4081);
  EXPECT_EQ(regionalUnitCode(182), 4061);
  EXPECT_EQ(municipalityMark(250), 150);
  EXPECT_EQ(municipalityMark(300), 300);
  EXPECT_EQ(municipalityMark(301), 101);
  EXPECT_EQ(municipalityMark(499), 199);
  EXPECT_EQ(municipalityMark(500), 500);
  EXPECT_EQ(areaCode("Skopje"), "02");
  EXPECT_EQ(areaCode("tetovo"), "044");
  EXPECT_EQ(areaCode("KI^EVO"), "045");
  EXPECT_EQ(areaCode("Ki~evo"), "045");
  EXPECT_EQ(areaCode("ki~evo"), "");
  EXPECT_EQ(areaCode("Del~evo"), "033");
  EXPECT_EQ(areaCode("Bitola"), "");
  EXPECT_EQ(beneficiaryRate(2011, 1), 10);
  EXPECT_EQ(beneficiaryRate(2008, 6), 10.6);
  EXPECT_FALSE(beneficiaryRate(2012, 1));
  EXPECT_FALSE(beneficiaryRate(2009, 7));
  EXPECT_EQ(kindName(obligationKinds()[4].entry), " razlika ili ispravka od preth");
  EXPECT_EQ(kindName(payerKinds()[0].entry), " pravno lice ");
  EXPECT_EQ(daysInMonth(2100, 2), 28);
  EXPECT_EQ(daysInMonth(2028, 2), 29);
  EXPECT_EQ(weekdayHours(2013, 9, 21, 30), 48);

  const Rates r = ratesFrom({{1, 18}, {2, 7.3}, {3, 1.2}, {4, 0.5}, {31, 18}, {91, 10}});
  EXPECT_EQ(rateText(r.pio), "18");
  EXPECT_EQ(rateText(r.zdravstvo), "7.3");
  EXPECT_EQ(rateText(r.vrabotuvanje), "1.2");
  EXPECT_EQ(rateText(r.profZabol), "0.5");
  EXPECT_EQ(rateText(r.danok), "10");
  EXPECT_DOUBLE_EQ(r.neto, 73);
  const Rates twice = ratesFrom({{2, 7}, {2, 7.3}, {91, 5}, {92, 5}});
  EXPECT_DOUBLE_EQ(twice.zdravstvo, 7.3);
  EXPECT_DOUBLE_EQ(twice.neto, 85.7);
  EXPECT_DOUBLE_EQ(twice.danok, 10);

  const auto& cols = gridColumns();
  EXPECT_STREQ(cols[19].field, "3.40");
  EXPECT_STREQ(cols[43].field, "3.13");
  EXPECT_STREQ(cols[18].title, "dopl.PIO");
  EXPECT_STREQ(cols[34].title, "dopl.PIO");
  EXPECT_EQ(cols[1].widthTw, 1700);
  EXPECT_EQ(cols[4].align, Align::Centre);
  EXPECT_EQ(cols[5].align, Align::Right);
}

}  // namespace mpin_rows_test
