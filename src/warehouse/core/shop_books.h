#pragma once
// The books of a shop run at a warehouse, read from its stock lines (dMater):
// the trade book (ET form) of a store in a period, one row per bill (kind 47)
// and daily fiscal report (kind 95) with the turnover before the period; and
// the review of its bills (kind 47): one row per bill with its sums, paged,
// the totals of the list, the lines of one bill and its delete.
//
//   TradeBookFilter f{1, QDate(2013, 1, 1), QDate(2013, 12, 31)};
//   ResultOf<TradeBook> b = readTradeBook(db, f);   // b.value.rows, b.value.prev...
//
//   BillRows rows;  rows.open(db, billFilter);      // the first page; fetchMore() the next
//   ResultOf<BillTotals> t = billTotals(db, billFilter);
//   deleteBill(db, rights, {store, number}, profil); // rights, posted, locks: one transaction
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/review.h"
#include "common/core/db/paged_read.h"

namespace dx::warehouse {

inline constexpr int kKindShopBill = 47;    // bill of the shop at the warehouse ("PLT")
inline constexpr int kKindDailyReport = 95; // daily fiscal report of cash takings ("DFI")

// ---- trade book -------------------------------------------------------------------

struct TradeBookFilter {
  int magacin = 1;
  QDate od, doDatum;  // both included
};

// One document of the book.  A bill carries its amount as supply and as
// sale, a daily report as takings.
struct TradeBookRow {
  int number = 0;     // running number from 1
  QDate datum;
  QString naziv;      // "PLT" or "DFI"
  int vid = 0;
  QString broj;
  Money nabavna, prodazna, pazar;
};

// One group of the period query: a kind, number and date with the sum of its
// lines' amounts (quantity x (sale price + VAT per unit)).
struct TradeBookGroup {
  int vid = 0;
  QString broj;
  QDate datum;
  Money iznos;
};

struct TradeBook {
  Money pocNabavna, pocProdazna, pocPazar;  // before the period
  Money nabavna, prodazna, pazar;           // in the period
  std::vector<TradeBookRow> rows;
  Money vkNabavna() const { return pocNabavna + nabavna; }
  Money vkProdazna() const { return pocProdazna + prodazna; }
  Money vkPazar() const { return pocPazar + pazar; }
  // Whether the period has any turnover (the grid and the print open then).
  bool hasTurnover() const { return !nabavna.isZero() || !prodazna.isZero() || !pazar.isZero(); }
};

// The control-break walk: consecutive groups of the same kind and number are
// one document (its date the last group's); the period totals come with them.
void walkTradeBook(const std::vector<TradeBookGroup>& groups, TradeBook& book);

// The previous balance (every earlier line of the store's kinds 47 and 95)
// and the period's documents: the groups joined to the document kinds (a
// kind missing there drops out of the period, not of the previous balance),
// ordered by date, kind and number (as text).
ResultOf<TradeBook> readTradeBook(const QSqlDatabase& db, const TradeBookFilter& f);

// ---- bill review -------------------------------------------------------------------

enum class BillOrder { Number, Date };

struct BillFilter {
  int magacin = 1;
  QDate od, doDatum;
  BillOrder order = BillOrder::Number;
};

// One bill: its lines grouped by number, date, partner, due date and
// currency (a line whose partner has no row is left out).
struct BillRow {
  QString broj;
  QDate datum;
  qint64 partner = 0;
  QString dobavuvac;
  QDate dospeva;
  QString deviza;
  Money nabavna, razlika, bezDdv, ddv, prodazna, devizna;
};

struct BillTotals {
  int count = 0;
  Money nabavna, razlika, bezDdv, ddv, prodazna;
};
ResultOf<BillTotals> billTotals(const QSqlDatabase& db, const BillFilter& f);

// The bills of the filter read a page at a time, in the filter's order (then
// by the rest of the bill's head, so a page boundary splits no tie).
class BillRows : public PagedRead<BillRow, BillFilter> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};

// The lines of one bill joined to their article (a line whose article has
// no row is not shown), in line order: matStavka, matArtikal, ImeArtikal,
// matEdm, matKolicina, CenaBez, CenaBez, matDanok, Prodazna, matDeviza,
// matDevCena, matProcent.
materials::SqlQuery billLinesQuery(int magacin, const QString& broj);

// The rights of the shop at the warehouse: deleting a bill needs level 4.
inline constexpr materials::DocRights kShopRights{
    "dozProdPriMag", "Nemate dozvola za vnesuvanje vo Prodavnicata pri Magacin",
    "Nemate dozvola za promena vo Prodavnicata pri Magacin", "Nemate dozvola za brisenje vo Prodavnicata pri Magacin"};

// Deletes every line of the bill in one transaction.  Refused without level
// 4 of dozProdPriMag, for a posted bill (its journal, under the journal kind
// of kind 47 and the number the posting writes) and when a line lies in a
// locked month.
Result deleteBill(const QSqlDatabase& db, const RightsRow& rights, int magacin, const QString& broj,
                  const QString& profil);

}  // namespace dx::warehouse
