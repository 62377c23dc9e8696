#pragma once
// Money: a whole count of ten-thousandths of a denar (64 bits), as the
// currency type of the original databases, and stored in the databases as
// that integer.  Every rounding of money the program applies is a named
// function here; the rules:
//
//   zaokruzi()                 whole denars, a half going up (towards the
//                              larger number): floor(x + 0.5).  12.50 -> 13,
//                              -12.50 -> -12, -12.51 -> -13.
//   roundKeepingHalf()         the nearest whole denar, an amount whose
//                              fraction is exactly one half kept as it is
//                              (the review of payments' Zaokruzi): 10.49 ->
//                              10, 10.51 -> 11, 10.50 -> 10.50, -2.7 -> -3,
//                              -2.5 -> -2.5.
//   roundHalfEven(n)           n decimals (0..4), a half going to the even
//                              neighbour.  2.5 -> 2, 3.5 -> 4 (n = 0).
//   roundHalfAwayFromZero(n)   n decimals, a half away from zero.
//   asPrinted()                an amount as a paper prints it: two
//                              decimals, a half away from zero, as the
//                              shown formats round.  Every total of a paper
//                              (without VAT, VAT per rate, to pay) is the
//                              sum of its lines' amounts as printed.
//   fromDouble(x)              a computed value into money: x * 10000 worked
//                              out in floating point, then to the nearest
//                              whole ten-thousandth, a half to the even one
//                              (the currency conversion of the original).
//   roundTenThousandth(x)      a double rounded to four decimals by the same
//                              rule, kept as a double (quantities);
//                              roundHalfEven(x, n) to n decimals (shares).
//   timesRatio(f, a, b, n)     x * f * a / b exact, rounded once to n
//                              decimals, a half to the even neighbour.
//
// Products are exact: money x quantity, money x percent and money / divisor
// are worked out on integers (128 bits) from the decimal form of the factor
// (a double taken to its 15 significant digits, as the original printed
// it), and only the result is rounded, to the ten-thousandth, a half to the
// even one.  So 0.1 x 3 is 0.3000 and 1.005 x 1000 is 1,005.0000, with no
// drift of binary fractions.  The parts of a price with VAT, the base of a
// VAT, margins and shares (percentWithin() and the functions after it) are
// exact the same way, over as many factors as they take, rounded once.  No
// amount of the books goes through a double on its way: a double holds
// every count of ten-thousandths only up to 2^53 (about 9 x 10^11 denars).
//
// Allocation spreads a total over lines by weights so that the shares add
// up to the total exactly (largest remainder; see allocate()).
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace dx {

// True when every "," of a typed number groups thousands as the program
// shows them ("1,234.50", "12,345,678"); "12,5" and "1,23" are no numbers.
bool commasGroupThousands(const QString& text);

class Percent;

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;
  // The largest amount the program accepts, in whole denars (the 64-bit
  // count of ten-thousandths holds about 9.2 x 10^14 denars).
  static constexpr std::int64_t kMaxDenars = 900'000'000'000'000;
  static constexpr std::int64_t kMaxRaw = kMaxDenars * kScale;
  // What a result beyond the range is: a sum, a difference, a product or a
  // conversion that leaves it never wraps round or stops at the limit, it
  // gives overflow(), and every operation with an overflow gives it again.
  // It shows as value::kOverflowText and the writers refuse it, so that
  // such a result is told to the user and never stored.
  static constexpr std::int64_t kOverflowRaw = INT64_MIN;

  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t raw) {
    Money m;
    m.raw_ = raw;
    return m;
  }
  static constexpr Money fromDenars(std::int64_t d) { return fromRaw(d * kScale); }
  static constexpr Money overflow() { return fromRaw(kOverflowRaw); }
  // A computed value into money: to the nearest ten-thousandth, a half to
  // the even one.  A value beyond the range (an infinity too) gives
  // overflow(); a NaN gives 0.  tryFromDouble gives nullopt for both.
  static Money fromDouble(double v);
  static std::optional<Money> tryFromDouble(double v);
  // Reads "1234.5", "1,234.50", "-0.0001", " 12 "; digits beyond the fourth
  // decimal round to the nearest ten-thousandth, a half to the even one.
  // nullopt for anything else.
  static std::optional<Money> parse(const QString& text);
  // The database value into money: the integer count, a computed sum (a
  // real, or a text of digits as a server gives an exact sum); NULL gives 0,
  // a value beyond the range (or NaN, a server's sum that met a product
  // beyond 64 bits) overflow().
  static Money fromDb(const QVariant& v);
  // The same of a stored integer count (beyond the range: overflow()).
  static constexpr Money fromDbInteger(std::int64_t raw) { return checked(raw); }

  constexpr std::int64_t raw() const { return raw_; }
  // An overflow gives infinity, which converts back to an overflow.
  double toDouble() const;
  QVariant toDb() const { return QVariant(static_cast<qlonglong>(raw_)); }
  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isOverflow() const { return raw_ == kOverflowRaw; }
  // Whole denars, the fraction cut off towards zero.
  constexpr std::int64_t wholeDenars() const { return raw_ / kScale; }

  constexpr Money operator+(Money o) const {
    std::int64_t r = 0;
    if (isOverflow() || o.isOverflow() || __builtin_add_overflow(raw_, o.raw_, &r)) return overflow();
    return checked(r);
  }
  constexpr Money operator-(Money o) const {
    std::int64_t r = 0;
    if (isOverflow() || o.isOverflow() || __builtin_sub_overflow(raw_, o.raw_, &r)) return overflow();
    return checked(r);
  }
  constexpr Money operator-() const { return isOverflow() ? overflow() : fromRaw(-raw_); }
  constexpr Money operator*(std::int64_t n) const {
    std::int64_t r = 0;
    if (isOverflow() || __builtin_mul_overflow(raw_, n, &r)) return overflow();
    return checked(r);
  }
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;

  // ---- named roundings --------------------------------------------------
  // Whole denars, floor(x + 0.5), exact: the rounding of every posted amount.
  Money zaokruzi() const;
  // The nearest whole denar; an exact half stays a half (10.50 -> 10.50).
  Money roundKeepingHalf() const;
  // `decimals` places (0 to 4), a half to the even neighbour.
  Money roundHalfEven(int decimals) const;
  // `decimals` places (0 to 4), a half away from zero.
  Money roundHalfAwayFromZero(int decimals) const;
  // The amount as a paper prints it (two decimals, a half away from zero,
  // as value::amount shows it): each line amount of an invoice, receipt
  // note, dispatch note, service invoice or transfer note, before the
  // paper's totals add the lines up.  Papers add up: a total is the sum of
  // the line amounts as printed, in the window, the print and the review.
  Money asPrinted() const { return roundHalfAwayFromZero(2); }

  // ---- products -------------------------------------------------------------
  // Money times a quantity, a rate or any factor: the exact product with the
  // factor's decimal form, to the ten-thousandth, a half to the even one.
  // A product beyond the range gives overflow() (tryTimes: nullopt).
  Money times(double factor) const;
  std::optional<Money> tryTimes(double factor) const;
  // Money times a percentage: x * p / 100, exact, to the ten-thousandth, a
  // half to the even one.
  Money timesPercent(Percent p) const;
  // Money divided by a quantity or a rate, exact, to the ten-thousandth, a
  // half to the even one; nullopt for a divisor of 0 (or beyond the range).
  std::optional<Money> dividedBy(double divisor) const;

  // x * factor * num / den worked out exactly (the factor in its decimal
  // form, as times() takes it) and rounded once to `decimals` places (0 to
  // 4), a half to the even neighbour: a share of hours of a monthly amount,
  // a rate of a base, a gross-up, with no rounding on the way.  nullopt when
  // `den` is 0 or the result leaves the range.
  std::optional<Money> timesRatio(double factor, std::int64_t num, std::int64_t den, int decimals = 4) const;

  // ---- parts, shares and margins ------------------------------------------
  // Each is worked out exactly on integers (wider than 128 bits where the
  // factors need it) from the decimal forms of its factors, as times()
  // takes them, and rounded once at the end, to the ten-thousandth, a half
  // to the even one; beyond the range: overflow() (as is every result from
  // an overflow).  A factor of NaN counts as 0.
  //
  // Of an amount that holds p per cent on top of its base (a price with
  // VAT), the part those per cent make, x * p / (100 + p) (the VAT a price
  // with VAT holds), and the base, x * 100 / (100 + p); both of `factor`
  // units of it (x * factor * p / (100 + p)), with no rounding between.
  // 0 when 100 + p is 0.
  Money percentWithin(Percent p, double factor = 1) const;
  Money percentWithout(Percent p, double factor = 1) const;
  // The margin of `factor` units sold at this price with p per cent VAT over
  // their cost: factor * (x * 100 / (100 + p) - cost).  0 when 100 + p is 0.
  Money marginOver(Money cost, Percent p, double factor = 1) const;
  // The base of which this amount is p per cent: x * 100 / p (the base of
  // an amount of VAT); overflow() for a rate of 0 (0 of an amount of 0).
  Money percentBase(Percent p) const;
  // This amount's share by `part` of `whole`, per `per` units:
  // x * part / (whole * per) (costs spread by value, per unit of a line).
  // nullopt when `whole` or `per` is 0 and when the share leaves the range.
  std::optional<Money> shareOf(Money part, Money whole, double per = 1) const;

 private:
  static constexpr Money checked(std::int64_t r) { return r < -kMaxRaw || r > kMaxRaw ? overflow() : fromRaw(r); }
  std::int64_t raw_ = 0;
};

