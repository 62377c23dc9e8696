#pragma once
// Numbering: the next number of a kind, a store and kind, or a desk, read
// and taken inside the transaction that saves the rows carrying it, so that
// two stations never get one number.
//
// A number is never reserved ahead: the window proposes one (propose...) to
// show, and the save takes the number afresh (take...) inside its own
// transaction and writes its rows with it before the transaction ends.  The
// take refuses to run outside a transaction that holds the write lock: on
// both engines an outermost Transaction of TxMode::Immediate (it takes the
// database's write lock, see transaction.h), so that the second station
// waits for the first to commit and then reads the number the first one
// wrote.
//
//   Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
//     ResultOf<qint64> broj = numbering::takeJournalNumber(db, "FIN");
//     if (!broj) return broj;
//     ... write the journal's lines with broj.value ...
//     return Result::ok();
//   });
//
// The counters read the highest number in use with one indexed query: a
// whole-number column by MAX over an index that starts with the scope
// columns and ends with the number; a text number by the value of its
// leading digits (Dialect::leadingDigits()), over an index on that
// expression (see documentNumberIndexSql()).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::numbering {

// The rows that share one counter: a table, its number column, and the
// columns that pick the kind, store or desk, each with its value (bound).
struct Scope {
  QString table;
  QString column;
  std::vector<std::pair<QString, QVariant>> where;
  // Further expressions of the program's own (never outside input), each
  // equal to its bound value; an index on the expression serves the read.
  std::vector<std::pair<QString, QVariant>> whereExpressions = {};
};

// How the numbers of a column are read.
enum class Read {
  Whole,          // a whole-number column: its largest value
  LeadingDigits,  // a text column: the largest value of its leading digits ("00012/26" is 12)
  // A text column: the value of the leading digits of its greatest text
  // ("123" beats "00012/26" and gives 123; "00012/23" beats "00003/24";
  // a text that starts with no digit gives 0).
  GreatestText,
};

// The largest number in use in the scope, nullopt when none (or only
// empty values); read on `db` as it stands.
ResultOf<std::optional<qint64>> highest(const QSqlDatabase& db, const Scope& scope, Read read);

// The query that reads the highest number (its bound values are the scope's,
// in order): stored value, then the value as `read` reads it.
QString highestSql(const QSqlDatabase& db, const Scope& scope, Read read);

// Whether a number is in use in the scope (the stored value compared as
// stored: a text number as text, letter case aside).
ResultOf<bool> inUse(const QSqlDatabase& db, const Scope& scope, const QVariant& number);

// Takes the next number of a counter inside the caller's transaction:
// `next` makes the number from the highest in use (nullopt: none).  When
// `skipTaken` is set and the number made is in use already (a counter that
// wraps around), the following candidates are tried, each made by `next`
// from the one before, until a free one turns up; a counter with no free
// number left is refused.  Refused without reading when the connection has
// no transaction holding the write lock (see above).
using Next = std::function<QVariant(std::optional<qint64> last)>;
ResultOf<QVariant> take(const QSqlDatabase& db, const Scope& scope, Read read, const Next& next,
                        bool skipTaken = false);

// The proposal a window shows of such a counter before a save takes one:
// the number `next` makes from the highest in use and, past numbers in use
// already (a counter that wrapped), the following candidates, at most
// `maxTries` more; refused (kMsgNoFreeNumber) when none of them is free.
// Reads without the write lock.
ResultOf<QVariant> propose(const QSqlDatabase& db, const Scope& scope, Read read, const Next& next, int maxTries);

// The text of the refusal of a take outside a write transaction.
inline constexpr const char* kMsgNoWriteTransaction =
    "Brojot moze da se zeme samo vo transakcija za zapisuvanje.";
// The refusal of a counter without a free number.
inline constexpr const char* kMsgNoFreeNumber = "Nema sloboden broj za dokumentot.";

// ---- journal numbers ----------------------------------------------------------

