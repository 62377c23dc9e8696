#include "finance/cards/core/card_opener.h"

#include <QHash>

namespace dx::cards {

namespace {
QHash<QString, CardRequest>& requests() {
  static QHash<QString, CardRequest> r;
  return r;
}
}  // namespace

void postRequest(const QString& window, const CardRequest& r) { requests().insert(window, r); }

std::optional<CardRequest> takeRequest(const QString& window) {
  auto it = requests().find(window);
  if (it == requests().end()) return std::nullopt;
  CardRequest r = *it;
  requests().erase(it);
  if (!r.opener) return std::nullopt;
  return r;
}

void clearRequests() { requests().clear(); }

}  // namespace dx::cards
