#include "assets/core/depreciation_list.h"

#include <QSqlQuery>
#include <algorithm>
#include <unordered_map>

#include "assets/core/asset_query.h"
#include "assets/core/depreciation.h"
#include "assets/core/movement_sums.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"
#include "assets/core/value_rule.h"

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

namespace {

struct ListSums {
  Money base, earlier, period;
};

// The value of the order's column a run of movements shares: a number for
// the unit, else a text.
struct RunKey {
  qint64 n = 0;
  QString s;
  bool operator==(const RunKey& o) const { return n == o.n && s == o.s; }
  bool operator<(const RunKey& o) const { return n != o.n ? n < o.n : s < o.s; }
};

// An asset's row from the columns both readers select after its code
// (name, account, group, the two rates, unit, inventory number, status and
// its dates), its sums apart.
ListRow listRow(const RowReader& rows, qint64 sifra) {
  ListRow r;
  r.sifra = sifra;
  r.naziv = rows.value(1).toString();
  r.konto = sixWide(rows.value(2).toString());
  r.nomen = sixWide(rows.value(3).toString());
  r.rate = rateSum(rows.value(4), rows.value(5));
  r.delEdinica = rows.value(6).toInt();
  r.inventBroj = rows.value(7).toString().left(20).leftJustified(20, QLatin1Char(' '));
  r.status = rows.value(8).toString().left(1);
  r.aktiviran = monthStart(rows.value(9).toDate());
  r.statusDate = r.status > QLatin1String("1") ? rows.value(10).toDate() : kListNoStatusDate;
  return r;
}

}  // namespace

ResultOf<DepreciationList> readDepreciationList(const QSqlDatabase& db, const ListFilter& f) {
  // The movements dated before the end, summed per asset and per stored
  // value of the order's column, from the kept sums (movement_sums.h): the
  // base before the end, the write-off before the start, the depreciation
  // from the start to the end.
  const QDate start = f.start.isValid() && f.end.isValid() && f.start > f.end ? f.end : f.start;
  ResultOf<SumsByAsset> kept = movementSumsBefore(db, {start, f.end});
  if (!kept) return Result(kept);
  std::unordered_map<qint64, std::vector<std::pair<RunKey, ListSums>>> runs;
  runs.reserve(kept.value.size());
  for (const auto& [sifra, keys] : kept.value) {
    std::vector<std::pair<RunKey, ListSums>>* own = nullptr;
    for (const KeyedSums& k : keys) {
      const MovementSums& atStart = k.before[0];
      const MovementSums& atEnd = k.before[1];
      if (atEnd.count <= 0) continue;
      RunKey key;
      switch (f.order) {
        case ListOrder::Konto: key.s = k.konto; break;
        case ListOrder::Nomen: key.s = k.nomen; break;
        case ListOrder::DelEdinica: key.n = k.unit; break;
        case ListOrder::Sifra: break;
      }
      if (!own) own = &runs[sifra];
      auto it = std::find_if(own->begin(), own->end(), [&](const auto& r) { return r.first == key; });
      if (it == own->end()) {
        own->push_back({key, {}});
        it = own->end() - 1;
      }
      it->second.base += atEnd.base;
      it->second.earlier += atStart.writtenOff;
      it->second.period += atEnd.depreciation - atStart.depreciation;
    }
  }

  // The assets the filters keep, activated by the end, of a group in dNomen.
  QVariantList params{f.end};
  QString where = QStringLiteral("o.osnDatumAktiviranje <= ?");
  if (f.onlyActive) {
    where += QStringLiteral(" AND o.osnStatus = ?");
    params << QStringLiteral("1");
  }
  whereAssetIs(where, params, f.konto, f.delEdinica, f.nomen);
  struct Listed {
    RunKey key;
    qint64 sifra;
    const ListSums* sums;
    ListRow row;
  };
  std::vector<Listed> listed;
  RowReader rows(db,
                 "SELECT o.osnKluc, o.osnNaziv, o.osnKonto, o.osnNomen, n.nomProcent, o.osnNadPropis, "
                 "o.osnDelEdinica, o.osnInventBroj, o.osnStatus, o.osnDatumAktiviranje, o.osnDatumStatus "
                 "FROM dOsnSr o JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE " + where,
                 params);
  while (rows.next()) {
    const qint64 sifra = rows.value(0).toLongLong();
    auto found = runs.find(sifra);
    if (found == runs.end()) continue;
    ListRow r = listRow(rows, sifra);
    for (const auto& [key, sums] : found->second) listed.push_back({key, sifra, &sums, r});
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    if (!(a.key == b.key)) return a.key < b.key;
    return a.sifra < b.sifra;
  });

  // One row per run of equal asset codes in that order.
  DepreciationList out;
  for (Listed& l : listed) {
    out.base += l.sums->base;
    out.earlier += l.sums->earlier;
    out.period += l.sums->period;
    if (!out.rows.empty() && out.rows.back().sifra == l.sifra) {
      ListRow& r = out.rows.back();
      r.base += l.sums->base;
      r.earlier += l.sums->earlier;
      r.period += l.sums->period;
      continue;
    }
    l.row.base = l.sums->base;
    l.row.earlier = l.sums->earlier;
    l.row.period = l.sums->period;
    out.rows.push_back(std::move(l.row));
  }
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

ResultOf<std::optional<QDate>> lastDepreciatedMonth(const QSqlDatabase& db, const QDate& start, const QDate& end) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT MAX(amoMesec) FROM dAmort WHERE amoVidPromena = ? AND amoMesec >= ? AND amoMesec <= ?",
                     {kKindDepreciation, value::dateToDb(monthStart(start)), value::dateToDb(end)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::optional<QDate> last;
  if (q.next() && !q.value(0).isNull()) last = monthStart(value::dateFromDb(q.value(0)));
  return ResultOf<std::optional<QDate>>::okWith(last);
}

QString calculatedToText(const QDate& lastMonth) {
  return QString::fromLatin1(kMsgCalculatedTo)
      .arg(lastMonth.toString("MM/yyyy"), value::date(lastMonth.addMonths(1)));
}

}  // namespace dx::assets
