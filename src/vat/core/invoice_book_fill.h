#pragma once
// Filling the invoice book from the documents the company file holds: goods
// receipts and imports into the incoming book, goods, export and service
// invoices into the outgoing book.  Each document (its lines under one
// number) becomes one entry with its total, its VAT bases and amounts and a
// proposed account; a number the side already holds is passed over, so a
// second fill adds only new documents.  The fill writes book rows only: it
// posts nothing.
//
//   ResultOf<Filled> r = fillBook(bazaFirma(), finance::Access::session(kNaloziField), FillSource::Priem);
//   if (!reportResult(r)) { if (r.isDbError()) msgBox(kMsgFillFailed); return; }
//   msgBox(fillMessage(r.value));
//
// One transaction: a failure writes nothing.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "vat/core/invoice_book.h"

namespace dx::vat {

// The documents a fill reads.
enum class FillSource { Priem, Uvoz, Fakturi, Izvoz, Uslugi, DevizniUslugi };

// How a document's first counter account is proposed.
enum class CounterRule {
  Memo,     // "99005" with a 5 % base, else "99018" with an 18 % base, else none
  Revenue,  // "74000", "74001" with an 18 % base, "74002" with a 5 % base
  Export,   // "74200" whatever the tariffs
};

// The setting of one source.
struct FillSetting {
  FillSource source;
  const char* option;    // the window's option
  const char* caption;
  Side side;             // the book it fills
  bool services;         // dUslugi (else dMater)
  QVariant kind;         // matVidDok or uslVidDok of the documents read
  const char* kontoVk;   // account of the invoice total
  CounterRule counter;
  bool roundGroups;      // the document sums rounded half to even when grouped
};
const std::vector<FillSetting>& fillSettings();
const FillSetting& fillSetting(FillSource source);

// The one stock document of kind 1 that is no supplier's invoice.
inline constexpr const char* kOpeningStock = "00000/PS";
// Documents are grouped by this many leading characters of their number.
inline constexpr int kNumberLength = 20;

inline constexpr const char* kMsgUspesnoPrevzemanje = "Uspesno prevzemanje";
inline constexpr const char* kMsgFillFailed = "Prevzemanjeto ne uspea: vo knigata ne e zapisan nitu eden dokument.";
// %1 the document number.
inline constexpr const char* kMsgFillOverflow =
    "Iznosot na dokumentot %1 e nadvor od opsegot. Vo knigata ne e zapisan nitu eden dokument.";

// The sum of a document as the stock fills group it: whole denars, a half
// to the even denar (100.5 gives 100, 101.5 gives 102).
Money roundDocumentSum(Money sum);

struct Filled {
  Side side = Side::Izlezni;
  qint64 highest = 0;     // the side's highest entry number before the fill
  qint64 last = 0;        // the last entry number given (highest when none)
  int written = 0;
  int inBook = 0;         // passed over: the number stands in the side already
  int longNumber = 0;     // passed over: a number longer than kNumberLength
};
// "Uspesno prevzemanje" with the counts of written and passed-over documents.
QString fillMessage(const Filled& f);

// The book a fill writes for: the invoice book, or the client invoice book,
// whose rules differ in three things: a service invoice keeps its business
// unit; the first counter account of a goods or service invoice is that of
// its 5 % or 18 % base alone ("74002"/"74001", for services "7402"/"7401"),
// none without such a base; and that account's amount is the 18 % base
// whatever the account (0 without one).
enum class FillFor { InvoiceBook, ClientBook };

// Fills the setting's side from its documents (dozNalozi level 2).
inline constexpr const char* kStepFill = "Polnenje na knigata na fakturi";
// `progress` learns of each document; stopped, the book stays as it was
// (stoppedNothingWritten()).
ResultOf<Filled> fillBook(const QSqlDatabase& db, const finance::Access& access, FillSource source,
                          Progress& progress = noProgress(), FillFor book = FillFor::InvoiceBook);

}  // namespace dx::vat
