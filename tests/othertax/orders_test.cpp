// The report parameters of the two payment orders: the PP-30 net to the
// taxpayer with the bank's name, the PP-50 tax to the treasury with its
// account pieces and reference, amounts rounded with a half going up, and
// blank codes printed as zeros.
#include <gtest/gtest.h>

#include "othertax/core/orders.h"

using dx::Money;
using namespace dx::othertax;

namespace {

QVariant param(const dx::report::Params& ps, const QString& column) {
  for (const auto& p : ps)
    if (p.column == column) return p.value;
  ADD_FAILURE() << "no " << column.toStdString();
  return {};
}
Money money(const dx::report::Params& ps, const QString& column) { return param(ps, column).value<Money>(); }

OrderBoxes payment() {
  OrderBoxes b;
  b.net = Money::fromDouble(12345.60);
  b.tax = Money::fromDouble(1371.50);
  b.date = QDate(2013, 3, 5);
  b.purpose = "  Avtorski honorar ";
  b.taxpayer = "ANA PETROVA";
  b.account = "300000000012345";
  b.municipality = "4";
  b.code30 = "930";
  b.account50 = "84012312345";
  b.revenue = "714112";
  return b;
}

}  // namespace

TEST(OtherTaxOrders, Pp30PaysTheNetToTheTaxpayer) {
  const auto ps = pp30Params(payment(), "Komercijalna banka");
  EXPECT_EQ(param(ps, "Broj1").toInt(), 1);
  EXPECT_EQ(param(ps, "Broj2").toDouble(), 930);
  EXPECT_EQ(money(ps, "Iznos1"), Money::fromDenars(12346));
  EXPECT_EQ(param(ps, "Tekst1").toString(), "300000000012345");
  EXPECT_EQ(param(ps, "Tekst2").toString(), "Avtorski honorar");
  EXPECT_EQ(param(ps, "Tekst3").toString(), "za: 3 / 2013");
  EXPECT_EQ(param(ps, "Tekst4").toString(), "ANA PETROVA");
  EXPECT_EQ(param(ps, "Tekst5").toString(), " ");
  EXPECT_EQ(param(ps, "Tekst6").toString(), "Komercijalna banka");
  EXPECT_EQ(param(ps, "Tekst7").toString(), "300000000012345");
  EXPECT_EQ(param(pp30Params(payment(), ""), "Tekst6").toString(), " ");
}

TEST(OtherTaxOrders, Pp50PaysTheTaxToTheTreasury) {
  const auto ps = pp50Params(payment());
  EXPECT_EQ(param(ps, "Broj2").toDouble(), 840);
  EXPECT_EQ(param(ps, "Broj3").toDouble(), 4);
  EXPECT_EQ(param(ps, "Broj4").toDouble(), 12345);
  EXPECT_EQ(param(ps, "Broj5").toDouble(), 714112);
  EXPECT_EQ(money(ps, "Iznos1"), Money::fromDenars(1372));
  EXPECT_EQ(param(ps, "Tekst1").toString(), "0313-1-12346-00");
  EXPECT_EQ(param(ps, "Tekst2").toString(), "  Avtorski honorar ");
  EXPECT_EQ(param(ps, "Tekst3").toString(), "Pers.danok za: ANA PETROVA");
  EXPECT_EQ(param(ps, "Tekst4").toString(), "Trezorska Smetka");
  EXPECT_EQ(param(ps, "Tekst5").toString(), " NBRM");
  EXPECT_EQ(param(ps, "Tekst6").toString(), "  NBRM");
  EXPECT_EQ(param(ps, "Tekst7").toString(), "100-0000000630-95");
  OrderBoxes longName = payment();
  longName.taxpayer = QString(80, 'X');
  EXPECT_EQ(param(pp50Params(longName), "Tekst3").toString().size(), 70);
}

TEST(OtherTaxOrders, RoundsHalfUpAndFillsBlankCodes) {
  struct {
    double net;
    const char* reference;
    std::int64_t printed;
  } cases[] = {{12345.49, "1213-1-12345-00", 12345}, {12345.50, "1213-1-12346-00", 12346}, {0, "1213-1-0-00", 0}};
  for (const auto& c : cases) {
    OrderBoxes b = payment();
    b.date = QDate(2013, 12, 31);
    b.net = Money::fromDouble(c.net);
    EXPECT_EQ(pp50Reference(b.date, b.net), c.reference);
    EXPECT_EQ(money(pp30Params(b, "x"), "Iznos1"), Money::fromDenars(c.printed));
  }
  OrderBoxes b = payment();
  b.code30 = " ";
  b.account50 = "";
  b.revenue = " ";
  fillBlankCodes30(b);
  fillBlankCodes50(b);
  EXPECT_EQ(b.code30, "0");
  EXPECT_EQ(b.account50, "0000000000");
  EXPECT_EQ(b.revenue, "0000000");
  EXPECT_EQ(param(pp50Params(b), "Broj4").toDouble(), 0);
}
