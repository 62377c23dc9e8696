// The invoice book: one row per registered invoice, the two books (outgoing
// 1, incoming 2) told apart by kniVid.  Amounts are money.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration book(DbKind::Company, [] {
  std::vector<Column> cols{c("kniVid", T::Long, "NOT NULL", 1),      c("kniStavka", T::Long, "NOT NULL", 7),
                           c("kniArhBroj", T::Long, "DEFAULT 0", 7), c("kniArhDatum", T::Date),
                           c("kniFraBroj", T::Text, "", 20),         c("kniDatum", T::Date),
                           c("kniDospeva", T::Date),                 c("kniPartner", T::Long, "DEFAULT 0", 5),
                           c("kniPatnik", T::Long, "DEFAULT 0", 5),  c("kniKontoVk", T::Text, "", 6),
                           c("kniIznosVk", T::Money, "DEFAULT 0")};
  for (int i = 1; i <= 5; ++i) {
    static const char* konto[] = {"kniKonto1", "kniKonto2", "kniKonto3", "kniKonto4", "kniKonto5"};
    static const char* iznos[] = {"kniIznos1", "kniIznos2", "kniIznos3", "kniIznos4", "kniIznos5"};
    cols.push_back(c(konto[i - 1], T::Text, "", 6));
    cols.push_back(c(iznos[i - 1], T::Money, "DEFAULT 0"));
  }
  for (const char* n : {"kniOsnov18", "kniOsnov5", "kniOsnov0", "kniDDV18", "kniDDV5"})
    cols.push_back(c(n, T::Money, "DEFAULT 0"));
  cols.push_back(c("kniZabeleska", T::Text, "", 70));
  // The journal an entry of the client book was posted under, its kind as
  // every kind is stored (without trailing blanks; an earlier build's padded
  // kind loses them when the database is brought up to date).
  cols.push_back(c("kniVidNalog", T::Text, "DEFAULT ''", 4));
  cols.push_back(c("kniBrojNalog", T::Long, "DEFAULT 0", 7));
  Table kniga{"dKniga", cols, {"kniVid", "kniStavka"}, {}, {{"kniVid", "kniFraBroj"}}};
  kniga.statements.push_back([](const Dialect&) { return trimmedCodesSql("dKniga", "kniVidNalog"); });
  kniga.version = 40;
  return std::vector<Table>{kniga};
});

}  // namespace

}  // namespace dx::schema
