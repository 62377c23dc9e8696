#pragma once
// The personal income tax of a pay by municipality ("Presmetan personalen
// danok po opstini"): for one pay and a range of municipality codes, every
// employee living there (by the employee's municipality) with the net pay,
// the exemption and the personal tax of the pay's tax rows (codes 91, 92,
// 93 of the municipality the tax rows name), the totals, and the print,
// whose rows are written from these numbers.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kTaxWindow = "frmPlataPersPoOpstini";
inline constexpr const char* kTaxCaption = "Presmetan personalen danok po opstini";
inline constexpr const char* kTaxTemplate = "J:\\Plata\\crPersOpstini.rpt";

struct TaxRange {
  PayKey pay;
  qint64 ops1 = 1, ops2 = 999;
};

// One employee of the list.
struct TaxRow {
  qint64 opstina = 0;  // the employee's municipality (kadPtt as a number)
  qint64 vraboten = 0;
  QString ime, prezime;
  Money neto;           // net pay and sick pay
  Money osloboduvanje;
  std::optional<Money> pers;  // codes 91-93; none without tax rows in the range
};

struct TaxByMunicipality {
  std::vector<TaxRow> rows;  // by municipality code as stored (text), then employee
  // Unrounded totals: the listed net pays and exemptions; the tax rows of
  // codes 91, 92, 93 and all three (also those of employees not listed).
  Money neto, osloboduvanje, pers91, pers92, pers93, vkPers;
};

ResultOf<TaxByMunicipality> readTaxByMunicipality(const QSqlDatabase& db, const TaxRange& range);

// The municipalities' names by code.
ResultOf<QHash<qint64, QString>> readMunicipalityNames(const QSqlDatabase& db);

// The print: the parameter row (the pay, Broj6/Broj7 the range) and one
// row of Izlez per listed employee, numbered 1, 2, ...: Broj1 municipality,
// Tekst1 its name, Broj2 employee, Tekst2/Tekst3 first name and surname,
// Iznos1-3 net pay, exemption, tax (0 without tax rows).
report::Launch taxLaunch(const TaxRange& range);
std::vector<report::Params> taxPrintRows(const TaxByMunicipality& list, const QHash<qint64, QString>& names);

}  // namespace dx::payroll
