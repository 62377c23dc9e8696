#pragma once
// Changes of whole journals and of the journal table: deleting and
// redating a journal and filling missing texts (the journal review),
// copying a journal from another company database, and replacing one
// account by another throughout the records.
//
// Each runs in one transaction (all of it or none of it), needs the level
// of its kind of change (delete 4, change 3, add 2), refuses a date in a
// locked month (the old dates and the new), and reports what it did.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"
#include "finance/core/journal_writer.h"

namespace dx::finance {

// ---- the journal review ---------------------------------------------------------

inline constexpr const char* kPlaceholderText = "... ";
inline constexpr const char* kMsgPopravkaZavrsi = "Popravkata zavrsi";

// The journal opened in the review is read with its count of lines
// (readJournalAsRead(db, vid, broj, true)): its delete and its new date are
// refused with doc::kMsgDocumentChanged (DocRefusal::DocumentChanged) when
// another station deleted it, moved its date, or added or removed a line
// since; the review then reads it again.  A writer no window shows the
// journal for names kNoWindow (journal_writer.h).

// Deletes every line of the journal: level 4 (kLevelDelete); the journal as
// read still there; refused when a line lies in a locked month.  The number
// of lines deleted.
ResultOf<int> deleteJournal(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                            const JournalRead& read);

// Gives every line of the journal `datum` as its journal, document and due
// date: level 3; the journal as read still there; refused when a line's
// journal or document date, or the new date, lies in a locked month.  The
// number of lines changed.
ResultOf<int> redateJournal(const QSqlDatabase& db, const Access& access, const QString& vid, qint64 broj,
                            const QDate& datum, const JournalRead& read);

// The answer of the redate question ("mm-dd-yyyy"): the date, or an
// invalid date for a text that is none.
QDate readMonthDayYear(const QString& text);
// A new date of the year 2000 or earlier changes nothing.
inline constexpr int kRedateFirstYear = 2001;

// Fills "... " into every missing (NULL) document and description of the
// journal table, except on lines of locked months, which it counts.
struct Repair {
  int dokument = 0;  // documents filled
  int opis = 0;      // descriptions filled
  int locked = 0;    // lines with a missing text left alone in a locked month
};
ResultOf<Repair> popraviNul(const QSqlDatabase& db, const Access& access);

// ---- copying a journal -------------------------------------------------------------

inline constexpr const char* kMsgCopyNoSource = "Molam odberete od koja Godina/Firma da se prenese sostojbata !!!";
inline constexpr const char* kMsgCopyNotDone = "Nalozite NE se kopirani";
inline constexpr const char* kTitleCopyNotDone = "Kopiranje  finansovi nalozi";
inline constexpr const char* kTitleCopy = "Kopiranje finansovi nalozi";
inline constexpr const char* kMsgCopyDone = "Uspesno kopirani nalozi";
inline constexpr const char* kMsgCopyTargetExists =
    "Nalogot vo koj se kopira veke postoi. Odberete drug vid ili broj na nalog.";
inline constexpr const char* kMsgCopySourceEmpty = "Nalogot od koj se kopira nema stavki.";
inline constexpr const char* kMsgCopyBadSource = "Datotekata ne e baza na firma so nalozi za knizenje.";
inline constexpr const char* kMsgCopyBadNumber = "Pogresen broj na nalog";

struct CopyRequest {
  QString sourcePath;  // the company database file to copy from
  QString sourceVid;
  qint64 sourceBroj = 1;
  QString targetVid;
  qint64 targetBroj = 1;
};
// Copies every line of the source journal into the open company under the
// target kind and number, the other fourteen columns unchanged: level 2;
// refused when the target journal has lines already, and when a copied
// line's journal or document date lies in a locked month of the open
// company.  The number of lines copied: 0 when the source has none.
ResultOf<int> copyJournal(const QSqlDatabase& db, const Access& access, const CopyRequest& request);
// The closing message of a copy: "Uspesno kopirani nalozi" with the lines
// copied; over a source without lines "Nalozite NE se kopirani" and why.
QString copyText(int copied);

// ---- replacing an account ---------------------------------------------------------

inline constexpr const char* kMsgReplaceNotDone = "Promenata ne e izvrsena !!!";
inline constexpr const char* kMsgReplaceDone = "Promenata zavrsi, proverete !!!";

struct Replacement {
  QString oldKonto;  // trimmed by the replacement
  QString newKonto;
  QString vid;  // limits the journal lines to this kind; blank: every kind
  bool journal = true;
  bool cashDesk = true;
  bool fixedAssets = true;
};
// The rows changed per table and column ("dNalog.nalKonto" ...), in the
// order they were changed; tables a company database does not hold are
// left out.
struct Replaced {
  std::vector<std::pair<QString, int>> counts;
  // The new account is the old one (value::sameStored): every row holding
  // it holds the new value already, and nothing is written.
  bool sameAccount = false;
  int total() const;
};
// Replaces the old account by the new one: level 3; refused ("Promenata ne
// e izvrsena !!!") when either account has fewer than 3 characters or no
// group is chosen; refused when a journal line to change lies in a locked
// month; one transaction.  The same account as old and new changes no row:
// nothing is written (Replaced::sameAccount).
ResultOf<Replaced> replaceAccount(const QSqlDatabase& db, const Access& access, const Replacement& r);
// The closing message of a replacement: "Promenata zavrsi, proverete !!!"
// with the rows changed per column; over no row holding the old account,
// or the same account as old and new, that nothing was changed and why.
inline constexpr const char* kMsgReplaceNothing =
    "Kontoto go nema vo izbranite knizenja i sifrarnici: nisto ne e promeneto.";
inline constexpr const char* kMsgReplaceSame = "Novoto konto e isto so staroto: nisto ne e promeneto.";
QString replacementText(const Replaced& r);

}  // namespace dx::finance
