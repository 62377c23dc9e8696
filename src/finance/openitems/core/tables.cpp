// The open items of the last computation, in the workstation's report
// database: the statements, confirmations and the ageing print read them.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration openItems(DbKind::Naslov, [] {
  return std::vector<Table>{Table{"datIOS",
                                  {c("RedenBroj", T::Long), c("Partner", T::Long), c("ImePartner", T::Text, "", 50),
                                   c("Patnik", T::Long), c("ImePatnik", T::Text, "", 50), c("ProfCentar", T::Text, "", 10),
                                   c("ImeProfCentar", T::Text, "", 50), c("BrojDok", T::Text, "", 20), c("Datum", T::Date),
                                   c("Dospeva", T::Date), c("VidNalog", T::Text, "", 5), c("BrojNalog", T::Long),
                                   c("Stavka", T::Long), c("Deviza", T::Text, "", 3), c("Dolzi", T::Money),
                                   c("Pobaruva", T::Money)},
                                  {},
                                  {},
                                  {}}};
});

}  // namespace

}  // namespace dx::schema
