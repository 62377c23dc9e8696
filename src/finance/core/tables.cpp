// The general journal and the months locked for posting.
#include "finance/core/journal_table.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept_sums.h"
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
using columns::c;

Table journalDaysTable() {
  using namespace nalog;
  // Read by an account or a prefix of accounts over a period (its key).
  Table t{kDaysTable,
          {c(kDaysKonto, T::Text, "NOT NULL", kKontoWidth), c(kDaysVid, T::Text, "NOT NULL", kVidWidth),
           c(kDaysDatum, T::Date, "NOT NULL"), c(kDaysCount, T::Long, "DEFAULT 0"),
           c(kDaysBeyond, T::Long, "DEFAULT 0", 1), c(kDaysDolzi, T::Money, "DEFAULT 0"),
           c(kDaysPobaruva, T::Money, "DEFAULT 0")},
          {kDaysKonto, kDaysVid, kDaysDatum},
          {},
          {}};
  keepSums(t, nalog::keptDays(), "dx_nalog_zbir");
  t.version = 28;
  return t;
}

const Registration journal(DbKind::Company, [] {
  using namespace nalog;
  return std::vector<Table>{
      Table{kTable,
            {c(kVid, T::Text, "NOT NULL", kVidWidth), c(kBroj, T::Long, "NOT NULL", 7), c(kStavka, T::Long, "NOT NULL", 5),
             c(kDatum, T::Date), c(kKonto, T::Text, "", kKontoWidth), c(kPartner, T::Long, "DEFAULT 1", 5),
             c(kPatnik, T::Long, "DEFAULT 0", 5), c(kDokument, T::Text, "", kDokumentWidth), c(kOpis, T::Text, "", kOpisWidth),
             c(kDatIzd, T::Date), c(kDatDos, T::Date), c(kDolzi, T::Money, "NOT NULL DEFAULT 0"),
             c(kPobaruva, T::Money, "NOT NULL DEFAULT 0"), c(kDeviza, T::Text, "DEFAULT 'MKD'", kDevizaWidth),
             c(kDevDolzi, T::Money, "NOT NULL DEFAULT 0"), c(kDevPobaruva, T::Money, "NOT NULL DEFAULT 0")},
            {kVid, kBroj, kStavka},
            {},
            {{kKonto, kDatum, kPatnik, kDolzi, kPobaruva},
             {kKonto, kPartner, kDatum},
             {kDatum, kVid, kBroj, kDolzi, kPobaruva},
             {kVid, kBroj, kDatum, kDolzi, kPobaruva},
             // The posting window's comparison: one kind's journals on one
             // account in a period, summed per document and number.
             {kVid, kKonto, kDatum, kDokument, kBroj, kDolzi, kPobaruva},
             // The lines of one document under a kind, whatever their
             // journal (the units given to a client's documents by its
             // workbooks).
             {kVid, kDokument}},
            // Open items: an account's lines by partner and document, the
            // document compared as stored, with every column they read.
            {[](const Dialect& d) {
              return "CREATE INDEX IF NOT EXISTS dNalog_otvoreni ON dNalog (" + d.indexColumn(kKonto) + ", " +
                     d.indexColumn(kPartner) + ", " + d.exactIndexColumn(kDokument) +
                     // never empty: as they are ordered
                     ", nalVid, nalBroj, nalStavka, nalDatum, nalDatIzd, nalDatDos, nalPatnik, nalDolzi, nalPobaruva, nalDeviza, nalDevDolzi, "
                     "nalDevPobaruva)";
            },
             // The sums of each account per journal kind (a statement's
             // lines, an account's totals by kind) from this index alone, in
             // its order, the dates and units tested within it.  It holds
             // every line (the kind is never empty) but serves only the
             // reads that say so (kJournalKindSums), so the account-led
             // reads keep the narrower index of their own.
             [](const Dialect& d) {
               return QString("CREATE INDEX IF NOT EXISTS dNalog_vrsta ON dNalog (%1, %2, %3, %4, %5, %6) WHERE %7")
                   .arg(d.indexColumn(kKonto), d.indexColumn(kVid), d.indexColumn(kDatum), d.indexColumn(kPatnik),
                        d.indexColumn(kDolzi), d.indexColumn(kPobaruva), QString::fromLatin1(kJournalKindSums));
             },
             // Accounts and documents are stored without trailing blanks, as
             // every key is; the lines an earlier build's carry-over wrote
             // padded ("22000 ", a document of twenty) lose them when the
             // database is brought up to date, so that every report and
             // every later line meets them as the codes they are.
             [](const Dialect&) { return trimmedKeysSql(kTable, kKonto); },
             [](const Dialect&) { return trimmedKeysSql(kTable, kDokument); }},
            33},
      journalDaysTable(),
      Table{"dZabrana", {c("zabGodina", T::Long, "", 4), c("zabMesec", T::Long, "", 2)}, {}, {}, {}},
  };
});

}  // namespace

}  // namespace dx::schema
