#pragma once
// The company's own data: partner 1 of the company database is the company
// itself.  Its name, address, tax number and account are the company's own
// data on every paper it prints for others, and its name is the company's
// name in every question that names the company.
//
//   askYesNo("Dali " + ownCompanyName(bazaFirma()) + " e ...");
//   noteOwnTaxNumber(companyPath, taxNumber);   // a paper for others is printed
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "common/core/result.h"

namespace dx {

inline constexpr qint64 kOwnCompanyPartner = 1;
// The table and key of partner 1's row.
inline constexpr const char* kOwnCompanyTable = "dDobkup";
inline constexpr const char* kOwnCompanyKey = "dobKluc";

// Partner 1 is changed only where the company's own data are kept (the
// partners window and the company's set-up): a copy of code lists from
// another company, an import or a take-over never writes it, not one
// column, and names it as left with this reason.  The one test of them all:
//
//   if (isOwnCompanyPartner(code)) { leftOut(kMsgOwnPartnerLeft); continue; }
bool isOwnCompanyPartner(const QVariant& code);
inline constexpr const char* kMsgOwnPartnerLeft = "partnerot 1 e samata firma i ne se menuva";

// The company's name as a question names it: partner 1's name; "firmata"
// (the company) when partner 1 is missing or has no name.
inline constexpr const char* kCompanyWithoutName = "firmata";
QString ownCompanyName(const QSqlDatabase& db);

// The company's own data at the head of a print: partner 1's name, place,
// address and tax number; `found` false when there is no partner 1.
struct OwnCompanyAddress {
  bool found = false;
  QString ime, mesto, adresa, danBroj;
};
ResultOf<OwnCompanyAddress> readOwnCompanyAddress(const QSqlDatabase& db);

// A paper for others is printed with the company's own data of the database
// at `companyPath`: when their tax number is blank, the user is told so
// (kMsgNoOwnTaxNumber), once a session (until the company is logged into
// again).
inline constexpr const char* kMsgNoOwnTaxNumber =
    "Vo podatocite na firmata (delovniot partner so sifra 1) nema danocen broj: dokumentite za drugite "
    "se pecatat bez nego.\nVnesete go danocniot broj vo Sifrarnici, Delovni partneri, partner 1.";
void noteOwnTaxNumber(const QString& companyPath, const QString& taxNumber);

}  // namespace dx
