#pragma once
// The code lists writes refer to, as the code check looks them up
// (common/core/code_check.h), with the message for a code that has no row.
// The shops are business objects (10 to 19) of kStores.
#include "common/core/code_check.h"

namespace dx::codelists {

inline constexpr CodeList kAccounts{"dKplan", "kplKonto", true, "Kontoto %1 ne postoi vo kontniot plan !!!"};
inline constexpr CodeList kPartners{"dDobkup", "dobKluc", false,
                                    "Delovniot partner %1 ne postoi vo sifrarnikot na delovni partneri !!!"};
inline constexpr CodeList kUnits{"dPatnik", "patKluc", false,
                                 "Delovnata edinica %1 ne postoi vo sifrarnikot na delovni edinici !!!"};
inline constexpr CodeList kArticles{"dArtikal", "artKluc", true,
                                    "Artiklot %1 ne postoi vo sifrarnikot na artikli !!!"};
inline constexpr CodeList kStores{"dDelObj", "delKluc", false,
                                  "Delovniot objekt %1 ne postoi vo sifrarnikot na delovni objekti !!!"};
inline constexpr CodeList kDocumentKinds{"dDokum", "dokKluc", false,
                                         "Vidot na dokumentot %1 ne postoi vo sifrarnikot na vidovi dokumenti !!!"};
// The journal kinds (a kind compares without its trailing blanks: "ZAV  " is
// the kind "ZAV"; its leading blanks count: " PS" is not "PS").
inline constexpr CodeList kJournalKinds{"dVidNal", "vdnKluc", true,
                                        "Vidot na nalog '%1' ne postoi vo sifrarnikot na vidovi nalozi !!!"};
// The persons engaged on projects: the issuers and executors of work orders.
inline constexpr CodeList kPersons{"dProdavaci", "prdKluc", false,
                                   "Liceto %1 ne postoi vo sifrarnikot na lica angazirani na proekti !!!"};
// The cash desk's lists (cashdesk/core/tables.cpp).
inline constexpr CodeList kCashDesks{"dVidBlagajna", "blvKluc", false,
                                     "Vidot na blagajna %1 ne postoi vo sifrarnikot na vidovi blagajna !!!"};
inline constexpr CodeList kCashKinds{
    "dVidDokBlagajna", "bldKluc", false,
    "Vidot na kasa primi/isplati %1 ne postoi vo sifrarnikot na vidovi kasa primi/isplati !!!"};

}  // namespace dx::codelists
