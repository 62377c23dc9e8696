#include "finance/ledger/core/valuation.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::ledger {

namespace {

Money per(Money sum, double divisor) { return Money::fromDouble(sum.toDouble() / divisor); }

// The purchase, phase, valuation and sale prices of the sums per `q` units.
ValuationAverages pricesPer(const ValuationSums& s, double q) {
  ValuationAverages a;
  a.nabavna = per(s.nabavna, q);
  a.faza1 = per(s.faza1, q);
  a.faza21 = per(s.faza21, q);
  a.faza22 = per(s.faza22, q);
  a.cinenje = per(s.cinenje, q);
  a.prodazna = per(s.prodazna, q);
  return a;
}

// The lines of the store, period and buyer: the conditions and their values.
QString lineFilter(const ValuationFilter& f, QVariantList& params) {
  QString where = "m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ?";
  params << f.magacin << kVidFaktura << value::dateToDb(f.od) << value::dateToDb(f.doo);
  if (f.partner != 0) {
    where += " AND m.matPartner = ?";
    params << f.partner;
  }
  return where;
}

}  // namespace

QString shownAmount(Money m) { return value::amount(m.roundHalfEven(2)); }

QString articleKey(const QString& code) {
  return code.trimmed().leftJustified(kArticleKeyWidth, QLatin1Char(' '), true);
}

void ValuationSums::add(double q, Money faktCena, Money zavTros, Money rabat1, Money rabat2, Money prod) {
  const Money cena = faktCena + zavTros + rabat1 + rabat2;
  kolicina += Money::fromDouble(q);
  nabavna += faktCena.times(q);
  faza1 += zavTros.times(q);
  faza21 += rabat1.times(q);
  faza22 += rabat2.times(q);
  cinenje += cena.times(q);
  prodazna += prod.times(q);
  razlika += (prod - cena).times(q);
}

ValuationAverages ValuationRow::averages() const {
  // An article whose quantities add up to 0 shows its sums themselves.
  const double q = sums.kolicina.isZero() ? 1.0 : sums.kolicina.toDouble();
  ValuationAverages a = pricesPer(sums, q);
  // The difference of the two averages as worked out, then to four decimals.
  const double cinenje = sums.cinenje.toDouble() / q;
  a.razlika = Money::fromDouble(sums.prodazna.toDouble() / q - cinenje);
  if (cinenje != 0) a.procent = Money::fromDouble(100 * a.razlika.toDouble() / cinenje);
  return a;
}

ResultOf<std::vector<ValuationRow>> readAverageValuation(const QSqlDatabase& db, const ValuationFilter& f) {
  QVariantList params;
  const QString where = lineFilter(f, params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql =
      "SELECT m.matArtikal, a.artOpis, m.matFaktCena, m.matZavTros, m.matRabatIzn1, m.matRabatIzn2, "
      "m.matKolicina, m.matProdazna FROM dMater m INNER JOIN dArtikal a ON a.artKluc = m.matArtikal WHERE " +
      where + " ORDER BY m.matArtikal";
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  // Read in article order: each article's row is closed when the key changes.
  std::vector<ValuationRow> rows;
  while (q.next()) {
    const QString kluc = articleKey(q.value(0).toString());
    if (rows.empty() || rows.back().kluc.compare(kluc, Qt::CaseInsensitive) != 0)
      rows.push_back(ValuationRow{kluc, {}, {}});
    ValuationRow& row = rows.back();
    row.opis = q.value(1).toString();
    row.sums.add(q.value(6).toDouble(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3)),
                 Money::fromDb(q.value(4)), Money::fromDb(q.value(5)), Money::fromDb(q.value(7)));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<std::vector<ValuationRow>>::okWith(std::move(rows));
}

std::optional<Money> ValuationLine::procent() const {
  const Money v = cinenje();
  if (v.isZero()) return std::nullopt;
  return Money::fromDouble(razlika().toDouble() * 100 / v.toDouble());
}

std::optional<ValuationAverages> ValuationCard::averages() const {
  if (sums.kolicina <= Money()) return std::nullopt;
  const double q = sums.kolicina.toDouble();
  ValuationAverages a = pricesPer(sums, q);
  a.razlika = per(sums.razlika, q);
  if (!sums.cinenje.isZero()) a.procent = Money::fromDouble(100 * sums.razlika.toDouble() / sums.cinenje.toDouble());
  return a;
}

ResultOf<ValuationCard> readValuationCard(const QSqlDatabase& db, const ValuationFilter& f) {
  QVariantList params{f.artikal.trimmed()};
  const Dialect& d = Dialect::of(db);
  const QString where = d.foldedKey("m.matArtikal") + " = " + d.foldedKey("?") + " AND " + lineFilter(f, params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql =
      "SELECT m.matDatum, m.matVidDok, m.matBrojDok, m.matPartner, d.dobIme1, m.matKolicina, m.matFaktCena, "
      "m.matZavTros, m.matRabatIzn1, m.matRabatIzn2, m.matProdazna FROM dMater m "
      "INNER JOIN dDobkup d ON d.dobKluc = m.matPartner WHERE " +
      where + " ORDER BY m.matDatum, m.matVidDok, m.matBrojDok, m.matStavka";
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  ValuationCard card;
  while (q.next()) {
    ValuationLine l;
    l.datum = value::dateFromDb(q.value(0));
    l.vidDok = q.value(1).toLongLong();
    l.brojDok = q.value(2).toString();
    l.partner = q.value(3).toLongLong();
    l.partnerIme = q.value(4).toString();
    l.kolicina = q.value(5).toDouble();
    l.faktCena = Money::fromDb(q.value(6));
    l.zavTros = Money::fromDb(q.value(7));
    l.rabat1 = Money::fromDb(q.value(8));
    l.rabat2 = Money::fromDb(q.value(9));
    l.prodazna = Money::fromDb(q.value(10));
    card.sums.add(l.kolicina, l.faktCena, l.zavTros, l.rabat1, l.rabat2, l.prodazna);
    card.lines.push_back(std::move(l));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<ValuationCard>::okWith(std::move(card));
}

ResultOf<finance::CodeLookup> lookUpStore(const QSqlDatabase& db, qint64 key) {
  return finance::lookUpCode(db, "dDelObj", "delKluc", "delIme", key);
}
ResultOf<finance::CodeLookup> lookUpPartner(const QSqlDatabase& db, qint64 key) {
  return finance::lookUpCode(db, "dDobkup", "dobKluc", "dobIme1", key);
}
ResultOf<finance::CodeLookup> lookUpArticle(const QSqlDatabase& db, const QString& key) {
  return finance::lookUpCode(db, "dArtikal", "artKluc", "artOpis", key.trimmed());
}

std::optional<qint64> codeNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

}  // namespace dx::ledger
