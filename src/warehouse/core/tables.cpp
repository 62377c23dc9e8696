// The storekeeper's warehouse documents: one row per document line, the
// document's head repeated on every line, under store, kind, number and
// line like the stock-document lines, without their journal link.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
using columns::c;

const Registration warehouse(DbKind::Company, [] {
  return std::vector<Table>{Table{
      "dMagac",
      {c("magMagacin", T::Long, "NOT NULL", 5), c("magVidDok", T::Long, "NOT NULL", 3),
       c("magBrojDok", T::Text, "NOT NULL", 15), c("magStavka", T::Long, "NOT NULL", 5), c("magDatum", T::Date),
       c("magDospeva", T::Date), c("magPartner", T::Long, "DEFAULT 0", 5), c("magOrgDatum", T::Date),
       c("magOrgDokum", T::Text, "", 20), c("magZabeleska", T::Text, "", 50), c("magArtikal", T::Text, "", 15),
       c("magEdm", T::Text, "", 3), c("magKolicina", T::Double, "DEFAULT 0"), c("magPaketi", T::Long, "DEFAULT 0", 7),
       c("magGrupa", T::Long, "DEFAULT 0", 4), c("magFaktCena", T::Money, "DEFAULT 0"),
       c("magProdazna", T::Money, "DEFAULT 0"), c("magDanok", T::Money, "DEFAULT 0"),
       c("magTarifa", T::Long, "DEFAULT 0", 3), c("magProcent", T::Double, "DEFAULT 0", 3),
       c("magRabatIzn", T::Money, "DEFAULT 0"), c("magRabatProc", T::Double, "DEFAULT 0", 3),
       c("magPatnik", T::Long, "DEFAULT 0", 5), c("magProfCentar", T::Text, "", 10)},
      {"magMagacin", "magVidDok", "magBrojDok", "magStavka"},
      {},
      // The documents of a store and kind in a period; an article's stock
      // and its cards (article, store, date); the documents of one partner
      // in a period; a store's stock list: its lines in article and kind
      // order with the date and every column the list filters and sums, so
      // the list is summed from this index alone without sorting its lines.
      // A kind's numbers run over every store: its greatest number is read
      // in text order over the kind and the number.
      {{"magMagacin", "magVidDok", "magDatum"},
       {"magArtikal", "magMagacin", "magDatum"},
       {"magMagacin", "magVidDok", "magPartner", "magDatum"},
       {"magMagacin", "magArtikal", "magVidDok", "magDatum", "magGrupa", "magPartner", "magEdm", "magKolicina",
        "magProdazna", "magDanok"},
       {"magVidDok", "magBrojDok"}},
      {},
      42}};
});

}  // namespace

}  // namespace dx::schema
