#include "payments/core/order_kind.h"

namespace dx::payments {

QString kindText(OrderForm f) {
  switch (f) {
    case OrderForm::PP10: return QStringLiteral("PP10");
    case OrderForm::PP30: return QStringLiteral("PP30");
    case OrderForm::PP40: return QStringLiteral("PP40");
    case OrderForm::PP50: return QStringLiteral("PP50");
  }
  return {};
}

std::optional<OrderForm> formOfKind(const QString& kind) {
  for (OrderForm f : {OrderForm::PP10, OrderForm::PP30, OrderForm::PP40, OrderForm::PP50})
    if (kind == kindText(f)) return f;
  return std::nullopt;
}

OrderForm saveKind(int code) {
  if (code < 30) return OrderForm::PP10;
  if (code < 40) return OrderForm::PP30;
  if (code < 50) return OrderForm::PP40;
  return OrderForm::PP50;
}

std::optional<OrderForm> printForm(int code) {
  if (code == 10 || code == 11) return OrderForm::PP10;
  if (code == 30 || code == 31) return OrderForm::PP30;
  if (code == 40 || code == 41) return OrderForm::PP40;
  if (code >= 50) return OrderForm::PP50;
  return std::nullopt;
}

bool loadFits(const QString& kind, int code) {
  const std::optional<OrderForm> f = formOfKind(kind);
  if (!f) return false;
  switch (*f) {
    case OrderForm::PP10: return code == 10 || code == 11;
    case OrderForm::PP30: return code >= 30 && code <= 39;
    case OrderForm::PP40: return code >= 40 && code <= 49;
    case OrderForm::PP50: return code >= 50;
  }
  return false;
}

int payerCode(OrderForm f) {
  switch (f) {
    case OrderForm::PP10: return 10;
    case OrderForm::PP30: return 30;
    case OrderForm::PP40: return 40;
    case OrderForm::PP50: return 50;
  }
  return 0;
}

int receiverCode(OrderForm f) { return payerCode(f) + 1; }

}  // namespace dx::payments
