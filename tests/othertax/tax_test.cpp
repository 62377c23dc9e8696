// The personal tax of a payment outside employment: net and gross entries,
// the exemption of author fees, the rounding of halves to the even denar,
// the rate on net, the second press on a gross entry, what is stored of the
// exemption, and the input it refuses.
#include <gtest/gtest.h>

#include "othertax/core/tax.h"

using dx::Money;
using namespace dx::othertax;

namespace {

Money d(double v) { return Money::fromDouble(v); }

struct Case {
  const char* name;
  AmountAs entry;
  double net, gross, percent, rate;
  double exemption, tax, base, paid;
  bool computed;
};

}  // namespace

TEST(OtherTaxCalculation, TableOfCases) {
  const Case cases[] = {
      // net entry, kind 9: 9250 x 2500 / 92.5 / 100 = 2500; 6750 x 11.1111 % = 749.99925
      {"net kind 9", AmountAs::Net, 9250, 0, 25, 10, 2500, 750, 7500, 9250, true},
      {"net kind 8", AmountAs::Net, 9000, 0, 0, 10, 0, 1000, 10000, 9000, true},
      {"gross no exemption", AmountAs::Gross, 0, 10000, 0, 10, 0, 1000, 10000, 9000, true},
      // the exemption comes from the gross, never from the net box
      {"gross kind 9", AmountAs::Gross, 0, 10000, 25, 10, 2500, 750, 7500, 6750, true},
      {"gross kind 9 with a net shown", AmountAs::Gross, 6750, 10000, 25, 10, 2500, 750, 7500, 6750, true},
      // 752.5 goes to the even neighbour
      {"gross half to even down", AmountAs::Gross, 0, 7525, 0, 10, 0, 752, 7525, 6773, true},
      {"gross half to even up", AmountAs::Gross, 0, 7535, 0, 10, 0, 754, 7535, 6781, true},
      // 9250 x 25 % = 2312.5, written 2312
      {"gross exemption half", AmountAs::Gross, 0, 9250, 25, 10, 2312, 694, 6938, 6244, true},
      // 8000 x 2500 / (100 - 75 / 15) / 100 = 2105.26; 5895 x 17.6471 % = 1040.29
      {"net rate 15", AmountAs::Net, 8000, 0, 25, 15, 2105, 1040, 6935, 8000, true},
      // a typed 9250.50 counts as 9251
      {"net typed with decimals", AmountAs::Net, 9250.50, 0, 0, 10, 0, 1028, 10279, 9251, true},
      {"gross empty", AmountAs::Gross, 500, 0, 0, 10, 0, 0, 0, 500, false},
      {"net zero", AmountAs::Net, 0, 0, 0, 10, 0, 0, 0, 0, false},
      {"net all exempt", AmountAs::Net, 1000, 0, 100, 10, 1000, 0, -1000, 1000, false},
      {"rate 0", AmountAs::Gross, 0, 5000, 0, 0, 0, 0, 5000, 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaxInput in{c.entry, d(c.net), d(c.gross), c.percent, c.rate};
    ASSERT_TRUE(checkTaxInput(in).isOk());
    const auto r = calculateTax(in);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->exemption, d(c.exemption));
    EXPECT_EQ(r->tax1, d(c.tax));
    EXPECT_EQ(r->total, d(c.tax));
    EXPECT_EQ(r->tax2, Money());
    EXPECT_EQ(r->tax3, Money());
    EXPECT_EQ(r->base, d(c.base));
    EXPECT_EQ(r->net, d(c.paid));
    EXPECT_EQ(r->computed, c.computed);
    EXPECT_EQ(exemptionOf(in), r->exemption);
  }
}

TEST(OtherTaxCalculation, GrossPressedTwiceGivesTheSame) {
  TaxInput in{AmountAs::Gross, Money(), d(10000), 25, 10};
  const auto first = calculateTax(in);
  ASSERT_TRUE(first);
  in.net = first->net;  // the net box now shows the result
  const auto second = calculateTax(in);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->net, first->net);
  EXPECT_EQ(second->exemption, first->exemption);
  EXPECT_EQ(second->tax1, first->tax1);
  EXPECT_EQ(second->net, d(6750));
}

