#include "othertax/core/gi_return.h"

#include <QSqlQuery>
#include <QHash>
#include <array>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/stored_value.h"
#include "common/core/value.h"

namespace dx::othertax {

namespace {

// A kind and a taxpayer's key without regard to case (the key folded: its
// order is that of the keys compared without regard to case); the group
// keeps the key as first met.
struct GiKey {
  qint64 vid;
  QString folded;
  bool operator<(const GiKey& o) const { return vid != o.vid ? vid < o.vid : folded < o.folded; }
};
using GiSums = std::map<GiKey, GiGroup>;

GiGroup& groupOf(GiSums& sums, qint64 vid, const QString& obvrznik) {
  auto [it, added] = sums.try_emplace(GiKey{vid, obvrznik.toCaseFolded()});
  if (added) it->second.obvrznik = obvrznik;
  return it->second;
}

// The payments dated from `od` to `doo` added to their kind and taxpayer,
// as they are read, in no order.
Result addPayments(const QSqlDatabase& db, const QDate& od, const QDate& doo, GiSums& sums) {
  const Dialect& d = Dialect::of(db);
  const QString datum = od.daysTo(doo) > kDateIndexDays ? d.testedOnly("i.pdDatum") : QString("i.pdDatum");
  RowReader rows(db,
                 "SELECT i.pdVid, i.pdObvrznik, i.pdNeto, i.pdPers15, i.pdOslobod, i.pdPers24 FROM pdIsplata i "
                 "WHERE " + datum + " >= ? AND " + datum + " <= ?",
                 {value::dateToDb(od), value::dateToDb(doo)});
  StoredValue v[6];
  while (rows.next()) {
    rows.values(0, 6, v);
    GiGroup& g = groupOf(sums, v[0].longValue(), v[1].string());
    g.neto += v[2].money();
    g.pers += v[3].money();
    g.oslob += v[4].money();
    g.pridon += v[5].money();
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return Result::ok();
}

// The sums the database keeps per year, kind and taxpayer (kept_sums.h) of
// the years `from` to `to` added; false when a row of them keeps no sums.
ResultOf<bool> addYears(const QSqlDatabase& db, int from, int to, GiSums& sums) {
  RowReader rows(db,
                 "SELECT pgVid, pgObvrznik, pgIzvan, pgNeto, pgPers15, pgOslobod, pgPers24 FROM pdIsplataGod "
                 "WHERE pgGodina >= ? AND pgGodina <= ?",
                 {from, to});
  StoredValue v[7];
  while (rows.next()) {
    rows.values(0, 7, v);
    if (v[2].longValue() != 0) return ResultOf<bool>::okWith(false);
    GiGroup& g = groupOf(sums, v[0].longValue(), v[1].string());
    g.neto += v[3].money();
    g.pers += v[4].money();
    g.oslob += v[5].money();
    g.pridon += v[6].money();
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(true);
}

// The sums of the period: its whole years from the kept sums, the days
// before and after them from the payments.
Result periodSums(const QSqlDatabase& db, const QDate& od, const QDate& doo, GiSums& sums) {
  const int first = od.dayOfYear() == 1 ? od.year() : od.year() + 1;
  const int last = doo.month() == 12 && doo.day() == 31 ? doo.year() : doo.year() - 1;
  if (first <= last) {
    ResultOf<bool> kept = addYears(db, first, last, sums);
    if (!kept) return kept;
    if (kept.value) {
      if (od.year() < first)
        if (Result r = addPayments(db, od, QDate(first - 1, 12, 31), sums); !r) return r;
      if (doo.year() > last)
        if (Result r = addPayments(db, QDate(last + 1, 1, 1), doo, sums); !r) return r;
      return Result::ok();
    }
    sums.clear();
  }
  return addPayments(db, od, doo, sums);
}

}  // namespace

ResultOf<std::vector<GiGroup>> giGroups(const QSqlDatabase& db, const QDate& od, const QDate& doo) {
  // The sums per kind and taxpayer first, joined to their taxpayers after:
  // a taxpayer's number and names are his key's.
  GiSums sums;
  if (Result r = periodSums(db, od, doo, sums); !r) return r;
  struct Person {
    QString embg, ime, prezime;
    qint64 unit = 0;
  };
  QHash<QString, Person> persons;
  {
    RowReader rows(db, "SELECT pdObvKluc, PDobvEMBG, PDobvIme, PDobvPrezime, pdObvDelEdinica FROM PDobvrznik", {});
    StoredValue v[5];
    while (rows.next()) {
      rows.values(0, 5, v);
      persons.insert(v[0].string().trimmed().toUpper(), Person{v[1].string(), v[2].string(), v[3].string(), v[4].longValue()});
    }
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  }
  std::vector<GiGroup> out;
  out.reserve(sums.size());
  for (auto& [key, g] : sums) {
    const auto p = persons.constFind(g.obvrznik.trimmed().toUpper());
    if (p == persons.constEnd() || p->unit == kLeftOutUnit) continue;
    g.vid = key.vid;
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

ResultOf<payroll::GiWritten> writeOtherIncomeGi(const QSqlDatabase& db, const RightsRow& rights,
                                                const LastSearch& last, int headerYear) {
  ResultOf<payroll::GiFiles> f = otherIncomeGiFiles(db, last, headerYear);
  if (!f) return f;
  return payroll::writeGiFiles(rights, f.value);
}

}  // namespace dx::othertax
