#pragma once
// Whose a journal is: the stock document posted under a journal kind and
// number, named for the user when a number or a posting is refused because
// its journal is taken.
//
// The transfers of both transfer windows share one journal kind: the
// warehouse transfer (frmPrenosnica, 45 out of the giving store) and the
// outlet transfer (frmUgoPrenosnica, 46 out) post as "PREN" under the value
// of their number's leading digits (numbering::transferJournal).  A
// transfer's journal is its own when the journal's lines name it; another
// document's when they name that one, or, before anything is posted, when
// another transfer (either window, any store) bears a number of that value:
//
//   ResultOf<JournalHolding> h = transferJournalHolding(db, {22, 45, "20001/26"});
//   if (h.value.hold == JournalHold::Own) ...;            // posted: read only
//   if (h.value.hold == JournalHold::Other) msgBox(h.value.heldBy);   // names the other document
//
//   ResultOf<QString> who = journalHolderText(db, "PREN", 20001);    // for a refused posting
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/numbering.h"
#include "common/core/result.h"

namespace dx::materials {

// A stock document: its store, kind and number.
struct StockDocRef {
  int store = 0;
  int kind = 0;
  QString broj;
  bool operator==(const StockDocRef& o) const;
};

// "Nalogot 20001 / PREN go ima dokumentot 20001/26 (vid na dokument 46,
// deloven objekt 22)."
inline constexpr const char* kMsgJournalHeldBy = "Nalogot %1 / %2 go ima dokumentot %3 (vid na dokument %4, deloven objekt %5).";
// A journal not posted yet that another document's number claims.
inline constexpr const char* kMsgJournalClaimedBy =
    "Nalogot %1 / %2 e za dokumentot %3 (vid na dokument %4, deloven objekt %5), koj ne e uste proknizen.";
// A journal whose lines name no stock document: its first line.
inline constexpr const char* kMsgJournalFirstLine = "Nalogot %1 / %2 veke postoi, negovata prva stavka: %3.";
// A journal whose first line says nothing of itself.
inline constexpr const char* kMsgJournalExists = "Nalogot %1 / %2 veke postoi.";

// The sentences above for a document.
QString journalHeldByText(const QString& vid, qint64 broj, const StockDocRef& d);
QString journalClaimedByText(const QString& vid, qint64 broj, const StockDocRef& d);

// The documents numbered `value` of the shared journal's kinds, in any
// store (their giving sides), in store, kind and number order.
ResultOf<std::vector<StockDocRef>> sharedJournalDocuments(const QSqlDatabase& db, const numbering::SharedJournal& j,
                                                          qint64 value);

enum class JournalHold {
  Free,   // no journal, no other document of the value
  Own,    // the journal exists and is this document's: it is posted
  Other,  // the journal is (or will be) another document's
};
struct JournalHolding {
  JournalHold hold = JournalHold::Free;
  QString heldBy;  // Other: the sentence that names the other document, or the journal's first line
};

// A new document's number whose journal another document holds: %1 the
// number, %2 who holds it, %3 the next free number, which the window then
// shows.
inline constexpr const char* kMsgNumberJournalHeld =
    "Brojot %1 ne moze da se zeme za ovoj dokument:\n%2\nPredlozen e sledniot sloboden broj: %3";
QString numberHeldText(const QString& broj, const QString& heldBy, const QString& next);
// A stored document whose journal another document holds: %1 who holds it.
inline constexpr const char* kMsgJournalOfAnother = "%1\nOvoj dokument ne moze da se proknizi pod toj nalog.";

// How the shared journal of the transfer `self` (its giving side: store,
// giving kind, number) stands.  A kind that shares no journal is Free.
ResultOf<JournalHolding> transferJournalHolding(const QSqlDatabase& db, const StockDocRef& self);

// The stock document whose journal `vid` / `broj` is, read as it stands:
// the transfer its lines name, for a shared journal; else the stock
// document whose lines carry the journal kind and number, when one alone
// does.  nullopt when neither is found.
ResultOf<std::optional<StockDocRef>> journalHolder(const QSqlDatabase& db, const QString& vid, qint64 broj);
// The sentence that says who holds the journal: its journalHolder(), else
// the date, document and text of the journal's first line.
// Empty when the journal has no lines (or its first line says nothing).
ResultOf<QString> journalHolderText(const QSqlDatabase& db, const QString& vid, qint64 broj);

}  // namespace dx::materials
