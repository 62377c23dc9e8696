// The monthly depreciation of one asset and the journal of a period's sums,
// as tables of cases.
#include <gtest/gtest.h>

#include "assets/core/depreciation.h"

using namespace dx::assets;
using dx::Money;

namespace {

Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

CalcAsset asset(QDate activated, std::vector<Movement> movements, double rate = 20) {
  CalcAsset a;
  a.sifra = 7;
  a.konto = "020";
  a.nomen = "12";
  a.delEdinica = 2;
  a.nomProcent = rate;
  a.nadPropis = 0;
  a.aktiviranje = activated;
  a.status = "1";
  a.movements = std::move(movements);
  return a;
}

struct CalcCase {
  const char* name;
  CalcAsset asset;
  CalcDates dates;
  // month -> amount of each row written, in order
  std::vector<std::pair<int, const char*>> rows;
};

std::vector<std::pair<int, const char*>> months(int from, int to, const char* amount) {
  std::vector<std::pair<int, const char*>> out;
  for (int i = from; i <= to; ++i) out.push_back({i, amount});
  return out;
}

const QDate kOld(2015, 5, 10);  // activated in an earlier year
const CalcDates kYear{QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 12, 31)};

CalcAsset writtenOff(const char* status, QDate when) {
  CalcAsset a = asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}});
  a.status = status;
  a.datumStatus = when;
  return a;
}

CalcAsset held(std::vector<int> monthsHeld) {
  CalcAsset a = asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}});
  a.heldMonths = std::move(monthsHeld);
  return a;
}

}  // namespace

TEST(DepreciationCalc, MonthlyAmountIsBaseTimesRateOverTwelveHundredToFourDecimals) {
  EXPECT_EQ(monthlyDepreciation(m("1000"), dx::Percent::whole(20)), m("16.6667"));
  EXPECT_EQ(monthlyDepreciation(m("0.0006"), dx::Percent::whole(100)), m("0"));      // 0.00005: a half to even
  EXPECT_EQ(monthlyDepreciation(m("0.0018"), dx::Percent::whole(100)), m("0.0002")); // 0.00015
  EXPECT_EQ(monthlyDepreciation(m("1000"), dx::Percent()), m("0"));
}

