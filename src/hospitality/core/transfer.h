#pragma once
// A transfer of goods between two outlet stores (by default from store 22,
// "Surovini", to store 21, "Gotovi proizvodi"): one number that stands twice
// in dMater, issue rows of kind 46 in the giving store and receipt rows of
// kind 6 in the taking store, line for line with the same line number,
// article, quantity and purchase cost (the giving store's moving average on
// the document date).  Each row names the other store in matPartner and the
// other kind in matPaketi; matBrojNalog holds the value of the number's
// leading digits.  Its journal kind is "PREN".  The two rows of a line are
// written and deleted together, in one transaction, under dozProdazba, the
// period locks and the posted guard.
//
//   ResultOf<QString> n = numbering::proposeTransferNumber(db, 22, kKindTransferOut, today);  // "20001/26"
//   ResultOf<materials::StockPrice> c = transferAverage(db, 22, "1001", datum);              // NabavnaCena
//   ResultOf<SavedTransferLine> s = saveTransferLine(db, rights, head, {"1001", 2}, newDoc, today);
//   ResultOf<int> left = deleteTransferLine(db, rights, head, 3);   // both rows; the highest line left
//   ResultOf<int> gone = deleteTransfer(db, rights, 22, 46, "20001/26");   // the review: both sides
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "hospitality/core/sale.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "materials/core/transfer_journal.h"

