#pragma once
// The posting of a cash journal into the general journal: the documents of
// one desk with one journal number become one journal of dNalog.
//
//   PostingInput in{.desk = 2, .dnevnik = 3, .datum = lastDate, .docs = docs};
//   ResultOf<finance::Journal> j = journalLines(in);   // pure: the lines, or the refusal
//   Result r = postCashJournal(db, access, in);         // reads, tests and writes in one transaction
//
// Lines: per business unit (0 counts as 1, every unit present) the cash
// received (debit), the daily takings of desk 1 by VAT rate, the cash paid
// (credit); then one line per document (receipts only when the journal holds
// no takings), payments at 18 % or 5 % with their VAT-base and input-VAT
// lines.  Each line is rounded to whole denars on its own; what the rounding
// leaves goes on one line, 76904 or 46903.  A journal whose lines do not
// balance before rounding, a negative business unit or a takings rate
// outside 0 to 20 is refused before anything is written.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/code_check.h"
#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"

namespace dx::cashdesk {

// The journal kind a desk posts under, as kinds are stored (without trailing
// blanks): "BP" for desk 1, "BT" for desk 2, "B" + the desk for any other
// desk; empty for a desk whose kind would not fit the journal kind (no desk
// is posted under it).
QString journalKind(int desk);

// Refusal codes of the posting.
enum class PostingRefusal {
  NoRight = 1,
  NoJournal,
  BadDesk,
  BadUnit,
  BadRate,
  Unbalanced,
  Posted,
  Locked,
  Empty,
};

inline constexpr const char* kMsgPostNoRight = "Nemate dozvola za Kontiranje blagajna !!!";
inline constexpr const char* kMsgPostedAlready = "Toj blagajnicki dnevnik e veke kontiran";
// The slips of unit 0 ("without a unit") post onto unit 1: the business
// units as the posting looks unit 1 up for them, its refusal saying so.
inline constexpr CodeList kUnitOfUnitZero{
    "dPatnik", "patKluc", false,
    "Delovnata edinica %1 ne postoi vo sifrarnikot na delovni edinici !!!\n"
    "Dokumentite bez delovna edinica (0) se knizat na delovna edinica %1."};
inline constexpr const char* kTitlePosted = "Uspesno iskontiran blagajnicki dnevnik";
inline constexpr const char* kMsgPrintJournal = "Dali ke go pecatite nalogot ?";
inline constexpr const char* kMsgLawOffice = " e ADVOKATSKA kancelarija ?";  // after "Dali " + the company's name
inline constexpr const char* kMsgQelvan =
    "Blagajnite za QELVAN ( osven 2-troskovna blagajna ) moze da gi kontirate SAMO preku Prevzemanje "
    "Dokumenti za Qelvan !!!";

// The question whether the company is a law office (its cash is then
// posted on 48900): "Dali " + the company's name (partner 1's, never its
// file's) + kMsgLawOffice.
QString lawOfficeQuestion(const QSqlDatabase& db);

// One cash document as the posting reads it.
struct CashDoc {
  int vidDokument = 0;
  QString broj;
  qint64 partner = 1;
  qint64 patnik = 0;
  QString konto;
  QString opis;
  QString osnov;
  Money denari;
  int zatvVid = 1;
  QDate datum;
};

struct PostingInput {
  int desk = 0;
  qint64 dnevnik = 0;
  QDate datum;              // the journal's date: the latest document date of the journal
  bool ddvObvrznik = true;  // "DDV obvrznik" DA
  bool lawOffice = false;   // both cash accounts 48900
  int vidFirma = 1;         // 2: a non-profit company, cash account 10100
  std::vector<CashDoc> docs;  // in order of kind, then number
};

// The cash account of the desk: 10201 for desk 1, else 10200 (10100 for a
// non-profit company); 48900 for a law office.
QString cashAccount(const PostingInput& in);

// The lines of the journal (kind journalKind(desk), number dnevnik), rounded,
// with the rounding line when one is left; or the refusal.
ResultOf<finance::Journal> journalLines(const PostingInput& in);

// The documents of the journal: every row of the desk with the journal
// number and a date in `year`, in order of kind, then number.
ResultOf<std::vector<CashDoc>> readJournalDocs(const QSqlDatabase& db, int desk, qint64 dnevnik, int year);

// Whether the journal of the desk is posted: the general journal holds a
// line of its kind and number.
ResultOf<bool> isJournalPosted(const QSqlDatabase& db, int desk, qint64 dnevnik);

// The posting: level 2 of dozBlagajna; the documents read, the lines made
// and written in one transaction; refused (PostingRefusal::Posted,
// kMsgPostedAlready) when the journal exists, and when a date lies in a
// locked month.  `in.docs` is filled from the database (what the caller
// put there is replaced); `year` is the year of the window's end date.
// `read` is the journal as the window read it (journalAsRead): changed or
// deleted since, the posting is refused (doc::DocRefusal::DocumentChanged)
// and writes nothing.
ResultOf<finance::Posted> postCashJournal(const QSqlDatabase& db, const finance::Access& access, PostingInput in,
                                          int year, const doc::AsRead& read = {});

}  // namespace dx::cashdesk
