#include "assets/core/asset_query.h"

#include <QSqlQuery>

#include "common/core/db/db_error.h"
#include "common/core/money.h"
#include "common/core/result.h"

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

FilterCodeLists readFilterCodeLists(const QSqlDatabase& db) {
  FilterCodeLists out;
  QSqlQuery q(db);
  if (run(q, "SELECT kplKonto, kplNaziv FROM dKplan ORDER BY kplKonto", {}, kTitleGreskaCitanje))
    while (q.next()) out.accounts.push_back({q.value(0).toString(), q.value(1).toString()});
  if (run(q, "SELECT nomKluc, nomOpis FROM dNomen ORDER BY nomKluc", {}, kTitleGreskaCitanje))
    while (q.next()) out.groups.push_back({q.value(0).toString(), q.value(1).toString()});
  if (run(q, "SELECT ediKluc, ediOpis FROM dDelEdinica ORDER BY ediKluc", {}, kTitleGreskaCitanje))
    while (q.next()) out.units.push_back({q.value(0).toLongLong(), q.value(1).toString()});
  return out;
}

}  // namespace dx::assets
