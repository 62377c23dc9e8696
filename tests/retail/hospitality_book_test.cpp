// The outlets' turnover book from the journal: which lines it takes, how it
// classifies them before and in the period, its day rows, its print rows
// and parameter row.
#include <gtest/gtest.h>

#include "hospitality_fixture.h"
#include "retail/core/hospitality_book.h"

namespace {

using namespace dx;
using namespace dx::retail;
using retail_test::HospitalityTest;

BookAmounts amounts(std::initializer_list<double> v) {
  BookAmounts a{};
  int i = 0;
  for (double x : v) a[i++] = Money::fromDouble(x);
  return a;
}

HospitalityBook read(qint64 outlet, const QDate& from, const QDate& to, const QString& typed = {}) {
  const ResultOf<HospitalityBook> b =
      readHospitalityBook(bazaFirma(), {outlet, typed.isEmpty() ? QString::number(outlet) : typed, from, to});
  EXPECT_TRUE(b.isOk()) << b.message().toStdString();
  return b.value;
}

TEST(HospitalityClassification, TheTableAndTheFourFourTwoThreeRule) {
  struct Case {
    const char* konto;
    const char* vid;
    double kategorija;
    qint64 broj;
    bool balance;
    std::optional<BookColumn> column;
  } cases[] = {
      {"10096", "SF", 2, 15, false, kFoodCash},
      {"10096", "SF", 1, 15, false, kDrinksCash},
      {"12000", "F", 2, 16, false, kFoodNonCash},
      {"12000", "F", 1, 16, false, kDrinksNonCash},
      {"100961", "SF ", 1, 15, false, kDrinksCash},  // an analytic account, a trailing blank
      {"10096", "SF", 3, 15, false, std::nullopt},   // another category: the turnover alone
      {"10096", "F", 2, 15, false, std::nullopt},    // a bill account under an invoice kind
      {"12000", "SF", 2, 15, false, std::nullopt},
      // "4423": drinks cash before the period when its number begins with the outlet.
      {"4423", "SF", 0, 201, true, kDrinksCash},
      {"44231", "SF", 7, 2015, true, kDrinksCash},
      {"4423", "SF", 0, 315, true, std::nullopt},
      {"4423", "F", 0, 201, true, std::nullopt},
      {"4423", "SF", 0, 201, false, std::nullopt},  // in the period: the turnover only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.konto) + " " + c.vid + " " + std::to_string(c.broj));
    BookGroup g;
    g.konto = c.konto;
    g.vid = c.vid;
    g.broj = c.broj;
    g.kategorija = Money::fromDouble(c.kategorija);
    EXPECT_EQ(classifyGroup(g, "20", c.balance), c.column);
  }
}

TEST(HospitalityDays, ARowPerDayDescribedByItsLastGroup) {
  const auto g = [](int day, const char* vid, const char* dok, const char* konto, double kat, double suma) {
    BookGroup x;
    x.datum = QDate(2013, 3, day);
    x.vid = vid;
    x.dokument = dok;
    x.konto = konto;
    x.kategorija = Money::fromDouble(kat);
    x.suma = Money::fromDouble(suma);
    return x;
  };
  BookAmounts period{};
  const std::vector<BookDay> days = bookDays({g(5, "F", "16", "12000", 2, 500), g(5, "SF", "15", "10096", 1, 800),
                                              g(5, "SF", "15", "10096", 2, 1200), g(6, "SF", "17", "10096", 9, 300),
                                              g(8, "SF", "18", "10096", 2, -50)},
                                             "20", period);
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].datum, QDate(2013, 3, 5));
  EXPECT_EQ(days[0].opis, "SF    - 15");
  EXPECT_EQ(days[0].amounts, amounts({1200, 500, 800, 0, 0, 0, 2500}));
  EXPECT_EQ(days[1].amounts, amounts({0, 0, 0, 0, 0, 0, 300}));  // category 9: the turnover alone
  EXPECT_EQ(days[2].amounts, amounts({-50, 0, 0, 0, 0, 0, -50}));  // a return
  EXPECT_EQ(period, amounts({1150, 500, 800, 0, 0, 0, 2750}));
  EXPECT_EQ(bookDescription("SFAKTX", "9"), "SFAKT - 9");

  BookAmounts none{};
  EXPECT_TRUE(bookDays({}, "20", none).empty());
  EXPECT_EQ(none, BookAmounts{});
}

