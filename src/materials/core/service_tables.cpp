// Service-document lines (invoices, pro-forma invoices, credit and debit
// notes, export invoices for services).  No header table: a document is its
// lines under kind and number, its header values repeated on every line.
// Amounts are money; uslDanok is the VAT contained in one unit's price.
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
Column c(const char* n, ColType t, const char* extra = "", int width = 0) { return {n, t, extra, width}; }

const Registration services(DbKind::Company, [] {
  Table uslugi{"dUslugi",
               {c("uslVidDok", T::Text, "NOT NULL", 1), c("uslBrojDok", T::Text, "NOT NULL", 15),
                c("uslStavka", T::Long, "DEFAULT 0", 5), c("uslDatum", T::Date), c("uslDospeva", T::Date),
                c("uslPartner", T::Long, "DEFAULT 0", 5), c("uslVidNalog", T::Text, "", 5),
                c("uslBrojNalog", T::Long, "DEFAULT 0", 7), c("uslZabeleska", T::Text, "", 50),
                c("uslSifra", T::Text, "", 15), c("uslOpis", T::Text, "", 50), c("uslEdm", T::Text, "", 3),
                c("uslKolicina", T::Double, "DEFAULT 0"), c("uslCena", T::Money, "DEFAULT 0"),
                c("uslDanok", T::Money, "DEFAULT 0"), c("uslTarifa", T::Long, "DEFAULT 0", 3),
                c("uslProcent", T::Double, "DEFAULT 0", 3), c("uslDeviza", T::Text, "DEFAULT 'MKD'", 3),
                c("uslDevCena", T::Money, "DEFAULT 0"), c("uslPatnik", T::Long, "DEFAULT 0", 5)},
               {},
               // One row per line of a document.
               {{"uslVidDok", "uslBrojDok", "uslStavka"}},
               // The lines of a document in order, a kind's documents by
               // date, every kind's by date, and one buyer's by date.
               {{"uslVidDok", "uslBrojDok", "uslStavka"},
                {"uslVidDok", "uslDatum"},
                {"uslDatum"},
                {"uslPartner", "uslDatum"}}};
  // The counter of a kind: the highest value of the number's leading digits.
  uslugi.statements.push_back([](const Dialect& d) {
    return QString("CREATE INDEX IF NOT EXISTS ix_dUslugi_broj ON dUslugi (uslVidDok, %1)")
        .arg(d.leadingDigits(quoteIdent("uslBrojDok")));
  });
  uslugi.version = 8;
  return std::vector<Table>{uslugi};
});

}  // namespace

}  // namespace dx::schema
