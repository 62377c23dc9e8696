// The travel orders themselves (their code lists are in tables.cpp): no
// window keeps them; the branch transfer takes them over from a branch's
// database.  An order's columns begin with "pat", as the business units'
// do: statements name the table of every column they read.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration travel(DbKind::Company, [] {
  Table orders{"dPatniNalozi",
               {c("patKluc", T::Long, "NOT NULL", 7), c("PatDosie", T::Long, "DEFAULT 0", 5),
                c("PatVid", T::Long, "DEFAULT 0", 2), c("patTip", T::Long, "DEFAULT 0", 2),
                c("patReden", T::Long, "DEFAULT 0", 5), c("PatDataOD", T::Date), c("PatDataDo", T::Date),
                c("PatMesto", T::Text, "", 50), c("PatBroj", T::Text, "", 15), c("PatValuta", T::Text, "DEFAULT 'MKD'", 3),
                c("PatIznosValuta", T::Money, "DEFAULT 0"), c("PatKursStranstvo", T::Double, "DEFAULT 0"),
                c("PatVkupnoStranstvo", T::Money, "DEFAULT 0"), c("PatKursMK", T::Double, "DEFAULT 0"),
                c("PatVkupnoMKD", T::Money, "DEFAULT 0"), c("PatNaslov", T::Text, "", 100),
                c("PatCel", T::Text, "", 100), c("PatDelEdinica", T::Long, "DEFAULT 0", 5),
                c("PatAkontacija", T::Money, "DEFAULT 0"), c("PatPrevoz", T::Long, "DEFAULT 0", 5),
                c("PatTrosok", T::Money, "DEFAULT 0"), c("PatKonto", T::Text, "", 6),
                c("PatBrDenovi", T::Double, "DEFAULT 0", 3), c("PatVidKasa", T::Long, "DEFAULT 0", 3)},
               {"patKluc"},
               {},
               {{"PatDataOD"}}};
  orders.version = 26;
  return std::vector<Table>{orders};
});

}  // namespace

}  // namespace dx::schema
