#include "assets/core/depreciation_list.h"

#include "assets/core/depreciation.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"

namespace dx::assets {

namespace {

QDate monthStart(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

QString listOrderColumn(ListOrder o) {
  switch (o) {
    case ListOrder::Konto: return QStringLiteral("a.amoKonto");
    case ListOrder::Nomen: return QStringLiteral("a.amoNomen");
    case ListOrder::DelEdinica: return QStringLiteral("a.amoDelEdinica");
    case ListOrder::Sifra: break;
  }
  return {};
}

}  // namespace

ListActions actionsAfter(const DepreciationList& l) {
  ListActions a;
  a.totals = !l.base.isZero() || !l.earlier.isZero() || !l.period.isZero();
  a.print = a.totals;
  a.calculate = l.period.isZero();
  a.deleteAndPost = !a.calculate;
  return a;
}

ResultOf<DepreciationList> readDepreciationList(const QSqlDatabase& db, const ListFilter& f) {
  const Dialect& d = Dialect::of(db);
  const QString orderColumn = listOrderColumn(f.order);
  QVariantList params{f.start, f.start, f.end, f.end};
  QString where = QStringLiteral("o.osnDatumAktiviranje <= ?");
  if (f.onlyActive) {
    where += QStringLiteral(" AND o.osnStatus = ?");
    params << QStringLiteral("1");
  }
  if (f.konto != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnKonto = ?");
    params << f.konto;
  }
  if (f.delEdinica > 0) {
    where += QStringLiteral(" AND o.osnDelEdinica = ?");
    params << f.delEdinica;
  }
  if (f.nomen != QLatin1String("0")) {
    where += QStringLiteral(" AND o.osnNomen = ?");
    params << f.nomen;
  }
  // The movements are summed per asset (and per stored value of the order's
  // column) first, the assets joined to the sums after.
  const QString key = orderColumn.isEmpty() ? QString() : orderColumn.mid(2);
  const QString sums =
      "SELECT a.amoSifra" + (key.isEmpty() ? QString() : ", a." + key + " AS k") + ", " +
      d.sumMoney("CASE WHEN " + kindCondition("a.amoVidPromena", ValueSide::Base, ValueMode::Card) +
                 " THEN a.amoIznos ELSE 0 END") +
      " AS b, " +
      d.sumMoney("CASE WHEN " + kindCondition("a.amoVidPromena", ValueSide::WrittenOff, ValueMode::Card) +
                 " AND a.amoMesec < ? THEN a.amoIznos ELSE 0 END") +
      " AS e, " + d.sumMoney("CASE WHEN a.amoVidPromena = 41 AND a.amoMesec >= ? THEN a.amoIznos ELSE 0 END") +
      " AS p FROM dAmort a WHERE a.amoMesec < ? GROUP BY a.amoSifra" + (key.isEmpty() ? QString() : ", a." + key);
  const QString sql =
      "SELECT s.amoSifra, o.osnNaziv, o.osnKonto, o.osnNomen, n.nomProcent, o.osnNadPropis, o.osnDelEdinica, "
      "o.osnInventBroj, o.osnStatus, o.osnDatumAktiviranje, o.osnDatumStatus, s.b, s.e, s.p FROM (" +
      sums + ") s JOIN dOsnSr o ON o.osnKluc = s.amoSifra JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE " + where +
      " ORDER BY " + (key.isEmpty() ? QString() : QStringLiteral("s.k, ")) + "s.amoSifra";
  DepreciationList out;
  RowReader rows(db, sql, params);
  while (rows.next()) {
    const qint64 sifra = rows.value(0).toLongLong();
    const Money base = Money::fromDb(rows.value(11));
    const Money earlier = Money::fromDb(rows.value(12));
    const Money period = Money::fromDb(rows.value(13));
    out.base += base;
    out.earlier += earlier;
    out.period += period;
    // A run of the asset's movements goes on when the next group is the
    // same asset's.
    if (!out.rows.empty() && out.rows.back().sifra == sifra) {
      ListRow& r = out.rows.back();
      r.base += base;
      r.earlier += earlier;
      r.period += period;
      continue;
    }
    ListRow r;
    r.sifra = sifra;
    r.naziv = rows.value(1).toString();
    r.konto = sixWide(rows.value(2).toString());
    r.nomen = sixWide(rows.value(3).toString());
    const Percent rate = Percent::fromRaw(Percent::fromDouble(rows.value(4).toDouble()).raw() +
                                          Percent::fromDouble(rows.value(5).toDouble()).raw());
    r.rate = rate.toDouble();
    r.delEdinica = rows.value(6).toInt();
    r.inventBroj = rows.value(7).toString().left(20).leftJustified(20, QLatin1Char(' '));
    r.status = rows.value(8).toString().left(1);
    r.aktiviran = monthStart(rows.value(9).toDate());
    r.statusDate = r.status > QLatin1String("1") ? rows.value(10).toDate() : kListNoStatusDate;
    r.base = base;
    r.earlier = earlier;
    r.period = period;
    out.rows.push_back(std::move(r));
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<DepreciationList>::okWith(std::move(out));
}

QString depreciationListFormula(const ListFilter& f) {
  QStringList parts{QStringLiteral("{dOsnSr.osnDatumAktiviranje} <= {Naslov.Datum2} and {dAmort.amoMesec} <= "
                                   "{Naslov.Datum2}")};
  const bool group = f.nomen != QLatin1String("0");
  const bool unit = f.delEdinica > 0;
  const bool account = f.konto != QLatin1String("0");
  const QString g = QStringLiteral("{dOsnSr.osnNomen} = {Naslov.Tekst1}");
  const QString u = QStringLiteral("{dOsnSr.osnDelEdinica} = {Naslov.Broj1}");
  const QString a = QStringLiteral("{dOsnSr.osnKonto} = {Naslov.Tekst2}");
  if (group && unit && account) parts << a << u << g;
  else if (group) {
    parts << g;
    if (unit) parts << u;
    if (account) parts << a;
  } else {
    if (account) parts << a;
    if (unit) parts << u;
  }
  if (f.onlyActive) parts << QStringLiteral("{dOsnSr.osnStatus} = {Naslov.Tekst6}");
  return parts.join(QStringLiteral(" and "));
}

std::vector<QString> depreciationListSort(ListOrder o) {
  switch (o) {
    case ListOrder::Konto: return {"+{dOsnSr.osnKonto}", "+{dAmort.amoSifra}"};
    case ListOrder::Nomen: return {"+{dOsnSr.osnNomen}", "+{dAmort.amoSifra}"};
    case ListOrder::DelEdinica: return {"+{dOsnSr.osnDelEdinica}", "+{dAmort.amoSifra}"};
    case ListOrder::Sifra: break;
  }
  return {"+{dAmort.amoSifra}"};
}

}  // namespace dx::assets
