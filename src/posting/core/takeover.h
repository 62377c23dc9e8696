#pragma once
// The take-over window's logic ("Prevzemanje i Kontiranje"): the
// storekeeper's warehouse documents (dMagac of the companion warehouse
// database, db_place.h: companionPath) beside the material documents of
// the same number (dMater), their take-over into dMater at moving-average
// purchase cost, and the posting of what was taken over.
//
//   ResultOf<TakeoverListing> l = buildTakeoverList(bazaFirma(), companion, sel);
//   ResultOf<TakeoverOutcome> t = takeOver(bazaFirma(), companion, firma().DozvoliKorisnik, run);
//   showTakeoverMessage(t.value);
//   ResultOf<RunOutcome> p = postTakenOver(bazaFirma(), firma().DozvoliKorisnik, ctx, numbers);
//   showClosingMessage(p.value);
//
// The take-over copies each listed document in a transaction of its own,
// one dMater row per warehouse line, the columns by the column map of its
// kind (takeoverColumns()).  An issued line without a purchase price takes
// the moving-average purchase cost of its article (materials/core/
// stock_price.h, AverageRule::takeOver), and where none can be worked out
// the user types it (an input box); a cancelled price stops the take-over
// and undoes the document it was in.  A document left out is named in the
// closing message: one that dMater holds already (its line keys stay
// unique), one dated in a locked month.  Taking over and posting need
// dozFakturiMat 2.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "posting/core/posting_frame.h"
#include "posting/core/posting_run.h"

namespace dx::posting {

inline constexpr const char* kTakeoverTitle = "Prevzemanje i Kontiranje";
inline constexpr const char* kMsgBadStoreMag = "Molam odberete magacin magacinsko !!!";
inline constexpr const char* kMsgBadKindMag = "Molam odberete vid dokument magacinsko !!!";
inline constexpr const char* kMsgTakeoverKinds = "Moze da gi prevzemete: 1-Priemnici 3-Povratnici 41-Fakturi !!!";
inline constexpr const char* kMsgTaken = "Uspesno prevzemeni dokumenti";
inline constexpr const char* kPromptPrice = "Vnesi NABAVNA cena za: '%1'";
inline constexpr const char* kTitlePrice = "Prodadeno vo Faktura: %1 - %2";
inline constexpr const char* kMsgNoRightTake = "Nemate dozvola za prevzemanje na dokumenti vo Materijalno";
inline constexpr const char* kMsgNotTaken = "Ne se prevzemeni dokumentite:";
// The openings of a take-over that left documents out or took nothing.
inline constexpr const char* kMsgSomeTaken = "Prevzemeni dokumenti: %1 od %2";
inline constexpr const char* kMsgNoneTaken = "Nitu eden dokument ne e prevzemen.";
inline constexpr const char* kMsgNothingToTake = "Nema dokumenti za prevzemanje: nitu eden dokument ne e prevzemen.";
// %1 document, %2 line, %3 the documents taken over before it.
inline constexpr const char* kMsgTakeoverStopped =
    "Prevzemanjeto e prekinato kaj dokumentot %1, stavka %2: ne e vnesena nabavna cena.\n"
    "Prevzemeni se %3 dokumenti pred nego; dokumentot %1 i ponatamosnite ne se prevzemeni.";
inline constexpr const char* kNoteTakenAlready = "%1 - veke postoi vo materijalno";
inline constexpr const char* kNoteNotFound = "ne najde: matBrojDok = '%1'";
// The companion database cannot be opened (%1: its name, %2: why).
inline constexpr const char* kMsgNoCompanion = "Magacinskata baza %1 ne moze da se otvori.\n%2";
inline constexpr const char* kTitleNoCompanion = "Magacinska baza";

// The kinds the window lists, takes over and posts: receipts 1, returns 3,
// invoices 41, goods taken to an object 42.
bool isTakeoverKind(int kind);

// ---- the comparison list ---------------------------------------------------------------

struct TakeoverSelection {
  int magacin = 0;
  int vidDok = 0;
  QDate od, doDatum;
  Money prag = Money::fromDenars(1);  // differences up to it are not listed
};

struct TakeoverRow {
  QString brojMagac;  // the warehouse document
  QString brojMater;  // the material document of the same number; empty when none
  Money iznosMagac, iznosMater;
};

struct TakeoverListing {
  QString magacinIme, vidDokOpis;
  std::vector<TakeoverRow> rows;
  Money vkupnoMagac, vkupnoMater;  // the material total counts matched documents only
  QStringList numbers() const;
};

// Every warehouse document of the selection that has no material document
// of its number, or whose amounts differ by more than the threshold: kind 1
// at purchase value, the others at sale value with VAT.  Refused with the
// store's, the kind's or the allowed kinds' message.
ResultOf<TakeoverListing> buildTakeoverList(const QSqlDatabase& db, const QSqlDatabase& companion,
                                            const TakeoverSelection& s);

// ---- the take-over -----------------------------------------------------------------------

// Where a dMater column takes its value from, for a receipt and for an issue.
struct TakeoverSource {
  enum Kind { Column, Text, Zero } kind;
  const char* value;  // the dMagac column, or the text
};
struct TakeoverColumn {
  const char* mat;
  TakeoverSource receipt;  // kind 1
  TakeoverSource issue;    // kinds 3, 41, 42
};
std::span<const TakeoverColumn> takeoverColumns();

struct TakeoverRun {
  int magacin = 0;
  int vidDok = 0;
  QDate od, doDatum;         // the period of the listing
  bool doDatumDok = false;   // optDO: inputs up to the line's date only
  QStringList numbers;       // the listed documents, in their order
};

struct TakeoverOutcome {
  int taken = 0;
  QStringList notes;  // the documents left out
  bool stopped = false;
  QString stopText;   // when stopped: how far it got
};

ResultOf<TakeoverOutcome> takeOver(const QSqlDatabase& db, const QSqlDatabase& companion, const RightsRow& rights,
                                   const TakeoverRun& run);

// What the take-over did first (kMsgTaken over every document taken, else
// kMsgSomeTaken, kMsgNoneTaken or kMsgNothingToTake; when stopped, how far
// it got), then the documents left out.
QString takeoverMessage(const TakeoverOutcome& o);
void showTakeoverMessage(const TakeoverOutcome& o);

// ---- the posting of what was taken over -------------------------------------------------

// Posts the listed documents of ctx's store and kind within its period:
// receipts through KniziPriem under "PRIEM" (one stock line, no zero check,
// the number's value), every other kind through the cost side under "FM"
// (returns negated).  A document is left out, named in the outcome's
// notes, when it is not in dMater, its journal exists, its month is locked,
// a column it needs is empty, a tariff lies outside 0 to 10, or its
// supplier is missing.
ResultOf<RunOutcome> postTakenOver(const QSqlDatabase& db, const RightsRow& rights, PostingContext& ctx,
                                   const QStringList& numbers, Progress& progress = noProgress());

// The cost side of an invoice or a return taken over: 70100 debit, the
// store's stock account credit, "Stoki vo sklad", under "FM".
Result KniziFakturaTrosok(Frame& f);

}  // namespace dx::posting
