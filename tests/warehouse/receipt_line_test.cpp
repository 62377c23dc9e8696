// The receipt line's price, VAT and amount as the boxes show and store them.
#include <gtest/gtest.h>

#include "warehouse/core/receipt_line.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

Money cash(const char* s) { return *Money::parse(s); }

TEST(ReceiptLineValues, VatStepByBoxes) {
  struct Case {
    const char* price;
    double rate, qty;
    bool withVat, payer;
    const char *priceText, *vatText, *amountText;
    const char *faktCena, *danok, *ddvIznos;
  } cases[] = {
      {"118", 18, 3, true, true, "100.00", "18.00", "300.00", "100", "18", "54"},
      {"118", 18, 3, true, false, "118.00", "0", "354.00", "118", "0", "0"},
      {"100", 18, 3, false, true, "100", "18.00", "300.00", "100", "18", "54"},
      {"100", 18, 3, false, false, "100", "0", "300.00", "100", "0", "0"},
      // a price already reduced loses its VAT again when the box is left
      {"100", 18, 1, true, true, "84.75", "15.25", "84.75", "84.75", "15.25", "15.25"},
      // the shown two decimals are stored: 10 incl. 5% is 0.4762 VAT, shown 0.48
      {"10", 5, 7, true, true, "9.52", "0.48", "66.64", "9.52", "0.48", "3.36"},
      {"0.50", 18, 3, true, true, "0.00", "0.00", "0.00", "0", "0", "0"},
      {"", 18, 3, false, true, "0", "0.00", "0.00", "0", "0", "0"},
      {"-5", 18, 3, false, true, "0", "0.00", "0.00", "0", "0", "0"},
      {"1000000000", 18, 1, false, true, "0", "0.00", "0.00", "0", "0", "0"},
      {"1234.5", 0, 2, false, true, "1234.5", "0.00", "2,469.00", "1234.5", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const ReceiptLineValues v = receiptLineValues({c.price, c.rate, c.qty, c.withVat, c.payer});
    EXPECT_FALSE(v.badNumber);
    EXPECT_EQ(v.priceText, c.priceText);
    EXPECT_EQ(v.vatText, c.vatText);
    EXPECT_EQ(v.amountText, c.amountText);
    EXPECT_EQ(v.faktCena, cash(c.faktCena));
    EXPECT_EQ(v.danok, cash(c.danok));
    EXPECT_EQ(v.ddvIznos, cash(c.ddvIznos));
  }
}

TEST(ReceiptLineValues, NoNumberIsRefused) {
  for (const char* t : {"1.2.3", "-", ".", "12a", "1,000", "- 5"}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(receiptLineValues({t, 18, 1, true, true}).badNumber);
    EXPECT_FALSE(typedNumber(t).has_value());
  }
  EXPECT_EQ(typedNumber(" 12.5 "), 12.5);
  EXPECT_EQ(typedNumber("-3"), -3.0);
  EXPECT_EQ(typedNumber(".5"), 0.5);
}

TEST(ReceiptLineValues, SavePriceRange) {
  EXPECT_EQ(savePrice(cash("-0.01")), Money());
  EXPECT_EQ(savePrice(cash("999999999999.99")), cash("999999999999.99"));
  EXPECT_EQ(savePrice(cash("1000000000000")), Money());
}

}  // namespace
