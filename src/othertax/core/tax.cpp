#include "othertax/core/tax.h"

#include <cmath>

namespace dx::othertax {

namespace {

const QString kPercentMsg = QStringLiteral("Procentot na osloboduvanjeto mora da bide od 0 do 100 !!!");
const QString kRateMsg = QStringLiteral("Stapkata na personalniot danok mora da bide od 0 do pomalku od 100 !!!");
const QString kNetRateMsg =
    QStringLiteral("So ovaa stapka osloboduvanjeto ne moze da se presmeta od neto iznosot !!!");
const QString kAmountMsg = QStringLiteral("Iznosot ne moze da bide negativen !!!");

// The divisor of the exemption on a net entry: 100 - (100 - p) / r.
std::optional<double> netDivisor(double p, double r) {
  if (r == 0) return std::nullopt;
  const double d = 100.0 - (100.0 - p) / r;
  if (d == 0 || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

int defaultExemptionPercent(int kind) { return kind == 9 ? 25 : 0; }

std::optional<double> rateOnNet(double r, int row) {
  if (!(r >= 0) || r >= 100) return std::nullopt;
  const double q = 100.0 * r / (100.0 - r);
  return row == 1 ? roundTenThousandth(q) : roundHalfEven(q, 0);
}

Result checkTaxInput(const TaxInput& in) {
  if (!(in.exemptPercent >= 0 && in.exemptPercent <= 100)) return Result::refused(kPercentMsg, "txtProcOslob");
  if (!rateOnNet(in.rate)) return Result::refused(kRateMsg, "txtProc15");
  if (in.net < Money() || in.gross < Money())
    return Result::refused(kAmountMsg, in.entry == AmountAs::Net ? "txtIznos" : "txtBruto");
  if (in.entry == AmountAs::Net && in.exemptPercent != 0 && !netDivisor(in.exemptPercent, in.rate))
    return Result::refused(kNetRateMsg, "txtProc15");
  return Result::ok();
}

std::optional<Money> exemptionOf(const TaxInput& in) {
  if (!checkTaxInput(in)) return std::nullopt;
  const double p = in.exemptPercent;
  if (p == 0) return Money();
  if (in.entry == AmountAs::Gross) {
    const Money gross = in.gross.roundHalfAwayFromZero(0);
    return gross.timesRatio(p, 1, 100, 0);
  }
  const Money net = in.net.roundHalfAwayFromZero(0);
  const double e = net.toDouble() * (p * 100.0) / *netDivisor(p, in.rate) / 100.0;
  return Money::fromDouble(e).roundHalfEven(0);
}

std::optional<TaxResult> calculateTax(const TaxInput& in) {
  const auto e = exemptionOf(in);
  if (!e) return std::nullopt;
  const Money net = in.net.roundHalfAwayFromZero(0);
  const Money gross = in.gross.roundHalfAwayFromZero(0);
  TaxResult r;
  r.exemption = *e;
  r.net = net;
  if (in.entry == AmountAs::Net) {
    const Money taxable = net - r.exemption;
    r.base = gross - r.exemption;
    if (taxable > Money()) {
      const double q = *rateOnNet(in.rate);
      r.tax1 = taxable.timesRatio(q, 1, 100, 0).value_or(Money::overflow());
      r.base = taxable + r.tax1;
      r.computed = true;
    }
  } else {
    const Money taxable = gross - r.exemption;
    r.base = taxable;
    if (taxable > Money()) {
      r.tax1 = taxable.timesRatio(in.rate, 1, 100, 0).value_or(Money::overflow());
      r.net = taxable - r.tax1;
      r.computed = true;
    }
  }
  r.total = r.tax1 + r.tax2 + r.tax3;
  return r;
}

std::optional<double> parseNumber(const QString& typed) {
  QString t = typed.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (commasGroupThousands(t))
    t.remove(',');
  else
    t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

StoredAmounts storedAmounts(const TaxResult& r, Money exemption, ExemptionAs as) {
  StoredAmounts s;
  s.neto = r.net;
  s.pers15 = r.tax1;
  s.pers18 = r.tax2;
  if (as == ExemptionAs::Deduction) {
    s.pers24 = exemption;
  } else {
    s.pers24 = r.tax3;
    s.oslobod = exemption;
  }
  return s;
}

}  // namespace dx::othertax