// The journal kind's counter: dNalog.nalBroj of the kind nalVid, the kind
// as kinds are stored (without its trailing blanks: "BP  " counts "BP").
Scope journalScope(const QString& kind);
// The highest journal number of the kind plus 1; 1 when the kind has none.
// A `max` above 0 refuses a number beyond it (a kind whose numbers are
// limited, e.g. to 32767).
ResultOf<qint64> proposeJournalNumber(const QSqlDatabase& db, const QString& kind, qint64 max = 0);
ResultOf<qint64> takeJournalNumber(const QSqlDatabase& db, const QString& kind, qint64 max = 0);

// ---- document numbers -----------------------------------------------------------

// How the next document number of a store and kind is made from the last
// one (the stored number of the highest value):
enum class DocNumbering {
  // "00001/26" when there is none; else the value of the last number's
  // leading digits plus 1, its last five digits, "/" and the two digits of
  // the current year: 00012/25 gives 00013/26 in 2026, 99999/26 gives
  // 00000/26.
  FiveDigitsYear,
  // As FiveDigitsYear; but a last number longer than 10 characters (blanks
  // around it aside) is read as a whole number and the next is that number
  // plus 1 in plain digits, without leading zeros or year.
  PlainAfterLongNumber,
  // As FiveDigitsYear when there is none; else the last number (blanks
  // aside) read as a whole number plus 1, in plain digits; a last number of
  // another form ("00001/26") gives its leading digits plus 1.
  PlainAfterAnyNumber,
};

// The counter of the stock documents of a store and kind: dMater.matBrojDok
// of matMagacin and matVidDok.
Scope documentScope(int store, int kind);
// The index that keeps the read of a document counter to one seek.
QString documentNumberIndexSql(const Dialect& d);
QString documentNumberIndexSql(const QSqlDatabase& db);
// The books of stock documents whose kinds number over every store: the
// stock documents (dMater) and the storekeeper's documents (dMagac).
enum class Book { Stock, Warehouse };
// The counter of a document kind over every store of the company:
// dMater.matBrojDok of matVidDok (dMagac.magBrojDok of magVidDok).  The
// receipts, invoices, shop receipts, levellings and the storekeeper's
// documents number so: no two documents of a kind share a number, and the
// posted guard, by journal kind and number, finds only the document's own
// journal.
Scope kindScope(int kind, Book book = Book::Stock);
// Its read is one seek of sharedJournalIndexSql()'s index (dMagac: of its
// index on the kind and the number).
// Whether a document of the kind in another store than `store` carries the
// number (compared as stored, letter case aside).
ResultOf<bool> heldByAnotherStore(const QSqlDatabase& db, int store, int kind, const QString& number,
                                  Book book = Book::Stock);

// "00013/26": the last five digits of n, "/" and the year's last two digits.
QString fiveDigitsYear(qint64 n, const QDate& today);
// The number that follows `last` (the stored text of the highest value;
// empty or nullopt when the store and kind have none) under `how`.
// nullopt when `last` is digits too many to be a whole number exactly.
std::optional<QString> nextDocumentNumber(const std::optional<QString>& last, const QDate& today,
                                          DocNumbering how = DocNumbering::FiveDigitsYear);

// The proposal shown in the number box, and the number taken by the save:
// the next over every store of the kind (kindScope).  The take skips a
// number in use already (after the counter wrapped to 00000), so that two
// documents never share one number.
ResultOf<QString> proposeDocumentNumber(const QSqlDatabase& db, int kind, const QDate& today,
                                        DocNumbering how = DocNumbering::FiveDigitsYear);
ResultOf<QString> takeDocumentNumber(const QSqlDatabase& db, int kind, const QDate& today,
                                     DocNumbering how = DocNumbering::FiveDigitsYear);
// The same for a text number column of any table, its counter picked by
// `scope` (the service documents: one counter per kind).
ResultOf<QString> proposeDocumentNumber(const QSqlDatabase& db, const Scope& scope, const QDate& today,
                                        DocNumbering how = DocNumbering::FiveDigitsYear);
ResultOf<QString> takeDocumentNumber(const QSqlDatabase& db, const Scope& scope, const QDate& today,
                                     DocNumbering how = DocNumbering::FiveDigitsYear);

// ---- outlet purchases -------------------------------------------------------------

