#pragma once
// Stock and moving-average purchase price of an article in a store as of a
// date (NabavnaCena), over the stock-document lines of dMater.
//
// Every line of a kind below 40 takes goods in: it adds its quantity and its
// full purchase cost, quantity x (price + dependent costs + customs); every
// line of kinds 40 to 79 takes them out at the price it stored when it was
// issued; kinds 80 and above change neither.  The average is what remains of
// the value divided by what remains of the quantity, 0 unless both are above
// 0.  Each sum is kept to four decimals after every line, so the order of the
// lines does not matter.
//
// The windows that value stock at purchase cost differ in small points; each
// difference is a switch of AverageRule, set by the window whose rule it is.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::materials {

struct AverageRule {
  // Customs and customs costs per unit (matRabatIzn) count in the cost of
  // every incoming line (the receipt window); false: only of import
  // receipts, kind 2 (where matRabatIzn of other kinds holds a discount).
  bool customsOnEveryReceipt = true;
  // No customs at all: an incoming line costs its price and dependent costs.
  bool noCustoms = false;
  // No dependent costs either: an incoming line costs its price alone
  // (with `noCustoms`, the outlet's semi-product components).
  bool noDependentCosts = false;
  // Only lines dated up to the date count (lines without a date never do);
  // false: every line of the article in the store, dated or not.
  bool upToDate = true;

  // The invoice window's corrections of the average, applied in this order
  // after the walk (so the last one named decides):
  // a buyer's return (document kind 3) priced 0 takes the last input price;
  bool returnAtLastInput = false;
  // a shop or outlet (store above 9) takes the last input price, whatever
  // the average;
  bool shopAtLastInput = false;
  // an article of group 1000 (no stock kept) has price 0 and the stock
  // kNonStockQuantity, so that no quantity is refused.
  bool nonStockGroup = false;

  // Without an average (the quantity or the value on hand not above 0) the
  // price is the last input price.
  bool lastInputWithoutAverage = false;

  // Dependent costs count only on receipts of kinds 1 and 2; the other
  // incoming kinds count at their price alone.
  bool costsOfReceiptsOnly = false;
  // The last unit cost is that of the last line counted, an issue at its
  // price included; 0 while no incoming line was met.
  bool lastCostOfAnyLine = false;
  // The last unit cost is that of the last line counted even when no
  // incoming line was met (an issue at its price); false: 0 then.
  bool lastCostWithoutInput = false;
  // Lines are walked in date, kind, number and line order, so that the last
  // unit cost of a day does not depend on how the engine returns its lines;
  // false: by date alone.
  bool fullOrder = false;
  // Lines are walked in date and kind order, so that on one day the inputs
  // come before the issues.
  bool dateKindOrder = false;
  // The last input price of every incoming kind holds its dependent costs,
  // also where `costsOfReceiptsOnly` leaves them out of the value.
  bool lastInputWithCosts = false;
  // The last input price leaves out the customs per unit (price and
  // dependent costs alone), while the value counts them.
  bool lastInputWithoutCustoms = false;
  // A price of 0 after the walk, an average that rounds to 0 included,
  // becomes the last input price.
  bool lastInputWhenZero = false;

