#pragma once
// Transfers of goods between two stores: from a warehouse to a warehouse
// (kinds 45 out, 5 in), from a warehouse to a shop (55 out, 15 in) and back
// from a shop (56 out, 16 in).  Every line is two rows of dMater with the
// same number and line number, an issue in the giving store and a receipt in
// the receiving store, each naming the other store in matPartner and the
// other kind in matPaketi; both carry the giving store's average purchase
// cost on the document date.  The two rows are written and deleted
// together, in one transaction, under the right dozTrebuvanja, the period
// locks and the posted guard.
//
//   const TransferKinds& k = kWarehouseTransfer;
//   ResultOf<QString> broj = proposeTransferNumber(db, 1, k, QDate::currentDate());
//   ResultOf<TransferCost> c = transferCost(db, 1, "A1", datum);       // stock and price shown
//   ResultOf<doc::AsRead> read = readTransfer(db, k, 1, 3, broj);        // when the note is opened
//   ResultOf<SavedTransferLine> s = saveTransferLine(db, rights, line, newDocument, today, profil, read.value);
//   if (!reportResult(s)) ...;   // NumberTaken hands the next free number back in s.value.nextNumber
//   read.value = s.value.read;   // the note as the save left it, for the next line
#include "materials/core/doc_texts.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/doc_texts.h"

