#pragma once
// Pieces the register's readers and windows (the overview, the
// depreciation list) share when they pick assets from dOsnSr by account,
// group and unit and read their rates.
//
//   QString where = QStringLiteral("o.osnDatumAktiviranje <= ?");
//   whereAssetIs(where, params, f.konto, f.delEdinica, f.nomen);
//   FilterCodeLists codes = readFilterCodeLists(bazaFirma());
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>
#include <vector>

namespace dx::assets {

// Appends to `where` (and binds in `params`) the account, unit and group
// the asset `o` must have: "0" (0 for the unit) is no filter.
void whereAssetIs(QString& where, QVariantList& params, const QString& konto, int delEdinica, const QString& nomen);

// A group's rate plus the asset's own, summed as percents.
double rateSum(const QVariant& groupRate, const QVariant& ownRate);

// The accounts (dKplan), groups (dNomen) and units (dDelEdinica) with their
// names, each in the order of its key, for the filter boxes' name look-ups.
// A list that cannot be read stays empty.
struct FilterCodeLists {
  std::vector<std::pair<QString, QString>> accounts, groups;
  std::vector<std::pair<qint64, QString>> units;
};
FilterCodeLists readFilterCodeLists(const QSqlDatabase& db);

}  // namespace dx::assets