// The worked example: the balance brought forward, two day rows, the
// period, the sum; the purchase the same day and the other outlet left out.
TEST_F(HospitalityTest, AMonthOfAnOutletFromTheJournal) {
  marchOfOutlet20();
  journal({{"SF", 77, QDate(2013, 3, 5), "10096", 21, "77", 999, 2},      // another outlet
           {"SF", 78, QDate(2013, 3, 5), "10096", 20, "78", 0, 2, 999},   // a credit line
           {"K", 79, QDate(2013, 3, 5), "10096", 20, "79", 999, 2},       // another kind
           {"SF", 80, QDate(2013, 3, 5), "1009", 20, "80", 999, 2},       // another account
           {"SF", 201, QDate(2013, 2, 1), "4423", 20, "201", 40, 0},      // drinks cash before
           {"SF", 315, QDate(2013, 2, 1), "4423", 20, "315", 60, 0},      // the turnover only
           {"SF", 202, QDate(2013, 3, 6), "4423", 20, "202", 70, 0}});    // in the period: turnover
  const HospitalityBook b = read(20, QDate(2013, 3, 1), QDate(2013, 3, 31));
  EXPECT_EQ(b.previous, amounts({10000, 2000, 6040, 0, 0, 0, 18100}));
  ASSERT_EQ(b.days.size(), 2u);
  EXPECT_EQ(b.days[0].datum, QDate(2013, 3, 5));
  EXPECT_EQ(b.days[0].opis, "SF    - 15");
  EXPECT_EQ(b.days[0].amounts, amounts({1200, 500, 800, 0, 0, 0, 2500}));
  EXPECT_EQ(b.days[1].opis, "SF    - 202");
  EXPECT_EQ(b.days[1].amounts, amounts({0, 0, 300, 0, 0, 0, 370}));
  EXPECT_EQ(b.period, amounts({1200, 500, 1100, 0, 0, 0, 2870}));
  EXPECT_EQ(b.cumulative(), amounts({11200, 2500, 7140, 0, 0, 0, 20970}));
  EXPECT_TRUE(b.printable());

  // "20" typed as "020": the 4423 journal 201 no longer begins with it.
  EXPECT_EQ(read(20, QDate(2013, 3, 1), QDate(2013, 3, 31), "020").previous[kDrinksCash], m(6000));
}

TEST_F(HospitalityTest, EmptyReturnsOnlyAndReversedPeriods) {
  marchOfOutlet20();
  journal({{"SF", 30, QDate(2013, 4, 2), "10096", 20, "30", -120, 1}});
  struct Case {
    QDate from, to;
    size_t days;
    double turnover;
    bool printable;
  } cases[] = {
      {QDate(2013, 5, 1), QDate(2013, 5, 31), 0, 0, false},     // nothing in the period
      {QDate(2013, 4, 1), QDate(2013, 4, 30), 1, -120, false},  // a return alone
      {QDate(2013, 3, 31), QDate(2013, 3, 1), 0, 0, false},     // start after end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.toString().toStdString());
    const HospitalityBook b = read(20, c.from, c.to);
    EXPECT_EQ(b.days.size(), c.days);
    EXPECT_EQ(b.period[kTurnover], m(c.turnover));
    EXPECT_EQ(b.printable(), c.printable);
    EXPECT_EQ(b.cumulative()[kTurnover], b.previous[kTurnover] + b.period[kTurnover]);
  }
  // Everything before the start counts, however far back.
  EXPECT_EQ(read(20, QDate(2013, 3, 31), QDate(2013, 3, 1)).previous[kTurnover], m(20800));
}

TEST_F(HospitalityTest, PrintRowsAndParameterRow) {
  marchOfOutlet20();
  const HospitalityBook b = read(20, QDate(2013, 3, 1), QDate(2013, 3, 31));
  const std::vector<QStringList> rows = bookPrintRows(b);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (QStringList{"05-03-2013", "SF    - 15", "1,200.00", "500.00", "800.00", "0.00", "0.00", "0.00",
                                  "2,500.00"}));
  const report::GridColumns cols = bookPrintColumns();
  ASSERT_EQ(cols.size(), 9u);
  EXPECT_EQ(cols[0].column, "Datum1");
  EXPECT_EQ(cols[8].column, "Iznos7");
  EXPECT_EQ(cols[8].gridColumn, 8);

  const ResultOf<report::Launch> l = hospitalityLaunch(bazaFirma(), b, {QDate(2013, 3, 1), QDate(2013, 3, 31), 20,
                                                                        "Kafule Centar"});
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(l.value.templateFile, "j:\\Ugostitelstvo\\crUgoKniga.rpt");
  EXPECT_EQ(l.value.dataFiles[0], report::parameterData());
  EXPECT_EQ(l.value.dataFiles[1], report::parameterData());
  EXPECT_TRUE(l.value.formula.isEmpty());
  std::map<QString, QVariant> n;
  for (const report::Param& p : *l.value.naslov) n[p.column] = p.value;
  EXPECT_EQ(n["Datum1"].toDate(), QDate(2013, 3, 1));
  EXPECT_EQ(n["Broj1"].toLongLong(), 20);
  EXPECT_EQ(n["Tekst1"].toString(), "Ugostitel DOO");
  EXPECT_EQ(n["Tekst2"].toString(), "Skopje");
  EXPECT_EQ(n["Tekst3"].toString(), "4030999123456");
  EXPECT_EQ(n["Tekst4"].toString(), "Kafule Centar");
  EXPECT_EQ(n["Iznos1"].value<Money>(), m(10000));
  EXPECT_EQ(n["Iznos7"].value<Money>(), m(18000));

  // Without the company's own record the name fields stay as they were.
  sql("DELETE FROM dDobkup");
  const ResultOf<report::Launch> l2 = hospitalityLaunch(bazaFirma(), b, {});
  for (const report::Param& p : *l2.value.naslov) EXPECT_FALSE(p.column == "Tekst1") << "Tekst1 written";
}

}  // namespace