// The purchases of a hospitality outlet: the last character of the
// outlet's code, a four-digit counter of the outlet and kind, "/" and the
// two digits of the current year ("10001/26" the first of outlet 21 in
// 2026).  The counter goes on from the highest value of the leading digits
// in use (the outlet digit included, the year suffix aside): n = that value
// plus 1 (1 when there is none), its last four digits.  Once the counter
// has passed 9999 (those four digits 0000) no number is made: the window
// asks the user to type one.
inline constexpr const char* kMsgOutletCounterFull =
    "Brojacot na dokumentite na ovoj objekt i vid e iskoristen do 9999: vnesete go brojot na dokumentot racno.";
// The number that follows the highest value in use (nullopt: none);
// nullopt past 9999.
std::optional<QString> nextOutletNumber(int store, std::optional<qint64> last, const QDate& today);
// The proposal shown in the number box, and the number the save takes
// inside its transaction; refused past 9999 (kMsgOutletCounterFull).
ResultOf<QString> proposeOutletNumber(const QSqlDatabase& db, int store, int kind, const QDate& today);
ResultOf<QString> takeOutletNumber(const QSqlDatabase& db, int store, int kind, const QDate& today);

// The sales of an outlet count the same way, their number ending in "/"
// and the document kind instead of the year ("00001/47" the first kind-47
// sale of outlet 20).
std::optional<QString> nextOutletNumber(int store, std::optional<qint64> last, const QString& suffix);
ResultOf<QString> proposeOutletSaleNumber(const QSqlDatabase& db, int store, int kind);
ResultOf<QString> takeOutletSaleNumber(const QSqlDatabase& db, int store, int kind);

// ---- transfers between stores ---------------------------------------------------

// The transfer notes of a giving store (its issue rows of the transfer's
// giving kind: 45 between warehouses, 46 between outlets): the first of the
// store is the last character of its code, "0001/" and the two digits of
// the current year ("20001/26" for store 22 in 2026); every later one the
// last five digits of "00000" followed by the highest value in use plus 1,
// "/" and the year's digits (20009/26 gives 20010/26, 412/25 gives
// 00413/26, 99999/26 gives 00000/26).
QString nextTransferNumber(int store, std::optional<qint64> highest, const QDate& today);
// The proposal shown in the number box (a number in use already, after the
// counter has wrapped, is passed over, and so is a number whose journal is
// not free, see below), and the take of a save inside its write
// transaction.
ResultOf<QString> proposeTransferNumber(const QSqlDatabase& db, int store, int givingKind, const QDate& today);
ResultOf<QString> takeTransferNumber(const QSqlDatabase& db, int store, int givingKind, const QDate& today);

// ---- journals that several counters share --------------------------------------

// A journal kind under which the documents of several kinds are posted,
// each under the value of its number's leading digits: the transfers of
// both transfer windows, the warehouse transfer (giving kind 45) and the
// outlet transfer (46), post as "PREN".  Their counters run per store and
// kind, so two of them can reach one value; a value is free for a new
// document only while its journal is: no line of the journal kind carries
// it, and no document of those kinds, in any store, is numbered with it
// (it would take the journal when it is posted).
struct SharedJournal {
  QString vid;
  std::vector<int> kinds;  // the giving kinds posted under it
};
// The transfers' journal: "PREN" of the kinds 45 and 46.
const SharedJournal& transferJournal();
// The shared journal a giving kind's documents are posted under; nullptr
// for a kind that shares none.
const SharedJournal* sharedJournalOf(int givingKind);
// The index that reads the documents of a kind by their number's value, in
// any store: the kind, then the value (a kind's counter, kindScope, and a
// shared journal's values in a range).
QString sharedJournalIndexSql(const Dialect& d);
// The read of the values of one kind's numbers in a range of values (its
// bound values: the kind, the range's first value and the value past it).
QString sharedJournalValuesSql(const QSqlDatabase& db);
// The first value from `from` on whose journal is free.
ResultOf<qint64> firstFreeJournalValue(const QSqlDatabase& db, const SharedJournal& j, qint64 from);