TEST(OtherTaxCalculation, RateOnNetAndKindDefaults) {
  EXPECT_DOUBLE_EQ(*rateOnNet(10), 11.1111);
  EXPECT_DOUBLE_EQ(*rateOnNet(15), 17.6471);
  EXPECT_DOUBLE_EQ(*rateOnNet(20), 25);
  EXPECT_DOUBLE_EQ(*rateOnNet(24, 2), 32);
  EXPECT_DOUBLE_EQ(*rateOnNet(18, 3), 22);
  EXPECT_DOUBLE_EQ(*rateOnNet(0), 0);
  EXPECT_FALSE(rateOnNet(100));
  EXPECT_FALSE(rateOnNet(-1));
  EXPECT_EQ(defaultExemptionPercent(9), 25);
  EXPECT_EQ(defaultExemptionPercent(8), 0);
  EXPECT_EQ(defaultExemptionPercent(0), 0);
}

TEST(OtherTaxCalculation, RefusesWhatCannotBeComputed) {
  struct Bad {
    TaxInput in;
    const char* focus;
  } bad[] = {
      {{AmountAs::Net, d(1000), Money(), 101, 10}, "txtProcOslob"},
      {{AmountAs::Net, d(1000), Money(), -1, 10}, "txtProcOslob"},
      {{AmountAs::Gross, Money(), d(1000), 0, 100}, "txtProc15"},
      {{AmountAs::Gross, Money(), d(1000), 0, -5}, "txtProc15"},
      {{AmountAs::Net, d(1000), Money(), 25, 0}, "txtProc15"},
      // 100 - 50 / 0.5 = 0
      {{AmountAs::Net, d(1000), Money(), 50, 0.5}, "txtProc15"},
      {{AmountAs::Net, d(-1000), Money(), 0, 10}, "txtIznos"},
      {{AmountAs::Gross, Money(), d(-5), 0, 10}, "txtBruto"},
  };
  for (const Bad& b : bad) {
    const auto r = checkTaxInput(b.in);
    EXPECT_TRUE(r.isRefused()) << b.focus;
    EXPECT_EQ(r.focus(), b.focus);
    EXPECT_FALSE(calculateTax(b.in));
  }
  // A rate of 0 on a net entry without exemption divides by nothing.
  EXPECT_TRUE(calculateTax({AmountAs::Net, d(1000), Money(), 0, 0}));
}

TEST(OtherTaxCalculation, StoresTheExemptionAsChosen) {
  const auto r = calculateTax({AmountAs::Net, d(9250), Money(), 25, 10});
  ASSERT_TRUE(r);
  const StoredAmounts ded = storedAmounts(*r, r->exemption, ExemptionAs::Deduction);
  EXPECT_EQ(ded.neto, d(9250));
  EXPECT_EQ(ded.pers15, d(750));
  EXPECT_EQ(ded.pers18, Money());
  EXPECT_EQ(ded.pers24, d(2500));
  EXPECT_EQ(ded.oslobod, Money());
  const StoredAmounts ex = storedAmounts(*r, r->exemption, ExemptionAs::TaxExemption);
  EXPECT_EQ(ex.pers24, Money());
  EXPECT_EQ(ex.oslobod, d(2500));
}

TEST(OtherTaxCalculation, ReadsTypedNumbers) {
  EXPECT_DOUBLE_EQ(*parseNumber("9250.50"), 9250.5);
  EXPECT_DOUBLE_EQ(*parseNumber("9250,50"), 9250.5);
  EXPECT_DOUBLE_EQ(*parseNumber("9,250"), 9250);
  EXPECT_DOUBLE_EQ(*parseNumber(" 25 "), 25);
  EXPECT_FALSE(parseNumber(""));
  EXPECT_FALSE(parseNumber("abc"));
  EXPECT_FALSE(parseNumber("1.2.3"));
}
