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

// The journal kinds the year-end windows wrote with trailing blanks in the
// files of earlier builds: the closing's "ZAV  " and the carry-overs' " PS  "
// of an emptied kind box.  Their lines are brought under the kind as it is
// stored ("ZAV", " PS"), one padding after the other, so that the journal
// review, the prints and the next numbers of the kind find them.  A journal
// whose kind without the blanks has a journal of the same number:
//   - a closing (Renumber) moves to numbers of its own above every number of
//     its kind (the highest plus its own number), since a closing never
//     joins a journal that exists;
//   - an opening journal (Follow) keeps its number and its lines follow those
//     of the journal of that number, the first its highest line plus 11, as
//     a carry-over adds its lines to an opening journal.
// Each statement can run again (it finds nothing the second time), and none
// ever meets a line's key held twice: the lines that move pass through
// negative numbers, which no journal holds.  Other kinds keep what they
// hold: the writers and readers of their areas name them padded ("BP  ").
enum class PaddedJournal { Renumber, Follow };

void trimPaddedKind(std::vector<std::function<QString(const Dialect&)>>* out, const QString& bare,
                    PaddedJournal rule) {
  using namespace nalog;
  QStringList variants;
  for (int n = 0; bare.size() + n <= kVidWidth; ++n) variants << "'" + bare + QString(n, ' ') + "'";
  for (int n = 1; n < variants.size(); ++n) {
    const QString padded = variants[n];
    const QString sameJournal =
        QString("EXISTS (SELECT 1 FROM dNalog x WHERE x.nalVid = %1 AND x.nalBroj = dNalog.nalBroj)").arg(variants[0]);
    QStringList steps;
    if (rule == PaddedJournal::Renumber) {
      steps << QString("UPDATE dNalog SET nalBroj = -nalBroj WHERE nalVid = %1 AND nalBroj > 0 AND %2")
                   .arg(padded, sameJournal)
            // The highest number of the kind, read once for the statement.
            << QString("UPDATE dNalog SET nalBroj = (SELECT MAX(x.nalBroj) FROM dNalog x WHERE x.nalVid IN (%1)) - "
                       "nalBroj WHERE nalVid = %2 AND nalBroj < 0")
                   .arg(variants.join(", "), padded);
    } else {
      steps << QString("UPDATE dNalog SET nalStavka = -nalStavka WHERE nalVid = %1 AND nalStavka > 0 AND %2")
                   .arg(padded, sameJournal)
            << QString("UPDATE dNalog SET nalStavka = (SELECT MAX(x.nalStavka) FROM dNalog x WHERE x.nalVid = %1 AND "
                       "x.nalBroj = dNalog.nalBroj) + 10 - nalStavka WHERE nalVid = %2 AND nalStavka < 0 AND %3")
                   .arg(variants[0], padded, sameJournal);
    }
    // A line whose key the kind without the blanks holds after all keeps its
    // padded kind rather than stop the database from opening.
    steps << QString("UPDATE dNalog SET nalVid = RTRIM(nalVid) WHERE nalVid = %1 AND NOT EXISTS (SELECT 1 FROM dNalog x "
                     "WHERE x.nalVid = %2 AND x.nalBroj = dNalog.nalBroj AND x.nalStavka = dNalog.nalStavka)")
                 .arg(padded, variants[0]);
    for (const QString& sql : steps) out->push_back([sql](const Dialect&) { return sql; });
  }
}

const Registration journal(DbKind::Company, [] {
  using namespace nalog;
  Table lines{kTable,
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
              34};
  trimPaddedKind(&lines.statements, "ZAV", PaddedJournal::Renumber);
  trimPaddedKind(&lines.statements, " PS", PaddedJournal::Follow);
  return std::vector<Table>{
      lines,
      journalDaysTable(),
      Table{"dZabrana", {c("zabGodina", T::Long, "", 4), c("zabMesec", T::Long, "", 2)}, {}, {}, {}},
  };
});

}  // namespace

}  // namespace dx::schema
