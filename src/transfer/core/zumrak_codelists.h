#pragma once
// The code lists of the ZumRak workbooks: partners (column A the code, B the
// name, C the giro account, D the address, E the tax number), business
// objects with the same rows as business units (A a letter and the number
// in characters 2 to 4, B the name), and articles (A the code, B the name,
// E the VAT rate).  Row 1 on; "SIFRA" in A is a heading, an empty A ends the
// list.  Each list is written in one transaction.  Existing partners and
// articles that the sheet changes are overwritten only at level 3, after the
// question naming how many; those that hold the sheet's values already, and
// existing objects and units, are left as they are and counted as stored.
#include "transfer/core/stock_import.h"

namespace dx::transfer {

inline constexpr int kLastPartnerRow = 7000;
inline constexpr int kLastObjectRow = 500;
inline constexpr int kLastArticleRow = 9000;
inline constexpr qint64 kLastPartnerCode = 99998;
inline constexpr qint64 kLastObjectCode = 99998;

// %1 how many.
inline constexpr const char* kAskOverwritePartners =
    "Vo dokumentot ima %1 delovni partneri koi vekje postojat.\n"
    "Dali sakate da gi prezapisete? Imeto, adresata, ziro smetkata i danocniot broj se zemaat od dokumentot, "
    "a ostanatite podatoci se postavuvaat odnovo.";
inline constexpr const char* kAskOverwriteArticles =
    "Vo dokumentot ima %1 artikli koi vekje postojat.\n"
    "Dali sakate da gi prezapisete? Imeto i tarifata se zemaat od dokumentot, a grupata, edinicata merka, "
    "nabavnata i prodaznite ceni i ostanatite podatoci se postavuvaat odnovo.";

// The tariff of an article by column E: 18 or 2 tariff 1, 5 tariff 2, any
// other number (none included) tariff 3.
int articleTariff(const QString& e);

Result importZumRakPartners(StockImport& cx);
Result importZumRakObjects(StockImport& cx);
Result importZumRakArticles(StockImport& cx);

}  // namespace dx::transfer