// A percentage with four decimals, kept as a whole number of
// ten-thousandths of a percent: 18 % is 180000, 5.5 % is 55000.
class Percent {
 public:
  constexpr Percent() = default;
  static constexpr Percent fromRaw(std::int64_t raw) {
    Percent p;
    p.raw_ = raw;
    return p;
  }
  static constexpr Percent whole(std::int64_t percent) { return fromRaw(percent * 10000); }
  // A rate as the tables hold it (a double) to four decimals, a half to the
  // even one.
  static Percent fromDouble(double percent);
  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / 10000; }
  constexpr auto operator<=>(const Percent&) const = default;

 private:
  std::int64_t raw_ = 0;
};

// A double rounded to four decimals: x * 10000 to the nearest whole number,
// a half to the even one, divided back.  For quantities and other values
// that the program keeps as doubles with four decimals.
double roundTenThousandth(double x);
// A double rounded to `decimals` places by the same rule (x * 10^decimals
// to the nearest whole number, a half to the even one): shares kept to
// eight decimals, and the like.
double roundHalfEven(double x, int decimals);

// The per-unit dependent cost of one receipt line: the costs C spread over
// the receipt in proportion to the line's value without VAT, per unit:
// C * ((quantity * price) / T) / quantity, that is C * price / T, worked out
// exactly (shareOf) to the ten-thousandth, a half to the even one; beyond
// the range overflow().  0 when the quantity is 0 or when T or C is not
// above 0 (nothing to spread).
Money receiptCostPerUnit(Money costs, double quantity, Money price, Money receiptTotal);

// Spreads `total` over lines in proportion to `weights`, so that the shares
// add up to `total` exactly.  Each share is first the exact proportional
// part, cut down to a whole `unit` (a ten-thousandth by default; whole
// denars with Money::fromDenars(1)); the units left over go one each to the
// lines with the largest cut-off remainders, an earlier line first when two
// remainders are equal.  A part of the total below one unit (a total that is
// no whole number of units) goes to the line with the largest share, the
// earlier one on a tie.  A negative total is spread as its magnitude and
// every share negated.  Weights below 0 count as 0; when every weight is 0
// the lines share equally.  No lines: no shares.
std::vector<Money> allocate(Money total, const std::vector<Money>& weights, Money unit = Money::fromRaw(1));
std::vector<Money> allocate(Money total, const std::vector<std::int64_t>& weights, Money unit = Money::fromRaw(1));

}  // namespace dx
