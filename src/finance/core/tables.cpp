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

// The journal kinds earlier builds wrote with trailing blanks: the
// closing's "ZAV  " and the carry-overs' " PS  " of an emptied kind box
// (brought up to date in schema 34), and then every other kind (schema 40):
// the cash desk's "BP  ", "BT  " and "B3  ", the cash-book take-over's "BK  ",
// the other payments' kinds of five characters ("DD   "), a kind typed with
// blanks in the journal window.  Their lines are brought under the kind as
// it is stored ("ZAV", " PS", "BP"), one padding after the other, so that
// the journal review, the prints, the next numbers of the kind and the
// postings' tests of a journal posted already find them.  A journal whose
// kind without the blanks has a journal of the same number:
//   - a closing (Renumber) moves to numbers of its own above every number of
//     its kind (the highest plus its own number), since a closing never
//     joins a journal that exists;
//   - any other journal (Follow) keeps its number, since a kind compares
//     without its trailing blanks and the two were one journal all along, and
//     since the postings that name their journal by a number of their own
//     (the cash desk's and the take-over's cash diary, a document, a month
//     of payments) find it there as posted, and none of them a number that
//     is not; its lines follow those of the journal of that number, the
//     first its highest line plus 11, as a carry-over adds its lines to an
//     opening journal.
// Each statement can run again (it finds nothing the second time), and none
// ever meets a line's key held twice: the lines that move pass through
// negative numbers, which no journal holds.  The sums the database keeps per
// kind follow the lines by their triggers.
enum class PaddedJournal { Renumber, Follow };

// The lines of one padding of a kind as the statements name them.
struct Padding {
  QString padded;  // a line of dNalog under the kind with this padding
  QString xBare;   // the line x under the kind without the blanks
  QString xAny;    // the line x under the kind, with any padding or none
};

using Statements = std::vector<std::function<QString(const Dialect&)>>;

void trimPadding(Statements* out, const std::function<Padding(const Dialect&)>& of, PaddedJournal rule) {
  const auto step = [out, of](std::function<QString(const Padding&)> sql) {
    out->push_back([of, sql](const Dialect& d) { return sql(of(d)); });
  };
  const auto sameJournal = [](const Padding& p) {
    return QString("EXISTS (SELECT 1 FROM dNalog x WHERE %1 AND x.nalBroj = dNalog.nalBroj)").arg(p.xBare);
  };
  if (rule == PaddedJournal::Renumber) {
    step([sameJournal](const Padding& p) {
      return QString("UPDATE dNalog SET nalBroj = -nalBroj WHERE %1 AND nalBroj > 0 AND %2").arg(p.padded, sameJournal(p));
    });
    // The highest number of the kind, read once for the statement.
    step([](const Padding& p) {
      return QString("UPDATE dNalog SET nalBroj = (SELECT MAX(x.nalBroj) FROM dNalog x WHERE %1) - nalBroj WHERE %2 AND "
                     "nalBroj < 0")
          .arg(p.xAny, p.padded);
    });
  } else {
    step([sameJournal](const Padding& p) {
      return QString("UPDATE dNalog SET nalStavka = -nalStavka WHERE %1 AND nalStavka > 0 AND %2")
          .arg(p.padded, sameJournal(p));
    });
    step([sameJournal](const Padding& p) {
      return QString("UPDATE dNalog SET nalStavka = (SELECT MAX(x.nalStavka) FROM dNalog x WHERE %1 AND x.nalBroj = "
                     "dNalog.nalBroj) + 10 - nalStavka WHERE %2 AND nalStavka < 0 AND %3")
          .arg(p.xBare, p.padded, sameJournal(p));
    });
  }
  // A line whose key the kind without the blanks holds after all keeps its
  // padded kind rather than stop the database from opening.
  step([](const Padding& p) {
    return QString("UPDATE dNalog SET nalVid = RTRIM(nalVid) WHERE %1 AND NOT EXISTS (SELECT 1 FROM dNalog x WHERE %2 "
                   "AND x.nalBroj = dNalog.nalBroj AND x.nalStavka = dNalog.nalStavka)")
        .arg(p.padded, p.xBare);
  });
}

// The paddings of one kind named by its text ("ZAV"), up to the kind's width.
void trimPaddedKind(Statements* out, const QString& bare, PaddedJournal rule) {
  QStringList variants;
  for (int n = 0; bare.size() + n <= nalog::kVidWidth; ++n) variants << "'" + bare + QString(n, ' ') + "'";
  for (int n = 1; n < variants.size(); ++n) {
    const Padding p{"nalVid = " + variants[n], "x.nalVid = " + variants[0], "x.nalVid IN (" + variants.join(", ") + ")"};
    trimPadding(out, [p](const Dialect&) { return p; }, rule);
  }
}

// The paddings of every kind: the lines whose kind ends in n blanks, n from
// 1 to the most a kind of a letter can hold, each line's kind without them
// compared as kinds compare (without regard to case, along the kind's
// index).  A kind of blanks alone (" ", the kind of the lines the journal's
// maintenance gathers) stays.
void trimEveryPaddedKind(Statements* out) {
  for (int n = 1; n < nalog::kVidWidth; ++n)
    trimPadding(
        out,
        [n](const Dialect& d) {
          return Padding{QString("RTRIM(nalVid) <> '' AND LENGTH(nalVid) = LENGTH(RTRIM(nalVid)) + %1").arg(n),
                         d.textCompare("x.nalVid", "=", "RTRIM(dNalog.nalVid)"),
                         d.textCompare("RTRIM(x.nalVid)", "=", "RTRIM(dNalog.nalVid)")};
        },
        PaddedJournal::Follow);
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
               // every later line meets them as the codes they are (schema
               // 41 again for the accounts the cash-book take-over's
               // postings carried padded, "40000 ").
               [](const Dialect&) { return trimmedKeysSql(kTable, kKonto); },
               [](const Dialect&) { return trimmedKeysSql(kTable, kDokument); }},
              41};
  trimPaddedKind(&lines.statements, "ZAV", PaddedJournal::Renumber);
  trimPaddedKind(&lines.statements, " PS", PaddedJournal::Follow);
  trimEveryPaddedKind(&lines.statements);
  return std::vector<Table>{
      lines,
      journalDaysTable(),
      Table{"dZabrana", {c("zabGodina", T::Long, "", 4), c("zabMesec", T::Long, "", 2)}, {}, {}, {}},
  };
});

}  // namespace

}  // namespace dx::schema