  // The rule of the goods invoice window: customs of import receipts only,
  // the three corrections; `upToDate` the option "do datum na Dokument"
  // (true) or "bez ograni~uvawe" (false).
  static AverageRule invoice(bool upToDate) {
    AverageRule r;
    r.customsOnEveryReceipt = false;
    r.upToDate = upToDate;
    r.returnAtLastInput = r.shopAtLastInput = r.nonStockGroup = true;
    return r;
  }
  // The rule of the take-over of warehouse documents: customs of import
  // receipts only, the last input price where there is no average;
  // `upToDate` the option "Nab.cena do datum na dokument" (true) or
  // "Nab.cena bez ograni~uvawe" (false).
  static AverageRule takeOver(bool upToDate) {
    AverageRule r;
    r.customsOnEveryReceipt = false;
    r.upToDate = upToDate;
    r.lastInputWithoutAverage = true;
    return r;
  }
  // The rule of the recalculation of purchase prices: customs of import
  // receipts, dependent costs of receipts, the last unit cost of any line
  // where there is no average.
  static AverageRule recalculation() {
    AverageRule r;
    r.customsOnEveryReceipt = false;
    r.costsOfReceiptsOnly = true;
    r.lastCostOfAnyLine = true;
    r.lastInputWithoutAverage = true;
    return r;
  }
  // The rule of the moves between stores (warehouse, shop), up to the
  // document date: each unit at the giving store's moving average, the
  // customs and dependent costs of every receipt included, so that what
  // stays keeps its average; price 0 without an average (the shop's window
  // asks the price then).
  static AverageRule warehouseTransfer() { return {}; }
  // The rule of the requisition from a work order: dependent costs of
  // receipts (kinds 1 and 2), customs of import receipts, the last unit
  // cost of the last line counted (an issue included) where there is no
  // average, lines in date, kind, number and line order.  The requisition
  // window's own rule is the default one.
  static AverageRule workOrderRequisition() {
    AverageRule r = recalculation();
    r.lastCostWithoutInput = true;
    r.fullOrder = true;
    return r;
  }
  // The rule of a production line's components: that of the requisition
  // from a work order, the last unit cost of every input with its
  // dependent costs.
  static AverageRule productionComponent() {
    AverageRule r = workOrderRequisition();
    r.lastInputWithCosts = true;
    return r;
  }
  // The rule of the block cutting: customs of import receipts, dependent
  // costs in the value of receipts (kinds 1 and 2) only but in the last
  // input price of every incoming line, lines in date and kind order, the
  // last input price where there is no average.
  static AverageRule cutting() {
    AverageRule r;
    r.customsOnEveryReceipt = false;
    r.costsOfReceiptsOnly = true;
    r.lastInputWithCosts = true;
    r.dateKindOrder = true;
    r.lastInputWithoutAverage = true;
    return r;
  }
  // The shop receipt window's last receipt cost and stock: every incoming
  // line at price, dependent costs and customs, up to the date, lines in
  // date, kind, number and line order so that the last cost of a day does
  // not depend on the engine.
  static AverageRule shopLastReceipt() {
    AverageRule r;
    r.fullOrder = true;
    return r;
  }
  // The outlet purchase window's average and stock, up to the document
  // date: every incoming line at price, dependent costs and customs; where
  // there is no average (nothing on hand, or no value) the unit cost of the
  // last line walked, an issue at its price or an input at price and
  // dependent costs; 0 without lines.  Lines in date, kind, number and line
  // order.
  static AverageRule outletPurchase() {
    AverageRule r;
    r.lastCostOfAnyLine = true;
    r.lastCostWithoutInput = true;
    r.lastInputWithoutAverage = true;
    r.lastInputWithoutCustoms = true;
    r.fullOrder = true;
    return r;
  }
  // The outlet transfer window's average and stock, up to the document
  // date: every incoming line at price, dependent costs and customs; where
  // the price comes out 0 (no average, or one that rounds to 0) the unit
  // cost of the last line walked, an issue at its price or an input at
  // price and dependent costs; 0 without lines.  Lines in date, kind,
  // number and line order, so that the last line is the same on every
  // engine.
  static AverageRule outletTransfer() {
    AverageRule r = outletPurchase();
    r.lastInputWhenZero = true;
    return r;
  }
  // The semi-product window's component cost (NabCenaSurovina), up to the
  // document date: every incoming line at its price alone (neither
  // dependent costs nor customs), issues at their price.  Where there is no
  // average the price is asked of the user (hospitality/core/semi_product.h,
  // askedComponentPrice); the rule leaves it 0 then.
  static AverageRule outletComponent() {
    AverageRule r;
    r.noCustoms = true;
    r.noDependentCosts = true;
    return r;
  }
  // The rule of the workbook imports of stock documents, up to the line's
  // date, by date: customs of import receipts (kind 2) only; where the
  // price comes out 0 (no average, or one that rounds to 0) the unit cost
  // of the last incoming line, 0 without one.
  static AverageRule workbookImport() {
    AverageRule r;
    r.customsOnEveryReceipt = false;
    r.lastInputWithoutAverage = true;
    r.lastInputWhenZero = true;
    return r;
  }
};

// The stock shown for an article of the group that keeps no stock.
inline constexpr double kNonStockQuantity = 123456789;
inline constexpr qint64 kNonStockGroup = 1000;

struct StockPrice {
  double kolicina = 0;  // stock quantity Q, four decimals; may be 0 or below
  Money vrednost;       // remaining value V
  Money cena;           // average price C = V / Q, or 0 (after the rule's corrections)
  Money posledna;       // last input price: the unit cost of the last incoming line by date
};

// What the corrections of the rule read besides the lines: the document
// kind being entered and the article's group.
struct StockContext {
  int docKind = 0;
  qint64 group = 0;
};

// The sums of one line, for callers that walk lines of their own.
struct StockWalk {
  AverageRule rule;
  double kolicina = 0;
  Money vrednost;
  Money posledna;
  bool anyIn = false;  // an incoming line was counted
  void add(int kind, double quantity, Money price, Money zavTros, Money rabatIzn);
  StockPrice result() const;
  // The result with the rule's corrections for a store and context.
  StockPrice result(int store, const StockContext& ctx) const;
};

// One read of dMater restricted by article, store and date.
ResultOf<StockPrice> nabavnaCena(const QSqlDatabase& db, int store, const QString& article, const QDate& date,
                                 AverageRule rule = {});
// The same with the rule's corrections, which read the store, the document
// kind and the article's group.  Lines are walked in date order (the last
// input price is the last incoming line's).
ResultOf<StockPrice> nabavnaCena(const QSqlDatabase& db, int store, const QString& article, const QDate& date,
                                 AverageRule rule, const StockContext& ctx);

// The same for many articles in one read (the ingredients of a recipe):
// each article's result under its value::codeKey, an article without lines
// counted as one with none.
ResultOf<QHash<QString, StockPrice>> stockPrices(const QSqlDatabase& db, int store, const QStringList& articles,
                                                 const QDate& date, AverageRule rule = {},
                                                 const StockContext& ctx = {});

// The document-kind classes.
inline bool isInKind(int kind) { return kind < 40; }
inline bool isOutKind(int kind) { return kind > 39 && kind < 80; }

// ---- the stock test of an outgoing line --------------------------------------
// (Its counterpart for writes that take incoming goods back: stock_left.h.)
// Lines of kinds 40 to 79 may not take more than the stock: refused when the
// quantity, read to four decimals, is above the stock.  Not tested: other
// kinds, a consignment sale ("Odjavnica" ticked), and a line being changed.
// A caller that tests a whole document per article passes the quantity the
// document takes of the article so far (its lines summed), so that two lines
// cannot together take more than the stock.
struct StockTest {
  int docKind = 0;
  bool odjavnica = false;
  bool changingLine = false;
};
bool stockTested(const StockTest& t);
// A number as the stock messages write it: no thousands separator, no
// trailing zeros ("10", "2.5").
QString stockNumber(double v);
// True when the line is tested and `quantity` is above `stock`.
bool exceedsStock(const StockTest& t, double quantity, double stock);

}  // namespace dx::materials
