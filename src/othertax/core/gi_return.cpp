#include "othertax/core/gi_return.h"

#include <QSqlQuery>
#include <QHash>
#include <array>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"

namespace dx::othertax {

namespace {

// The server sums the payments per kind and taxpayer itself.
ResultOf<std::vector<GiGroup>> summedGroups(const QSqlDatabase& db, const QDate& od, const QDate& doo) {
  const Dialect& d = Dialect::of(db);
  // The payments summed per kind and taxpayer first, then joined to their
  // taxpayers: a taxpayer's number and names are his key's.
  const QString datum = od.daysTo(doo) > kDateIndexDays ? d.testedOnly("i.pdDatum") : QString("i.pdDatum");
  const QString sql = "SELECT g.pdVid, g.pdObvrznik, o.PDobvEMBG, o.PDobvIme, o.PDobvPrezime, g.neto, g.pers, "
                      "g.oslob, g.pridon FROM (SELECT i.pdVid, i.pdObvrznik, " +
                      d.sumMoney("i.pdNeto") + " AS neto, " + d.sumMoney("i.pdPers15") + " AS pers, " +
                      d.sumMoney("i.pdOslobod") + " AS oslob, " + d.sumMoney("i.pdPers24") +
                      " AS pridon FROM pdIsplata i WHERE " + datum + " >= ? AND " + datum +
                      " <= ? GROUP BY i.pdVid, i.pdObvrznik) g "
                      "JOIN PDobvrznik o ON o.pdObvKluc = g.pdObvrznik WHERE COALESCE(o.pdObvDelEdinica, 0) <> ? "
                      "ORDER BY g.pdVid, g.pdObvrznik";
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, {value::dateToDb(od), value::dateToDb(doo), kLeftOutUnit}, kTitleGreskaCitanje); !r)
    return r;
  std::vector<GiGroup> out;
  while (q.next()) {
    GiGroup g;
    g.vid = q.value(0).toLongLong();
    g.obvrznik = q.value(1).toString();
    g.embg = q.value(2).toString();
    g.ime = q.value(3).toString();
    g.prezime = q.value(4).toString();
    g.neto = Money::fromDb(q.value(5));
    g.pers = Money::fromDb(q.value(6));
    g.oslob = Money::fromDb(q.value(7));
    g.pridon = Money::fromDb(q.value(8));
    g.bruto = g.neto + g.pers + g.pridon;
    out.push_back(std::move(g));
  }
  return ResultOf<std::vector<GiGroup>>::okWith(std::move(out));
}

}  // namespace

ResultOf<std::vector<GiGroup>> giGroups(const QSqlDatabase& db, const QDate& od, const QDate& doo) {
  const Dialect& d = Dialect::of(db);
  if (d.isServer()) return summedGroups(db, od, doo);
  // Files sum the payments per kind and taxpayer as they are read, in no
  // order, and join them to their taxpayers after: a taxpayer's number
  // and names are his key's.
  const QString datum = od.daysTo(doo) > kDateIndexDays ? d.testedOnly("i.pdDatum") : QString("i.pdDatum");
  struct Key {
    qint64 vid;
    QString obvrznik;
    bool operator<(const Key& o) const {
      if (vid != o.vid) return vid < o.vid;
      return QString::compare(obvrznik, o.obvrznik, Qt::CaseInsensitive) < 0;
    }
  };
  std::map<Key, GiGroup> sums;
  {
    RowReader rows(db,
                   "SELECT i.pdVid, i.pdObvrznik, i.pdNeto, i.pdPers15, i.pdOslobod, i.pdPers24 FROM pdIsplata i "
                   "WHERE " + datum + " >= ? AND " + datum + " <= ?",
                   {value::dateToDb(od), value::dateToDb(doo)});
    QVariant v[6];
    while (rows.next()) {
      rows.values(0, 6, v);
      GiGroup& g = sums[Key{v[0].toLongLong(), v[1].toString()}];
      g.neto += Money::fromDb(v[2]);
      g.pers += Money::fromDb(v[3]);
      g.oslob += Money::fromDb(v[4]);
      g.pridon += Money::fromDb(v[5]);
    }
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  }
  struct Person {
    QString embg, ime, prezime;
    qint64 unit = 0;
  };
  QHash<QString, Person> persons;
  {
    RowReader rows(db, "SELECT pdObvKluc, PDobvEMBG, PDobvIme, PDobvPrezime, pdObvDelEdinica FROM PDobvrznik", {});
    QVariant v[5];
    while (rows.next()) {
      rows.values(0, 5, v);
      persons.insert(v[0].toString().trimmed().toUpper(),
                     Person{v[1].toString(), v[2].toString(), v[3].toString(), v[4].toLongLong()});
    }
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  }
  std::vector<GiGroup> out;
  out.reserve(sums.size());
  for (auto& [key, g] : sums) {
    const auto p = persons.constFind(key.obvrznik.trimmed().toUpper());
    if (p == persons.constEnd() || p->unit == kLeftOutUnit) continue;
    g.vid = key.vid;
    g.obvrznik = key.obvrznik;
    g.embg = p->embg;
    g.ime = p->ime;
    g.prezime = p->prezime;
    g.bruto = g.neto + g.pers + g.pridon;
    out.push_back(std::move(g));
  }
  return ResultOf<std::vector<GiGroup>>::okWith(std::move(out));
}

