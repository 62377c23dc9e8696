// Money with named rounding: each rounding rule, the exact products, the
// receipt-cost rule and allocation, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "common/core/money.h"
#include "common/core/value.h"

using namespace dx;

namespace {

Money m(const char* text) { return *Money::parse(text); }
std::string str(Money x) { return std::to_string(x.raw()); }

TEST(MoneyRounding, NamedRulesOnTheScaledInteger) {
  struct C {
    const char* x;
    const char* zaokruzi;     // whole denars, floor(x + 0.5)
    const char* even0;        // whole denars, half to even
    const char* even1;        // one decimal, half to even
    const char* away2;        // two decimals, half away from zero
  } cases[] = {
      {"2.5", "3", "2", "2.5", "2.5"},
      {"3.5", "4", "4", "3.5", "3.5"},
      {"2.4999", "2", "2", "2.5", "2.5"},
      {"-2.5", "-2", "-2", "-2.5", "-2.5"},
      {"-2.5001", "-3", "-3", "-2.5", "-2.5"},
      {"-0.4", "0", "0", "-0.4", "-0.4"},
      {"-0.5", "0", "0", "-0.5", "-0.5"},
      {"12.50", "13", "12", "12.5", "12.5"},
      {"-12.51", "-13", "-13", "-12.5", "-12.51"},
      {"100.4999", "100", "100", "100.5", "100.5"},
      {"1234.50", "1235", "1234", "1234.5", "1234.5"},
      {"1235.50", "1236", "1236", "1235.5", "1235.5"},
      {"1000.25", "1000", "1000", "1000.2", "1000.25"},
      {"1000.35", "1000", "1000", "1000.4", "1000.35"},
      {"1.005", "1", "1", "1", "1.01"},
      {"-1.005", "-1", "-1", "-1", "-1.01"},
      {"0.45", "0", "0", "0.4", "0.45"},
      {"999999999999.5", "1000000000000", "1000000000000", "999999999999.5", "999999999999.5"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.x);
    const Money x = m(c.x);
    EXPECT_EQ(x.zaokruzi(), m(c.zaokruzi));
    EXPECT_EQ(x.roundHalfEven(0), m(c.even0));
    EXPECT_EQ(x.roundHalfEven(1), m(c.even1));
    EXPECT_EQ(x.roundHalfAwayFromZero(2), m(c.away2));
    EXPECT_EQ(x.asPrinted(), m(c.away2));  // as a paper prints it
    EXPECT_EQ(x.roundHalfEven(4), x);
  }
}

TEST(MoneyRounding, KeepingAnExactHalf) {
  // The nearest whole denar; only an exact half is left as it is, so the
  // review's half-even rounding after it sends it to the even neighbour.
  struct C {
    const char* x;
    const char* kept;  // roundKeepingHalf
    const char* r;     // then whole denars, half to even
  } cases[] = {
      {"10.49", "10", "10"},       {"10.51", "11", "11"},         {"10.50", "10.5", "10"},
      {"11.50", "11.5", "12"},     {"10.5001", "11", "11"},       {"10.4999", "10", "10"},
      {"1234.50", "1234.5", "1234"}, {"1235.50", "1235.5", "1236"}, {"-2.3", "-2", "-2"},
      {"-2.7", "-3", "-3"},        {"-2.5", "-2.5", "-2"},        {"0", "0", "0"},
      {"7", "7", "7"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(m(c.x).roundKeepingHalf(), m(c.kept));
    EXPECT_EQ(m(c.x).roundKeepingHalf().roundHalfEven(0), m(c.r));
  }
  EXPECT_TRUE(Money::overflow().roundKeepingHalf().isOverflow());
}

TEST(MoneyRounding, ComputedValuesConvertHalfToEven) {
  struct C {
    double v;
    std::int64_t raw;
  } cases[] = {
      {0.1 + 0.2, 3000},       // binary drift below a ten-thousandth vanishes
      {1.005, 10050},
      {1.03125, 10312},        // x 10000 = 10312.5 exactly: to the even 10312
      {1.09375, 10938},        // 10937.5: to the even 10938
      {-1.03125, -10312},
      {123456789.1234, 1234567891234},
      {1e12, 10000000000000000},
  };
  for (const C& c : cases) EXPECT_EQ(Money::fromDouble(c.v).raw(), c.raw) << c.v;
  EXPECT_EQ(Money::fromDouble(NAN), Money());
  EXPECT_TRUE(Money::fromDouble(1e300).isOverflow());
  EXPECT_TRUE(Money::fromDouble(-1e300).isOverflow());
  EXPECT_FALSE(Money::tryFromDouble(1e300).has_value());
  EXPECT_EQ(roundTenThousandth(1.03125), 1.0312);
  EXPECT_EQ(roundTenThousandth(1.09375), 1.0938);
  EXPECT_EQ(roundTenThousandth(0.1 + 0.2), 0.3);
  EXPECT_EQ(roundHalfEven(2.5, 0), 2.0);
  EXPECT_EQ(roundHalfEven(0.123456785, 8), 0.12345678);  // x 10^8 = 12345678.5 (to within the double)
  EXPECT_EQ(roundHalfEven(1.0 / 3.0, 8), 0.33333333);
  // A stored average (a real) of ten-thousandths.
  EXPECT_EQ(Money::fromDb(QVariant(12345.5)).raw(), 12346);
  EXPECT_EQ(Money::fromDb(QVariant(12344.5)).raw(), 12344);
}

TEST(MoneyProducts, ExactOnTheDecimalFormOfTheFactor) {
  struct C {
    const char* money;
    double factor;
    const char* product;
  } cases[] = {
      {"0.1", 3, "0.3"},
      {"1.005", 1000, "1005"},
      {"33.3333", 3, "99.9999"},
      {"10", 0.1, "1"},
      {"3", 0.333, "0.999"},
      {"1.0001", 0.5, "0.5"},          // 0.50005: the half goes to the even 0.5000
      {"1.0003", 0.5, "0.5002"},       // 0.50015 -> 0.5002
      {"0.0005", 0.5, "0.0002"},       // 0.00025 -> 0.0002 (in doubles it would be 0.0003)
      {"123456789.1234", 1.5, "185185183.6851"},
      {"1000000000000", 0.18, "180000000000"},
      {"999999999999.9999", 1, "999999999999.9999"},
      {"61.5", 1234.567, "75925.8705"},
      {"-12.5", 0.07, "-0.875"},
      {"12.5", -2, "-25"},
      {"12.5", 0, "0"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(std::string(c.money) + " x " + std::to_string(c.factor));
    EXPECT_EQ(str(m(c.money).times(c.factor)), str(m(c.product)));
  }
  const Money max = Money::fromDenars(Money::kMaxDenars);
  EXPECT_FALSE(max.tryTimes(2).has_value());
  EXPECT_TRUE(max.times(2).isOverflow());
  EXPECT_TRUE(max.times(-2).isOverflow());
  EXPECT_FALSE(m("1").tryTimes(NAN).has_value());
}

// Arithmetic that leaves the range never wraps round or stops at the limit:
// it gives the overflow, which stays through every later step and shows as
// such; the largest amount typed is taken, one ten-thousandth more is not.
TEST(MoneyRange, LeavingTheRangeGivesTheOverflow) {
  const Money half = m("500000000000000");
  EXPECT_TRUE((half + half).isOverflow());
  EXPECT_TRUE((-half - half).isOverflow());
  EXPECT_TRUE((half * 2).isOverflow());
  EXPECT_TRUE((half + half - half).isOverflow());  // an overflow stays one
  EXPECT_TRUE((-(half + half)).isOverflow());
  EXPECT_TRUE((half + half).zaokruzi().isOverflow());
  EXPECT_TRUE((half + half).timesPercent(Percent::whole(1)).isOverflow());
  EXPECT_FALSE((half + half).dividedBy(2).has_value());
  Money sum;
  sum += half;
  sum += half;
  EXPECT_TRUE(sum.isOverflow());
  EXPECT_EQ(value::amount(sum), value::kOverflowText);
  EXPECT_EQ(half + m("400000000000000"), Money::fromDenars(Money::kMaxDenars));  // the limit itself is money
  EXPECT_TRUE(Money::fromDb(QVariant(qlonglong(Money::kMaxRaw) + 1)).isOverflow());
  EXPECT_TRUE(Money::fromDb(QVariant(QString("99999999999999999999999"))).isOverflow());
  EXPECT_EQ(Money::fromDb(QVariant(QString("12345678901234567"))).raw(), 12345678901234567);
  EXPECT_TRUE(Money::parse("900000000000000").has_value());
  EXPECT_FALSE(Money::parse("900000000000000.0001").has_value());
  EXPECT_FALSE(Money::parse("900000000000001").has_value());
  EXPECT_TRUE(std::isinf((half + half).toDouble()));
}

TEST(MoneyProducts, PercentagesAndDivisors) {
  struct P {
    const char* money;
    double percent;
    const char* product;
  } percents[] = {
      {"1000", 18, "180"},
      {"100.25", 18, "18.045"},
      {"0.0001", 50, "0"},       // 0.00005: to the even 0
      {"0.0003", 50, "0.0002"},  // 0.00015: to the even 0.0002
      {"200", 5.5, "11"},
      {"-77.77", 18, "-13.9986"},
      {"999999999999.99", 18, "179999999999.9982"},
  };
  for (const P& c : percents)
    EXPECT_EQ(str(m(c.money).timesPercent(Percent::fromDouble(c.percent))), str(m(c.product))) << c.money;
  EXPECT_EQ(Percent::fromDouble(5.5).raw(), 55000);
  EXPECT_EQ(Percent::whole(18).raw(), 180000);

  struct D {
    const char* money;
    double divisor;
    const char* quotient;
  } divisions[] = {
      {"10", 3, "3.3333"}, {"20", 3, "6.6667"}, {"1", 0.0001, "10000"}, {"615", 61.5, "10"},
      {"-10", 4, "-2.5"},  {"0.0001", 2, "0"},  {"0.0003", 2, "0.0002"},
  };
  for (const D& c : divisions) {
    const auto q = m(c.money).dividedBy(c.divisor);
    ASSERT_TRUE(q.has_value()) << c.money;
    EXPECT_EQ(str(*q), str(m(c.quotient))) << c.money << " / " << c.divisor;
  }
  EXPECT_FALSE(m("10").dividedBy(0).has_value());
}

// The parts of a price with VAT, the base of a VAT, margins and shares:
// exact on the decimal forms of their factors, rounded once, also where a
// double no longer holds every ten-thousandth (past 2^53) and where the
// product passes 128 bits on its way; the overflow beyond the range.
TEST(MoneyProducts, PartsBasesMarginsAndSharesRoundedOnce) {
  struct W {
    const char* money;
    double percent, factor;
    const char* within;
    const char* without;
  } parts[] = {
      {"118", 18, 1, "18", "100"},
      {"10", 18, 3, "4.5763", "25.4237"},              // 30 x 18 / 118 = 4.57627.. (per unit 1.5254 x 3 is 4.5762)
      {"0.0002", 100, 0.5, "0.0000", "0.0000"},        // 0.00005 and 0.00005: to the even 0
      {"0.0006", 100, 0.5, "0.0002", "0.0002"},        // 0.00015: to the even 0.0002
      {"900719925474.1237", 18, 1, "137397954733.3409", "763321970740.7828"},
      {"899999999999999.9999", 18, 1000000, "overflow", "overflow"},
      {"899999999999999.9999", 18, 0.001, "137288135593.2203", "762711864406.7797"},
      {"-236", 18, 2, "-72", "-400"},
      {"100", -100, 1, "0", "0"},  // no base: nothing
  };
  auto shown = [](Money x) { return x.isOverflow() ? std::string("overflow") : str(x); };
  auto want = [](const char* t) { return std::string(t) == "overflow" ? std::string("overflow") : str(m(t)); };
  for (const W& c : parts) {
    SCOPED_TRACE(std::string(c.money) + " at " + std::to_string(c.percent) + " x " + std::to_string(c.factor));
    const Percent p = Percent::fromDouble(c.percent);
    EXPECT_EQ(shown(m(c.money).percentWithin(p, c.factor)), want(c.within));
    EXPECT_EQ(shown(m(c.money).percentWithout(p, c.factor)), want(c.without));
  }
  // The margin of units sold at a price with VAT over their cost, in one rounding.
  EXPECT_EQ(str(m("118").marginOver(m("60"), Percent::whole(18), 3)), str(m("120")));
  EXPECT_EQ(str(m("10").marginOver(m("8.4745"), Percent::whole(18), 3)), str(m("0.0002")));  // 3 x 0.00007.. to 0.0002
  EXPECT_TRUE(m("899999999999999").marginOver(m("-899999999999999"), Percent::whole(0), 1).isOverflow());
  // The base of an amount of VAT.
  EXPECT_EQ(str(m("18").percentBase(Percent::whole(18))), str(m("100")));
  EXPECT_EQ(str(m("1").percentBase(Percent::whole(18))), str(m("5.5556")));
  EXPECT_EQ(str(m("162000000000000").percentBase(Percent::whole(18))), str(m("900000000000000")));
  EXPECT_TRUE(m("162000000000000.0001").percentBase(Percent::whole(18)).isOverflow());
  EXPECT_TRUE(m("1").percentBase(Percent()).isOverflow());
  EXPECT_TRUE(Money().percentBase(Percent()).isZero());
  // Shares: x x part / (whole x per), past 128 bits on the way.
  EXPECT_EQ(str(*m("899999999999999.9999").shareOf(m("899999999999999.9999"), m("899999999999999.9999"))),
            str(m("899999999999999.9999")));
  EXPECT_EQ(str(*m("800000000000000").shareOf(m("900719925474.1237"), m("2702159776422.3711"), 3)),
            str(m("88888888888888.8889")));
  EXPECT_FALSE(m("800000000000000").shareOf(m("2"), m("1")).has_value());  // beyond the range
  EXPECT_FALSE(m("1").shareOf(m("1"), Money()).has_value());
  EXPECT_FALSE(m("1").shareOf(m("1"), m("1"), 0).has_value());
  // Every result from an overflow is one.
  EXPECT_TRUE(Money::overflow().percentWithin(Percent::whole(18)).isOverflow());
  EXPECT_TRUE(m("1").marginOver(Money::overflow(), Percent::whole(18)).isOverflow());
  EXPECT_FALSE(m("1").shareOf(Money::overflow(), m("1")).has_value());
}

TEST(MoneyReceiptCosts, PerUnitShareOfTheCosts) {
  struct C {
    const char* costs;
    double quantity;
    const char* price;
    const char* total;
    const char* perUnit;
  } cases[] = {
      {"1500", 10, "100", "1500", "100"},
      {"1500", 4, "125", "1500", "125"},
      {"100", 3, "100", "300", "33.3333"},
      {"100", 7, "13.3", "300", "4.4333"},
      {"100", 0, "100", "300", "0"},    // a line without quantity gets nothing (no division by 0)
      {"100", 3, "100", "0", "0"},      // no base
      {"0", 3, "100", "300", "0"},      // no costs
      {"-5", 3, "100", "300", "0"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(std::string(c.costs) + " " + c.price);
    EXPECT_EQ(str(receiptCostPerUnit(m(c.costs), c.quantity, m(c.price), m(c.total))), str(m(c.perUnit)));
  }
}

TEST(MoneyAllocation, SharesAddUpToTheTotal) {
  struct C {
    const char* what;
    const char* total;
    std::vector<std::int64_t> weights;
    const char* unit;
    std::vector<const char*> shares;
  } cases[] = {
      {"equal remainders: the earlier line first", "100", {1, 1, 1}, "0.0001", {"33.3334", "33.3333", "33.3333"}},
      {"in whole denars", "100", {1, 1, 1}, "1", {"34", "33", "33"}},
      {"exact shares", "10", {3, 1}, "0.0001", {"7.5", "2.5"}},
      {"the largest remainder", "1", {2, 3, 5}, "1", {"0", "0", "1"}},
      {"two units left", "2", {3, 3, 4}, "1", {"1", "0", "1"}},
      {"a negative total", "-100", {1, 1, 1}, "0.0001", {"-33.3334", "-33.3333", "-33.3333"}},
      {"all weights zero: equal shares", "10", {0, 0}, "1", {"5", "5"}},
      {"a negative weight counts as zero", "10", {-4, 1}, "1", {"0", "10"}},
      {"the part below a unit to the largest share", "100.5", {1, 1}, "1", {"50.5", "50"}},
      {"one line takes all", "123.4567", {7}, "0.0001", {"123.4567"}},
      {"no lines", "100", {}, "1", {}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Money> got = allocate(m(c.total), c.weights, m(c.unit));
    ASSERT_EQ(got.size(), c.shares.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(str(got[i]), str(m(c.shares[i]))) << i;
  }
}

TEST(MoneyAllocation, LargeTotalsByMoneyWeightsStayExact) {
  // Line values near 10^12 denars as weights; the shares add up to the
  // total to the ten-thousandth and stay within one unit of the proportion.
  const std::vector<Money> values = {m("999999999999.9999"), m("0.0001"), m("333333333333.3333"), m("12.5"),
                                     m("777777777777.7777")};
  for (const char* t : {"1000000000000", "0.0007", "-987654321098.7654", "3"}) {
    SCOPED_TRACE(t);
    const Money total = m(t);
    const std::vector<Money> shares = allocate(total, values);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), Money()), total);
    double weightSum = 0;
    for (const Money& v : values) weightSum += v.toDouble();
    for (size_t i = 0; i < shares.size(); ++i) {
      const double exact = total.toDouble() * values[i].toDouble() / weightSum;
      EXPECT_LE(std::fabs(shares[i].toDouble() - exact), 0.0001 + std::fabs(exact) * 1e-12) << i;
    }
  }
}

}  // namespace

namespace money_ratio_test {

using dx::Money;

TEST(MoneyProducts, RatioRoundedOnceToTheDecimalsAsked) {
  const Money m = Money::fromDenars(1);
  // 134.9997 / 10 = 13.49997 rounds to 13; rounded first to four places
  // (13.5000) it would go to 14.
  EXPECT_EQ(Money::fromRaw(1349997).timesRatio(1, 1, 10, 0), Money::fromDenars(13));
  EXPECT_EQ(Money::fromRaw(1349997).times(0.1).roundHalfEven(0), Money::fromDenars(14));
  EXPECT_EQ(Money::fromDenars(1350).timesRatio(1, 1, 100, 0), Money::fromDenars(14));  // 13.5 to even
  EXPECT_EQ(Money::fromDenars(1250).timesRatio(1, 1, 100, 0), Money::fromDenars(12));  // 12.5 to even
  // 5000 x 1 / 168 to four places; 3 x 1.35 x 8 exact.
  EXPECT_EQ(Money::fromDenars(5000).timesRatio(1, 1, 168, 4), Money::fromRaw(297619));
  EXPECT_EQ(Money::fromDenars(3).timesRatio(1.35, 8, 1, 2), *Money::parse("32.4"));
  // A gross-up: 9748 x 100 / 73 = 13353.42465... to four places.
  EXPECT_EQ(Money::fromDenars(9748).timesRatio(1, 1000000, 730000, 4), Money::fromRaw(133534247));
  EXPECT_EQ((-m).timesRatio(1, 5, 10, 0), Money());  // -0.5 to the even 0
  EXPECT_EQ(Money::fromDenars(-3).timesRatio(1, 1, 2, 0), Money::fromDenars(-2));  // -1.5 to even
  EXPECT_FALSE(m.timesRatio(1, 1, 0, 0));
  EXPECT_FALSE(m.timesRatio(1, 1, 1, 5));
  EXPECT_FALSE(Money::fromDenars(Money::kMaxDenars).timesRatio(1, 2, 1, 4));
}

}  // namespace money_ratio_test
