#pragma once
// Money: a whole count of ten-thousandths of a denar, as the currency type of
// the original databases.  Stored in the databases as that integer.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace dx {

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t raw) { Money m; m.raw_ = raw; return m; }
  static constexpr Money fromDenars(std::int64_t d) { return fromRaw(d * kScale); }
  // Rounds to the nearest ten-thousandth, halves away from zero.
  static Money fromDouble(double v);
  // Reads "1234.5", "1,234.50", "-0.0001"; nullopt for anything else.
  static std::optional<Money> parse(const QString& text);
  // The database value (an integer) into money; NULL gives 0.
  static Money fromDb(const QVariant& v);

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / kScale; }
  QVariant toDb() const { return QVariant(static_cast<qlonglong>(raw_)); }

  constexpr Money operator+(Money o) const { return fromRaw(raw_ + o.raw_); }
  constexpr Money operator-(Money o) const { return fromRaw(raw_ - o.raw_); }
  constexpr Money operator-() const { return fromRaw(-raw_); }
  Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
  Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
  // Multiplies by a quantity or rate, rounding to the nearest ten-thousandth.
  Money times(double factor) const;
  constexpr auto operator<=>(const Money&) const = default;

 private:
  std::int64_t raw_ = 0;
};

}  // namespace dx