namespace dx::materials {

// ---- the kinds of a transfer ---------------------------------------------------------

struct TransferKinds {
  int giving;            // kind of the giving store's rows (an issue)
  int receiving;         // kind of the receiving store's rows (a receipt)
  const char* vidNalog;  // the journal kind of the transfer
  bool shop;             // between a warehouse and a shop: the shop's cost rule, sale prices
  // The own posted test reads the journal number of the company profile
  // (journalNumber: composed under ProfilPelmora); false: the number's value.
  bool profileJournal = false;
};

inline constexpr TransferKinds kWarehouseTransfer{45, 5, "PREN", false};
inline constexpr TransferKinds kShopTransfer{55, 15, "PREMP", true};
inline constexpr TransferKinds kShopReturn{56, 16, "POVMP", true};
// The requisition of raw materials into production: a pair of the same
// build (44 out of the raw-material warehouse, 4 into production).
inline constexpr TransferKinds kRequisition{44, 4, "TREB", false, true};

// The transfer a kind belongs to (either side); nullptr for other kinds.
const TransferKinds* transferOfKind(int kind);
// The kind of the other side of a transfer kind; 0 for other kinds.
int counterpartKind(int kind);

inline constexpr DocRights kTransferRights{"dozTrebuvanja", "Nemate dozvola za vnesuvanje vo Trebuvanjata",
                                           "Nemate dozvola za promena vo Trebuvanjata",
                                           "Nemate dozvola za brisenje vo Trebuvanjata"};

// ---- numbering -----------------------------------------------------------------------

// The number after the giving store's highest (its value before the slash;
// nullopt when the store has no number of the kind): the last digit of the
// store code, "0001/" and the year's two digits; else that value plus 1 in
// its last five digits, "/" and the year's digits.
QString nextTransferNumber(int store, std::optional<qint64> highest, const QDate& today);
// The proposal for the number box (a number already in use, after the
// counter has wrapped, is passed over), and the take of a save, inside its
// write transaction.
ResultOf<QString> proposeTransferNumber(const QSqlDatabase& db, int store, const TransferKinds& kinds,
                                        const QDate& today);
ResultOf<QString> takeTransferNumber(const QSqlDatabase& db, int store, const TransferKinds& kinds,
                                     const QDate& today);

// ---- stock and cost --------------------------------------------------------------------

struct TransferCost {
  double stock = 0;        // quantity in the giving store on the date
  Money cost;              // average purchase cost; 0 without an average
  bool hasAverage = false; // both stock and value above 0
};
// A move between stores (warehouse, shop) carries each unit at the giving
// store's moving average on the date, customs and dependent costs
// included, so that what stays keeps its average; cost 0 without an
// average (the shop's window then asks for the price).
ResultOf<TransferCost> transferCost(const QSqlDatabase& db, int store, const QString& article, const QDate& date);

// ---- posted guard ----------------------------------------------------------------------

// The journal number the transfer's own test reads: the number's value; for
// shop transfers and requisitions under ProfilPelmora the composed number.
qint64 transferJournalNumber(const TransferKinds& kinds, const QString& broj, const QString& profil);
// Posted when dNalog holds the transfer's journal kind with that number, or
// the giving kind's journal kind (dDokum.dokVidNalog) with the number the
// posting window posts the kind under.  A journal kind the transfers of
// both windows share ("PREN") is the note's own only when its lines are
// the note's (transfer_journal.h: JournalHold::Own), not when they are the
// other window's document's of the same value.  `giving`: the giving
// store of the note.
ResultOf<bool> isTransferPosted(const QSqlDatabase& db, const TransferKinds& kinds, int giving, const QString& broj,
                                const QString& profil);
// The giving store of the transfer side (store, kind, number): the store
// itself for the giving kind, else the store its rows name.
ResultOf<int> givingStoreOf(const QSqlDatabase& db, const TransferKinds& kinds, int store, int kind,
                            const QString& broj);

// ---- the two rows of a line --------------------------------------------------------------

struct TransferLine {
  const TransferKinds* kinds = &kWarehouseTransfer;
  int giving = 0;
  int receiving = 0;
  QString broj;
  QDate datum;
  QString artikal;
  QString edm;
  double kolicina = 0;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;
  Money prodazna;      // sale price with VAT (shop transfers; 0 between warehouses)
  Money askedPrice;    // shop transfers: the price the user gave where there is no average
};

// The giving store's row and the receiving store's row of a line numbered
// `stavka` at the price `cena`.
std::pair<MaterLine, MaterLine> transferRows(const TransferLine& line, int stavka, Money cena);

enum class TransferRefusal {
  NoRight = 1,
  Locked,
  Posted,
  NumberTaken,
  BadNumber,
  BadQuantity,
  NoStock,
  BadPrice,
  BadDate,
  Missing,
};

inline constexpr const char* kMsgBadPrice = "Pogresna nabavna cena !!!";
inline constexpr const char* kMsgDocumentMissing = "Dokumentot ne postoi.";

struct SavedTransferLine {
  int stavka = 0;      // the line number the two rows got
  Money cena;          // the price they carry
  double stock = 0;    // the stock before the line
  QString nextNumber;  // NumberTaken: the next free number
  doc::AsRead read;    // the note as the save left it: what the next line's save is given
};

// Where a note's lines are (doc/as_read.h): the giving store's rows and the
// receiving store's under the number, each line carrying the other store
// and the date.
std::vector<doc::LinesPlace> transferPlaces(const TransferKinds& kinds, int giving, int receiving, const QString& broj);
// The note as a window opens it, for the saves of its lines.
ResultOf<doc::AsRead> readTransfer(const QSqlDatabase& db, const TransferKinds& kinds, int giving, int receiving,
                                   const QString& broj);

// Saves a line: both rows in one transaction.  Inside it: a note that had
// lines when `read` was read still stands as read (doc::stillAsRead: else
// refused with doc::kMsgDocumentChanged, doc::DocRefusal::DocumentChanged,
// and nothing written), the right (2), a number, a quantity
// (value::isQuantity), the period lock of the date, the posted guard, the
// article and both stores in their lists, the stock and cost computed
// afresh (a quantity above the stock is refused), and for a document the
// window opened as new whether another station has taken its number
// meanwhile, or whether its journal is another document's
// (kMsgNumberJournalHeld): both refused as NumberTaken, with the next free
// number.  The line number is the document's highest plus 1 as
// stored at that moment.
ResultOf<SavedTransferLine> saveTransferLine(const QSqlDatabase& db, const RightsRow& rights,
                                             const TransferLine& line, bool newDocument, const QDate& today,
                                             const QString& profil, const doc::AsRead& read = {});

// Deletes line `stavka` on both sides, in one transaction, under the right
// (4), the posted guard, the period lock and the stock the receiving side
// leaves (stock_left.h: NoStock when the receiving store has issued the
// goods since).  Returns the highest line left
// (0: the document has no line left).
ResultOf<int> deleteTransferLine(const QSqlDatabase& db, const RightsRow& rights, const TransferKinds& kinds,
                                 int giving, int receiving, const QString& broj, int stavka, const QString& profil);

// Deletes the reviewed document (store, kind, number) and, for a transfer
// kind, its counterpart (the rows' matPartner and matPaketi with the same
// number that name this store and kind back), in one transaction, under the
// right (4), the posted guard, the period locks of both sides and the stock
// they leave (stock_left.h: NoStock).  Returns the number of rows deleted.
ResultOf<int> deleteReviewedDocument(const QSqlDatabase& db, const RightsRow& rights, int store, int kind,
                                     const QString& broj, const QString& profil);

// ---- the document ------------------------------------------------------------------

struct TransferDocInfo {
  int lines = 0;
  int highestLine = 0;
  QDate datum;
  Money purchaseTotal;  // sum of quantity x purchase cost, each as printed
  Money saleTotal;      // sum of quantity x sale price, each as printed
};
// The giving side of a number as stored: its line count, highest line, date
// (of the highest line) and totals.
ResultOf<TransferDocInfo> transferDocInfo(const QSqlDatabase& db, int giving, const TransferKinds& kinds,
                                          const QString& broj);

}  // namespace dx::materials
