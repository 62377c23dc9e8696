#include "common/core/format.h"

#include <QRegularExpression>
#include <cmath>

namespace dx::fmt {

QString number(double v, int decimals) {
  // Round half away from zero at the shown precision.
  const double scale = std::pow(10.0, decimals);
  double r = std::round(std::abs(v) * scale + 1e-9) / scale;
  const bool neg = v < 0 && r != 0.0;
  QString s = QString::number(r, 'f', decimals);
  const int dot = s.indexOf('.');
  QString whole = dot < 0 ? s : s.left(dot);
  const QString frac = dot < 0 ? QString() : s.mid(dot);
  QString grouped;
  for (int i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole.at(i);
  }
  return (neg ? "-" : "") + grouped + frac;
}

QString amount(double v) { return number(v, 2); }
QString amount(Money m) {
  // Exact: round the ten-thousandths to hundredths half away from zero.
  std::int64_t raw = m.raw();
  const bool neg = raw < 0;
  std::int64_t a = neg ? -raw : raw;
  std::int64_t cents = (a + 50) / 100;
  QString whole = QString::number(cents / 100);
  QString grouped;
  for (int i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole.at(i);
  }
  return (neg && cents != 0 ? "-" : "") + grouped + "." + QString::number(cents % 100).rightJustified(2, '0');
}
QString quantity(double v) { return number(v, 3); }
QString price(double v) { return number(v, 4); }
QString whole(double v) { return number(v, 0); }
QString date(const QDate& d) { return d.isValid() ? d.toString("dd-MM-yyyy") : QString(); }

QString byPattern(double v, const QString& pattern) {
  const int dot = pattern.indexOf('.');
  const int decimals = dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
  QString s = number(v, decimals);
  if (!pattern.contains(',')) s.remove(',');
  return s;
}

std::optional<double> parseNumber(const QString& text) {
  QString t = text.trimmed();
  t.remove(',');
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

QDate parseDate(const QString& text) {
  static const QRegularExpression re(R"(^\s*(\d{1,2})[-./](\d{1,2})[-./](\d{4})\s*$)");
  const auto m = re.match(text);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString criterionDate(const QDate& d) { return "#" + d.toString("MM-dd-yyyy") + "#"; }

}  // namespace dx::fmt
