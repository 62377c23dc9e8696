#include "common/core/value.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dx::value {

namespace value_detail {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isMoney(const QVariant& v) { return v.metaType() == QMetaType::fromType<Money>(); }

bool isIntegral(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}
bool isFloating(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }
bool isBool(const QVariant& v) { return v.typeId() == QMetaType::Bool; }

// An empty box: blanks only, or a date mask without a digit.
bool isBlank(const QString& t) {
  for (QChar c : t)
    if (!c.isSpace()) return false;
  return true;
}
bool hasDigit(const QString& t) {
  for (QChar c : t)
    if (c.isDigit()) return true;
  return false;
}

QString grouped(const QString& digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (int i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits.at(i);
  }
  return out;
}

// Whole part (digits) and fraction (exactly `decimals` digits) of a
// non-negative decimal given as integer digits and fraction digits, rounded
// half away from zero at `decimals`.
void roundDecimal(QString& whole, QString& frac, int decimals) {
  while (frac.size() <= decimals) frac += '0';
  const bool up = frac.at(decimals) >= '5';
  frac.truncate(decimals);
  if (!up) return;
  QString all = whole + frac;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0; --i) {
    if (all[i] == '9') {
      all[i] = '0';
    } else {
      all[i] = QChar(all[i].unicode() + 1);
      break;
    }
  }
  if (i < 0) all.prepend('1');
  whole = all.left(all.size() - decimals);
  frac = all.right(decimals);
}

QString joinNumber(bool negative, QString whole, const QString& frac, bool group) {
  while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
  if (whole.isEmpty()) whole = "0";
  bool zero = true;
  for (QChar c : whole + frac) zero = zero && c == '0';
  QString s = (negative && !zero ? "-" : "") + (group ? grouped(whole) : whole);
  if (!frac.isEmpty()) s += "." + frac;
  return s;
}

// `v` with `decimals` places: the double taken to 15 significant digits,
// then rounded half away from zero.
QString formatDouble(double v, int decimals, bool group) {
  if (!std::isfinite(v)) return QString::number(v);
  const bool negative = std::signbit(v);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
  const QString s = QString::fromLatin1(buf);
  const int e = static_cast<int>(s.indexOf('e'));
  const QString digits = s.left(1) + s.mid(2, e - 2);  // 15 digits
  const int exponent = s.mid(e + 1).toInt();
  const int point = exponent + 1;  // digits before the decimal point
  QString whole, frac;
  if (point <= 0) {
    whole = "0";
    frac = QString(-point, '0') + digits;
  } else if (point >= digits.size()) {
    whole = digits + QString(point - digits.size(), '0');
  } else {
    whole = digits.left(point);
    frac = digits.mid(point);
  }
  roundDecimal(whole, frac, decimals);
  return joinNumber(negative, whole, frac, group);
}

QString formatMoney(Money m, int decimals, bool group) {
  if (m.isOverflow()) return QString::fromLatin1(kOverflowText);
  const std::int64_t raw = m.raw();
  const bool negative = raw < 0;
  // The magnitude as digits with four decimals; exact.
  const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  if (decimals >= 0 && decimals <= 4) {
    // Rounded half away from zero at `decimals` in whole numbers, the text
    // written once from the right: the same text as the digits' rounding
    // below, made at a fraction of its cost (a grid of amounts makes many).
    static constexpr std::uint64_t kScale[] = {10000, 1000, 100, 10, 1};
    const std::uint64_t scale = kScale[decimals];
    const std::uint64_t q = a / scale + (a % scale >= (scale + 1) / 2 && scale > 1 ? 1 : 0);
    const std::uint64_t unit = kScale[4 - decimals];  // 10^decimals
    std::uint64_t whole = q / unit, frac = q % unit;
    char buf[40];
    char* end = buf + sizeof buf;
    char* p = end;
    for (int i = 0; i < decimals; ++i, frac /= 10) *--p = static_cast<char>('0' + frac % 10);
    if (decimals > 0) *--p = '.';
    int digits = 0;
    do {
      if (group && digits > 0 && digits % 3 == 0) *--p = ',';
      *--p = static_cast<char>('0' + whole % 10);
      whole /= 10;
      ++digits;
    } while (whole > 0);
    if (negative && q > 0) *--p = '-';
    return QString::fromLatin1(p, end - p);
  }
  QString whole = QString::number(a / 10000);
  QString frac = QString::number(a % 10000).rightJustified(4, '0');
  roundDecimal(whole, frac, decimals);
  return joinNumber(negative, whole, frac, group);
}

