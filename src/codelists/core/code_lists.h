#pragma once
// The code lists writes refer to, as the code check looks them up
// (common/core/code_check.h), with the message for a code that has no row.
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

}  // namespace dx::codelists
