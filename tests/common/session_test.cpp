#include <gtest/gtest.h>

#include "common/core/clock.h"
#include "common/core/session.h"
#include "testenv.h"

using dx::firma;

namespace {

struct DateCase {
  const char* typed;
  int mode;
  QDate raboten;
  int godina;
  QDate today;
  QDate podrazbiran;
  const char* expected;
};

class DopolniDatumTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DopolniDatumTest, Completes) {
  const DateCase& c = GetParam();
  dx::resetSession();
  dx::setTodayForTests(c.today);
  firma().RezimDatum = static_cast<std::uint8_t>(c.mode);
  firma().TekstDatum = c.typed;
  firma().RabotenDatum = c.raboten;
  firma().AktivnaGodina = c.godina;
  firma().DatumPodrazbiran = c.podrazbiran;
  dx::DopolniDatum();
  EXPECT_EQ(firma().TekstDatum.toStdString(), c.expected);
  dx::setTodayForTests({});
}

const QDate d31_12_13(2013, 12, 31), d15_03_13(2013, 3, 15), d20_03_13(2013, 3, 20);

INSTANTIATE_TEST_SUITE_P(
    Modes, DopolniDatumTest,
    ::testing::Values(
        DateCase{"__-__-____", 3, d31_12_13, 2013, d15_03_13, {}, "01-01-2013"},
        DateCase{"5_-__-____", 0, d31_12_13, 2013, d15_03_13, {}, "05-12-2013"},
        DateCase{"15-3_-____", 4, QDate(2012, 12, 31), 2012, d15_03_13, {}, "15-03-2012"},
        DateCase{"15-03-20__", 0, d31_12_13, 2013, d15_03_13, {}, "15-03-0000"},
        DateCase{"15-03-1899", 0, d31_12_13, 2013, d15_03_13, {}, "15-03-0000"},
        DateCase{"15-03-2051", 0, d31_12_13, 2013, d15_03_13, {}, "15-03-0000"},
        DateCase{"15-03-2050", 0, d31_12_13, 2013, d15_03_13, {}, "15-03-2050"},
        DateCase{"_5-03-2013", 0, d31_12_13, 2013, d15_03_13, {}, "_5-03-2013"},
        DateCase{"__-__-____", 1, QDate(2012, 12, 31), 2012, d15_03_13, {}, "31-12-2012"},
        DateCase{"__-__-____", 1, d15_03_13, 2013, d15_03_13, {}, "15-03-2013"},
        DateCase{"15-__-____", 1, d20_03_13, 2013, d20_03_13, {}, "15-03-2013"},
        DateCase{"__-__-____", 2, d15_03_13, 2013, d15_03_13, {}, "01-01-2000"},
        DateCase{"__-__-____", 4, d15_03_13, 2013, d15_03_13, {}, "31-12-2013"},
        DateCase{"__-__-____", 5, d15_03_13, 2013, d15_03_13, QDate(2011, 7, 4), "04-07-2011"},
        DateCase{"__-__-____", 6, d15_03_13, 2013, d15_03_13, {}, "01-01-1900"},
        DateCase{"__-__-____", 9, d31_12_13, 2013, d15_03_13, {}, "31-12-2013"},
        DateCase{"1_-0_-____", 0, d31_12_13, 2013, d15_03_13, {}, "01-00-2013"},
        DateCase{"07-11-2010", 3, d31_12_13, 2013, d15_03_13, {}, "07-11-2010"},
        // Mode 1 whose day the work month lacks falls on that month's last day.
        DateCase{"__-__-____", 1, QDate(2013, 2, 10), 2013, QDate(2013, 3, 31), {}, "28-02-2013"},
        // A short text is padded before it is split.
        DateCase{"12", 0, d31_12_13, 2013, d15_03_13, {}, "12-0 -0000"},
        // A date typed as its eight digits alone takes its dashes.
        DateCase{"10032013", 1, d31_12_13, 2013, d15_03_13, {}, "10-03-2013"},
        DateCase{"10031899", 1, d31_12_13, 2013, d15_03_13, {}, "10-03-0000"}));

TEST(Hours, MonthCounts) {
  struct M { int month, year, days, hours; } cases[] = {
      {2, 2024, 29, 168}, {2, 2013, 28, 160}, {3, 2013, 31, 168}, {2, 2036, 29, 168}, {2, 2100, 28, 160}};
  for (const M& m : cases) {
    firma().CasoviMesec = m.month;
    firma().CasoviGodina = m.year;
    dx::PresmetajCasovi();
    EXPECT_EQ(firma().DenoviMesec, m.days) << m.month << "/" << m.year;
    EXPECT_EQ(firma().RabotniCasovi, m.hours) << m.month << "/" << m.year;
    EXPECT_GT(firma().PeriodOd, firma().PeriodDo);
  }
  firma().CasoviMesec = 2;
  firma().CasoviGodina = 2024;
  dx::PresmetajCasovi();
  EXPECT_EQ(firma().PeriodDo, QDate(2024, 2, 29));
}

TEST(Hours, Ranges) {
  struct R { QDate from, to; int hours; } cases[] = {
      {QDate(2013, 3, 2), QDate(2013, 3, 4), 8},
      {QDate(2013, 3, 5), QDate(2013, 3, 4), 0},
      {QDate(2013, 3, 3), QDate(2013, 3, 3), 0},
      {QDate(2012, 12, 31), QDate(2013, 1, 1), 16},
  };
  for (const R& r : cases) {
    firma().PeriodOd = r.from;
    firma().PeriodDo = r.to;
    dx::PresmetajCasoviPeriod();
    EXPECT_EQ(firma().RabotniCasovi, r.hours);
  }
}

TEST(WorkDate, TodayOnlyInTheActiveYear) {
  EXPECT_EQ(dx::rabotenDatumZa(2013, QDate(2013, 3, 15)), QDate(2013, 3, 15));
  EXPECT_EQ(dx::rabotenDatumZa(2012, QDate(2013, 3, 15)), QDate(2012, 12, 31));
}

}  // namespace
