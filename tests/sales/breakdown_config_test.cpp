// The rules of a sales line the breakdowns share: the 15-character article
// key, kilograms from the grams per piece, the sign of a kind, the place as
// compared, and the five windows found by their dispatch names.
#include <gtest/gtest.h>

#include "sales/core/breakdown_config.h"

using namespace dx;
using namespace dx::sales;

namespace {

Money m(const char* text) { return *Money::parse(text); }

TEST(BreakdownRules, ArticleKeyIsFifteenCharacters) {
  struct Case {
    const char* code;
    const char* key;
  } cases[] = {
      {"7", "7              "},
      {"", "               "},
      {"123456789012345", "123456789012345"},
      {"1234567890123456789", "123456789012345"},
      {"AB ", "AB             "},
  };
  for (const Case& c : cases) EXPECT_EQ(articleKey(c.code), QString(c.key)) << c.code;
  // Codes agreeing in their first 15 characters are one article.
  EXPECT_EQ(articleKey("123456789012345X"), articleKey("123456789012345Y"));
}

TEST(BreakdownRules, KilogramsFromGramsPerPiece) {
  struct Case {
    const char* quantity;
    const char* grams;
    const char* kilograms;
  } cases[] = {
      {"10", "250", "2.5"},      // 250 g a piece
      {"10", "0", "10"},         // no weight: a kilogram a piece
      {"3", "0.5", "0.0015"},    // half a gram
      {"1", "0.3", "0.0003"},    // 0.0003 exactly
      {"1", "0.05", "0.0000"},   // 0.00005 to the even ten-thousandth
      {"3", "0.05", "0.0002"},   // 0.00015 to the even one, upwards
      {"2.4", "1000", "2.4"},
      {"-4", "125", "-0.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kilograms(m(c.quantity), m(c.grams)), m(c.kilograms)) << c.quantity << " x " << c.grams;
}

TEST(BreakdownRules, KindSignsAndPlaces) {
  EXPECT_EQ(kindSign(3), -1);
  EXPECT_EQ(kindSign(41), 1);
  EXPECT_EQ(kindSign(44), 1);
  EXPECT_EQ(kindSign(1), 0);
  EXPECT_EQ(kindSign(0), 0);
  // Only a to z become capitals: the 7-bit forms "~" and "{" stay.
  EXPECT_EQ(placeUpper("{tip ~a"), QString("{TIP ~A"));
  EXPECT_EQ(placeUpper("Skopje 2"), QString("SKOPJE 2"));
}

TEST(BreakdownRules, FiveWindowsByName) {
  for (const BreakdownConfig& c : allConfigs()) {
    ASSERT_NE(configOfWindow(c.window), nullptr) << c.window;
    EXPECT_EQ(configOfWindow(c.window)->kind, c.kind);
    EXPECT_EQ(&configOf(c.kind), &c);
  }
  EXPECT_EQ(configOfWindow("frmProdPoGrupa"), nullptr);
  EXPECT_EQ(priceColumnTitle(PriceBasis::SoDDV), QString("cena+ddv"));
  EXPECT_EQ(configOf(BreakdownKind::ByUnit).pieceDecimals, 3);
  EXPECT_EQ(configOf(BreakdownKind::ByBuyer).pieceDecimals, 0);
}

}  // namespace
