#include "finance/reconcile/core/stock_sums.h"

#include <QSqlQuery>
#include <QStringList>

#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::reconcile {

QString saleWithVatSum(const Dialect& d) { return d.sumTimes("(matProdazna + matDanok)", "matKolicina"); }
QString costSum(const Dialect& d) { return d.sumTimes("matFaktCena", "matKolicina"); }
QString dependentCostsSum(const Dialect& d) { return d.sumTimes("matZavTros", "matKolicina"); }
QString dutySum(const Dialect& d) { return d.sumTimes("matRabatIzn", "matKolicina"); }
QString paidVatSum(const Dialect& d) { return d.sumTimes("matDanok", "matKolicina"); }

bool takesSum(const char* takes, const StockSumDef& s) {
  return !takes || QString::fromLatin1(takes).split(' ').contains(QLatin1String(s.alias));
}

SumLists sumLists(const Dialect& d, std::span<const StockSumDef> defs, const char* takes) {
  QStringList inner, outer;
  for (const StockSumDef& s : defs) {
    if (!takesSum(takes, s)) continue;
    inner << QString("%1 AS %2").arg(s.expr(d), s.alias);
    outer << d.moneyResult(QString("s.%1").arg(s.alias));
  }
  return {inner.join(", "), outer.join(", ")};
}

MatFinSums readSums(const QSqlQuery& q, int col, std::span<const StockSumDef> defs, const char* takes) {
  MatFinSums s;
  for (const StockSumDef& def : defs)
    if (takesSum(takes, def)) s.*(def.field) = Money::fromDb(q.value(col++));
  return s;
}

Result readPeriodAndDifference(const QString& datPoc, const QString& datZav, const QString& razlikaBox, QDate* od,
                               QDate* doo, Money* razlika) {
  *od = value::readDate(datPoc);
  if (!od->isValid())
    return Result::refused("Pogresen poceten datum: " + datPoc, "txtDatPoc").shownAs(MsgIcon::Question);
  *doo = value::readDate(datZav);
  if (!doo->isValid())
    return Result::refused("Pogresen kraen datum: " + datZav, "txtDatZav").shownAs(MsgIcon::Question);
  if (!razlikaBox.trimmed().isEmpty()) {
    const std::optional<double> r = value::readNumber(razlikaBox);
    if (!r || *r < 0 || Money::fromDouble(*r).isOverflow())
      return Result::refused(kMsgRazlika, "txtRazlika").shownAs(MsgIcon::Information, kTitleRazlika);
    *razlika = Money::fromDouble(*r);
  }
  return Result::ok();
}

Money onSide(Side side, Money dolzi, Money pobaruva) {
  return side == Side::Dolzi ? dolzi : side == Side::Pobaruva ? pobaruva : dolzi - pobaruva;
}

QString accountCondition(const Dialect& d, const QString& column, const QString& konto, bool prefix,
                         QVariantList* params) {
  if (prefix) {
    const cards::KeyRange r = cards::prefixRange(konto);
    QString where = column + " >= ?";
    *params << r.lo;
    if (!r.unbounded()) {
      where += " AND " + column + " < ?";
      *params << r.hi;
    }
    return where;
  }
  const auto [cond, values] = d.textKeyEquals(column, konto);
  *params << values;
  return cond;
}

QString journalSumsSql(const Dialect& d, const QString& keys, const QString& where, const QString& order) {
  QStringList outer;
  for (const QString& k : keys.split(", ")) outer << "s." + k;
  QString sql = QString("SELECT %1, %2, %3 FROM (SELECT %4, %5 AS dolzi, %6 AS pobaruva FROM dNalog WHERE %7 "
                        "GROUP BY %4) s")
                    .arg(outer.join(", "), d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), keys,
                         d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"), where);
  if (!order.isEmpty()) sql += " ORDER BY " + order;
  return sql;
}

report::Params comparisonNaslov(const ComparisonPrint& p) {
  const QString razlika = p.razlika.trimmed().isEmpty() ? "0" : p.razlika;
  report::Params r{{"Datum1", value::readDate(p.datPoc)},
                   {"Datum2", value::readDate(p.datZav)},
                   {"Iznos1", razlika},
                   {"Iznos2", p.vlez},
                   {"Iznos3", p.saldo},
                   {"Iznos4", p.izlez},
                   {"Tekst1", p.imeMagacin},
                   {"Tekst2", p.konto}};
  if (p.withKind) r.push_back({"Tekst3", p.imeDok});
  r.push_back({"Broj1", value::leadingWhole(p.magacin)});
  if (p.withKind) r.push_back({"Broj2", value::leadingWhole(p.vidDok)});
  r.push_back({"Broj3", static_cast<int>(p.side)});
  r.push_back({"Broj4", static_cast<int>(p.value)});
  for (int i = p.withKind ? 4 : 3; i <= 7; ++i) r.push_back({QString("Tekst%1").arg(i), " "});
  for (int i = 5; i <= 7; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  return r;
}

}  // namespace dx::reconcile
