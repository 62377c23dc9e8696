#include "materials/core/stock_price.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"

namespace dx::materials {

void StockWalk::add(int kind, double quantity, Money price, Money zavTros, Money rabatIzn) {
  if (isInKind(kind)) {
    Money unit = price;
    const bool withCosts = !rule.costsOfReceiptsOnly || kind == 1 || kind == 2;
    if (withCosts && !rule.noDependentCosts) unit += zavTros;
    if (!rule.noCustoms && (rule.customsOnEveryReceipt || kind == 2)) unit += rabatIzn;
    anyIn = true;
    kolicina = roundTenThousandth(kolicina + quantity);
    vrednost += unit.times(quantity);
    posledna = rule.lastInputWithCosts && !withCosts ? unit + zavTros : unit;
    if (rule.lastInputWithoutCustoms) posledna = withCosts || rule.lastInputWithCosts ? price + zavTros : price;
  } else if (isOutKind(kind)) {
    kolicina = roundTenThousandth(kolicina - quantity);
    vrednost -= price.times(quantity);
    if (rule.lastCostOfAnyLine) posledna = price;
  }
}

StockPrice StockWalk::result() const {
  StockPrice r;
  r.kolicina = kolicina;
  r.vrednost = vrednost;
  r.posledna = rule.lastCostOfAnyLine && !anyIn && !rule.lastCostWithoutInput ? Money() : posledna;
  if (vrednost > Money() && kolicina > 0)
    r.cena = vrednost.dividedBy(kolicina).value_or(Money());
  else if (rule.lastInputWithoutAverage)
    r.cena = r.posledna;
  if (rule.lastInputWhenZero && r.cena.isZero()) r.cena = r.posledna;
  return r;
}

StockPrice StockWalk::result(int store, const StockContext& ctx) const {
  StockPrice r = result();
  if (rule.returnAtLastInput && ctx.docKind == 3 && r.cena.isZero()) r.cena = posledna;
  if (rule.shopAtLastInput && store > 9) r.cena = posledna;
  if (rule.nonStockGroup && ctx.group == kNonStockGroup) {
    r.cena = Money();
    r.kolicina = kNonStockQuantity;
  }
  return r;
}

QString stockNumber(double v) {
  QString s = QString::number(roundTenThousandth(v), 'f', 4);
  while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
  return s == "-0" ? "0" : s;
}

bool stockTested(const StockTest& t) { return isOutKind(t.docKind) && !t.odjavnica && !t.changingLine; }

bool exceedsStock(const StockTest& t, double quantity, double stock) {
  return stockTested(t) && roundTenThousandth(quantity) > roundTenThousandth(stock);
}

ResultOf<StockPrice> nabavnaCena(const QSqlDatabase& db, int store, const QString& article, const QDate& date,
                                 AverageRule rule) {
  return nabavnaCena(db, store, article, date, rule, StockContext{});
}

ResultOf<StockPrice> nabavnaCena(const QSqlDatabase& db, int store, const QString& article, const QDate& date,
                                 AverageRule rule, const StockContext& ctx) {
  QString sql =
      "SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn FROM dMater "
      "WHERE matArtikal = ? AND matMagacin = ?";
  QVariantList values{article, store};
  if (rule.upToDate) {
    sql += " AND matDatum IS NOT NULL AND matDatum <= ?";
    values << value::dateToDb(date);
  }
  sql += rule.fullOrder        ? " ORDER BY matDatum, matVidDok, matBrojDok, matStavka"
         : rule.dateKindOrder ? " ORDER BY matDatum, matVidDok"
                              : " ORDER BY matDatum";
  // Run for line after line of a document: kept prepared.
  QSqlError e;
  KeptQuery q = runKept(db, sql, values, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  StockWalk walk{rule};
  while (q->next())
    walk.add(q->value(0).toInt(), q->value(1).toDouble(), Money::fromDb(q->value(2)), Money::fromDb(q->value(3)),
             Money::fromDb(q->value(4)));
  return ResultOf<StockPrice>::okWith(walk.result(store, ctx));
}

}  // namespace dx::materials