TEST(DepreciationCalc, RowsOfOneAssetByTheRulesOfTheMonths) {
  const std::vector<CalcCase> cases = {
      {"activated mid-year: from the activation month",
       asset(QDate(2024, 3, 17), {{QDate(2024, 3, 17), 1, m("1000")}}), kYear, months(3, 12, "16.6667")},
      {"an earlier year's asset: every month",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}}), kYear, months(1, 12, "20")},
      {"an increase counts from the month after it",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}, {QDate(2024, 6, 10), 2, m("600")}}), kYear,
       [] {
         auto r = months(1, 6, "20");
         auto more = months(7, 12, "30");
         r.insert(r.end(), more.begin(), more.end());
         return r;
       }()},
      {"in the activation year an increase counts from the activation month",
       asset(QDate(2024, 3, 5), {{QDate(2024, 3, 5), 1, m("1200")}, {QDate(2024, 6, 10), 2, m("600")}}), kYear,
       months(3, 12, "30")},
      {"kind 4 counts from the month after it also in the activation year",
       asset(QDate(2024, 3, 5), {{QDate(2024, 3, 5), 1, m("1200")}, {QDate(2024, 6, 10), 4, m("600")}}), kYear,
       [] {
         auto r = months(3, 6, "20");
         auto more = months(7, 12, "30");
         r.insert(r.end(), more.begin(), more.end());
         return r;
       }()},
      {"capped by what remains, then nothing",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1000")}, {QDate(2023, 12, 1), 41, m("990")}}), kYear,
       {{1, "10"}}},
      {"the remainder shrinks by the run's own rows",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1000")}, {QDate(2023, 12, 1), 41, m("960")}}), kYear,
       {{1, "16.6667"}, {2, "16.6667"}, {3, "6.6666"}}},
      {"kinds 80 and above count nowhere",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}, {QDate(2020, 1, 1), 85, m("1200")}}), kYear,
       months(1, 12, "20")},
      {"a base or rate of 0 gives no row", asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}}, 0), kYear, {}},
      {"fully written off: no row",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}, {QDate(2020, 1, 1), 45, m("1200")}}), kYear, {}},
      // Written off on 31-08: every month before August, whatever the period.
      {"written off within the year: its months before the write-off", writtenOff("2", QDate(2024, 8, 31)), kYear,
       months(1, 7, "20")},
      {"written off within the period, January calculated before", writtenOff("2", QDate(2024, 8, 31)),
       {QDate(2024, 2, 1), QDate(2024, 12, 31), QDate(2024, 12, 31)}, months(2, 7, "20")},
      {"the write-off month alone: no row", writtenOff("2", QDate(2024, 8, 31)),
       {QDate(2024, 8, 1), QDate(2024, 8, 31), QDate(2024, 8, 31)}, {}},
      {"written off in an earlier year: no row", writtenOff("2", QDate(2023, 6, 30)), kYear, {}},
      {"sold after the end month: as an active asset", writtenOff("3", QDate(2025, 1, 2)),
       {QDate(2024, 1, 1), QDate(2024, 11, 30), QDate(2024, 11, 30)}, months(1, 11, "20")},
      {"a second run leaves the months that hold depreciation", held({1, 2, 3}),
       {QDate(2024, 1, 1), QDate(2024, 6, 30), QDate(2024, 6, 30)}, months(4, 6, "20")},
      {"up to the applied end, though the box says later", asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}}),
       {QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 3, 31)}, months(1, 3, "20")},
      {"a start after the end: nothing", asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}}),
       {QDate(2024, 6, 1), QDate(2024, 3, 31), QDate(2024, 3, 31)}, {}},
      {"across a year: the later year's months from the start month", asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}}),
       {QDate(2023, 11, 1), QDate(2024, 1, 31), QDate(2024, 1, 31)}, {}},
      {"a movement of the end month's 1st counts from the next month only",
       asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}, {QDate(2024, 3, 1), 1, m("1200")}}),
       {QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 3, 31)}, {{3, "20"}}},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<DepreciationRow> rows = depreciationOf(c.asset, c.dates);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].mesec, QDate(c.dates.end.year(), c.rows[i].first, 1));
      EXPECT_EQ(rows[i].iznos, m(c.rows[i].second)) << "month " << c.rows[i].first;
    }
  }
}

TEST(DepreciationCalc, ARowCarriesTheAppliedEndTheAssetsRatesAndSixWideCodes) {
  CalcAsset a = asset(kOld, {{QDate(2015, 5, 1), 1, m("1200")}}, 12.5);
  a.nadPropis = 7.5;
  a.konto = "0201234";
  a.nomen = "1.2";
  const auto rows = depreciationOf(a, {QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 2, 29)});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sifra, 7);
  EXPECT_EQ(rows[0].mesec, QDate(2024, 2, 1));
  EXPECT_EQ(rows[0].datumPresmetka, QDate(2024, 2, 29));
  EXPECT_EQ(rows[0].konto, "020123");
  EXPECT_EQ(rows[0].nomen, "1.2   ");
  EXPECT_EQ(rows[0].delEdinica, 2);
  EXPECT_EQ(rows[0].procentAmort, dx::Percent::fromDouble(12.5));
  EXPECT_EQ(rows[0].procentNadPropis, dx::Percent::fromDouble(7.5));
  EXPECT_EQ(rows[0].iznos, m("20"));
}

// ---- the journal ------------------------------------------------------------------

