#include "sales/core/procurement.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/money.h"
#include "common/core/value.h"

namespace dx::sales {

qint64 periodDays(const QDate& od, const QDate& doo) { return od.daysTo(doo); }

Result checkNeedsPeriod(const NeedsFilter& f, bool intervals) {
  if (periodDays(f.od, f.doo) <= 0)
    return Result::refused(kMsgPeriodBezDenovi, "txtDatZav").shownAs(MsgIcon::Information, kTitlePogresenPeriod);
  if (intervals && f.denovi <= 0)
    return Result::refused(kMsgDenoviNula, "txtDenovi").shownAs(MsgIcon::Information, kTitlePogresenPeriod);
  return Result::ok();
}

namespace {

QString needsKey(const QString& artikal) {
  return artikal.left(kNeedsKeyWidth).toUpper().leftJustified(kNeedsKeyWidth, ' ');
}

QString needsGroupName(const QString& opis) {
  return opis.left(kNeedsGroupWidth).leftJustified(kNeedsGroupWidth, ' ');
}

// The article being read: the line it makes and what only the walk keeps.
struct NeedsArticle {
  NeedsLine l;
  std::map<qint64, double> intervalSales;  // interval -> net sales
  bool intervalRows = false;               // the intervals came as rows of their own
  double summedMax = 0;                    // the largest interval of the summed rows
};

double largestInterval(const NeedsArticle& a) {
  double m = 0;
  for (const auto& [k, v] : a.intervalSales) m = std::max(m, v);
  return a.intervalRows ? m : std::max(m, a.summedMax);
}

// Walks the rows with a break on the key; `close` decides what an article
// closed is listed as.
template <class Close>
void walkNeeds(const std::vector<NeedsRow>& rows, const NeedsFilter& f, Close close) {
  NeedsArticle cur;
  auto reset = [&] {
    cur = NeedsArticle{};
    cur.l.prva = QDate(2100, 1, 1);
    cur.l.posledna = QDate(2000, 1, 1);
  };
  reset();
  bool any = false;
  for (const NeedsRow& r : rows) {
    const QString key = needsKey(r.artikal);
    if (any && key != cur.l.kluc) {
      close(cur);
      reset();
    }
    any = true;
    cur.l.kluc = key;
    if (r.part == NeedsRow::Part::Interval) {
      const qint64 k = r.interval + 1;
      cur.intervalSales[k] = roundTenThousandth(cur.intervalSales[k] + r.prodazba);
      cur.intervalRows = true;
      continue;
    }
    cur.l.opis = r.artOpis;
    cur.l.edm = r.artEdm;
    cur.l.grupa = r.grupa;
    cur.l.gruOpis = needsGroupName(r.gruOpis);
    cur.l.minimalna = r.minZaliha;
    const QDate last = r.datumDo.isValid() ? r.datumDo : r.datum;
    if (last > cur.l.posledna) cur.l.posledna = last;
    if (r.datum < cur.l.prva) cur.l.prva = r.datum;
    if (r.part == NeedsRow::Part::Summed) {
      cur.l.zaliha = roundTenThousandth(cur.l.zaliha + r.zaliha);
      cur.l.prodazba = roundTenThousandth(cur.l.prodazba + r.prodazba);
      cur.summedMax = std::max(cur.summedMax, r.maksInterval);
      continue;
    }
    if (r.vidDok < 40)
      cur.l.zaliha = roundTenThousandth(cur.l.zaliha + r.kolicina);
    else
      cur.l.zaliha = roundTenThousandth(cur.l.zaliha - r.kolicina);
    double sale = 0;
    if (r.vidDok == 41 || r.vidDok == 47) sale = r.kolicina;
    if (r.vidDok == 3) sale = -r.kolicina;
    if (sale != 0) {
      cur.l.prodazba = roundTenThousandth(cur.l.prodazba + sale);
      if (f.denovi > 0) {
        const qint64 k = f.od.daysTo(r.datum) / f.denovi + 1;
        cur.intervalSales[k] = roundTenThousandth(cur.intervalSales[k] + sale);
      }
    }
  }
  if (any) close(cur);
}

}  // namespace

Needs summariseMinimumNeeds(const std::vector<NeedsRow>& rows, const NeedsFilter& f) {
  Needs n;
  n.denovi = periodDays(f.od, f.doo);
  if (n.denovi <= 0) return n;
  walkNeeds(rows, f, [&](NeedsArticle& a) {
    NeedsLine& l = a.l;
    l.zaNabavka = l.minimalna > l.zaliha ? roundTenThousandth(l.minimalna - l.zaliha) : 0;
    if (!f.site && !(l.zaNabavka > 0)) return;
    l.prosek = roundTenThousandth(l.prodazba / static_cast<double>(n.denovi) * 30);
    n.lines.push_back(l);
  });
  return n;
}

Needs summariseIntervalNeeds(const std::vector<NeedsRow>& rows, const NeedsFilter& f) {
  Needs n;
  n.denovi = periodDays(f.od, f.doo);
  if (n.denovi <= 0 || f.denovi <= 0) return n;
  n.intervali = n.denovi / f.denovi + 1;
  walkNeeds(rows, f, [&](NeedsArticle& a) {
    NeedsLine& l = a.l;
    l.prosek = roundTenThousandth(static_cast<double>(f.denovi) * l.prodazba / static_cast<double>(n.denovi));
    l.zaNabavka = l.prosek > l.zaliha ? roundTenThousandth(l.prosek - l.zaliha) : 0;
    if (!f.site && !(l.zaNabavka > 0)) return;
    l.maksInterval = largestInterval(a);
    l.intervali = l.prva.daysTo(l.posledna) / f.denovi + 1;
    n.lines.push_back(l);
  });
  return n;
}

ResultOf<std::vector<NeedsRow>> readNeedsRows(const QSqlDatabase& db, const NeedsFilter& f) {
  const Dialect& d = Dialect::of(db);
  // The lines of the store summed in the engine per article code (as
  // stored), group and, for the sales, interval of N days (l); the articles
  // in the register merged per key of the listing (its first 10 characters
  // without regard to case or trailing blanks) within each interval (i) and
  // then per group (s): what they add to the stock, their sales, their
  // largest interval, their first and last dates.  A key in more than one
  // group also gives the sales of its intervals in each group.  The names of
  // the key's last article and of its group joined to the sums, in the order
  // of group and article.
  QVariantList params;
  QString interval = "0";
  if (f.denovi > 0) {
    interval = d.daysBetween("?", "m.matDatum") + " / ?";
    params << value::dateToDb(f.od) << f.denovi;
  }
  params << f.magacin << f.grupaOd << f.grupaDo << value::dateToDb(f.od) << value::dateToDb(f.doo);
  const QString art = d.storedText("m.matArtikal");
  const QString sql =
      "WITH l AS (SELECT " + art + " AS art, m.matGrupa AS grupa, CASE WHEN m.matVidDok = 3 OR m.matVidDok = 41 OR "
      "m.matVidDok = 47 THEN " + interval + " ELSE -1 END AS k, SUM(CASE WHEN m.matVidDok < 40 THEN m.matKolicina "
      "ELSE -m.matKolicina END) AS zal, SUM(CASE WHEN m.matVidDok = 41 OR m.matVidDok = 47 THEN m.matKolicina WHEN "
      "m.matVidDok = 3 THEN -m.matKolicina ELSE 0 END) AS prod, MIN(m.matDatum) AS prva, MAX(m.matDatum) AS posl "
      "FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok < 80 AND m.matGrupa >= ? AND m.matGrupa <= ? AND "
      "m.matDatum >= ? AND m.matDatum <= ? GROUP BY " + art + ", m.matGrupa, k), "
      "i AS (SELECT l.grupa, rtrim(lower(substr(l.art, 1, " + QString::number(kNeedsKeyWidth) +
      "))) AS kl, l.k, MAX(lower(l.art)) AS art, SUM(l.zal) AS zal, SUM(l.prod) AS prod, MIN(l.prva) AS prva, "
      "MAX(l.posl) AS posl FROM l INNER JOIN dArtikal a ON a.artKluc = " + d.asText("l.art") +
      " GROUP BY l.grupa, kl, l.k), "
      "s AS (SELECT i.grupa, i.kl, MAX(i.art) AS art, SUM(i.zal) AS zal, SUM(i.prod) AS prod, MAX(i.prod) AS maks, "
      "MIN(i.prva) AS prva, MAX(i.posl) AS posl FROM i INNER JOIN dGrupa r ON r.gruKluc = i.grupa "
      "GROUP BY i.grupa, i.kl) "
      "SELECT 0 AS dio, s.grupa, s.kl, s.art, r.gruOpis, a.artOpis, a.artMinZaliha, a.artEdm, s.zal, s.prod, "
      "s.maks, s.prva, s.posl, 0 AS k FROM s INNER JOIN dArtikal a ON a.artKluc = " + d.asText("s.art") +
      " INNER JOIN dGrupa r ON r.gruKluc = s.grupa "
      "UNION ALL SELECT 1, i.grupa, i.kl, i.art, NULL, NULL, NULL, NULL, 0, i.prod, 0, NULL, NULL, i.k FROM i "
      "WHERE i.k >= 0 AND i.prod <> 0 AND i.kl IN (SELECT s.kl FROM s GROUP BY s.kl HAVING COUNT(*) > 1) AND "
      "i.grupa IN (SELECT s.grupa FROM s) "
      "ORDER BY grupa, kl, dio";
  // Many rows: read straight from the engine, each value in its own form.
  RowReader q(db, sql, params);
  std::vector<NeedsRow> rows;
  StoredValue v[14];
  while (q.next()) {
    q.values(0, 14, v);
    NeedsRow& r = rows.emplace_back();
    r.artikal = v[3].string();
    r.grupa = v[1].longValue();
    r.prodazba = v[9].doubleValue();
    if (v[0].longValue() != 0) {
      r.part = NeedsRow::Part::Interval;
      r.interval = v[13].longValue();
      continue;
    }
    r.part = NeedsRow::Part::Summed;
    r.gruOpis = v[4].string();
    r.artOpis = v[5].string();
    r.minZaliha = v[6].doubleValue();
    r.artEdm = v[7].string();
    r.zaliha = v[8].doubleValue();
    r.maksInterval = v[10].doubleValue();
    r.datum = value::dateFromDb(v[11].variant());
    r.datumDo = value::dateFromDb(v[12].variant());
  }
  if (q.error().isValid()) return Result::dbError(q.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<NeedsRow>>::okWith(std::move(rows));
}

namespace {

// The period checked, the rows read, and the listing `intervals` asks for.
ResultOf<Needs> readNeeds(const QSqlDatabase& db, const NeedsFilter& f, bool intervals) {
  if (Result r = checkNeedsPeriod(f, intervals); !r) return r;
  ResultOf<std::vector<NeedsRow>> rows = readNeedsRows(db, f);
  if (!rows) return Result(rows);
  return ResultOf<Needs>::okWith(intervals ? summariseIntervalNeeds(rows.value, f)
                                           : summariseMinimumNeeds(rows.value, f));
}

}  // namespace

ResultOf<Needs> readMinimumNeeds(const QSqlDatabase& db, const NeedsFilter& f) { return readNeeds(db, f, false); }

ResultOf<Needs> readIntervalNeeds(const QSqlDatabase& db, const NeedsFilter& f) { return readNeeds(db, f, true); }

QStringList minimumNeedsCells(const NeedsLine& l) {
  return {l.kluc,
          l.opis,
          l.edm,
          value::whole(l.prodazba),
          value::whole(l.prosek),
          value::whole(l.minimalna),
          value::whole(l.zaliha),
          value::whole(l.zaNabavka),
          QString::number(l.grupa),
          l.gruOpis};
}

QStringList intervalNeedsCells(const NeedsLine& l) {
  return {l.kluc,
          l.opis,
          l.edm,
          value::whole(l.prodazba),
          value::whole(l.maksInterval),
          value::whole(l.prosek),
          value::whole(l.zaliha),
          value::whole(l.zaNabavka),
          value::date(l.prva),
          value::date(l.posledna),
          QString::number(l.intervali),
          QString::number(l.grupa),
          l.gruOpis};
}

QStringList minimumNeedsTitles() {
  return {"{ifra",     "artikal",  "edm",        "Vk.Proda`ba", "Prod.30 dena",
          "Minimalna", "Aktuelna", "Za Nabavka", "grupa",       "opis"};
}

QStringList intervalNeedsTitles(const QString& denovi) {
  return {"{ifra",
          "artikal",
          "edm",
          "vkupna ",
          "maks. " + denovi + " dena",
          "prosek " + denovi + " dena",
          "tekovna zal.",
          "za nabavka",
          "prva prod.",
          "posl.prod.",
          "intervali",
          "grupa",
          "opis"};
}

namespace {

report::Params needsNaslov(const NeedsPrintState& s, const char* tekst5, const QString& broj2) {
  return report::Params{{"Datum1", s.datPoc},  {"Datum2", s.datZav}, {"Tekst1", s.imeMagacin}, {"Tekst2", " "},
                        {"Tekst3", " "},       {"Tekst4", " "},      {"Tekst5", tekst5},       {"Tekst6", " "},
                        {"Tekst7", " "},       {"Broj1", s.magacin}, {"Broj2", broj2},         {"Broj3", 80},
                        {"Broj4", s.grupaOd},  {"Broj5", s.grupaDo}};
}

}  // namespace

report::Params minimumNeedsNaslov(const NeedsPrintState& s) {
  report::Params p = needsNaslov(s, "Minimalna Zaliha", "0");
  p.emplace_back("Broj7", 0);
  return p;
}

report::Params intervalNeedsNaslov(const NeedsPrintState& s, qint64 intervali) {
  report::Params p = needsNaslov(s, "Min.Letna Zaliha", s.denovi);
  p.emplace_back("Broj7", intervali);
  return p;
}

report::GridColumns minimumNeedsIzlez() {
  return {{8, "Broj1"},  {9, "Tekst1"}, {0, "Tekst2"}, {1, "Tekst3"}, {2, "Tekst4"},
          {3, "Iznos1"}, {4, "Iznos2"}, {5, "Iznos3"}, {6, "Iznos4"}, {7, "Iznos5"}};
}

report::GridColumns intervalNeedsIzlez() {
  return {{8, "Datum1"}, {9, "Datum2"}, {11, "Broj1"}, {10, "Broj2"}, {12, "Tekst1"}, {0, "Tekst2"}, {1, "Tekst3"},
          {2, "Tekst4"}, {3, "Iznos1"}, {4, "Iznos2"}, {5, "Iznos3"}, {6, "Iznos4"}, {7, "Iznos5"}};
}

}  // namespace dx::sales