// The semi-products an outlet makes count as its purchases do, over its
// product rows (kind 4): "20001/26" the first of outlet 22 in 2026, the
// year from the clock; past 9999 the user types the number (a counter
// that began again at 0000 would meet the numbers of its first round).
inline constexpr int kOutletSemiProductKind = 4;
ResultOf<QString> proposeOutletSemiProductNumber(const QSqlDatabase& db, int store, const QDate& today);
ResultOf<QString> takeOutletSemiProductNumber(const QSqlDatabase& db, int store, const QDate& today);

// ---- warehouse documents --------------------------------------------------------

// The numbers of the storekeeper's documents of a store and kind:
// dMagac.magBrojDok of magMagacin and magVidDok.
Scope warehouseScope(int store, int kind);
// The proposal, over every store of the kind (kindScope of Book::Warehouse,
// read as GreatestText): "00001/" and the year's two digits when the kind
// has no document; else the leading digits of the greatest number plus 1,
// its last five digits (99999 gives 00000), "/" and the year's two digits.
ResultOf<QString> proposeWarehouseNumber(const QSqlDatabase& db, int kind, const QDate& today);

// ---- work orders ------------------------------------------------------------------

// The work orders' counter: the leading digits of DrabNalozi.rabBrojNalog,
// over every order whatever its year.
Scope workOrderScope();
// The index that keeps the read of the work orders' counter to one seek.
QString workOrderNumberIndexSql(const Dialect& d);
// The first work-order number's counter.
inline constexpr qint64 kFirstWorkOrder = 10001;
// The number that follows the highest in use (nullopt: none): that value
// plus 1 in plain digits (no leading zeros, 99999 gives 100000), "/" and
// the last two digits of the accounting year; "10001/" and those digits
// when there is none.  The suffix of the stored numbers plays no part.
QString nextWorkOrderNumber(std::optional<qint64> last, int activeYear);
// The proposal shown in the number box, and the number a save of a new
// order takes inside its transaction.
ResultOf<QString> proposeWorkOrderNumber(const QSqlDatabase& db, int activeYear);
ResultOf<QString> takeWorkOrderNumber(const QSqlDatabase& db, int activeYear);

// ---- counters of a desk or kind ---------------------------------------------------

// The highest whole number of the scope plus 1; `first` when there is none.
ResultOf<qint64> proposeCounter(const QSqlDatabase& db, const Scope& scope, qint64 first = 1);
ResultOf<qint64> takeCounter(const QSqlDatabase& db, const Scope& scope, qint64 first = 1);

// ---- cash documents -----------------------------------------------------------------

// The side of a cash document as a number the index holds: 1 a receipt
// (kind below 50), 2 a payment.
enum class CashSide { Receipts = 1, Payments = 2 };
// The side of a kind.
CashSide cashSideOf(qint64 kind);
// The expression that gives the side of a dBlagajna row.
QString cashSideSql();
// The counter of one side of a desk: the leading digits of blaBrojDokument
// of the desk's receipts or payments.
Scope cashScope(int desk, CashSide side);
// The index that keeps the read of a desk's counter to one seek.
QString cashNumberIndexSql(const Dialect& d);
// The highest number a desk's receipts or payments take: five digits, never
// wrapped round to 00000.
inline constexpr qint64 kLastCashNumber = 99999;
// "00013/KP": the last five digits of n and the suffix of the side.
QString cashNumber(qint64 n, const QString& suffix);
// The number that follows `last` (the highest leading digits of the side,
// nullopt when it has none): 1 after none; nullopt past kLastCashNumber.
std::optional<qint64> nextCashNumber(std::optional<qint64> last);
// The proposal of the desk's side, nullopt when the side has used up its
// numbers (the user types one).
ResultOf<std::optional<QString>> proposeCashNumber(const QSqlDatabase& db, int desk, CashSide side,
                                                   const QString& suffix);
// Whether a desk holds a document of that number, on either side (both
// sides share the desk's key).
ResultOf<bool> cashNumberInUse(const QSqlDatabase& db, int desk, const QString& number);

}  // namespace dx::numbering
