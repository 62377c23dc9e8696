// The code lists of the travel orders, which the code-list copy takes over
// from another company: the settings (company, place, cash desk and the
// cash document kinds of advances, travel receipts and travel payments,
// prepared and approved by), the means of transport and the per-diem rates
// (amount, currency, percentage, two accounts and two cash entries).  No
// window of the program keeps them; a company file gains them so that the
// copy finds them on both sides.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration travelOrders(DbKind::Company, [] {
  Table podesi{"dPodesiPatniNalozi",
               {c("podKluc", T::Long, "NOT NULL", 5), c("podFirma", T::Text, "", 50), c("podMesto", T::Text, "", 30),
                c("podBlagajna", T::Long, "DEFAULT 0", 5), c("podKasaAkontacija", T::Long, "DEFAULT 0", 5),
                c("podKasaPrimiPat", T::Long, "DEFAULT 0", 5), c("podKasaIsplatiPat", T::Long, "DEFAULT 0", 5),
                c("podIzgotvil", T::Text, "", 30), c("podOdobril", T::Text, "", 30)},
               {"podKluc"},
               {},
               {}};
  Table prevoz{"dPatniPrevoz", {c("prevKluc", T::Long, "NOT NULL", 5), c("prevNaziv", T::Text, "", 50)},
               {"prevKluc"}, {}, {}};
  Table dnevnici{"dPatniDnevnici",
                 {c("dnevKluc", T::Long, "NOT NULL", 5), c("dnevNaziv", T::Text, "", 50),
                  c("dnevIznos", T::Money, "DEFAULT 0"), c("dnevValuta", T::Text, "", 3),
                  c("dnevProcent", T::Double, "DEFAULT 0", 3), c("dnevKonto1", T::Text, "", 6),
                  c("dnevKonto2", T::Text, "", 6), c("dnevKasa1", T::Long, "DEFAULT 0", 5),
                  c("dnevKasa2", T::Long, "DEFAULT 0", 5)},
                 {"dnevKluc"},
                 {},
                 {}};
  // 26: the travel-order code lists.
  podesi.version = prevoz.version = dnevnici.version = 26;
  return std::vector<Table>{podesi, prevoz, dnevnici};
});

}  // namespace

}  // namespace dx::schema