namespace {

struct Line {
  int unit;
  const char* konto;
  const char* dolzi;
  const char* pobaruva;
};

struct JournalCase {
  const char* name;
  std::vector<PostingSum> sums;
  std::vector<Line> lines;
};

}  // namespace

TEST(DepreciationJournal, SlotsUnitsAndRoundingAsTable) {
  const std::vector<JournalCase> cases = {
      {"one expense account, two write-off accounts",
       {{1, "432", "029", m("100.50")}, {1, "432", "0291", m("50.25")}},
       {{1, "432", "151", "0"}, {1, "029", "0", "101"}, {1, "0291", "0", "50"}}},
      {"a write-off account recurring after another gets its own line",
       {{1, "432", "029", m("10")}, {1, "432", "0291", m("20")}, {1, "433", "029", m("30")}},
       {{1, "432", "30", "0"}, {1, "433", "30", "0"}, {1, "029", "0", "10"}, {1, "0291", "0", "20"},
        {1, "029", "0", "30"}}},
      {"units in order, unit 0 too, each its debits before its credits",
       {{0, "432", "029", m("5")}, {1, "432", "029", m("7")}, {2, "433", "0292", m("9")}},
       {{0, "432", "5", "0"}, {0, "029", "0", "5"}, {1, "432", "7", "0"}, {1, "029", "0", "7"},
        {2, "433", "9", "0"}, {2, "0292", "0", "9"}}},
      {"cents to the even cent, then whole denars each line",
       {{1, "432", "029", m("50.505")}, {1, "432", "0291", m("50.515")}, {2, "432", "029", m("0.495")}},
       {{1, "432", "101", "0"}, {1, "029", "0", "51"}, {1, "0291", "0", "51"}, {2, "432", "1", "0"},
        {2, "029", "0", "1"}}},
      {"accounts beyond six characters share a slot by their first six",
       {{1, "4320001", "029", m("1")}, {1, "4320002", "029", m("2")}},
       {{1, "432000", "3", "0"}, {1, "029", "0", "3"}}},
      {"nothing above zero: no line", {{1, "432", "029", m("0")}, {2, "432", "029", m("-4")}}, {}},
  };
  for (const JournalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const dx::finance::Journal j = depreciationJournal(c.sums, QDate(2024, 3, 31));
    ASSERT_EQ(j.lines.size(), c.lines.size());
    for (size_t i = 0; i < j.lines.size(); ++i) {
      const auto& l = j.lines[i];
      EXPECT_EQ(l.stavka, qint64(i + 1));
      EXPECT_EQ(l.patnik, c.lines[i].unit);
      EXPECT_EQ(l.konto, c.lines[i].konto);
      EXPECT_EQ(l.dolzi, m(c.lines[i].dolzi));
      EXPECT_EQ(l.pobaruva, m(c.lines[i].pobaruva));
      EXPECT_EQ(l.opis, l.dolzi > Money() ? "Amortizacija - tro{ok" : "Amortizacija - otpis");
    }
  }
}

TEST(DepreciationJournal, KindNumberDatesDocumentAndPartner) {
  const auto j = depreciationJournal({{1, "432", "029", m("10")}}, QDate(2024, 3, 31));
  EXPECT_EQ(j.vid, "AMO");
  EXPECT_EQ(j.broj, 3);
  ASSERT_EQ(j.lines.size(), 2u);
  for (const auto& l : j.lines) {
    EXPECT_EQ(l.datum, QDate(2024, 3, 31));
    EXPECT_EQ(l.datIzd, QDate(2024, 3, 31));
    EXPECT_EQ(l.datDos, QDate(2024, 3, 31));
    EXPECT_EQ(l.dokument, "Amort. 3/24");
    EXPECT_EQ(l.partner, 1);
    EXPECT_EQ(l.deviza, "MKD");
  }
  EXPECT_EQ(depreciationJournal({{1, "432", "029", m("10")}}, QDate(2009, 11, 30)).lines[0].dokument, "Amort. 11/09");
}
