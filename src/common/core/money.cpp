#include "common/core/money.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// ---- receipt costs and allocation ------------------------------------------------------

Money receiptCostPerUnit(Money costs, double quantity, Money price, Money receiptTotal) {
  if (quantity == 0 || receiptTotal.raw() <= 0 || costs.raw() <= 0) return {};
  const double c = costs.toDouble();
  const double t = receiptTotal.toDouble();
  const double perUnit = c * ((quantity * price.toDouble()) / t) / quantity;
  return Money::fromDouble(perUnit);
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
