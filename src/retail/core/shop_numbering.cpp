#include "retail/core/shop_numbering.h"

#include "common/core/numbering.h"

namespace dx::retail {

QString shopNumber(qint64 value, int kind) {
  return QString("%1/%2").arg(value, 4, 10, QChar('0')).arg(kind);
}

QString nextShopNumber(std::optional<qint64> highest, int kind) { return shopNumber(highest.value_or(0) + 1, kind); }

ResultOf<QString> proposeShopNumber(const QSqlDatabase& db, int shop, int kind) {
  const ResultOf<std::optional<qint64>> h =
      numbering::highest(db, numbering::kindScope(kind), numbering::Read::LeadingDigits);
  if (!h) return h;
  return ResultOf<QString>::okWith(nextShopNumber(h.value, kind));
}

}  // namespace dx::retail
