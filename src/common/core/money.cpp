#include "common/core/money.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numeric>

namespace dx {

namespace money_detail {

using i128 = __int128;

i128 pow10(int k) {
  i128 p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

i128 abs128(i128 v) { return v < 0 ? -v : v; }

// n / d rounded to a whole number, a half to the even one (d != 0).
i128 divHalfEven(i128 n, i128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  i128 q = n / d;
  const i128 r = abs128(n % d);
  if (r == 0) return q;
  const i128 other = d - r;  // distance to the next whole number
  const bool away = r > other || (r == other && q % 2 != 0);
  if (away) q += n < 0 ? -1 : 1;
  return q;
}

// n / d rounded to a whole number, a half away from zero (d > 0).
i128 divHalfAway(i128 n, i128 d) {
  i128 q = n / d;
  const i128 r = abs128(n % d);
  if (r != 0 && r >= d - r) q += n < 0 ? -1 : 1;
  return q;
}

// floor(n / d) for d > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

bool inRange(i128 raw) { return raw >= -Money::kMaxRaw && raw <= Money::kMaxRaw; }


// The decimal form of a finite double, taken to its 15 significant digits:
// v = mantissa * 10^-scale, with scale >= 0.  False when the value is too
// large to be a factor of money (the mantissa would pass 10^30).
bool decimalOf(double v, i128& mantissa, int& scale) {
  if (!std::isfinite(v)) return false;
  if (v == 0) {
    mantissa = 0;
    scale = 0;
    return true;
  }
  // Most factors (quantities, rates) have at most four decimals: v x 10^4
  // is then a whole number below 10^15, and the 15 significant digits of v
  // are its digits (v lies within a few units of the 17th digit of it).
  // The same form, without the text conversion.
  if (std::fabs(v) < 1e11) {
    const double f = v * 1e4;
    if (f == std::nearbyint(f)) {
      mantissa = static_cast<i128>(static_cast<std::int64_t>(f));
      scale = 4;
      return true;
    }
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
  std::int64_t digits = buf[0] - '0';
  int i = 2;
  for (; buf[i] != 'e'; ++i) digits = digits * 10 + (buf[i] - '0');
  int exponent = std::atoi(buf + i + 1) - 14;  // v = digits * 10^exponent
  while (digits != 0 && digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  if (exponent > 15) return false;
  mantissa = exponent >= 0 ? static_cast<i128>(digits) * pow10(exponent) : static_cast<i128>(digits);
  if (v < 0) mantissa = -mantissa;
  scale = exponent >= 0 ? 0 : -exponent;
  return true;
}

// Ten-thousandths of a percent in a whole: 100 % = 1,000,000.
constexpr std::int64_t kPercentWhole = 100 * 10000;

// ---- products past 128 bits ---------------------------------------------------
// A product of a few factors of up to 127 bits each, and its quotient, for
// the results that take three factors before their one rounding: an
// unsigned number of four 64-bit limbs, the lowest first.
using u128 = unsigned __int128;

struct Wide {
  std::uint64_t w[4] = {0, 0, 0, 0};

  static Wide of(u128 v) {
    Wide x;
    x.w[0] = static_cast<std::uint64_t>(v);
    x.w[1] = static_cast<std::uint64_t>(v >> 64);
    return x;
  }
  bool fits127() const { return w[2] == 0 && w[3] == 0 && (w[1] >> 63) == 0; }
  u128 low() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }
  bool bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
  int bits() const {
    for (int k = 3; k >= 0; --k)
      if (w[k] != 0) return k * 64 + 64 - __builtin_clzll(w[k]);
    return 0;
  }
};

// a * b; false when the product passes 256 bits.
bool mulWide(const Wide& a, const Wide& b, Wide& out) {
  std::uint64_t r[8] = {};
  for (int i = 0; i < 4; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 4; ++j) {
      const u128 t = static_cast<u128>(a.w[i]) * b.w[j] + r[i + j] + carry;
      r[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    r[i + 4] = carry;
  }
  for (int k = 4; k < 8; ++k)
    if (r[k] != 0) return false;
  for (int k = 0; k < 4; ++k) out.w[k] = r[k];
  return true;
}

int compareWide(const Wide& a, const Wide& b) {
  for (int k = 3; k >= 0; --k)
    if (a.w[k] != b.w[k]) return a.w[k] < b.w[k] ? -1 : 1;
  return 0;
}

void subWide(Wide& a, const Wide& b) {  // a -= b, a >= b
  std::uint64_t borrow = 0;
  for (int k = 0; k < 4; ++k) {
    const std::uint64_t bk = b.w[k] + borrow;
    const bool under = (bk < borrow) || a.w[k] < bk;
    a.w[k] -= bk;
    borrow = under ? 1 : 0;
  }
}

void shiftInWide(Wide& a, bool bit) {  // a = 2a + bit
  for (int k = 3; k > 0; --k) a.w[k] = (a.w[k] << 1) | (a.w[k - 1] >> 63);
  a.w[0] = (a.w[0] << 1) | (bit ? 1 : 0);
}

// n / d (d below 2^255, not 0): the quotient and the remainder.
void divWide(const Wide& n, const Wide& d, Wide& q, Wide& r) {
  q = Wide();
  r = Wide();
  for (int i = n.bits() - 1; i >= 0; --i) {
    shiftInWide(r, n.bit(i));
    if (compareWide(r, d) >= 0) {
      subWide(r, d);
      q.w[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }
}

// The product of `nums` over the product of `dens`, exact, rounded to a
// whole number with a half to the even one; nullopt when it (or a product
// on the way) passes what the arithmetic holds, or a denominator is 0.
// Every factor lies below 2^127 in size.
std::optional<i128> ratioHalfEven(std::initializer_list<i128> nums, std::initializer_list<i128> dens) {
  bool negative = false;
  Wide n = Wide::of(1), d = Wide::of(1);
  for (i128 v : nums) {
    if (v == 0) return i128(0);
    negative = negative != (v < 0);
    if (!mulWide(n, Wide::of(static_cast<u128>(abs128(v))), n)) return std::nullopt;
  }
  for (i128 v : dens) {
    if (v == 0) return std::nullopt;
    negative = negative != (v < 0);
    if (!mulWide(d, Wide::of(static_cast<u128>(abs128(v))), d)) return std::nullopt;
  }
  if (d.w[3] >> 63) return std::nullopt;
  i128 q = 0;
  if (n.fits127() && d.fits127()) {
    q = divHalfEven(static_cast<i128>(n.low()), static_cast<i128>(d.low()));
  } else {
    Wide wq, wr;
    divWide(n, d, wq, wr);
    if (!wq.fits127()) return std::nullopt;
    q = static_cast<i128>(wq.low());
    // A half to the even one: 2r against d.
    Wide twice = wr;
    shiftInWide(twice, false);
    const int c = compareWide(twice, d);
    if (c > 0 || (c == 0 && (q & 1) != 0)) ++q;
  }
  return negative ? -q : q;
}

// A factor as times() takes it: its decimal form m * 10^-scale.  False for
// an infinity and for a factor past the size of money's factors; a factor
// far below a ten-thousandth of a unit gives 0.
bool factorOf(double v, i128& mantissa, i128& unit) {
  int scale = 0;
  if (std::isnan(v)) v = 0;
  if (!decimalOf(v, mantissa, scale)) return false;
  if (scale > 38) {
    mantissa = 0;
    scale = 0;
  }
  unit = pow10(scale);
  return true;
}

std::optional<Money> moneyOf(std::optional<i128> raw) {
  if (!raw || !inRange(*raw)) return std::nullopt;
  return Money::fromRaw(static_cast<std::int64_t>(*raw));
}

}  // namespace money_detail

using namespace money_detail;

// ---- conversions ------------------------------------------------------------

std::optional<Money> Money::tryFromDouble(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v * static_cast<double>(kScale));  // a half to the even one
  if (std::fabs(r) > static_cast<double>(kMaxRaw)) return std::nullopt;
  return fromRaw(static_cast<std::int64_t>(r));
}

Money Money::fromDouble(double v) {
  if (std::isnan(v)) return {};
  if (const auto m = tryFromDouble(v)) return *m;
  return overflow();
}

double Money::toDouble() const {
  if (isOverflow()) return std::numeric_limits<double>::infinity();
  return static_cast<double>(raw_) / kScale;
}

bool commasGroupThousands(const QString& text) {
  if (!text.contains(',')) return true;
  static const QRegularExpression re(R"(^\s*[-+]?\d{1,3}(,\d{3})+(\.\d*)?\s*$)");
  return re.match(text).hasMatch();
}

std::optional<Money> Money::parse(const QString& text) {
  if (!commasGroupThousands(text)) return std::nullopt;
  QString t = text.trimmed();
  t.remove(',');
  if (t.isEmpty()) return std::nullopt;
  bool neg = false;
  if (t.startsWith('-')) {
    neg = true;
    t = t.mid(1);
  } else if (t.startsWith('+')) {
    t = t.mid(1);
  }
  const qsizetype dot = t.indexOf('.');
  const QString whole = dot < 0 ? t : t.left(dot);
  const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
  if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
  for (QChar c : whole + frac)
    if (c < '0' || c > '9') return std::nullopt;
  if (whole.size() > 15) return std::nullopt;
  const std::int64_t w = whole.isEmpty() ? 0 : whole.toLongLong();
  if (w > kMaxDenars) return std::nullopt;
  std::int64_t f = 0;
  for (int i = 0; i < 4; ++i) f = f * 10 + (i < frac.size() ? frac.at(i).digitValue() : 0);
  std::int64_t raw = w * kScale + f;
  if (raw > kMaxRaw) return std::nullopt;
  // Digits beyond the fourth decimal: to the nearest, a half to the even one.
  if (frac.size() > 4) {
    const QString rest = frac.mid(4);
    const int first = rest.at(0).digitValue();
    bool beyondHalf = first > 5;
    if (first == 5)
      for (int i = 1; i < rest.size() && !beyondHalf; ++i) beyondHalf = rest.at(i) != '0';
    const bool exactHalf = first == 5 && !beyondHalf;
    if (beyondHalf || (exactHalf && raw % 2 != 0)) ++raw;
  }
  return fromRaw(neg ? -raw : raw);
}

Money Money::fromDb(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float) {
    bool ok = false;
    const qlonglong i = v.toLongLong(&ok);
    if (ok) return checked(i);
  }
  // A computed column (an average, a sum of reals, a sum beyond 64 bits) in
  // ten-thousandths.  A server's sum that met a product beyond 64 bits is
  // NaN.
  bool ok = true;
  const double d = std::nearbyint(v.typeId() == QMetaType::QString ? v.toString().toDouble(&ok) : v.toDouble());
  if (std::isnan(d) || (!ok && v.toString().trimmed().compare("NaN", Qt::CaseInsensitive) == 0)) return overflow();
  if (!ok) return {};
  if (std::fabs(d) > static_cast<double>(kMaxRaw)) return overflow();
  return fromRaw(static_cast<std::int64_t>(d));
}

// ---- named roundings --------------------------------------------------------------

Money Money::zaokruzi() const {
  if (isOverflow()) return overflow();
  return fromRaw(floorDiv(raw_ + kScale / 2, kScale) * kScale);
}

Money Money::roundKeepingHalf() const {
  if (isOverflow()) return overflow();
  const std::int64_t whole = floorDiv(raw_, kScale) * kScale;
  const std::int64_t f = raw_ - whole;
  if (f == kScale / 2) return *this;
  return fromRaw(f < kScale / 2 ? whole : whole + kScale);
}

Money Money::roundHalfEven(int decimals) const {
  if (isOverflow()) return overflow();
  const int d = std::clamp(decimals, 0, 4);
  const i128 unit = pow10(4 - d);
  return fromRaw(static_cast<std::int64_t>(divHalfEven(raw_, unit) * unit));
}

Money Money::roundHalfAwayFromZero(int decimals) const {
  if (isOverflow()) return overflow();
  const int d = std::clamp(decimals, 0, 4);
  const i128 unit = pow10(4 - d);
  return fromRaw(static_cast<std::int64_t>(divHalfAway(raw_, unit) * unit));
}

double roundTenThousandth(double x) { return roundHalfEven(x, 4); }

double roundHalfEven(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(x * scale) / scale;
}

Percent Percent::fromDouble(double percent) {
  if (!std::isfinite(percent)) return {};
  return fromRaw(static_cast<std::int64_t>(std::nearbyint(percent * 10000.0)));
}

// ---- products --------------------------------------------------------------------------

std::optional<Money> Money::tryTimes(double factor) const {
  if (isOverflow()) return std::nullopt;
  i128 mantissa = 0;
  int scale = 0;
  if (!decimalOf(factor, mantissa, scale)) return std::nullopt;
  if (raw_ == 0 || mantissa == 0) return Money();
  // |raw| < 2^63 and |mantissa| <= 10^31: the product fits 128 bits only
  // below 1.7 x 10^38, so test before multiplying.
  const i128 limit = (static_cast<i128>(1) << 126) / abs128(mantissa);
  if (abs128(raw_) > limit) return std::nullopt;
  const i128 product = static_cast<i128>(raw_) * mantissa;
  if (scale > 38) return Money();  // far below a ten-thousandth
  const i128 r = divHalfEven(product, pow10(scale));
  if (!inRange(r)) return std::nullopt;
  return fromRaw(static_cast<std::int64_t>(r));
}

Money Money::times(double factor) const {
  if (const auto m = tryTimes(factor)) return *m;
  if (std::isnan(factor) && !isOverflow()) return {};
  return overflow();
}

Money Money::timesPercent(Percent p) const {
  if (isOverflow()) return overflow();
  const i128 r = divHalfEven(static_cast<i128>(raw_) * p.raw(), kPercentWhole);
  if (!inRange(r)) return overflow();
  return fromRaw(static_cast<std::int64_t>(r));
}

std::optional<Money> Money::dividedBy(double divisor) const {
  if (isOverflow()) return std::nullopt;
  i128 mantissa = 0;
  int scale = 0;
  if (!decimalOf(divisor, mantissa, scale) || mantissa == 0) return std::nullopt;
  if (raw_ == 0) return Money();
  // raw / (mantissa * 10^-scale) = raw * 10^scale / mantissa.
  if (scale > 19) return std::nullopt;  // a divisor this small passes every limit
  const i128 r = divHalfEven(static_cast<i128>(raw_) * pow10(scale), mantissa);
  if (!inRange(r)) return std::nullopt;
  return fromRaw(static_cast<std::int64_t>(r));
}

std::optional<Money> Money::timesRatio(double factor, std::int64_t num, std::int64_t den, int decimals) const {
  if (isOverflow() || den == 0 || decimals < 0 || decimals > 4) return std::nullopt;
  i128 m = 0, unit = 1;
  if (!factorOf(factor, m, unit)) return std::nullopt;
  const i128 step = pow10(4 - decimals);
  const std::optional<i128> q = ratioHalfEven({raw_, m, num}, {unit, den, step});
  if (!q) return std::nullopt;
  return moneyOf(*q * step);
}

// ---- parts, shares and margins ---------------------------------------------------------

Money Money::percentWithin(Percent p, double factor) const {
  i128 m = 0, unit = 1;
  if (isOverflow() || !factorOf(factor, m, unit)) return overflow();
  const i128 whole = static_cast<i128>(kPercentWhole) + p.raw();
  if (whole == 0) return {};
  return moneyOf(ratioHalfEven({raw_, m, p.raw()}, {unit, whole})).value_or(overflow());
}

Money Money::percentWithout(Percent p, double factor) const {
  i128 m = 0, unit = 1;
  if (isOverflow() || !factorOf(factor, m, unit)) return overflow();
  const i128 whole = static_cast<i128>(kPercentWhole) + p.raw();
  if (whole == 0) return {};
  return moneyOf(ratioHalfEven({raw_, m, kPercentWhole}, {unit, whole})).value_or(overflow());
}

Money Money::marginOver(Money cost, Percent p, double factor) const {
  i128 m = 0, unit = 1;
  if (isOverflow() || cost.isOverflow() || !factorOf(factor, m, unit)) return overflow();
  const i128 whole = static_cast<i128>(kPercentWhole) + p.raw();
  if (whole == 0) return {};
  // factor * (x * 100 / (100 + p) - cost) = m * (x * 100 - cost * (100 + p)) / (unit * (100 + p)).
  i128 a = 0, b = 0, net = 0;
  if (__builtin_mul_overflow(static_cast<i128>(raw_), static_cast<i128>(kPercentWhole), &a) ||
      __builtin_mul_overflow(static_cast<i128>(cost.raw_), whole, &b) || __builtin_sub_overflow(a, b, &net))
    return overflow();
  return moneyOf(ratioHalfEven({net, m}, {unit, whole})).value_or(overflow());
}

Money Money::percentBase(Percent p) const {
  if (isOverflow()) return overflow();
  if (raw_ == 0) return {};
  if (p.raw() == 0) return overflow();
  return moneyOf(ratioHalfEven({raw_, kPercentWhole}, {p.raw()})).value_or(overflow());
}

std::optional<Money> Money::shareOf(Money part, Money whole, double per) const {
  if (isOverflow() || part.isOverflow() || whole.isOverflow() || whole.isZero()) return std::nullopt;
  i128 m = 0, unit = 1;
  if (!factorOf(per, m, unit) || m == 0) return std::nullopt;
  // x * part / (whole * m / unit).
  return moneyOf(ratioHalfEven({raw_, part.raw_, unit}, {whole.raw_, m}));
}

// ---- receipt costs and allocation ------------------------------------------------------

Money receiptCostPerUnit(Money costs, double quantity, Money price, Money receiptTotal) {
  if (quantity == 0 || std::isnan(quantity) || receiptTotal.raw() <= 0 || costs.raw() <= 0) return {};
  // C * ((quantity * price) / T) / quantity is C * price / T.
  return costs.shareOf(price, receiptTotal).value_or(Money::overflow());
}

std::vector<Money> allocate(Money total, const std::vector<std::int64_t>& weights, Money unit) {
  const size_t n = weights.size();
  std::vector<Money> shares(n);
  if (n == 0) return shares;
  if (total.isOverflow()) return std::vector<Money>(n, Money::overflow());
  const bool negative = total.raw() < 0;
  const i128 magnitude = abs128(total.raw());
  const i128 u = unit.raw() > 0 ? unit.raw() : 1;
  const i128 units = magnitude / u;
  const i128 below = magnitude % u;

  std::vector<i128> w(n);
  i128 sum = 0;
  for (size_t i = 0; i < n; ++i) sum += w[i] = std::max<std::int64_t>(weights[i], 0);
  if (sum == 0) {
    std::fill(w.begin(), w.end(), 1);
    sum = static_cast<i128>(n);
  }

  std::vector<i128> base(n), remainder(n);
  i128 given = 0;
  for (size_t i = 0; i < n; ++i) {
    // units * w[i] < 2^63 * 2^63: within 128 bits.
    const i128 part = units * w[i];
    base[i] = part / sum;
    remainder[i] = part % sum;
    given += base[i];
  }
  // The units left over (fewer than the lines): the largest remainders
  // first, an earlier line first on a tie.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return remainder[a] > remainder[b]; });
  for (i128 left = units - given, k = 0; left > 0; --left, ++k) ++base[order[static_cast<size_t>(k)]];

  for (size_t i = 0; i < n; ++i) shares[i] = Money::fromRaw(static_cast<std::int64_t>(base[i] * u));
  if (below > 0) {
    size_t largest = 0;
    for (size_t i = 1; i < n; ++i)
      if (shares[i] > shares[largest]) largest = i;
    shares[largest] += Money::fromRaw(static_cast<std::int64_t>(below));
  }
  if (negative)
    for (Money& s : shares) s = -s;
  return shares;
}

std::vector<Money> allocate(Money total, const std::vector<Money>& weights, Money unit) {
  std::vector<std::int64_t> raw;
  raw.reserve(weights.size());
  for (const Money& m : weights) raw.push_back(m.raw());
  return allocate(total, raw, unit);
}

}  // namespace dx
