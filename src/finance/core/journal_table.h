#pragma once
// The general journal dNalog: the names of its table and columns, for every
// reader and writer of journal lines, and the values its conventions give.
//
// A journal is the pair (nalVid, nalBroj); a line the triple with
// nalStavka, which the table keeps unique.  There is no header table: a
// journal exists while one line carries its kind and number.
#include <QString>
#include <QtGlobal>
#include <array>

#include "common/core/value.h"

namespace dx {
struct KeptSumsDef;
}

namespace dx::nalog {

inline constexpr const char* kTable = "dNalog";

inline constexpr const char* kVid = "nalVid";              // journal kind, text up to 5 (storedKind)
inline constexpr const char* kBroj = "nalBroj";            // journal number within its kind
inline constexpr const char* kStavka = "nalStavka";        // line number within the journal
inline constexpr const char* kDatum = "nalDatum";          // journal (booking) date
inline constexpr const char* kKonto = "nalKonto";          // account, dKplan.kplKonto
inline constexpr const char* kPartner = "nalPartner";      // partner, dDobkup.dobKluc; 1 = none
inline constexpr const char* kPatnik = "nalPatnik";        // business unit, dPatnik.patKluc
inline constexpr const char* kDokument = "nalDokument";    // document, text up to 20
inline constexpr const char* kOpis = "nalOpis";            // description
inline constexpr const char* kDatIzd = "nalDatIzd";        // document date
inline constexpr const char* kDatDos = "nalDatDos";        // due date
inline constexpr const char* kDolzi = "nalDolzi";          // debit in denars
inline constexpr const char* kPobaruva = "nalPobaruva";    // credit in denars
inline constexpr const char* kDeviza = "nalDeviza";        // currency code, "MKD" for denars
inline constexpr const char* kDevDolzi = "nalDevDolzi";    // currency amount of a debit line
inline constexpr const char* kDevPobaruva = "nalDevPobaruva";  // currency amount of a credit line

// The sixteen columns in their stored order.
inline constexpr std::array<const char*, 16> kColumns = {
    kVid, kBroj, kStavka, kDatum, kKonto, kPartner, kPatnik, kDokument,
    kOpis, kDatIzd, kDatDos, kDolzi, kPobaruva, kDeviza, kDevDolzi, kDevPobaruva};

// Widths the entry boxes admit; the description holds the 50 letters of a
// description proposed from a name.
inline constexpr int kVidWidth = 5;
inline constexpr int kKontoWidth = 6;
inline constexpr int kDokumentWidth = 20;
inline constexpr int kOpisWidth = 50;
inline constexpr int kDevizaWidth = 3;

// A journal kind as every kind is stored and looked up, in dNalog and in
// every table that names one (the journal kinds' list, the document kinds,
// the stock lines, the kept sums): without its trailing blanks, its leading
// ones kept.  "BP  " typed or given is the kind "BP"; " PS" is not "PS".
// A kind of blanks alone is the stored blank " " (the kind of the lines the
// journal's maintenance gathers, a stock line's without a journal); an
// empty one stays empty.  Every writer of a kind stores storedKind(kind),
// every reader looks up storedKind(typed).  (The areas below finance, the
// numbering and the code lists, store it through value::storedCode, the
// same rule for a code of any list.)
inline QString storedKind(const QString& vid) { return value::storedCode(vid); }

// The partner of a line without one (also the company itself).
inline constexpr qint64 kNoPartner = 1;
// The currency of denar lines.
inline constexpr const char* kDenar = "MKD";

// The condition a read of the sums per account and journal kind adds to
// its WHERE, so that the index kept for those sums serves it (every line
// meets it: the kind is never empty).
inline constexpr const char* kJournalKindSums = "nalVid IS NOT NULL";

// The sums of the journal the database keeps by itself with every insert,
// change and delete of a line, whoever writes it (common/core/db/
// kept_sums.h): a row per account, kind and journal date, with the count of
// its lines and the sums of their debits and credits; a line without an
// account or a date is kept nowhere.  A row whose sums reached the limit
// has kDaysBeyond 1 and sums 0: a reader that meets one sums the lines.
inline constexpr const char* kDaysTable = "dNalogZbir";
inline constexpr const char* kDaysKonto = "nzKonto";
inline constexpr const char* kDaysVid = "nzVid";
inline constexpr const char* kDaysDatum = "nzDatum";
inline constexpr const char* kDaysCount = "nzBroj";
inline constexpr const char* kDaysBeyond = "nzIzvan";
inline constexpr const char* kDaysDolzi = "nzDolzi";
inline constexpr const char* kDaysPobaruva = "nzPobaruva";

// Their description (the table, key and amounts), for keepSums and for a
// writer of many lines that adds their sums itself (addKeptSums).
const KeptSumsDef& keptDays();

}  // namespace dx::nalog
