#pragma once
// The take-over of the Pelmora workbooks (the import window's "Pelmora"
// option): partners, articles, domestic receipts (kind 1), work orders
// (raw-material issues of kind 46 out of store 1 and the finished good of
// kind 6 into store 3) and sales documents (41, 47 for retail bills, 55, 45,
// 60 or 42 by column A).
//
//   StockImport cx{...};                          // as for the ZumRak layout
//   Result r = runPelmora(cx, boxes);             // the ticked sections, in order
//   QString done = closingText(cx);
//
// Sections run in the order partners, articles, receipts, work orders,
// sales; the sales section once, under chkFakturi or chkSmetki (both ticked:
// every row refused by one of the two boxes).  A document is told apart by its stored
// number, the first 20 characters of its cell: its rows must follow one
// another, and all its partners and articles are checked before any line of
// it is written, in one transaction with the work order's finished good.
// A work order's issues are passed over when it has issues in store 1, its
// finished good when it has one in store 3, each by its own kind.
// Issues and sales are valued at the moving-average purchase price as of
// the line's date, which sees the lines this run wrote before.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/money.h"
#include "common/core/result.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

inline constexpr const char* kMsgMissingRawMaterial = "Fali SUROVINA: ";
inline constexpr const char* kMsgMissingProduct = "Fali GOTOV PROIZVOD: ";
inline constexpr const char* kMsgBillsElsewhere = "Smetkite se vcituvaat so drug izbor vo menito !!!";
inline constexpr const char* kMsgInvoicesElsewhere =
    "Fakturite i drugite vidovi dokumenti se vcituvaat so drug izbor vo menito !!!";
inline constexpr const char* kTitleForDocument = "za dokument: ";
// %1 how many.
inline constexpr const char* kAskRewritePelmoraPartners =
    "Vo dokumentot ima %1 delovni partneri koi vekje postojat.\n"
    "Dali sakate da gi prezapisete? Imeto, adresata, postenskiot broj, danocniot broj, telefonot i faksot se "
    "zemaat od dokumentot, a rabatite, odlozenoto plakanje i edinicata se postavuvaat na 0.";
inline constexpr const char* kAskRewritePelmoraArticles =
    "Vo dokumentot ima %1 artikli koi vekje postojat.\n"
    "Dali sakate da gi prezapisete? Imeto, grupata i tarifata se zemaat od dokumentot, a nabavnata i prodaznite "
    "ceni, zalihite i bar kodot se postavuvaat odnovo.";
inline constexpr const char* kNoteOneSidedTransfers =
    "Dokumentite od vid 55 i 45 se zapisani samo kako izlez, bez priemot na prenosot vo drugiot magacin.";
// Followed by the work orders' numbers.
inline constexpr const char* kNoteGoodsPresent =
    "Gotovi proizvodi (vid 6) na rabotni nalozi koi vekje postojat i ne se prevzemeni povtorno: ";
inline constexpr const char* kNoteVatOnTop =
    "Danokot na stavkite e presmetan nad cenata bez danok (cena x stapka / 100).";

// The longest document number the sections store and compare.
inline constexpr int kPelmoraNumberWidth = 20;

// ---- readings of the layout --------------------------------------------------------------

// The VAT rate of a rate cell's number rounded to a whole number, a half to
// the even one: 18 or 5, any other value 0.
int pelmoraRate(double cell);
// The store of a store cell's leading number: 200 store 4, 300 store 3,
// anything else store 1.
int pelmoraStore(double leading);
// The kind of a sales row: 41 (47 for retail bills) unless the first three
// characters of column A read 355, 356, 357 or 358 (55, 45, 60, 42).
int pelmoraSalesKind(const QString& a, bool bills);
// Characters 3 to 5 of the document number are "320": a retail bill.
bool isPelmoraBill(const QString& number);
// The sale price is the purchase cost: the leading number of H lies
// between 354 and 359.
bool pelmoraSaleAtCost(double leadingH);

// The value of a work order's issues (kind 46, store 1, the number as
// stored): the sum of quantity x price of its lines, each product to four
// decimals.
ResultOf<Money> workOrderIssueValue(const QSqlDatabase& db, const QString& number);

// ---- the sections ----------------------------------------------------------------------------

Result importPelmoraPartners(StockImport& cx);
Result importPelmoraArticles(StockImport& cx);
Result importPelmoraReceipts(StockImport& cx);
Result importPelmoraWorkOrders(StockImport& cx);
// Under `fakturi` a retail bill's row, under `smetki` any other row, is
// refused with its own box (cx.boxes) and nothing of it is written; the
// default kind is 47 under `smetki`, else 41.
Result importPelmoraSales(StockImport& cx, bool fakturi, bool smetki);

// Runs the ticked sections of the Pelmora layout in their order; chkDelPar
// and chkArtikal are cleared when their sections end.
Result runPelmora(StockImport& cx, KindBoxes& boxes);

}  // namespace dx::transfer
