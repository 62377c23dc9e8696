#include "materials/core/stock_price.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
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
  // Lines of kinds 80 and above change neither sum: the read leaves them
  // out, in the article's index (which carries every column read).
  const Dialect& d = Dialect::of(db);
  QString sql = "SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn FROM dMater WHERE " +
                d.foldedKey("matArtikal") + " = " + d.foldedKey("?") + " AND matMagacin = ? AND matVidDok < 80";
  QVariantList values{article, store};
  if (rule.upToDate) {
    sql += " AND matDatum IS NOT NULL AND matDatum <= ?";
    values << value::dateToDb(date);
  }
  // Lines without a date first on both engines, as the article's index
  // holds them (so the index gives the order).
  QStringList order{d.orderKey("matDatum")};
  if (rule.fullOrder || rule.dateKindOrder) order << d.orderKey("matVidDok");
  if (rule.fullOrder) order << d.orderKey("matBrojDok") << d.orderKey("matStavka");
  sql += " ORDER BY " + order.join(", ");
  // An article may have thousands of lines: read straight from the engine,
  // each value in its own form.
  RowReader rows(db, sql, values);
  StockWalk walk{rule};
  StoredValue v[5];
  while (rows.next()) {
    rows.values(0, 5, v);
    walk.add(static_cast<int>(v[0].longValue()), v[1].doubleValue(), v[2].money(), v[3].money(), v[4].money());
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<StockPrice>::okWith(walk.result(store, ctx));
}

}  // namespace dx::materials
