#pragma once
// Block cutting: blocks of one article issued from the giving store (kind
// 48) and cut into the pieces their bill of materials names, received into
// the receiving store (kind 8), all under one document number.  A cut block
// is one issue row and a receipt row per piece obtained; the pieces carry
// the block line's amount spread over the quantity obtained.
//
//   ResultOf<CuttingCost> c = cuttingCost(db, 2, "B1", datum);         // price and stock shown
//   ResultOf<CutPieces> p = cutBlock(in, bill, askPiece);             // the questions per piece
//   ResultOf<doc::AsRead> read = readCutting(db, 2, 3, broj);          // when the document is opened
//   ResultOf<SavedCut> s = saveCutBlock(db, rules, line, p.value, newDocument, read.value);
//   read.value = s.value.read;                                        // for the next block
//   deleteCutBlock(db, rules, key, stavka);                           // a block with its pieces
//   deleteCuttingHalves(db, rules, 3, 8, "30001/13");                // the review's delete
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "production/core/finished_goods.h"
#include "production/core/finished_goods_prints.h"

namespace dx::production {

inline constexpr int kCutIssueKind = 48;
inline constexpr int kCutReceiptKind = 8;
inline constexpr int kCutGivingStore = 2;
inline constexpr int kCutReceivingStore = 3;
inline constexpr int kMaxPieces = 200;

inline constexpr materials::DocRights kCuttingRights{
    "dozGotProizvodi", "Nemate dozvola za vnesuvanje vo Gotovite Proizvodi",
    "Nemate dozvola za promena vo Gotovite Proizvodi", "Nemate dozvola za brisenje vo Gotovite Proizvodi"};

// ---- texts ---------------------------------------------------------------------------------

inline constexpr const char* kMsgVariantAbove10 = "Molam vnesete normativ > 10";
inline constexpr const char* kMsgTooManyPieces = "Vo 1 normativ ne e dozvoleno poveke od 200 komponenti/surovini !!!";
inline constexpr const char* kTitleTooManyPieces = "Prekin poradi pregolem broj na komponenti/surovini";
inline constexpr const char* kMsgPieceQuestion = "Vnesete kolku e TOCNO dobien Gotov Proizvod: ";
inline constexpr const char* kTitlePieceQuestion = "Gotov Proizvod: ";
inline constexpr const char* kTitleBadPrice = "Pogresna nabavna cena";
inline constexpr const char* kMsgPieceNotNumber = "Kolicinata za %1 ne e broj: \"%2\"\nSecenjeto ne e zapisano.";
inline constexpr const char* kMsgPieceCancelled = "Ne e vnesena kolicina za %1.\nSecenjeto ne e zapisano.";
inline constexpr const char* kMsgPieceNegative = "Kolicinata za %1 ne smee da bide pomala od 0.\nSecenjeto ne e zapisano.";
inline constexpr const char* kMsgNotCut = "Blokot ne e isecen: prvo vnesete normativ.";
inline constexpr const char* kMsgBlockNoStock =
    "Od Blokot: %1\nna zaliha vo magacin: %2\n imate samo: %3 ,a potrebni se: %4";
inline constexpr const char* kMsgPostedCutting =
    "Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!\r\nNe e dozvoleno dovnesuvanje, menuvanje ili brisenje dodeka "
    "ne go izbrisete NALOGOT vo dizivevazto !!!";
QString badPriceMessage(int giving);

// ---- price and stock of the block -------------------------------------------------------------

struct CuttingCost {
  double stock = 0;  // the block's quantity in the giving store up to the date
  Money cena;        // the average; the last input price where there is none
};
// Walks the block's rows of the giving store up to the date, inputs of a
// day before its issues (AverageRule::cutting).
ResultOf<CuttingCost> cuttingCost(const QSqlDatabase& db, int giving, const QString& block, const QDate& date);

// ---- the cutting --------------------------------------------------------------------------------

struct BillPiece {
  QString code;        // norSurovina
  double kolicina = 0; // norKolicina: pieces of one block
  QString name;        // artOpis of the piece
  qint64 group = 0;    // artGrupa of the piece
};
struct CutInput {
  QString block;
  int giving = kCutGivingStore;
  double kolicina = 0;  // blocks cut
  int variant = 0;      // above 10
  CuttingCost cost;     // as read for the block
};
struct CutPiece {
  QString code;
  double kolicina = 0;  // obtained
  qint64 group = 0;
  int slot = 0;         // 1 .. 200, the bill line's place
};
struct CutPieces {
  std::vector<CutPiece> pieces;  // every bill line, answers of 0 included
  double total = 0;              // the quantity obtained in all
  bool noBill = false;           // the variant has no bill rows: the block alone
};
// The question for one piece: nullopt when it was cancelled.
using AskPiece = std::function<std::optional<QString>(const QString& prompt, const QString& title,
                                                      const QString& proposed)>;
// The cutting of one block, without reading or writing: a variant of 10 or
// less, a quantity above the stock, more than 200 bill lines, a price of 0
// (after the first question), an answer that is no number, cancelled or
// below 0 refuse it.  An answer of 0 counts in the total but gives no row.
ResultOf<CutPieces> cutBlock(const CutInput& in, const std::vector<BillPiece>& bill, const AskPiece& ask);
// The bill of a variant, in line order, with the pieces' names and groups.
ResultOf<std::vector<BillPiece>> readCuttingBill(const QSqlDatabase& db, const QString& block, int variant);

// The block line's amount as the line shows it: quantity x price, to two
// decimals.
Money blockAmount(double kolicina, Money cena);
// The unit cost of every piece: the block amount over the quantity obtained,
// four decimals, a half to the even; nullopt for a total not above 0.
std::optional<Money> pieceUnitCost(Money amount, double total);

// ---- the rows ------------------------------------------------------------------------------------

struct CutLine {
  int giving = kCutGivingStore;
  int receiving = kCutReceivingStore;
  QString broj;
  QDate datum;
  QString block;
  QString edm;
  double kolicina = 0;
  qint64 grupa = 0;
  Money cena;  // the block's unit cost
  qint64 tarifa = 0;
  double procent = 0;
  int variant = 0;
};
// The block's issue row (first) and a receipt row per piece obtained above
// 0, the piece of slot i numbered pieceBase + i.
std::vector<materials::MaterLine> cuttingRows(const CutLine& line, const CutPieces& cut, int blockStavka,
                                              int pieceBase);

// ---- numbering and the posted guard -----------------------------------------------------------

// The last character of the receiving store's box, the last four digits of
// the highest number's value plus 1 ("0001" when none), "/" and the year's
// last two digits: 30012/13 gives 30013/13, 39999/13 gives 30000/13.
QString nextCuttingNumber(const QString& storeBox, std::optional<qint64> highest, const QDate& today);
// The proposal (never a number in use) and the take of a save.
ResultOf<QString> proposeCuttingNumber(const QSqlDatabase& db, int receiving, const QDate& today);
ResultOf<QString> takeCuttingNumber(const QSqlDatabase& db, int receiving, const QDate& today);
// Posted: a "PROIZ" journal numbered with the number's value.
ResultOf<bool> isCuttingPosted(const QSqlDatabase& db, const QString& broj);

// ---- writes -----------------------------------------------------------------------------------------

enum class CuttingRefusal { NoRight = 1, Locked, Posted, BadNumber, BadDate, BadQuantity, NoStock, NotCut, Missing,
                            NumberTaken, BadPrice };

struct CuttingRules {
  RightsRow rights;
  QDate today;
};
struct SavedCut {
  int blockStavka = 0;
  int pieceBase = 0;   // the highest piece line before the save
  Money amount;        // the block line's amount, added to the document total
  Money unitCost;      // of every piece
  int pieceRows = 0;
  QString nextNumber;  // NumberTaken: the next free number
  doc::AsRead read;    // the document as the save left it: what the next block's save is given
};
// Where a cutting's lines are (doc/as_read.h): the blocks of the giving
// store and the pieces of the receiving store under the number, each line
// carrying its store and the date.
std::vector<doc::LinesPlace> cuttingPlaces(int giving, int receiving, const QString& broj);
// The document as a window opens it, for the saves of its blocks.
ResultOf<doc::AsRead> readCutting(const QSqlDatabase& db, int giving, int receiving, const QString& broj);
// Writes a cut block and its pieces in one transaction.  Inside it: a
// document that had lines when `read` was read still stands as read (else
// refused with doc::kMsgDocumentChanged, doc::DocRefusal::DocumentChanged),
// the right (2), a number, a valid date, the period lock, the posted guard,
// the codes, a number taken since by another station (a new document), the
// block's stock as stored; the block line follows the highest block line,
// the pieces the highest piece line.
ResultOf<SavedCut> saveCutBlock(const QSqlDatabase& db, const CuttingRules& rules, const CutLine& line,
                                const CutPieces& cut, bool newDocument, const doc::AsRead& read = {});

struct CuttingKey {
  int giving = kCutGivingStore;
  int receiving = kCutReceivingStore;
  QString broj;
};
// Deletes block line `stavka` with the pieces cut from it (their matDevCena
// names it), in one transaction: the right (4), the posted guard, the lock
// of their dates, and the stock the pieces leave (materials/core/
// stock_left.h: NoStock when they have been issued since).  The result: the
// piece rows left in the document.
ResultOf<qint64> deleteCutBlock(const QSqlDatabase& db, const CuttingRules& rules, const CuttingKey& key, int stavka);

// The review's delete: the rows of the listed store and kind under the
// number and, for a kind of the cutting, the other half (8 and 48) under the
// same number, in one transaction: the right (4), the posted guard, the
// locks, the stock the pieces leave.  The result: the rows deleted.
ResultOf<qint64> deleteCuttingDocument(const QSqlDatabase& db, const CuttingRules& rules, int store, int kind,
                                       const QString& broj);

// ---- prints ----------------------------------------------------------------------------------------

struct CutStores {
  int giving = kCutGivingStore;
  QString givingName;
  int receiving = kCutReceivingStore;
  QString receivingName;
};
enum class CutSide { Blocks, Pieces };
// "razdol`. poluproizv." (Blocks: the issue rows of the giving store) and
// "priem od proizvods." (Pieces: the receipt rows of the receiving store) on
// the production documents' template.
report::Launch cuttingLaunch(CutSide side, const CutStores& s, const QString& broj);

// The review's prints: "pregled", every line of the store and kind in the
// period; "dokument", the picked document of the store and kind.
using CutReviewPrint = GoodsReviewPrint;
report::Launch cuttingReviewListLaunch(const CutReviewPrint& p);
report::Launch cuttingReviewDocumentLaunch(const CutReviewPrint& p);

}  // namespace dx::production
