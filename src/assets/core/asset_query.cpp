#include "assets/core/asset_query.h"

#include "common/core/money.h"

namespace dx::assets {

void whereAssetIs(QString& where, QVariantList& params, const QString& konto, int delEdinica, const QString& nomen) {
  if (konto != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnKonto = ?");
    params << konto;
  }
  if (delEdinica > 0) {
    where += QStringLiteral(" AND o.osnDelEdinica = ?");
    params << delEdinica;
  }
  if (nomen != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnNomen = ?");
    params << nomen;
  }
}

double rateSum(const QVariant& groupRate, const QVariant& ownRate) {
  return Percent::fromRaw(Percent::fromDouble(groupRate.toDouble()).raw() +
                          Percent::fromDouble(ownRate.toDouble()).raw())
      .toDouble();
}

}  // namespace dx::assets