ResultOf<GiLines> giLines(const std::vector<GiGroup>& groups) {
  GiLines out;
  std::array<payroll::GiTotal, kHighestGiKind + 1> totals{};
  auto whole = [](Money m) { return m.roundHalfAwayFromZero(0); };
  for (const GiGroup& g : groups) {
    const QString who = QString("Obvrznik %1 - %2 %3").arg(g.obvrznik, g.ime.trimmed(), g.prezime.trimmed());
    if (g.vid < 0 || g.vid > kHighestGiKind)
      return Result::refused(QString("%1: vidot na prihod %2 ne e od 0 do %3.\nDatotekite za UJP ne se zapisani.")
                                 .arg(who)
                                 .arg(g.vid)
                                 .arg(kHighestGiKind))
          .shownAs(MsgIcon::Information);
    payroll::GiAmounts a;
    a.bruto = whole(g.vid == 1 ? g.bruto : g.neto + g.pers);
    a.pridonesi = whole(g.pridon);
    a.osloboduvanje = whole(g.oslob);
    a.personalec = whole(g.pers);
    a.neto = whole(g.neto);
    out.persons.push_back({static_cast<int>(g.vid), g.embg, g.ime.trimmed() + " " + g.prezime.trimmed(), a, who});
    payroll::GiTotal& t = totals[static_cast<size_t>(g.vid)];
    t.kind = static_cast<int>(g.vid);
    ++t.persons;
    t.amounts.bruto += a.bruto;
    t.amounts.pridonesi += a.pridonesi;
    t.amounts.osloboduvanje += a.osloboduvanje;
    t.amounts.personalec += a.personalec;
    t.amounts.neto += a.neto;
  }
  for (int k = 1; k <= kHighestGiKind; ++k)
    if (totals[static_cast<size_t>(k)].amounts.bruto > Money()) out.totals.push_back(totals[static_cast<size_t>(k)]);
  return ResultOf<GiLines>::okWith(std::move(out));
}

ResultOf<payroll::GiFiles> otherIncomeGiFiles(const QSqlDatabase& db, const LastSearch& last, int headerYear) {
  ResultOf<payroll::GiHeader> header = payroll::giHeaderOf(db, headerYear);
  if (!header) return header;
  ResultOf<std::vector<GiGroup>> groups = giGroups(db, last.filter.od, last.filter.doo);
  if (!groups) return groups;
  ResultOf<GiLines> lines = giLines(groups.value);
  if (!lines) return lines;
  if (lines.value.persons.empty()) return Result::refused(kMsgGiNothing).shownAs(MsgIcon::Information);
  return payroll::giFiles(header.value, lines.value.totals, lines.value.persons,
                          payroll::GiPersonalNumber::PaddedOrCut);
}

ResultOf<QString> writeOtherIncomeGi(const QSqlDatabase& db, const RightsRow& rights, const LastSearch& last,
                                     int headerYear) {
  ResultOf<payroll::GiFiles> f = otherIncomeGiFiles(db, last, headerYear);
  if (!f) return f;
  return payroll::writeGiFiles(rights, f.value);
}

}  // namespace dx::othertax
