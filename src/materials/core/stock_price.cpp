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

namespace {

// The read of the lines that count, of the articles `articleTest` picks
// (its values first), in the walk's order after `firstOrder`.
QString stockLinesSql(const Dialect& d, const QString& articleTest, const AverageRule& rule, const QDate& date,
                      int store, QVariantList* values, const QString& firstOrder = {}) {
  // Lines of kinds 80 and above change neither sum: the read leaves them
  // out, in the article's index (which carries every column read).
  QString sql = "SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn, matArtikal FROM dMater WHERE " +
                articleTest + " AND matMagacin = ? AND matVidDok < 80";
  *values << store;
  if (rule.upToDate) {
    sql += " AND matDatum IS NOT NULL AND matDatum <= ?";
    *values << value::dateToDb(date);
  }
  // Lines without a date first on both engines, as the article's index
  // holds them (so the index gives the order).
  QStringList order;
  if (!firstOrder.isEmpty()) order << firstOrder << d.orderKey("matMagacin");
  order << d.orderKey("matDatum");
  if (rule.fullOrder || rule.dateKindOrder) order << d.orderKey("matVidDok");
  if (rule.fullOrder) order << d.orderKey("matBrojDok") << d.orderKey("matStavka");
  return sql + " ORDER BY " + order.join(", ");
}

}  // namespace

ResultOf<StockPrice> nabavnaCena(const QSqlDatabase& db, int store, const QString& article, const QDate& date,
                                 AverageRule rule, const StockContext& ctx) {
  const Dialect& d = Dialect::of(db);
  QVariantList values{article};
  const QString sql = stockLinesSql(d, d.foldedKey("matArtikal") + " = " + d.foldedKey("?"), rule, date, store, &values);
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

ResultOf<QHash<QString, StockPrice>> stockPrices(const QSqlDatabase& db, int store, const QStringList& articles,
                                                 const QDate& date, AverageRule rule, const StockContext& ctx) {
  QHash<QString, StockWalk> walks;
  QStringList codes;
  for (const QString& a : articles) {
    const QString key = value::codeKey(a);
    if (walks.contains(key)) continue;
    walks.insert(key, StockWalk{rule});
    codes << a;
  }
  if (!codes.isEmpty()) {
    const Dialect& d = Dialect::of(db);
    QVariantList values{d.textsValue(codes)};
    // The articles one after the other along their index, each in the walk's order.
    const QString sql = stockLinesSql(d, d.oneOfFoldedTexts("matArtikal"), rule, date, store, &values,
                                      d.foldedKey("matArtikal"));
    RowReader rows(db, sql, values);
    StoredValue v[5];
    StockWalk* walk = nullptr;
    QString lastCode;
    while (rows.next()) {
      const QString code = rows.value(5).toString();
      if (!walk || code != lastCode) {
        const auto it = walks.find(value::codeKey(code));
        walk = it == walks.end() ? nullptr : &*it;
        lastCode = code;
      }
      if (!walk) continue;
      rows.values(0, 5, v);
      walk->add(static_cast<int>(v[0].longValue()), v[1].doubleValue(), v[2].money(), v[3].money(), v[4].money());
    }
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  }
  QHash<QString, StockPrice> out;
  for (auto it = walks.cbegin(); it != walks.cend(); ++it) out.insert(it.key(), it.value().result(store, ctx));
  return ResultOf<QHash<QString, StockPrice>>::okWith(std::move(out));
}

}  // namespace dx::materials