namespace dx::hospitality {

// The kinds of the two sides and the journal kind.
inline constexpr int kKindTransferOut = 46;  // issue rows in the giving store
inline constexpr int kKindTransferIn = 6;    // receipt rows in the taking store
inline constexpr const char* kTransferJournalKind = "PREN";
inline constexpr int kDefaultGivingStore = 22;
inline constexpr int kDefaultTakingStore = 21;

// The rights field is that of the outlet sales (dozProdazba): 2 to save a
// line and to post, 4 to delete.
inline constexpr const char* kMsgNoTransferRightAdd = "Nemate dozvola za vnesuvanje na prenosi vo Ugostitelstvo";
inline constexpr const char* kMsgNoTransferRightPost = "Nemate dozvola za kontirawe na prenosi vo Ugostitelstvo";
inline constexpr const char* kMsgNoTransferRightDelete = "Nemate dozvola za brisenje na prenosi vo Ugostitelstvo";

// The save's messages and their titles.
inline constexpr const char* kMsgTransferNoNumber = "Molam vnesete BROJ NA DOKUMENTOT STO GO ZAPISUVATE !!!";
inline constexpr const char* kTitleTransferNoNumber = "POGRESEN BROJ NA DOKUMENT";
inline constexpr const char* kMsgTransferNoArticle = "Molam vnesete SIFRA NA ARTIKAL";
inline constexpr const char* kTitleTransferNoArticle = "POGRESNA SIFRA NA ARTIKAL";
inline constexpr const char* kMsgTransferNoQuantity = "Molam vnesete KOLICINA";
inline constexpr const char* kTitleTransferNoQuantity = "POGRESNA KOLICINA";
inline constexpr const char* kMsgTransferBadDate = "Pogresen datum: ";
// A review may delete only the two sides of an outlet transfer.
inline constexpr const char* kMsgNotATransfer = "Od ovoj pregled se brisat samo prenosnici (vid 46 i vid 6).";
inline constexpr const char* kMsgTransferGone = "Dokumentot ne postoi.";

enum class TransferRefusal { NoRight = 1, Posted, Locked, BadValue, UnknownArticle, NoStock, NumberTaken, NothingToPost, NotATransfer, Missing };

// The value of a number's leading digits (20001/26 gives 20001; none 0):
// what matBrojNalog of both rows holds.
qint64 transferNumberValue(const QString& brojDok);

// The journal number a transfer is posted under: the value of its
// number (20001/26 is journal 20001, whichever store gives).  0 when the
// number has no leading digits.
qint64 transferJournalNumber(int giving, const QString& brojDok);

// The head of a transfer as the window shows it.
struct TransferHead {
  int giving = kDefaultGivingStore;
  int taking = kDefaultTakingStore;
  QString brojDok;
  QDate datum;
};

// The posted guard: the transfer's own journal exists, that is the "PREN"
// journal under its journal number whose lines are its own
// (materials/core/transfer_journal.h: they name its number, and of two
// documents of one number, the warehouse transfer's and this one, carry no
// business unit).  A journal of that number written for another document
// does not lock this one (its posting is still refused, since the number is
// taken).
ResultOf<bool> isTransferPosted(const QSqlDatabase& db, const TransferHead& head);
// How the transfer's journal stands: free, its own, or another document's
// (a warehouse transfer or another store's transfer of the same value).
ResultOf<materials::JournalHolding> transferJournalHolding(const QSqlDatabase& db, const TransferHead& head);

// NabavnaCena: the stock and average purchase cost of an article in the
// giving store as of the date (AverageRule::outletTransfer).
ResultOf<materials::StockPrice> transferAverage(const QSqlDatabase& db, int store, const QString& article,
                                                const QDate& date);

// An article as the line boxes show it.
struct TransferArticle {
  QString opis, opis1;
  ArticleData data;
};
ResultOf<std::optional<TransferArticle>> readTransferArticle(const QSqlDatabase& db, const QString& code);

// The two rows of line `stavka` at the cost `cena`, the issue row first.
// VAT per unit: cost x rate / 100 to four decimals.
std::pair<materials::MaterLine, materials::MaterLine> transferRows(const TransferHead& head, int stavka,
                                                                  const QString& artikal, double kolicina,
                                                                  const ArticleData& article, Money cena);

// A line as typed.
struct TransferLineInput {
  QString artikal;
  double kolicina = 0;
};

struct SavedTransferLine {
  int stavka = 0;       // the line number both rows got
  Money cena;           // the cost they carry
  double zaliha = 0;    // the giving store's stock before the line
  Money iznos;          // quantity x cost, four decimals
  Money danok;          // VAT per unit
  QString nextNumber;   // NumberTaken: the next free number
  doc::AsRead read;     // the transfer as this save left it, for the next line
};

// A stored transfer as the window read it (its issue rows, their date and
// taking store), for the test that it still stands so when the next line
// is saved.
ResultOf<doc::AsRead> readTransferAsRead(const QSqlDatabase& db, const TransferHead& head);

// Saves a line, both rows in one transaction.  Before it the values: a
// number with leading digits, an article, a quantity of at least 0.01, a
// date.  Inside it, on the rows as stored: the right (dozProdazba 2), the
// posted guard, the period lock of the date, the article in the catalogue,
// for a document the window showed as new whether another station has
// written under its number meanwhile, or whether its journal is another
// document's (both refused as NumberTaken, with the next free number),
// the cost and stock afresh (a quantity above the stock refused with "Na
// zaliha imate samo: ").  The line number is the highest of the issue rows
// plus 1.  `read`: the transfer as the window read or last saved it (another
// station having changed its date or taking store, or deleted it, since:
// refused with DocRefusal::DocumentChanged; the window reads it again).
ResultOf<SavedTransferLine> saveTransferLine(const QSqlDatabase& db, const RightsRow& rights,
                                             const TransferHead& head, const TransferLineInput& line,
                                             bool newDocument, const QDate& today, const doc::AsRead& read = {});

// Deletes line `stavka`, its issue and its receipt row together, in one
// transaction: dozProdazba 4, the posted guard, the period locks of both
// rows and the stock the receipt leaves in the taking store.  Returns the
// highest line of the issue rows left (0: none left).
ResultOf<int> deleteTransferLine(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head,
                                 int stavka);

// The issue side of a number as stored: its line count, highest line, the
// date of the highest line and the total of quantity x cost.
struct TransferInfo {
  int lines = 0;
  int highestLine = 0;
  QDate datum;
  Money total;
};
ResultOf<TransferInfo> transferInfo(const QSqlDatabase& db, const TransferHead& head);

// The review's delete of a listed document (store, kind and number of one
// side): that side and its counterpart (the other store and kind its rows
// name, with the same number, naming this store and kind back), in one
// transaction: dozProdazba 4, only kinds 46 and 6, the posted guard of the
// transfer (its giving store), the period locks of every row and the stock
// the receipt rows leave.  Returns the rows deleted.
ResultOf<int> deleteTransfer(const QSqlDatabase& db, const RightsRow& rights, int store, int kind,
                             const QString& brojDok);

// The reference to a storekeeper's document (dMagac rows of the giving
// store, kind 46 and that number): the date it gives the transfer, that of
// its 200th row at most (nullopt: no row); `extra` the rows past 200.
inline constexpr int kReferenceRows = 200;
inline constexpr const char* kMsgReferenceRows = "Moze da prevzemete samo 200 stavki od magacinskoto !!!";
inline constexpr const char* kTitleReferenceRow = "Stavka broj: ";
struct ReferenceDate {
  std::optional<QDate> datum;
  int rows = 0;
};
ResultOf<ReferenceDate> referenceDate(const QSqlDatabase& db, int giving, const QString& orgDokum);

}  // namespace dx::hospitality
