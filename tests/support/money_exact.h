#pragma once
// Exact references for the arithmetic of money in the tests: every value a
// whole count of ten-thousandths in 128-bit integers, each result rounded
// once, a half to the even one, and beyond the range of money the overflow.
// Quantities and rates are given as decimal texts, so that their exact
// value does not go through a double.
//
//   const Qty q = qty("12345.6789");
//   Money e = exact::times(price, q);                  // price x q
//   Money v = exact::within(price, 180000);            // the VAT 18 % a price with VAT holds
//   EXPECT_EQ(computed, e);                           // the exact value or the overflow
#include <QString>
#include <string>
#include <vector>

#include "common/core/money.h"

namespace dxtest {

using i128 = __int128;

// A decimal m x 10^-scale and the double the program is given for it.
struct Qty {
  i128 mantissa = 1;
  i128 unit = 1;  // 10^scale
  double value = 1;
  std::string text = "1";
};

inline Qty qty(const char* text) {
  Qty q;
  q.text = text;
  q.value = QString::fromLatin1(text).toDouble();
  const std::string s = text;
  const bool negative = !s.empty() && s[0] == '-';
  i128 m = 0, unit = 1;
  bool fraction = false;
  for (char c : s.substr(negative ? 1 : 0)) {
    if (c == '.') {
      fraction = true;
      continue;
    }
    m = m * 10 + (c - '0');
    if (fraction) unit *= 10;
  }
  q.mantissa = negative ? -m : m;
  q.unit = unit;
  return q;
}

namespace exact {

inline i128 abs(i128 v) { return v < 0 ? -v : v; }

// num / den to a whole number, a half to the even one; den != 0.
inline i128 halfEven(i128 num, i128 den) {
  if (den < 0) num = -num, den = -den;
  i128 q = num / den;
  const i128 r = abs(num % den);
  if (2 * r > den || (2 * r == den && q % 2 != 0)) q += num < 0 ? -1 : 1;
  return q;
}

// A count of ten-thousandths as money: beyond the range the overflow.
inline dx::Money money(i128 raw) {
  if (raw < -dx::Money::kMaxRaw || raw > dx::Money::kMaxRaw) return dx::Money::overflow();
  return dx::Money::fromRaw(static_cast<std::int64_t>(raw));
}
inline dx::Money ratio(i128 num, i128 den) { return money(halfEven(num, den)); }

inline constexpr i128 kWhole = 1000000;  // 100 % in ten-thousandths of a percent

// m x q.
inline dx::Money times(dx::Money m, const Qty& q) {
  if (m.isOverflow()) return m;
  return ratio(i128(m.raw()) * q.mantissa, q.unit);
}
// m x p / 100, p in ten-thousandths of a percent.
inline dx::Money percent(dx::Money m, i128 p) {
  if (m.isOverflow()) return m;
  return ratio(i128(m.raw()) * p, kWhole);
}
// The part p per cent make of an amount that holds them, of q units: m x q x p / (100 + p).
inline dx::Money within(dx::Money m, i128 p, const Qty& q = Qty()) {
  if (m.isOverflow()) return m;
  return ratio(i128(m.raw()) * q.mantissa * p, q.unit * (kWhole + p));
}
// What is left without them: m x q x 100 / (100 + p).
inline dx::Money without(dx::Money m, i128 p, const Qty& q = Qty()) {
  if (m.isOverflow()) return m;
  return ratio(i128(m.raw()) * q.mantissa * kWhole, q.unit * (kWhole + p));
}
// m x part / whole (whole != 0).
inline dx::Money share(dx::Money m, dx::Money part, dx::Money whole) {
  if (m.isOverflow() || part.isOverflow() || whole.isOverflow()) return dx::Money::overflow();
  return ratio(i128(m.raw()) * part.raw(), whole.raw());
}

}  // namespace exact

// The amounts the range tests drive the arithmetic with: ordinary ones,
// those about 2^53 ten-thousandths (where a double stops holding every
// count) and those up to the limit and past it, and negative ones.
inline std::vector<dx::Money> rangeAmounts() {
  using dx::Money;
  std::vector<Money> out;
  for (std::int64_t d : {std::int64_t(118), std::int64_t(100'000'000'000), std::int64_t(800'000'000'000),
                         std::int64_t(900'719'925'474), std::int64_t(1'000'000'000'000),
                         std::int64_t(10'000'000'000'000), std::int64_t(100'000'000'000'000),
                         std::int64_t(500'000'000'000'000), std::int64_t(899'999'999'999'999)}) {
    out.push_back(Money::fromDenars(d));
    out.push_back(Money::fromRaw(d * Money::kScale + 1237));  // with four decimals
  }
  out.push_back(Money::fromRaw(Money::kMaxRaw));
  out.push_back(Money::fromRaw(-Money::kMaxRaw));
  out.push_back(Money::fromRaw(-1'000'000'000'000 * Money::kScale - 3));
  return out;
}

inline std::vector<Qty> rangeQuantities() {
  std::vector<Qty> out;
  for (const char* t : {"1", "3", "7", "0.5", "2.5", "1000", "12345.6789", "1000000", "-1", "-3.25", "0.0001"})
    out.push_back(qty(t));
  return out;
}

// A value as a test failure shows it: the count of ten-thousandths, or
// "overflow".
inline std::string shownRaw(dx::Money m) { return m.isOverflow() ? "overflow" : std::to_string(m.raw()); }

}  // namespace dxtest

#define EXPECT_RANGE_MONEY(got, want) EXPECT_EQ(dxtest::shownRaw(got), dxtest::shownRaw(want))
