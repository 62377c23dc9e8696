#pragma once
// The postings of a client's imported books: one cash diary as one journal
// of its desk's kind numbered by the diary, and a batch of imported output
// invoices as one journal per invoice numbered by the invoice.
//
//   std::vector<DiaryDoc> docs = ...;                                     // readDiaryDocs(db, 1, 7, 2013)
//   finance::Journal j = diaryJournal(1, 7, date, docs);                  // pure: the lines
//   ResultOf<finance::Posted> p = postDiary(db, rights, 1, 7, date);      // reads, tests, writes: one transaction
//   ResultOf<InvoicePosting> f = postInvoices(db, rights, "F", batch);    // one transaction per invoice
//
// Both need level 2 of dozFakturiMat; the journal writer refuses a journal
// that exists, a date in a locked month and codes that have no row.  Every
// amount is made whole (a half up); a journal the roundings leave apart
// gets the journal writer's balancing line.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"

namespace dx::transfer {

// ---- the cash diary -----------------------------------------------------------------------

// The journal kind of a desk, as kinds are stored (without trailing
// blanks): "BP" desk 1, "BT" desk 2, "BK" desk 3; empty for another desk.
QString diaryJournalKind(int desk);
// The cash account of a desk: 10201, 10200, 10202.
QString diaryCashAccount(int desk);

struct DiaryDoc {
  int kind = 0;  // below 50 a receipt
  QString broj;
  qint64 partner = 1;
  qint64 patnik = 0;
  QString konto;  // as stored
  QString osnov;
  Money denari;
  int zatvVid = 1;
  QDate datum;
};

// The documents of the diary: desk, diary number and a date in `year`, in
// order of business unit, kind and number.
ResultOf<std::vector<DiaryDoc>> readDiaryDocs(const QSqlDatabase& db, int desk, qint64 dnevnik, int year);

// The lines of the diary's journal dated `datum`: per receipt two lines, per
// payment two (desks 1 and 3 with negative amounts) and three more at 18 %
// or 5 %; then on desks 1 and 3 one pair per day and business unit moving
// the day's net takings to the account of takings in transit.
finance::Journal diaryJournal(int desk, qint64 dnevnik, const QDate& datum, const std::vector<DiaryDoc>& docs);

enum class DiaryRefusal { Posted = 1, BadDesk, BadDate };
inline constexpr const char* kMsgDiaryPosted = "Toj blagajnicki dnevnik e veke kontiran";
inline constexpr const char* kTitlePrintJournal = "Uspesno kontiranje";
// The print question after a refusal offers the journal that stands.
inline constexpr const char* kTitlePrintStanding = "Kontiranje";
// A diary without a document of its desk and year: %1 the diary.
inline constexpr const char* kMsgDiaryEmpty = "Vo dnevnikot %1 nema dokumenti: nalogot ne e zapisan.";
// "Dali ke go pecatite nalogot " + kind + " / " + number + " ?", the diary's
// kind named in four characters, as the desks' kinds are shown ("BP  ").
QString printJournalQuestion(const QString& kind, qint64 broj);

// Posts the diary: level 2; refused (DiaryRefusal::Posted, kMsgDiaryPosted)
// when its journal exists; the documents read, the lines made and written
// in one transaction.
ResultOf<finance::Posted> postDiary(const QSqlDatabase& db, const RightsRow& rights, int desk, qint64 dnevnik,
                                    const QDate& datum);

// The print of the posted journal (to the printer).
inline constexpr const char* kJournalTemplate = "J:\\Dizivevaz\\crNalPrikaz.rpt";
inline constexpr const char* kJournalSort = "+{Dnalog.nalStavka}";
inline constexpr const char* kJournalFormula =
    "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";
report::Params journalNaslov(const QString& kind, qint64 broj, const QDate& datum);

// ---- output invoices -------------------------------------------------------------------------

// "IF" for domestic invoices (kind "F"), "IZVOZ" for export ones ("D").
QString invoiceJournalKind(const QString& vidUsluga);

struct InvoiceLine {
  QString broj;
  QDate datum;
  qint64 partner = 0;
  qint64 unitCode = 0;  // uslBrojNalog: the calculation unit of the row
  double kolicina = 1;
  Money cena, danok, devCena;
  qint64 tarifa = 0;
  QString deviza = QStringLiteral("MKD");
};

// The business unit of a calculation-unit code: 0 and 10 none (0), any
// other code itself.
qint64 invoiceUnit(qint64 unitCode);

// The journal of one invoice (its lines, in order): the receivable (the
// gross), then per tariff the revenue (the gross less the VAT) and, for a
// domestic invoice, the VAT; each made whole on its own, half up, so the two
// sides may stand a denar apart (an export invoice's by its VAT, which it
// does not post).  Number: the invoice number's leading digits.
finance::Journal invoiceJournal(const QString& vidUsluga, const std::vector<InvoiceLine>& lines);
// The rules the invoice's journal is posted with: the writer's balancing
// line takes what the roundings leave apart, under the invoice's number,
// business unit and date.
finance::PostingRules invoiceRules(const finance::Journal& j);

inline constexpr const char* kMsgPostingDone = "Kontiranjeto zavrsi";
// The openings of a posting that left invoices out or posted none.
inline constexpr const char* kMsgInvoicesSomePosted = "Iskontirani fakturi: %1 od %2";
inline constexpr const char* kMsgInvoicesNonePosted = "Nitu edna faktura ne e iskontirana.";
// No imported invoice of the kind falls due on the batch date: %1 the date.
inline constexpr const char* kMsgInvoicesNoneFound =
    "Nema prevzemeni fakturi so datum %1: nitu edna faktura ne e iskontirana.";
inline constexpr const char* kMsgInvoicesLeftOut = "Ne se iskontirani:";
// An invoice whose journal exists: %1 the invoice, %2 / %3 the journal.
inline constexpr const char* kNoteInvoiceHasJournal = "Faktura %1: veke ima nalog %2 / %3";

struct InvoicePosting {
  QDate batch;      // the batch date the invoices were selected by
  int posted = 0;   // journals written
  int skipped = 0;  // invoices whose journal exists
  // "Faktura 30456/13: ..." for each invoice left out (its journal exists,
  // or it was refused), in the order of the invoices.
  QStringList failures;
};
// The message after the posting: kMsgPostingDone over a batch posted
// whole; else what was posted (kMsgInvoicesSomePosted,
// kMsgInvoicesNonePosted, kMsgInvoicesNoneFound), with the invoices left
// out after it.
QString invoicePostingText(const InvoicePosting& p);

// Posts the imported invoices of the kind whose due date is `batch`, each
// as a journal of its own written whole or not at all (its own savepoint,
// committed 200 invoices at a time); an invoice whose journal exists is
// not posted again, and named; a refused one (a locked month, an unknown
// unit, partner or account) is listed and the others go on.
ResultOf<InvoicePosting> postInvoices(const QSqlDatabase& db, const RightsRow& rights, const QString& vidUsluga,
                                      const QDate& batch, Progress& progress = noProgress());

}  // namespace dx::transfer
