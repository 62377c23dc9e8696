// The cash documents of every desk, the desks and the kinds of cash
// documents.  A document is keyed by its desk and number; kinds below 50
// are receipts, 50 and above payments.  Amounts are money.
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/numbering.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration cash(DbKind::Company, [] {
  Table blagajna{"dBlagajna",
                 {c("blaVidBlagajna", T::Long, "NOT NULL", 1), c("blaVidDokument", T::Long, "DEFAULT 0", 3),
                  c("blaBrojDokument", T::Text, "NOT NULL", 20), c("blaDnevnik", T::Long, "DEFAULT 0", 3),
                  c("blaDatum", T::Date), c("blaPartner", T::Long, "DEFAULT 0", 5),
                  c("blaPatnik", T::Long, "DEFAULT 0", 5), c("blaProfCentar", T::Text, "", 10),
                  c("blaOpis", T::Text, "", 50), c("blaOsnov", T::Text, "", 50),
                  c("blaDenari", T::Money, "DEFAULT 0"), c("blaCekovi", T::Money, "DEFAULT 0"),
                  c("blaDeviza", T::Text, "DEFAULT 'MKD'", 3), c("blaKurs", T::Double, "DEFAULT 1"),
                  c("blaDevIznos", T::Money, "DEFAULT 0"), c("blaKonto", T::Text, "", 6),
                  c("blaZatvVid", T::Long, "DEFAULT 1", 2), c("blaZatvDok", T::Text, "", 20)},
                 {"blaVidBlagajna", "blaBrojDokument"},
                 {},
                 // A desk's documents by date (the review), and a desk's cash
                 // journal (the journal list and its posting).
                 {{"blaVidBlagajna", "blaDatum"}, {"blaVidBlagajna", "blaDnevnik", "blaDatum"}}};
  // The next receipt or payment number of a desk: one seek.
  blagajna.statements.push_back([](const Dialect& d) { return numbering::cashNumberIndexSql(d); });
  blagajna.version = 7;
  Table vidBlagajna{"dVidBlagajna", {c("blvKluc", T::Long, "NOT NULL", 1), c("blvOpis", T::Text, "", 50)},
                    {"blvKluc"}, {}, {{"blvOpis"}}};
  vidBlagajna.version = 7;
  Table vidDok{"dVidDokBlagajna",
               {c("bldKluc", T::Long, "NOT NULL", 3), c("bldOpis", T::Text, "", 30), c("bldKonto", T::Text, "", 6)},
               {"bldKluc"},
               {},
               {{"bldOpis"}}};
  vidDok.version = 7;
  return std::vector<Table>{blagajna, vidBlagajna, vidDok};
});

}  // namespace

}  // namespace dx::schema
