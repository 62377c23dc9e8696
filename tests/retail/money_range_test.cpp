// The shops' arithmetic about and beyond the range of money: the shop
// receipt's pricing and margin, the levelling's VAT of a price difference,
// the VAT a sale value holds and the VAT bases of the shop postings, their
// sums, and the shop review's sums read from SQL.  Every result is the
// exact value (against 128-bit integers, each rounded once) or the
// overflow.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/doc/document.h"
#include "money_exact.h"
#include "retail/core/levelling.h"
#include "retail/core/shop_posting_rules.h"
#include "retail/core/shop_receipt.h"
#include "retail/core/shop_review.h"
#include "posting/core/window_postings.h"
#include "shoprev_fixture.h"

namespace {

using dx::Money;
using dx::Percent;
using dxtest::i128;
using dxtest::Qty;
using dxtest::qty;
namespace exact = dxtest::exact;

const std::int64_t kShopRates[] = {0, 5, 18};

TEST(MoneyRangeShop, PricingMarginAndLevelling) {
  for (const Money p : dxtest::rangeAmounts())
    for (const Money cost : dxtest::rangeAmounts())
      for (const std::int64_t rate : kShopRates) {
        SCOPED_TRACE(dxtest::shownRaw(p) + " less " + dxtest::shownRaw(cost) + " at " + std::to_string(rate));
        EXPECT_RANGE_MONEY(dx::retail::shopMargin(p, double(rate), cost),
                           (exact::without(p, rate * 10000) - cost).roundHalfEven(2));
        // The levelling's VAT of the difference between the old and the new price.
        const QStringList columns{"matArtikal",  "matEdm",   "matKolicina", "matGrupa",  "matFaktCena",
                                  "matProdazna", "matDanok", "matTarifa",   "matProcent"};
        dx::doc::Line l = dx::doc::Line::of(columns, QVariantList(columns.size()));
        dx::retail::setLevellingLine(l, {"A1", "kom", 1, 7, 1, double(rate), cost, p});
        EXPECT_RANGE_MONEY(Money::fromDb(l.value("matDanok")), exact::within(p - cost, rate * 10000));
      }
}

TEST(MoneyRangeShop, PostingParts) {
  for (const Money p : dxtest::rangeAmounts())
    for (const std::int64_t rate : kShopRates)
      for (const Qty& q : dxtest::rangeQuantities()) {
        SCOPED_TRACE(dxtest::shownRaw(p) + " at " + std::to_string(rate) + " x " + q.text);
        EXPECT_RANGE_MONEY(dx::retail::postedContainedVat(q.value, p, double(rate)),
                           exact::within(p, rate * 10000, q));
        if (rate != 0)
          EXPECT_RANGE_MONEY(dx::retail::postedVatBase(p, int(rate)),
                             exact::ratio(i128(p.raw()) * 100, rate));
      }
  // The sums of a receipt's posting: two lines of tariff 1 and 2.
  const std::vector<Money> amounts = dxtest::rangeAmounts();
  for (const Money a : amounts)
    for (const Money b : amounts)
      for (const Qty& q : dxtest::rangeQuantities()) {
        SCOPED_TRACE(dxtest::shownRaw(a) + " and " + dxtest::shownRaw(b) + " x " + q.text);
        dx::posting::ReceiptData d;
        d.lines.resize(2);
        d.lines[0] = {1, q.value, a, Money::fromDenars(1), Money(), b, Money(), 1, 10, a, 18};
        d.lines[1] = {2, 2, b, Money(), Money(), Money::fromDenars(3), Money(), 2, 10, b, 5};
        const auto s = dx::retail::receiptPostingSums(d);
        ASSERT_TRUE(s.isOk());
        const Qty two = qty("2");
        EXPECT_RANGE_MONEY(s.value.prodazna[1], exact::times(a, q));
        EXPECT_RANGE_MONEY(s.value.vkalk[1], exact::within(a, 180000, q));
        EXPECT_RANGE_MONEY(s.value.vkalk[2], exact::within(b, 50000, two));
        const Money nabavna =
            exact::times(a + b + Money::fromDenars(1), q) + exact::times(b + Money::fromDenars(3), two);
        EXPECT_RANGE_MONEY(s.value.nabavna, nabavna);
        const Money margin = exact::times(a, q) + exact::times(b, q) - exact::within(a, 180000, q) +
                             (exact::times(b, two) + exact::times(Money::fromDenars(3), two) -
                              exact::within(b, 50000, two)) -
                             nabavna;
        EXPECT_RANGE_MONEY(s.value.razlika, margin);
      }
}

class MoneyRangeShopReview : public shoprev_test::ShopRevTest {};

// The shop review's sums per document from SQL: the purchase value, the VAT
// the sale value holds, the margin; exact past 2^53 ten-thousandths, the
// overflow beyond the range; the totals over the documents too.
TEST_F(MoneyRangeShopReview, SumsFromSql) {
  struct Line {
    const char* broj;
    Money price;
    const char* q;
    double procent;
  } lines[] = {
      {"0001/21", Money::fromRaw(9'007'199'254'741'237), "3", 18},
      {"0001/21", Money::fromRaw(1'234'567), "12345.6789", 5},
      {"0002/21", Money::fromDenars(500'000'000'000'000), "1", 18},
      {"0002/21", Money::fromRaw(4'000'000'000'000'001'237), "1", 18},
      {"0003/21", Money::fromDenars(1'000'000'000'000), "1000000", 18},
  };
  int stavka = 0;
  for (const Line& l : lines) {
    Unit u;
    u.kol = qty(l.q).value;
    u.procent = l.procent;
    put(10, 21, l.broj, ++stavka, QDate(2013, 1, 1), 5, u);
    // The unit values as money, beyond what a double holds.
    sql("UPDATE dMater SET matFaktCena = ?, matZavTros = ?, matDanok = ?, matProdazna = ? WHERE matStavka = ?",
        {l.price.toDb(), Money::fromRaw(7).toDb(), Money::fromRaw(11).toDb(), l.price.toDb(), stavka});
  }
  const auto query = dx::retail::shopReviewQuery({10, 21, dx::retail::kAllSuppliers, QDate(2013, 1, 1),
                                                 QDate(2013, 12, 31)});
  QSqlQuery r = dx::exec(db(), query.sql, query.values);
  ASSERT_FALSE(r.lastError().isValid()) << r.lastError().text().toStdString();
  Money vkDdvAll;
  for (const char* broj : {"0001/21", "0002/21", "0003/21"}) {
    SCOPED_TRACE(broj);
    ASSERT_TRUE(r.next());
    // Each line's product exact in 128 bits, as the paper prints it (the VAT
    // the sale price holds, which no paper prints, as it is); the sums of
    // the document exact.
    bool beyond = false;
    i128 f = 0, z = 0, v = 0, p = 0, o = 0;
    for (const Line& l : lines) {
      if (QString(broj) != l.broj) continue;
      const Qty q = qty(l.q);
      for (auto [sum, m] : {std::pair<i128*, Money>{&f, exact::times(l.price, q).asPrinted()},
                            {&z, exact::times(Money::fromRaw(7), q).asPrinted()},
                            {&v, exact::times(Money::fromRaw(11), q).asPrinted()},
                            {&p, exact::times(l.price, q).asPrinted()},
                            {&o, exact::within(l.price, i128(l.procent * 10000), q)}}) {
        beyond = beyond || m.isOverflow();
        *sum += m.isOverflow() ? 0 : m.raw();
      }
    }
    auto want = [&](i128 x) { return beyond ? Money::overflow() : exact::money(x); };
    EXPECT_RANGE_MONEY(Money::fromDb(r.value("VkNabavna")), want(f + z + v));
    EXPECT_RANGE_MONEY(Money::fromDb(r.value("VkupenDDV")), want(o));
    EXPECT_RANGE_MONEY(Money::fromDb(r.value("VkRazlika")), want(p - f - z - o));
    EXPECT_RANGE_MONEY(Money::fromDb(r.value("VkProdazna")), want(p));
    vkDdvAll += want(o);
  }
  const auto t = dx::retail::shopReviewTotals(db(), {10, 21, dx::retail::kAllSuppliers, QDate(2013, 1, 1),
                                                     QDate(2013, 12, 31)});
  ASSERT_TRUE(t.isOk()) << t.errorText().toStdString();
  EXPECT_EQ(t.value.count, 3);
  EXPECT_RANGE_MONEY(t.value.vkupenDdv, vkDdvAll);
}

}  // namespace
