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
#include <QSqlDatabase>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::materials {

struct AverageRule {
  // Customs and customs costs per unit (matRabatIzn) count in the cost of
  // every incoming line (the receipt window); false: only of import
  // receipts, kind 2 (where matRabatIzn of other kinds holds a discount).
  bool customsOnEveryReceipt = true;
  // Only lines dated up to the date count (lines without a date never do);
  // false: every line of the article in the store, dated or not.
  bool upToDate = true;
};

struct StockPrice {
  double kolicina = 0;  // stock quantity Q, four decimals; may be 0 or below
  Money vrednost;       // remaining value V
  Money cena;           // average price C = V / Q, or 0
};

// The sums of one line, for callers that walk lines of their own.
struct StockWalk {
  AverageRule rule;
  double kolicina = 0;
  Money vrednost;
  void add(int kind, double quantity, Money price, Money zavTros, Money rabatIzn);
  StockPrice result() const;
};

// One read of dMater restricted by article, store and date.
ResultOf<StockPrice> nabavnaCena(const QSqlDatabase& db, int store, const QString& article, const QDate& date,
                                 AverageRule rule = {});

// The document-kind classes.
inline bool isInKind(int kind) { return kind < 40; }
inline bool isOutKind(int kind) { return kind > 39 && kind < 80; }

}  // namespace dx::materials
