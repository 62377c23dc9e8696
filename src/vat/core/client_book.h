#pragma once
// The client invoice book: the second invoice book of dKniga, kept for
// client companies whose invoices come in workbooks.  Every saved entry is
// posted at once into a TF, IF or UVOZ journal; the entry keeps the journal
// kind and number it was posted under (kniVidNalog, kniBrojNalog), so that
// saving it again replaces those lines and deleting it finds them.
//
//   ClientEntry e = ...;                          // the window's boxes, read
//   ClientSave req{.entry = e, .newJournal = true};
//   ResultOf<ClientSaved> r = saveClientEntry(bazaFirma(), finance::Access::session(), req);
//   if (!reportResult(r)) return;
//   // r.value.nalog: the journal the lines went into, r.value.lastLine its last line
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "vat/core/invoice_book.h"

namespace dx::vat::client {

inline constexpr const char* kVidTF = "TF";
inline constexpr const char* kVidIF = "IF";
inline constexpr const char* kVidUvoz = "UVOZ";

inline constexpr const char* kMsgVidoviNalozi = "Dozvoleni VIDOVI NALOZI se: TF, UVOZ i IF";
inline constexpr const char* kMsgNemaStavka = "Vnesete broj na stavka !!!";
inline constexpr const char* kMsgKontoZabraneto = "Toa konto ne e dozvoleno za knizenje !!!";
inline constexpr const char* kMsgKontoNePostoi = "Ne postoi takvo konto: ";
inline constexpr const char* kMsgPrasanjeKontiranje = "Dali ke kontirate vo DIZIVEVAZ ? ";
inline constexpr const char* kTitlePrasanjeKontiranje = "Proverete da ne e dokumentot VEKE KONTIRAN !!!";
inline constexpr const char* kMsgPrasanjeBrisi = "Dali sakate da ja izbrisete prikazanata stavka ?";
inline constexpr const char* kMsgPrasanjeBrisiNalog = "Dali sakate da izbrisete i od Dizivevazto ? ";
inline constexpr const char* kMsgZavrsi = "zavrsi";
inline constexpr const char* kMsgUspesnoIzbrisana = "Uspesno izbrisana stavka";

// The journal kind as typed: trimmed, upper case; empty when it is none of
// TF, UVOZ and IF.
QString journalKind(const QString& typed);
// The kind the "domestic" box chooses on a side (IF outgoing, TF incoming).
QString domesticKind(Side side);

struct ClientEntry {
  BookEntry book;                       // book.vidNalog / book.nalog: the journal of the posting
  qint64 arhBroj = 0;                   // archive number (kniArhBroj)
  QString deviza = QStringLiteral("MKD");  // currency of the invoice total
  Money devizenIznos;                   // the total in that currency (0 for denars)
};

// The check of the window: the book's sums, passing only once a workbook
// invoice has been taken in this run of the program.  Debits and credits a
// denar apart (the whole-denar rounding of an invoice's total, bases and
// VAT) pass: the posting's balancing line takes the difference.
Check clientCheck(const BookEntry& e, bool invoiceTaken);

// The lines of the posting in their order, unnumbered: those of the invoice
// book, with the invoice's currency and its amount on the line of the total
// whatever its account.
std::vector<finance::JournalLine> clientPostingLines(const ClientEntry& e);

// What the window proposes: the next entry number of the side and the
// archive number after the last entry's (1 and 1 for an empty side), and
// the journal number after the highest of the kind (1 when none).
struct Proposal {
  qint64 stavka = 1;
  qint64 arhBroj = 1;
  qint64 nalog = 1;
};
ResultOf<Proposal> propose(const QSqlDatabase& db, Side side, const QString& vidNalog);
ResultOf<qint64> nextJournalNumber(const QSqlDatabase& db, const QString& vidNalog);

// A journal looked up by kind and number: whether it has lines, the date of
// its highest line and that line's number.
struct JournalFound {
  bool exists = false;
  QDate datum;
  qint64 lastLine = 0;
};
ResultOf<JournalFound> findJournal(const QSqlDatabase& db, const QString& vidNalog, qint64 nalog);

// An account as the boxes check it: nullopt when fine, else the refusal
// (unknown account, or one closed to posting).
ResultOf<std::optional<QString>> accountProblem(const QSqlDatabase& db, const QString& konto);

// A stored entry with the journal it was posted under.
struct StoredClientEntry {
  BookEntry book;    // book.vidNalog / book.nalog: the journal posted into (the side's kind and the
                     // archive number for an entry that kept none)
  qint64 arhBroj = 0;
  QString vidNalog;  // empty: never posted by this book
  qint64 nalog = 0;
};
ResultOf<std::optional<StoredClientEntry>> findClientEntry(const QSqlDatabase& db, Side side, qint64 stavka);

// Whether any entry of either side holds that invoice number (the first
// entry number found, 0 for none).
ResultOf<qint64> entryOfInvoice(const QSqlDatabase& db, const QString& fraBroj);

struct ClientSave {
  ClientEntry entry;
  bool stored = false;      // a shown entry saved again
  bool post = true;         // a shown entry: posted again (its earlier lines replaced)
  bool newJournal = false;  // the journal number is taken as the next free one when writing
  bool invoiceTaken = true; // a workbook invoice was taken in this run (the check)
};
struct ClientSaved {
  qint64 stavka = 0;
  // The number offered next (nextFreeAfter), as the save left the side; of
  // a refusal of the entry number taken, the free one it names.
  qint64 next = 0;
  qint64 nalog = 0;     // the journal written into
  qint64 lastLine = 0;  // its last line
  int lines = 0;
};

// Saves and posts in one transaction:
//  - a new entry needs level 2, a shown one level 3;
//  - an entry number above 0, a journal kind TF/UVOZ/IF, a valid journal
//    date in an open month, a balanced entry;
//  - a new outgoing entry needs an invoice number not yet in its side;
//  - the partner and unit (0: none) and the accounts need their rows, the
//    accounts open to posting;
//  - the journal number (with newJournal) and the line numbers are taken
//    inside the transaction, lines after the journal's highest;
//  - a shown entry saved without posting changes its header columns only;
//    posted again, its earlier lines (the journal it keeps, its invoice
//    number) go first, in a month that must be open too.
ResultOf<ClientSaved> saveClientEntry(const QSqlDatabase& db, const finance::Access& access, const ClientSave& req);

// Deletes the entry (level 4) and with `withLines` the lines of the journal
// it was posted under that carry its invoice number, in one transaction;
// refused when those lines lie in a locked month.
Result deleteClientEntry(const QSqlDatabase& db, const finance::Access& access, Side side, qint64 stavka,
                         bool withLines);

}  // namespace dx::vat::client
