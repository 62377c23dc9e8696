// Production's tables: the bills of materials (one row per component line
// of a product's variant) and the work orders (one row per order line, the
// order's head repeated on every line).  Neither has a head table.
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/numbering.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration production(DbKind::Company, [] {
  // A bill is a product and a variant; a line number occurs once in a bill.
  // The components' raw material index serves the question which bills use
  // an article.
  Table normativi{"dNormativi",
                  {c("norGotovProizvod", T::Text, "NOT NULL", 15), c("norVarijanta", T::Long, "NOT NULL", 5),
                   c("norStavka", T::Long, "NOT NULL", 5), c("norOpis", T::Text, "", 50),
                   c("norSurovina", T::Text, "", 15), c("norKolicina", T::Double, "DEFAULT 0", 9)},
                  {"norGotovProizvod", "norVarijanta", "norStavka"},
                  {},
                  {{"norSurovina"}}};
  normativi.version = 12;
  // An order is its number; a line number occurs once in an order.  The
  // review reads the orders of a period; the next number is one seek.
  Table nalozi{"DrabNalozi",
               {c("rabBrojNalog", T::Text, "NOT NULL", 15), c("rabStavka", T::Long, "NOT NULL", 5),
                c("rabDatum", T::Date), c("rabIzdavac", T::Long, "DEFAULT 0", 5),
                c("rabIzvrsitel", T::Long, "DEFAULT 0", 5), c("rabArtikal", T::Text, "", 15),
                c("rabEdm", T::Text, "", 3), c("rabKolicina", T::Double, "DEFAULT 0", 9),
                c("rabNormativ", T::Long, "DEFAULT 1", 5), c("rabPocetok", T::Date)},
               {"rabBrojNalog", "rabStavka"},
               {},
               {{"rabDatum"}}};
  nalozi.statements.push_back([](const Dialect& d) { return numbering::workOrderNumberIndexSql(d); });
  nalozi.version = 12;
  return std::vector<Table>{normativi, nalozi};
});

}  // namespace

}  // namespace dx::schema
