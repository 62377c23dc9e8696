#include "transfer/core/cells.h"

#include <QRegularExpression>
#include <cmath>

#include "common/core/value.h"

namespace dx::transfer {

QString GridCells::raw(int row, int column) const {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? QString() : it->second;
}

QString GridCells::problem(int row, int column) const {
  const auto it = problems_.find({row, column});
  return it == problems_.end() ? QString() : it->second;
}

bool LeadingNumber::whole() const { return found && std::floor(value) == value; }

LeadingNumber leadingNumber(const QString& text) {
  LeadingNumber n;
  qsizetype i = 0;
  const qsizetype size = text.size();
  while (i < size && text.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < size && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  QString digits;
  bool point = false;
  for (; i < size; ++i) {
    const QChar ch = text.at(i);
    if (ch == QLatin1Char(' ')) continue;
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
      digits += ch;
    } else if (ch == QLatin1Char('.') && !point) {
      point = true;
      digits += ch;
    } else {
      break;
    }
  }
  bool any = false;
  for (const QChar ch : digits)
    if (ch.isDigit()) any = true;
  if (!any) return n;
  n.found = true;
  n.value = digits.toDouble();
  if (negative) n.value = -n.value;
  return n;
}

std::optional<double> wholeTextNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  static const QRegularExpression re(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)");
  if (!re.match(t).hasMatch()) return std::nullopt;
  return t.toDouble();
}

QString format00000(const QString& text) {
  const std::optional<double> v = wholeTextNumber(text);
  if (!v) return text;
  const double r = std::round(*v);  // a half away from zero
  const qint64 whole = static_cast<qint64>(std::fabs(r));
  const QString digits = QString::number(whole).rightJustified(5, QLatin1Char('0'));
  return r < 0 ? QStringLiteral("-") + digits : digits;
}

QDate dateByPositions(const QString& text) {
  const QString day = text.mid(0, 2), month = text.mid(3, 2), year = text.mid(6, 4);
  auto digitsOnly = [](const QString& s, int n) {
    if (s.size() != n) return false;
    for (const QChar ch : s)
      if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
  };
  if (!digitsOnly(day, 2) || !digitsOnly(month, 2) || !digitsOnly(year, 4)) return {};
  const QDate d(year.toInt(), month.toInt(), day.toInt());
  return value::dateInRange(d) ? d : QDate();
}

QString characters(const QString& text, int from, int to) {
  if (from < 1 || to < from) return {};
  return text.mid(from - 1, to - from + 1);
}

QString fixedWidth(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char(' ')); }

std::optional<Money> cellAmount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const std::optional<Money> m = Money::parse(t);
  if (!m || m->isOverflow()) return std::nullopt;
  return m;
}

QString plainNumber(double v) { return QString::number(v, 'g', 15); }

}  // namespace dx::transfer
