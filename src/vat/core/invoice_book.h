#pragma once
// The invoice book (dKniga): an entry, its journal lines, saving with the
// posting in one transaction, fetching and deleting.
//
//   BookEntry e = ...;                      // the window's boxes, read
//   SaveRequest req{.entry = e, .stored = false, .post = true, .stavkaNalog = counter};
//   ResultOf<Saved> r = saveEntry(bazaFirma(), finance::Access::session(kNaloziField), req);
//   if (!reportResult(r)) return;           // refusals carry the window's texts
//   counter = r.value.lastLine;
//
// The posting lines are made by postingLines(), a pure function of the
// entry; saveEntry() writes the book row and those lines through the journal
// writer in one transaction.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"

namespace dx::vat {

// The two books, as kniVid stores them.
enum class Side { Izlezni = 1, Vlezni = 2 };

// What choosing a side puts into the window.
struct SideDefaults {
  QString vidNalog;     // journal kind
  QString kontoVk;      // account of the invoice total
  QString kontoDdv18;   // VAT accounts
  QString kontoDdv5;
};
SideDefaults sideDefaults(Side side);

// Fixed memo accounts of the VAT bases of incoming invoices.
inline constexpr const char* kMemo18Dolzi = "99018";
inline constexpr const char* kMemo18Pobaruva = "99518";
inline constexpr const char* kMemo5Dolzi = "99005";
inline constexpr const char* kMemo5Pobaruva = "99505";
// The partner of the counter-account lines.
inline constexpr qint64 kCounterPartner = 1;
inline constexpr int kMaxLineNumber = 32767;

inline constexpr const char* kMsgNeSeSlozuvaat = "Ne se slozuvaat DOLZI so POBARUVA ???";
inline constexpr const char* kMsgZabranetPeriod =
    "Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!";
inline constexpr const char* kMsgFakturaPostoi = "Taa FAKTURA BROJ e veke zapisana !!!";
inline constexpr const char* kMsgStavkaNePostoi = "Taa STAVKA ne postoi vo Knigata !!!";
// Followed by the next free entry number.
inline constexpr const char* kMsgPraznaStavka = "Vnesete broj na stavka. Sleden sloboden broj: ";
inline constexpr const char* kMsgStavkaPostoi = "Taa STAVKA veke postoi vo Knigata. Sleden sloboden broj: ";
inline constexpr const char* kMsgPremnoguStavki = "Nalogot ne moze da ima poveke od 32767 stavki !!!";
inline constexpr const char* kMsgLosDatumNalog = "Pogresen datum na nalogot !!!";
inline constexpr const char* kMsgLosaDeviza = "Pogresen deviznen iznos !!!";

// Why a save or delete was refused (Result::code).
enum class BookRefusal { NoRight = 1, Locked, Unbalanced, NoNumber, NumberTaken, NotFound, TooManyLines, Invalid };

// ---- roundings ------------------------------------------------------------------

// Whole denars, a half towards plus infinity: Int(x) + 1 when x - Int(x) is
// 0.5 or more, else Int(x).
Money zaokruzi(Money x);
// The VAT proposed for a base at `percent`: base * percent / 100 held to the
// ten-thousandth, then zaokruzi().
Money predlogDdv(Money base, int percent);

// ---- the entry -------------------------------------------------------------------

struct BookEntry {
  Side side = Side::Vlezni;
  qint64 stavka = 0;           // 0: none typed
  // The journal the entry is posted under.
  QString vidNalog;
  qint64 nalog = 0;            // stored as kniArhBroj
  QDate datumNalog;
  QDate arhDatum;
  QString fraBroj;
  QDate fraDatum;
  QDate fraDospeva;
  qint64 partner = 0;
  QString partnerIme;          // as shown beside the partner
  qint64 patnik = 0;
  QString kontoVk;
  Money iznosVk;
  std::array<QString, 5> konto;
  std::array<Money, 5> iznos;
  QString kontoDdv18, kontoDdv5;
  Money osnov18, osnov5, osnov0, ddv18, ddv5;
  QString zabeleska;
};

// The sums of the check: debit = total + bases, credit = counters + VAT +
// bases; it passes when both are above 0 and equal.
struct Check {
  Money protiv, osnovi, ddv, dolzi, pobaruva;
  bool ok = false;
};
Check proveri(const BookEntry& e);

// The currency of the partner line.
struct Currency {
  QString kod = QStringLiteral("MKD");
  Money iznos;
};
// Whether the partner line asks for a currency: an outgoing total account
// beginning "121", an incoming one beginning "221".
bool asksCurrency(const BookEntry& e);
// The answer to the currency question as stored: exactly three characters.
QString currencyCode(const QString& answer);

// The line text from the note: trimmed, first 40 characters.
QString lineText(const QString& note);

// The journal lines of the entry in their order, unnumbered, as the side's
// table says: an amount not above 0 writes no line, the partner line is
// always written; memo pairs of the bases on the incoming side only.
std::vector<finance::JournalLine> postingLines(const BookEntry& e, const Currency& currency = {});

// ---- the book -----------------------------------------------------------------------

// The highest entry number of the side plus 1 (1 for an empty side), and
// the archive number of that highest entry (0 for none).
struct NextNumbers {
  qint64 stavka = 1;
  qint64 arhBroj = 0;
};
ResultOf<NextNumbers> nextNumbers(const QSqlDatabase& db, Side side);
// The number offered for the next entry after entry `after` was saved, as
// the side stands now: `after` + 1 while no entry holds it, else the
// side's highest number plus 1.
ResultOf<qint64> nextFreeAfter(const QSqlDatabase& db, Side side, qint64 after);

// The stored entry of the side with that number (nullopt when there is none).
ResultOf<std::optional<BookEntry>> findEntry(const QSqlDatabase& db, Side side, qint64 stavka);

// Whether the side holds the invoice number in an entry other than `except`.
ResultOf<bool> invoiceInSide(const QSqlDatabase& db, Side side, const QString& fraBroj, qint64 except = 0);

// The highest line number of the journal (0 when it has no lines).
ResultOf<qint64> highestLine(const QSqlDatabase& db, const QString& vid, qint64 broj);

struct SaveRequest {
  BookEntry entry;
  bool stored = false;    // a stored entry is changed (else a new one is added)
  bool post = true;       // the entry is posted (a stored one: earlier lines replaced)
  qint64 stavkaNalog = 0; // the window's journal line counter
  Currency currency;
  // The journal as the window read it (finance::readJournalAsRead): a
  // posting into it is refused with doc::kMsgDocumentChanged when another
  // station deleted it or moved its date since.  Empty: not tested.
  doc::AsRead journal;
};
struct Saved {
  qint64 stavka = 0;
  // The number offered next (nextFreeAfter), as the save left the side; of
  // a refusal of the number taken (or of none), the free one it names.
  qint64 next = 0;
  qint64 lastLine = 0;  // the number of the last line written (the counter as it was when none)
  int lines = 0;
};

// Saves the entry and, when asked, posts it, in one transaction:
//  - a new entry needs level 2, a change of a stored one level 3 (also to
//    replace its lines);
//  - the journal date's month must be open; a posting's journal still as
//    the window read it;
//  - a new entry needs a number not yet in its side (the next free one is
//    named in the refusal, and handed back in `next`);
//  - a posting needs total = counters + VAT, above 0;
//  - the partner and unit it writes (0: none), and the accounts when it
//    writes the amounts (empty: none), have their rows in the code lists;
//  - a stored entry changes only its archive, invoice, partner and unit
//    columns, unless it is posted again: then its earlier lines go and the
//    amounts it posts are stored;
//  - lines are numbered from above both the counter and the journal's
//    highest line, refused past 32767.
ResultOf<Saved> saveEntry(const QSqlDatabase& db, const finance::Access& access, const SaveRequest& req);

// Deletes the entry of the side with that number (level 4), and with
// `withLines` its lines in the journal (vid, nalog) under its invoice
// number, in one transaction; the journal date's month must be open.
Result deleteEntry(const QSqlDatabase& db, const finance::Access& access, Side side, qint64 stavka,
                   bool withLines, const QString& vidNalog, const QDate& datumNalog);

}  // namespace dx::vat
