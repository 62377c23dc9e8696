#include "common/core/money.h"

#include <cmath>

namespace dx {

Money Money::fromDouble(double v) { return fromRaw(static_cast<std::int64_t>(std::llround(v * kScale))); }

Money Money::times(double factor) const { return fromDouble(toDouble() * factor); }

Money Money::fromDb(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  bool ok = false;
  const qlonglong i = v.toLongLong(&ok);
  if (ok && v.typeId() != QMetaType::Double) return fromRaw(i);
  return fromDouble(v.toDouble() / kScale);
}

std::optional<Money> Money::parse(const QString& text) {
  QString t = text.trimmed();
  t.remove(',');
  if (t.isEmpty()) return std::nullopt;
  bool neg = false;
  if (t.startsWith('-')) { neg = true; t = t.mid(1); }
  else if (t.startsWith('+')) t = t.mid(1);
  const int dot = t.indexOf('.');
  QString whole = dot < 0 ? t : t.left(dot);
  QString frac = dot < 0 ? QString() : t.mid(dot + 1);
  if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
  for (QChar c : whole + frac)
    if (!c.isDigit()) return std::nullopt;
  if (whole.size() > 14) return std::nullopt;
  std::int64_t w = whole.isEmpty() ? 0 : whole.toLongLong();
  // Digits beyond the fourth decimal round half away from zero.
  std::int64_t f = 0;
  for (int i = 0; i < 4; ++i) f = f * 10 + (i < frac.size() ? frac.at(i).digitValue() : 0);
  std::int64_t raw = w * kScale + f;
  if (frac.size() > 4 && frac.at(4).digitValue() >= 5) ++raw;
  return fromRaw(neg ? -raw : raw);
}

}  // namespace dx
