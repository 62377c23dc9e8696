// What to procure: stock and sales by kind over the period's lines, sales
// per 30 days against the minimum stock, sales per interval of N days with
// their largest interval and dates, and the refusals of periods and
// intervals without days.
#include "sales/core/procurement.h"
#include "summary_fixture.h"

using namespace dx;
using namespace dx::sales;

namespace sales_test {

namespace {

NeedsFilter period(const QDate& od, const QDate& doo, bool site = true, qint64 n = 30) {
  NeedsFilter f;
  f.magacin = 1;
  f.od = od;
  f.doo = doo;
  f.site = site;
  f.denovi = n;
  return f;
}

NeedsFilter year2013(bool site = true, qint64 n = 30) {
  return period(QDate(2013, 1, 1), QDate(2013, 12, 31), site, n);
}

}  // namespace

// Kinds below 40 add to the stock and 40 to 79 take from it; 41 and 47 are
// sales and 3 counts against them, 43 and 44 are not sales; 80 and above,
// other stores and dates outside count nothing.  The quantity to procure is
// what is missing up to the minimum stock.
TEST_F(SummaryTest, MinimumNeedsCountStockAndSalesByKind) {
  const QDate jan(2013, 1, 10);
  add({1, "A1", 100, 0, 0, jan});
  add({41, "A1", 50, 0, 0, jan});
  add({47, "A1", 20, 0, 0, jan});
  add({3, "A1", 5, 0, 0, jan});
  add({43, "A1", 30, 0, 0, jan});
  add({44, "A1", 10, 0, 0, jan});
  add({80, "A1", 500, 0, 0, jan});
  add({1, "A1", 500, 0, 0, jan, 7, 11, 2});
  add({1, "A1", 500, 0, 0, QDate(2012, 12, 31)});
  // B2: minimum 0, stock negative; C3: minimum 5, stock 5.
  add({41, "B2", 4, 0, 0, jan});
  add({1, "C3", 5, 0, 0, jan, 8});
  const NeedsFilter f = period(QDate(2013, 1, 1), QDate(2013, 1, 31));
  ResultOf<Needs> r = readMinimumNeeds(bazaFirma(), f);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  ASSERT_EQ(r.value.lines.size(), 3u);
  const NeedsLine& a = r.value.lines[0];
  EXPECT_EQ(a.kluc, "A1        ");
  EXPECT_DOUBLE_EQ(a.zaliha, 100 - 50 - 20 + 5 - 30 - 10);  // -5
  EXPECT_DOUBLE_EQ(a.prodazba, 65);
  EXPECT_DOUBLE_EQ(a.prosek, 65);  // 30 days
  EXPECT_DOUBLE_EQ(a.minimalna, 10);
  EXPECT_DOUBLE_EQ(a.zaNabavka, 15);  // 10 - (-5)
  EXPECT_DOUBLE_EQ(r.value.lines[1].zaNabavka, 4);
  EXPECT_DOUBLE_EQ(r.value.lines[2].zaNabavka, 0);
  EXPECT_EQ(minimumNeedsCells(a)[6], "-5");

  // Only the articles to procure; 15 days double the sales per 30 days.
  r = readMinimumNeeds(bazaFirma(), period(QDate(2013, 1, 1), QDate(2013, 1, 16), false));
  ASSERT_EQ(r.value.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(r.value.lines[0].prosek, 130);
  EXPECT_EQ(r.value.lines[1].kluc.trimmed(), "B2");
}

// Keys agree on their first ten characters without regard to case; the
// group's name is cut to 30 characters; the last article of a listing is
// closed like the others.
TEST_F(SummaryTest, NeedsKeysAndNamesAsTheGridShowsThem) {
  auto row = [](const char* art, int vid, double kol, int day, qint64 grupa = 9) {
    return NeedsRow{art, grupa, "Grupa so mnogu dolgo ime sto ne sobira vo trieset", "opis", "kom", 3, vid, kol,
                    QDate(2013, 1, day)};
  };
  const NeedsFilter f = period(QDate(2013, 1, 1), QDate(2013, 1, 31), false);
  const Needs n = summariseMinimumNeeds(
      {row("artikal-01-x", 1, 1, 2), row("ARTIKAL-01-Y", 41, 3, 3), row("Z", 1, 1, 4), row("Z", 44, 2, 5)}, f);
  ASSERT_EQ(n.lines.size(), 2u);
  EXPECT_EQ(n.lines[0].kluc, "ARTIKAL-01");
  EXPECT_DOUBLE_EQ(n.lines[0].zaliha, -2);
  EXPECT_DOUBLE_EQ(n.lines[0].zaNabavka, 5);
  EXPECT_EQ(n.lines[0].gruOpis, "Grupa so mnogu dolgo ime sto n");
  EXPECT_EQ(n.lines[1].kluc, "Z         ");
  EXPECT_DOUBLE_EQ(n.lines[1].prodazba, 0);
  EXPECT_DOUBLE_EQ(n.lines[1].zaNabavka, 4);
  EXPECT_EQ(minimumNeedsCells(n.lines[0]).size(), 10);
}

// The example of the list by intervals: N = 30 over a common year (364
// days); and the same article with more sales and less stock.
TEST_F(SummaryTest, IntervalNeedsFollowTheYearExample) {
  add({1, "A1", 300, 0, 0, QDate(2013, 1, 5)});
  add({41, "A1", 100, 0, 0, QDate(2013, 1, 10)});
  add({41, "A1", 50, 0, 0, QDate(2013, 2, 15)});
  add({3, "A1", 10, 0, 0, QDate(2013, 2, 20)});
  ResultOf<Needs> r = readIntervalNeeds(bazaFirma(), year2013());
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(r.value.denovi, 364);
  EXPECT_EQ(r.value.intervali, 13);
  ASSERT_EQ(r.value.lines.size(), 1u);
  const NeedsLine& a = r.value.lines[0];
  EXPECT_DOUBLE_EQ(a.zaliha, 160);
  EXPECT_DOUBLE_EQ(a.prodazba, 140);
  EXPECT_DOUBLE_EQ(a.maksInterval, 100);
  EXPECT_DOUBLE_EQ(a.prosek, 11.5385);
  EXPECT_DOUBLE_EQ(a.zaNabavka, 0);
  EXPECT_EQ(a.prva, QDate(2013, 1, 5));
  EXPECT_EQ(a.posledna, QDate(2013, 2, 20));
  EXPECT_EQ(a.intervali, 2);
  const QStringList cells = intervalNeedsCells(a);
  EXPECT_EQ(cells[5], "12");
  EXPECT_EQ(cells[8], "05-01-2013");
  EXPECT_EQ(cells[10], "2");
  EXPECT_TRUE(readIntervalNeeds(bazaFirma(), year2013(false)).value.lines.empty());

  add({41, "A1", 60, 0, 0, QDate(2013, 3, 1)});
  add({40, "A1", 95, 0, 0, QDate(2013, 3, 1)});
  r = readIntervalNeeds(bazaFirma(), year2013(false));
  ASSERT_EQ(r.value.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(r.value.lines[0].prosek, 16.4835);
  EXPECT_DOUBLE_EQ(r.value.lines[0].zaNabavka, 11.4835);
  EXPECT_EQ(intervalNeedsCells(r.value.lines[0])[7], "11");
  EXPECT_EQ(intervalNeedsTitles("15")[4], "maks. 15 dena");
}

// Interval boundaries: the first day and the N-1 after it are interval 1,
// the N-th day after it starts interval 2; returns above sales leave the
// largest interval at 0; any number of intervals counts; kind 44 is no
// sale here.
TEST_F(SummaryTest, IntervalsBoundariesAndManyIntervals) {
  auto row = [](int vid, double kol, const QDate& d) { return NeedsRow{"A1", 7, "g", "o", "kom", 0, vid, kol, d}; };
  const QDate od(2013, 1, 1);
  NeedsFilter f = period(od, QDate(2013, 12, 31), true, 15);
  Needs n = summariseIntervalNeeds({row(41, 5, od), row(41, 7, od.addDays(14)), row(41, 4, od.addDays(15))}, f);
  EXPECT_DOUBLE_EQ(n.lines[0].maksInterval, 12);
  EXPECT_EQ(n.lines[0].intervali, 2);
  n = summariseIntervalNeeds({row(41, 5, od), row(3, 9, od.addDays(20)), row(44, 50, od.addDays(40))}, f);
  EXPECT_DOUBLE_EQ(n.lines[0].maksInterval, 5);
  EXPECT_DOUBLE_EQ(n.lines[0].prodazba, -4);
  EXPECT_DOUBLE_EQ(n.lines[0].zaliha, -46);
  n = summariseIntervalNeeds({row(3, 9, od.addDays(20))}, f);
  EXPECT_DOUBLE_EQ(n.lines[0].maksInterval, 0);
  EXPECT_LT(n.lines[0].prosek, 0);
  // N = 1 over a year: the sale of day 300 is interval 301.
  f.denovi = 1;
  n = summariseIntervalNeeds({row(41, 2, od), row(41, 9, od.addDays(300))}, f);
  EXPECT_DOUBLE_EQ(n.lines[0].maksInterval, 9);
  EXPECT_EQ(n.lines[0].intervali, 301);
  EXPECT_EQ(n.intervali, 365);
}

// The engine's sums list what a walk over the lines lists: keys longer than
// ten characters or in another case share one line (the names of the last),
// an article not in the register counts nothing, and an article whose lines
// stand last in one group and first in the next is one line whose intervals
// add up over both groups.
TEST_F(SummaryTest, IntervalNeedsFromTheSumsAsFromTheLines) {
  sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artMinZaliha) VALUES ('C0', 'Cokolado', 'kom', 8, 0), "
      "('SOKJABOLKO1', 'Sok 1', 'l', 9, 0), ('sokjabolko2', 'Sok 2', 'l', 9, 0)");
  add({41, "A1", 3, 0, 0, QDate(2013, 2, 20)});
  add({1, "C0", 100, 0, 0, QDate(2013, 1, 5)});
  add({41, "C0", 15, 0, 0, QDate(2013, 1, 10)});
  add({41, "C0", 7, 0, 0, QDate(2013, 1, 12), 8});
  add({41, "C0", 20, 0, 0, QDate(2013, 3, 15), 8});
  add({3, "C0", 2, 0, 0, QDate(2013, 3, 20), 8});
  add({1, "C3", 10, 0, 0, QDate(2013, 1, 3), 8});
  add({41, "SOKJABOLKO1", 4, 0, 0, QDate(2013, 4, 1), 9});
  add({41, "sokjabolko2", 6, 0, 0, QDate(2013, 4, 2), 9});
  add({1, "SOKJABOLKO1", 50, 0, 0, QDate(2013, 4, 3), 9});
  add({41, "SOKJABOLKO3", 100, 0, 0, QDate(2013, 4, 1), 9});
  ResultOf<Needs> r = readIntervalNeeds(bazaFirma(), year2013());
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  ASSERT_EQ(r.value.lines.size(), 4u);
  const NeedsLine& c0 = r.value.lines[1];
  EXPECT_EQ(r.value.lines[0].kluc.trimmed(), "A1");
  EXPECT_EQ(c0.kluc.trimmed(), "C0");
  EXPECT_EQ(c0.grupa, 8);
  EXPECT_EQ(c0.gruOpis.trimmed(), "Slatki");
  EXPECT_DOUBLE_EQ(c0.zaliha, 60);
  EXPECT_DOUBLE_EQ(c0.prodazba, 40);
  EXPECT_DOUBLE_EQ(c0.maksInterval, 22);  // January: 15 in group 7 and 7 in group 8
  EXPECT_EQ(c0.prva, QDate(2013, 1, 5));
  EXPECT_EQ(c0.posledna, QDate(2013, 3, 20));
  EXPECT_EQ(c0.intervali, 3);
  EXPECT_EQ(r.value.lines[2].kluc.trimmed(), "C3");
  const NeedsLine& sok = r.value.lines[3];
  EXPECT_EQ(sok.kluc, "SOKJABOLKO");
  EXPECT_EQ(sok.opis, "Sok 2");
  EXPECT_EQ(sok.edm, "l");
  EXPECT_DOUBLE_EQ(sok.zaliha, 40);
  EXPECT_DOUBLE_EQ(sok.prodazba, 10);
  EXPECT_DOUBLE_EQ(sok.maksInterval, 10);
  EXPECT_EQ(sok.posledna, QDate(2013, 4, 3));
}

// A period of no days (start on or after the end) and an interval of no
// days are refused with their message before anything is read.
TEST_F(SummaryTest, PeriodsAndIntervalsWithoutDaysAreRefused) {
  add({41, "A1", 5, 0, 0, QDate(2013, 3, 1)});
  const QDate d(2013, 3, 1);
  for (const auto& [od, doo] : std::vector<std::pair<QDate, QDate>>{{d, d}, {d, d.addDays(-1)}}) {
    ResultOf<Needs> r = readMinimumNeeds(bazaFirma(), period(od, doo));
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), kMsgPeriodBezDenovi);
    EXPECT_TRUE(readIntervalNeeds(bazaFirma(), period(od, doo)).isRefused());
  }
  for (const qint64 n : {0, -5}) {
    ResultOf<Needs> r = readIntervalNeeds(bazaFirma(), year2013(true, n));
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), kMsgDenoviNula);
    EXPECT_EQ(r.focus(), "txtDenovi");
  }
  EXPECT_TRUE(readMinimumNeeds(bazaFirma(), year2013(true, 0)).isOk());
  EXPECT_TRUE(summariseIntervalNeeds({}, year2013(true, 0)).lines.empty());
}

// The prints: the parameter rows of both lists.
TEST_F(SummaryTest, NeedsPrintParameters) {
  const NeedsPrintState s{"01/01/2013", "31/12/2013", "Magacin 1", "1", "1", "9999", "15"};
  auto val = [](const report::Params& p, const char* c) {
    for (const report::Param& x : p)
      if (x.column == c) return x.value.toString();
    return QString("-");
  };
  const report::Params lz = minimumNeedsNaslov(s);
  EXPECT_EQ(val(lz, "Tekst5"), "Minimalna Zaliha");
  EXPECT_EQ(val(lz, "Broj3"), "80");
  EXPECT_EQ(val(lz, "Broj7"), "0");
  const report::Params in = intervalNeedsNaslov(s, 25);
  EXPECT_EQ(val(in, "Tekst5"), "Min.Letna Zaliha");
  EXPECT_EQ(val(in, "Broj2"), "15");
  EXPECT_EQ(val(in, "Broj7"), "25");
  EXPECT_EQ(minimumNeedsIzlez().size(), 10u);
  EXPECT_EQ(intervalNeedsIzlez().size(), 13u);
}

}  // namespace sales_test