// Money with the fewest decimals that keep it exact: "1234.5", "-0.0001".
QString plainMoney(Money m) {
  QString s = formatMoney(m, 4, false);
  while (s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  return s;
}

int sign(qint64 d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Two stored numbers by value; a value that is no number (a text in a
// number column) compares as text, so that it never equals a number.
int compareNumbers(const QVariant& a, const QVariant& b) {
  const auto x = readNumber(a.toString()), y = readNumber(b.toString());
  if (x && y) return sign(*x - *y);
  if (x) return -1;
  if (y) return 1;
  return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// NULL first; 2 when both values are there.
int compareNulls(const QVariant& a, const QVariant& b) {
  const bool na = isNull(a), nb = isNull(b);
  if (na && nb) return 0;
  if (na) return -1;
  if (nb) return 1;
  return 2;
}

// ---- the codecs ------------------------------------------------------------

class TextCodec final : public Codec {
 public:
  ColType type() const override { return ColType::Text; }
  std::optional<QVariant> parse(const QString& typed) const override { return QVariant(typed); }
  std::optional<QVariant> store(const QVariant& v) const override {
    if (isNull(v)) return QVariant();
    if (isMoney(v)) return QVariant(amount(v.value<Money>()));
    if (isDate(v)) return QVariant(date(v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date()));
    if (isBool(v)) return QVariant(QString(v.toBool() ? "-1" : "0"));
    if (isFloating(v)) return QVariant(QString::number(v.toDouble(), 'g', 15));
    return QVariant(v.toString());
  }
  QVariant load(const QVariant& s) const override { return isNull(s) ? QVariant() : QVariant(s.toString()); }
  int compare(const QVariant& a, const QVariant& b) const override {
    const int n = compareNulls(a, b);
    if (n != 2) return n;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
  }

 protected:
  QString showDefault(const QVariant& s) const override { return s.toString(); }
};

// A stored number of any form as a 64-bit whole number; nullopt when it is
// not a whole number within the range a double carries exactly.
std::optional<qint64> wholeOf(double d) {
  if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9e15) return std::nullopt;
  return static_cast<qint64>(d);
}

class LongCodec final : public Codec {
 public:
  ColType type() const override { return ColType::Long; }
  std::optional<QVariant> parse(const QString& typed) const override {
    if (isBlank(typed)) return QVariant();
    const auto n = readWhole(typed);
    if (!n) return std::nullopt;
    return QVariant(static_cast<qlonglong>(*n));
  }
  std::optional<QVariant> store(const QVariant& v) const override {
    if (isNull(v)) return QVariant();
    if (isIntegral(v)) return QVariant(v.toLongLong());
    if (isBool(v)) return QVariant(qlonglong(v.toBool() ? -1 : 0));
    if (isMoney(v)) {
      const Money m = v.value<Money>();
      if (m.raw() % Money::kScale != 0) return std::nullopt;
      return QVariant(static_cast<qlonglong>(m.raw() / Money::kScale));
    }
    if (isFloating(v)) {
      const auto n = wholeOf(v.toDouble());
      if (!n) return std::nullopt;
      return QVariant(static_cast<qlonglong>(*n));
    }
    if (isDate(v)) return std::nullopt;
    return parse(v.toString());
  }
  QVariant load(const QVariant& s) const override { return isNull(s) ? QVariant() : QVariant(s.toLongLong()); }
  int compare(const QVariant& a, const QVariant& b) const override {
    const int n = compareNulls(a, b);
    if (n != 2) return n;
    const auto x = readWhole(a.toString()), y = readWhole(b.toString());
    if (x && y) return sign(*x - *y);
    return compareNumbers(a, b);
  }

 protected:
  QString showDefault(const QVariant& s) const override { return QString::number(s.toLongLong()); }
};

class DoubleCodec final : public Codec {
 public:
  ColType type() const override { return ColType::Double; }
  std::optional<QVariant> parse(const QString& typed) const override {
    if (isBlank(typed)) return QVariant();
    const auto d = readNumber(typed);
    if (!d) return std::nullopt;
    return QVariant(*d);
  }
  std::optional<QVariant> store(const QVariant& v) const override {
    if (isNull(v)) return QVariant();
    if (isIntegral(v) || isFloating(v)) return QVariant(v.toDouble());
    if (isBool(v)) return QVariant(v.toBool() ? -1.0 : 0.0);
    if (isMoney(v)) return QVariant(v.value<Money>().toDouble());
    if (isDate(v)) return std::nullopt;
    return parse(v.toString());
  }
  QVariant load(const QVariant& s) const override { return isNull(s) ? QVariant() : QVariant(s.toDouble()); }
  QString editText(const QVariant& s) const override {
    return isNull(s) ? QString() : QString::number(s.toDouble(), 'g', 15);
  }
  int compare(const QVariant& a, const QVariant& b) const override {
    const int n = compareNulls(a, b);
    if (n != 2) return n;
    return compareNumbers(a, b);
  }

 protected:
  QString showDefault(const QVariant& s) const override {
    const double d = s.toDouble();
    if (std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(static_cast<qlonglong>(d));
    QString t = QString::number(d, 'f', 4);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
    return t;
  }
};

class DateCodec final : public Codec {
 public:
  ColType type() const override { return ColType::Date; }
  std::optional<QVariant> parse(const QString& typed) const override {
    const QString t = typed.trimmed();
    if (!hasDigit(t)) return QVariant();
    QDate d = readDate(t);
    if (!d.isValid()) {
      static const QRegularExpression iso(R"(^\d{4}-\d{2}-\d{2}$)");
      if (iso.match(t).hasMatch()) d = QDate::fromString(t, Qt::ISODate);
    }
    if (!dateInRange(d)) return std::nullopt;
    return dateToDb(d);
  }
  std::optional<QVariant> store(const QVariant& v) const override {
    if (isNull(v)) return QVariant();
    if (isDate(v)) {
      const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
      if (d.isValid() && !dateInRange(d)) return std::nullopt;
      return dateToDb(d);
    }
    if (v.typeId() == QMetaType::QString) return parse(v.toString());
    return std::nullopt;
  }
  QVariant load(const QVariant& s) const override {
    const QDate d = dateFromDb(s);
    return d.isValid() ? QVariant(d) : QVariant();
  }
  int compare(const QVariant& a, const QVariant& b) const override {
    const int n = compareNulls(a, b);
    if (n != 2) return n;
    const QDate x = dateFromDb(a), y = dateFromDb(b);
    return sign(static_cast<qint64>(x.toJulianDay() - y.toJulianDay()));
  }

 protected:
  QString showDefault(const QVariant& s) const override {
    const QDate d = dateFromDb(s);
    return d.isValid() ? date(d) : s.toString();
  }
};

class MoneyCodec final : public Codec {
 public:
  ColType type() const override { return ColType::Money; }
  std::optional<QVariant> parse(const QString& typed) const override {
    if (isBlank(typed)) return QVariant();
    const auto m = Money::parse(typed);
    if (!m) return std::nullopt;
    return m->toDb();
  }
  std::optional<QVariant> store(const QVariant& v) const override {
    if (isNull(v)) return QVariant();
    if (isMoney(v)) return v.value<Money>().toDb();
    if (isIntegral(v)) {
      const qlonglong n = v.toLongLong();
      if (std::llabs(n) > Money::kMaxDenars) return std::nullopt;
      return Money::fromDenars(n).toDb();
    }
    if (isBool(v)) return Money::fromDenars(v.toBool() ? -1 : 0).toDb();
    if (isFloating(v)) {
      const auto m = Money::tryFromDouble(v.toDouble());
      if (!m) return std::nullopt;
      return m->toDb();
    }
    if (isDate(v)) return std::nullopt;
    return parse(v.toString());
  }
  QVariant load(const QVariant& s) const override {
    return isNull(s) ? QVariant() : QVariant::fromValue(Money::fromDb(s));
  }
  QString editText(const QVariant& s) const override { return isNull(s) ? QString() : plainMoney(Money::fromDb(s)); }
  int compare(const QVariant& a, const QVariant& b) const override {
    const int n = compareNulls(a, b);
    if (n != 2) return n;
    const Money x = Money::fromDb(a), y = Money::fromDb(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }

 protected:
  QString showDefault(const QVariant& s) const override { return amount(Money::fromDb(s)); }
  std::optional<Money> asMoney(const QVariant& s) const override { return Money::fromDb(s); }
  double asDouble(const QVariant& s) const override { return Money::fromDb(s).toDouble(); }
};

class YesNoCodec final : public Codec {
 public:
  ColType type() const override { return ColType::YesNo; }
  std::optional<QVariant> parse(const QString& typed) const override {
    const QString t = typed.trimmed().toLower();
    if (t.isEmpty()) return QVariant();
    if (t == "-1" || t == "1" || t == "true" || t == "da") return yesNoToDb(true);
    if (t == "0" || t == "false" || t == "ne") return yesNoToDb(false);
    return std::nullopt;
  }
  std::optional<QVariant> store(const QVariant& v) const override {
    if (isNull(v)) return QVariant();
    if (isBool(v) || isIntegral(v) || isFloating(v)) return yesNoToDb(v.toDouble() != 0);
    if (isMoney(v)) return yesNoToDb(v.value<Money>().raw() != 0);
    if (isDate(v)) return std::nullopt;
    return parse(v.toString());
  }
  QVariant load(const QVariant& s) const override { return isNull(s) ? QVariant() : QVariant(yesNoFromDb(s)); }
  int compare(const QVariant& a, const QVariant& b) const override {
    const int n = compareNulls(a, b);
    if (n != 2) return n;
    // true (-1) before false (0), as the stored numbers order.
    return sign(static_cast<qint64>(yesNoFromDb(b)) - static_cast<qint64>(yesNoFromDb(a)));
  }

 protected:
  QString showDefault(const QVariant& s) const override { return yesNoFromDb(s) ? QString("Da") : QString("Ne"); }
};

}  // namespace value_detail

using namespace value_detail;

// ---- Codec -------------------------------------------------------------------

std::optional<QVariant> Codec::store(const QVariant& v) const {
  if (isNull(v)) return QVariant();
  return parse(v.toString());
}

QString Codec::editText(const QVariant& stored) const { return show(stored); }

bool Codec::sameKey(const QVariant& a, const QVariant& b) const {
  return !isNull(a) && !isNull(b) && compare(a, b) == 0;
}

QString Codec::show(const QVariant& s, Format f) const {
  if (isNull(s)) return {};
  const std::optional<Money> m = asMoney(s);
  auto withDecimals = [&](int decimals) {
    return m ? number(*m, decimals) : number(asDouble(s), decimals);
  };
  switch (f) {
    case Format::Default: return showDefault(s);
    case Format::Text:
      if (type() == ColType::Date || type() == ColType::Money) return showDefault(s);
      return s.toString();
    case Format::Amount: return withDecimals(2);
    case Format::Quantity: return withDecimals(3);
    case Format::Price: return withDecimals(4);
    case Format::Whole: return withDecimals(0);
    case Format::Int: return m ? formatMoney(*m, 0, false) : formatDouble(asDouble(s), 0, false);
    case Format::Date: {
      const QDate d = dateFromDb(s);
      return d.isValid() ? date(d) : s.toString();
    }
    case Format::YesNo: return s.toDouble() != 0 ? QString("Da") : QString("Ne");
  }
  return s.toString();
}

const Codec& codec(ColType type) {
  static const TextCodec text;
  static const LongCodec whole;
  static const DoubleCodec dbl;
  static const DateCodec dt;
  static const MoneyCodec money;
  static const YesNoCodec yesNo;
  switch (type) {
    case ColType::Text: return text;
    case ColType::Long: return whole;
    case ColType::Double: return dbl;
    case ColType::Date: return dt;
    case ColType::Money: return money;
    case ColType::YesNo: return yesNo;
  }
  return text;
}

// ---- typed shorthands ---------------------------------------------------------

QVariant dateToDb(const QDate& d) {
  if (!d.isValid()) return QVariant();
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  // yyyy-MM-dd written out by hand: many rows are written at a time, and
  // QDate::toString formats through printf.  Other years as Qt writes them.
  if (y < 1 || y > 9999) return QVariant(d.toString(Qt::ISODate));
  const char16_t text[10] = {char16_t(u'0' + y / 1000),      char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                             char16_t(u'0' + y % 10),        u'-',
                             char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),       u'-',
                             char16_t(u'0' + day / 10),      char16_t(u'0' + day % 10)};
  return QVariant(QString(reinterpret_cast<const QChar*>(text), 10));
}

QDate dateFromDb(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  if (v.typeId() == QMetaType::QString) {
    // A stored yyyy-MM-dd read without a parser of formats.
    const QString& t = *static_cast<const QString*>(v.constData());
    const auto digit = [&t](int i) { return t[i] >= u'0' && t[i] <= u'9' ? t[i].unicode() - u'0' : -1; };
    if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-' && (t.size() == 10 || !t[10].isDigit())) {
      const int y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3), m0 = digit(5), m1 = digit(6),
                d0 = digit(8), d1 = digit(9);
      if (y0 >= 0 && y1 >= 0 && y2 >= 0 && y3 >= 0 && m0 >= 0 && m1 >= 0 && d0 >= 0 && d1 >= 0)
        return QDate(y0 * 1000 + y1 * 100 + y2 * 10 + y3, m0 * 10 + m1, d0 * 10 + d1);
    }
  }
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant yesNoToDb(bool b) { return QVariant(qlonglong(b ? -1 : 0)); }
bool yesNoFromDb(const QVariant& v) { return !isNull(v) && v.toDouble() != 0; }

// ---- shown numbers and dates ----------------------------------------------------

QString widestShown(ColType type, Format f, int wholeDigits) {
  const int digits = wholeDigits > 0 ? wholeDigits : kBoxWholeDigits;
  const QString whole(digits, QChar('8'));
  const QString sign = QStringLiteral("-");
  auto decimal = [&](int decimals, bool group) {
    QString t = sign + (group ? value_detail::grouped(whole) : whole);
    if (decimals > 0) t += '.' + QString(decimals, QChar('8'));
    return t;
  };
  if (f == Format::Default) {
    switch (type) {
      case ColType::Text: return {};
      case ColType::Long: return whole;  // plain digits; keys and counts take no sign
      case ColType::Double: return decimal(4, false);
      case ColType::Money: f = Format::Amount; break;
      case ColType::Date: f = Format::Date; break;
      case ColType::YesNo: f = Format::YesNo; break;
    }
  }
  switch (f) {
    case Format::Default:
    case Format::Text: return {};
    case Format::Amount: return decimal(2, true);
    case Format::Quantity: return decimal(3, true);
    case Format::Price: return decimal(4, true);
    case Format::Whole: return decimal(0, true);
    case Format::Int: return decimal(0, false);
    case Format::Date: return QStringLiteral("88-88-8888");
    case Format::YesNo: return QStringLiteral("Da");
  }
  return {};
}

QString number(double v, int decimals) { return formatDouble(v, decimals, true); }
QString number(Money m, int decimals) { return formatMoney(m, decimals, true); }
QString amount(Money m) { return number(m, 2); }
QString amount(double v) { return number(v, 2); }
QString quantity(double v) { return number(v, 3); }
QString price(double v) { return number(v, 4); }
QString price(Money m) { return number(m, 4); }
QString whole(double v) { return number(v, 0); }

bool isQuantity(double q, ColType column, QuantitySign sign) {
  if (!std::isfinite(q)) return false;
  const double kept = column == ColType::Long ? roundHalfEven(q, 0) : roundTenThousandth(q);
  return sign == QuantitySign::NotZero ? kept != 0 : kept > 0;
}

namespace {
// `s` without the trailing zeros past `decimals` places.
QString trimmedTo(QString s, int decimals) {
  const qsizetype dot = s.indexOf('.');
  if (dot < 0) return s;
  const qsizetype keep = dot + 1 + decimals;
  while (s.size() > keep && s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  return s;
}
}  // namespace

QString exact(Money m, int decimals) {
  if (m.isOverflow()) return QString::fromLatin1(kOverflowText);
  return trimmedTo(number(m, 4), std::min(decimals, 4));
}
QString exact(double v, int decimals) {
  // Fifteen significant digits leave no digit past the 15th decimal of a
  // number below one, nor past fewer decimals of a larger one.
  return trimmedTo(formatDouble(v, std::max(decimals, 15), true), decimals);
}
QString date(const QDate& d) {
  if (!d.isValid()) return QString();
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  // A four-digit year written digit by digit (grids show many dates at a
  // time); any other year as Qt writes it.
  if (y < 1000 || y > 9999) return d.toString("dd-MM-yyyy");
  const QChar text[10] = {QChar(u'0' + day / 10), QChar(u'0' + day % 10), QChar(u'-'),
                          QChar(u'0' + m / 10),   QChar(u'0' + m % 10),   QChar(u'-'),
                          QChar(u'0' + y / 1000), QChar(u'0' + y / 100 % 10), QChar(u'0' + y / 10 % 10),
                          QChar(u'0' + y % 10)};
  return QString(text, 10);
}

QString byPattern(double v, const QString& pattern) {
  // Signs after the last digit place are written as they stand ("#,##0.00 ").
  qsizetype end = pattern.size();
  while (end > 0 && !QStringLiteral("0#.,").contains(pattern[end - 1])) --end;
  const QString places = pattern.left(end);
  const int dot = static_cast<int>(places.indexOf('.'));
  const int decimals = dot < 0 ? 0 : static_cast<int>(places.size() - dot - 1);
  return formatDouble(v, decimals, places.contains(',')) + pattern.mid(end);
}

// ---- typed text ---------------------------------------------------------------------

std::optional<double> readNumber(const QString& text) {
  if (!commasGroupThousands(text)) return std::nullopt;
  QString t = text.trimmed();
  t.remove(',');
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<qint64> readWhole(const QString& text) {
  static const QRegularExpression re(R"(^\s*([-+]?)(\d{1,3}(?:,\d{3})+|\d+)(?:\.0*)?\s*$)");
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QString digits = m.captured(2);
  digits.remove(',');
  bool ok = false;
  const qint64 n = digits.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return m.captured(1) == "-" ? -n : n;
}

qint64 leadingWhole(const QString& text) {
  static const QRegularExpression re(R"(^\s*([+-]?\d{1,18}))");
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QDate readDate(const QString& text) {
  static const QRegularExpression re(R"(^\s*(\d{1,2})[-./](\d{1,2})[-./](\d{4})\s*$)");
  static const QRegularExpression digits(R"(^\s*(\d{2})(\d{2})(\d{4})\s*$)");
  auto m = re.match(text);
  if (!m.hasMatch()) m = digits.match(text);
  if (!m.hasMatch()) return {};
  const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  return dateInRange(d) ? d : QDate();
}

bool dateInRange(const QDate& d) { return d.isValid() && d.year() >= kMinDateYear && d.year() <= kMaxDateYear; }

QString criterionDate(const QDate& d) { return "#" + d.toString("MM-dd-yyyy") + "#"; }

QString withoutTrailingBlanks(const QString& key) {
  qsizetype n = key.size();
  while (n > 0 && key.at(n - 1) == QLatin1Char(' ')) --n;
  return key.left(n);
}

bool sameStored(ColType type, const QVariant& held, const QVariant& written) {
  if (type == ColType::Text) {
    const QString a = isNull(held) ? QString() : withoutTrailingBlanks(held.toString());
    const QString b = isNull(written) ? QString() : withoutTrailingBlanks(written.toString());
    return a == b;
  }
  if (isNull(held) || isNull(written)) return isNull(held) == isNull(written);
  return codec(type).compare(held, written) == 0;
}

QString storedCode(const QString& code) {
  const QString stored = withoutTrailingBlanks(code);
  return stored.isEmpty() && !code.isEmpty() ? QStringLiteral(" ") : stored;
}

QString caseFolded(const QString& text) {
  QString out = text.toUpper();
  for (QChar& ch : out)
    for (int i = 0; kSmallLetterSigns[i]; ++i)
      if (ch == QLatin1Char(kSmallLetterSigns[i])) ch = QLatin1Char(kCapitalLetterSigns[i]);
  return out;
}

QString codeKey(const QString& code) { return caseFolded(withoutTrailingBlanks(code)); }

QString orBlank(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

}  // namespace dx::value
