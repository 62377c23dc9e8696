#include "warehouse/core/receipt_line.h"

#include <QRegularExpression>

#include "common/core/value.h"

namespace dx::warehouse {

std::optional<double> typedNumber(const QString& text) {
  static const QRegularExpression kNumber(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)$)"));
  const QString t = text.trimmed();
  if (t.isEmpty() || !kNumber.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

namespace {

// A shown amount read back: the two-decimal text is the value.
Money shownValue(Money m) { return m.roundHalfAwayFromZero(2); }

}  // namespace

ReceiptLineValues receiptLineValues(const ReceiptLineInput& in) {
  ReceiptLineValues out;
  Money p;
  const QString typed = in.priceText.trimmed();
  if (!typed.isEmpty()) {
    const std::optional<double> n = typedNumber(typed);
    if (!n) {
      out.badNumber = true;
      return out;
    }
    if (*n >= 1 && *n <= 999999999) p = Money::parse(typed).value_or(Money());
  }
  const Percent r = Percent::fromDouble(in.procent);
  Money price = p;
  bool priceShown = false;  // the price box shows the two-decimal form
  Money vatShown;
  if (in.priceWithVat) {
    vatShown = shownValue(p.percentWithin(r));
    price = shownValue(p - vatShown);
    priceShown = true;
  } else {
    vatShown = shownValue(p.timesPercent(r));
  }
  if (!in.vatPayer) {
    if (in.priceWithVat) price = shownValue(price + vatShown);
    vatShown = Money();
  }
  out.faktCena = price;
  out.danok = vatShown;
  out.priceText = priceShown ? value::amount(price) : (p.isZero() ? QStringLiteral("0") : typed);
  out.vatText = in.vatPayer ? value::amount(vatShown) : QStringLiteral("0");
  out.iznos = price.times(in.kolicina);
  out.amountText = value::amount(out.iznos);
  out.ddvIznos = vatShown.times(in.kolicina);
  return out;
}

Money savePrice(Money price) {
  if (price < Money() || price > Money::fromRaw(9999999999999999)) return Money();
  return price;
}

}  // namespace dx::warehouse
