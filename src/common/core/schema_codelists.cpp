#include "common/core/schema_codelists.h"

namespace dx::schema {

std::vector<Table> codeListTables() {
  using T = ColType;
  auto col = [](const char* n, ColType t, const char* extra = "") { return Column{n, t, extra}; };
  return {
      // Currency codes and their names; no exchange rates.
      Table{"dDevizi", {col("devKluc", T::Text, "NOT NULL"), col("devNaziv", T::Text)}, {"devKluc"}, {}, {}},
      // Kinds of dependent costs of goods receipts (codes 0-999).
      Table{"dVidTros", {col("vtrKluc", T::Long, "NOT NULL"), col("vtrOpis", T::Text)}, {"vtrKluc"}, {}, {}},
      // Schemes of financial statements (codes below 100) and management
      // reports (100 and up), with the headings of their three columns.
      Table{"dVidBilans",
            {col("vblKluc", T::Long, "NOT NULL"), col("vblOpis", T::Text), col("vblKolona1", T::Text),
             col("vblKolona2", T::Text), col("vblKolona3", T::Text)},
            {"vblKluc"}, {}, {}},
  };
}

}  // namespace dx::schema
