#pragma once
// Pieces the register's readers (the overview, the depreciation list) share
// when they pick assets from dOsnSr and read their rates.
//
//   QString where = QStringLiteral("o.osnDatumAktiviranje <= ?");
//   whereAssetIs(where, params, f.konto, f.delEdinica, f.nomen);
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace dx::assets {

// Appends to `where` (and binds in `params`) the account, unit and group
// the asset `o` must have: "0" (0 for the unit) is no filter.
void whereAssetIs(QString& where, QVariantList& params, const QString& konto, int delEdinica, const QString& nomen);

// A group's rate plus the asset's own, summed as percents.
double rateSum(const QVariant& groupRate, const QVariant& ownRate);

}  // namespace dx::assets
