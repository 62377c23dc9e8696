#include "retail/core/trade_book.h"

#include <QSqlQuery>
#include <functional>

#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::retail {

namespace {

constexpr TradeKindRule kRules[] = {
    {1, TradeKindRule::Stock, +1, std::nullopt},         // domestic receipt, opening balance
    {2, TradeKindRule::Stock, +1, std::nullopt},         // import receipt
    {21, TradeKindRule::Stock, +1, std::nullopt},        // shop receipt
    {35, TradeKindRule::Stock, +1, std::nullopt},        // transfer in
    {15, TradeKindRule::Stock, +1, std::nullopt},        // transfer in from a warehouse
    {61, TradeKindRule::Stock, -1, std::nullopt},        // return to the supplier
    {65, TradeKindRule::Stock, -1, std::nullopt},        // transfer out
    {56, TradeKindRule::Stock, -1, std::nullopt},        // transfer back to a warehouse
    {81, TradeKindRule::Levelling, +1, std::nullopt},    // price levelling
    {31, TradeKindRule::Sale, -1, std::nullopt},         // cancelled bills
    {41, TradeKindRule::SaleWithVat, +1, std::nullopt},  // invoice
    {51, TradeKindRule::Sale, +1, TurnoverMode::Materijalno},  // bills entered in materials
    {95, TradeKindRule::Sale, +1, TurnoverMode::Dizivevaz},    // fiscal daily report
};

Money withSign(int sign, Money m) { return sign < 0 ? Money{} - m : m; }

// One branch of a query for each kind read, so that each reads its kind's
// dates from the store's index of kinds and dates; no kind at all: one
// branch of no kind, which reads nothing.
QString perKind(const QVariantList& kinds, QVariantList* params, const std::function<QString()>& branch,
                const std::function<void(QVariantList*)>& values) {
  const QVariantList none{QVariant()};
  QStringList branches;
  for (const QVariant& k : kinds.isEmpty() ? none : kinds) {
    values(params);
    *params << k;
    branches << branch();
  }
  return branches.join(" UNION ALL ");
}

// The two sums of a group, as the inner query names them.
QString sumsSql(const Dialect& d) {
  return d.sumTimes("m.matProdazna", "m.matKolicina") + " AS prod, " +
         d.sumTimes(tradeSecondSumSql(), "m.matKolicina") + " AS druga";
}

QString sumsResult(const Dialect& d) { return d.moneyResult("g.prod") + ", " + d.moneyResult("g.druga"); }

TradeSums sumsAt(const QSqlQuery& q, int first) {
  return {Money::fromDb(q.value(first)), Money::fromDb(q.value(first + 1))};
}

// The line's amount a rule's second sum adds up.
const char* secondSumOf(TradeKindRule::Effect e) {
  switch (e) {
    case TradeKindRule::Stock: return "m.matFaktCena + m.matZavTros + m.matRabatIzn + m.matDanok";
    case TradeKindRule::Levelling: return "m.matFaktCena";
    case TradeKindRule::SaleWithVat: return "m.matDanok";
    case TradeKindRule::Sale: break;
  }
  return nullptr;
}

}  // namespace

QString tradeSecondSumSql() {
  QString c = "(CASE";
  for (const TradeKindRule& r : kRules)
    if (const char* amount = secondSumOf(r.effect)) c += QString(" WHEN m.matVidDok = %1 THEN %2").arg(r.vid).arg(amount);
  return c + " ELSE 0 END)";
}

int tradeBookKind(TradeOption o, TurnoverMode mode) {
  switch (o) {
    case TradeOption::Site: return 0;
    case TradeOption::Priemi: return 21;
    case TradeOption::Povratnici: return 61;
    case TradeOption::Uvozi: return 2;
    case TradeOption::Nivel: return 81;
    case TradeOption::Smetki: return mode == TurnoverMode::Dizivevaz ? 95 : 51;
    case TradeOption::Fakturi: return 41;
    case TradeOption::Storno: return 31;
    case TradeOption::PrenPlus: return 35;
    case TradeOption::PrenMinus: return 65;
  }
  return 0;
}

int leftOutKind(TurnoverMode mode) { return mode == TurnoverMode::Dizivevaz ? 51 : 95; }

std::span<const TradeKindRule> tradeBookRules() { return kRules; }

TradeAmounts& TradeAmounts::operator+=(const TradeAmounts& o) {
  nabavna += o.nabavna;
  prodazna += o.prodazna;
  promet += o.promet;
  return *this;
}

TradeAmounts tradeAmounts(int vid, const TradeSums& s, TurnoverMode mode) {
  TradeAmounts a;
  for (const TradeKindRule& r : kRules) {
    if (r.vid != vid) continue;
    if (r.only && *r.only != mode) return a;
    switch (r.effect) {
      case TradeKindRule::Stock:
        a.nabavna = withSign(r.sign, s.druga);
        a.prodazna = withSign(r.sign, s.prodazna);
        break;
      case TradeKindRule::Levelling: a.prodazna = s.prodazna - s.druga; break;
      case TradeKindRule::Sale: a.promet = withSign(r.sign, s.prodazna); break;
      case TradeKindRule::SaleWithVat: a.promet = s.prodazna + s.druga; break;
    }
    return a;
  }
  return a;
}

void walkTradeBook(std::span<const TradeBookGroup> groups, TurnoverMode mode, TradeBook& book) {
  TradeBookRow cur;
  bool open = false;
  auto close = [&] {
    cur.number = int(book.rows.size()) + 1;
    book.rows.push_back(cur);
  };
  for (const TradeBookGroup& g : groups) {
    // Numbers compare as the database compares texts, without regard to case.
    if (open && (g.vid != cur.vid || g.broj.compare(cur.broj, Qt::CaseInsensitive) != 0)) {
      close();
      cur.iznos = {};
    }
    open = true;
    cur.vid = g.vid;
    cur.broj = g.broj;
    cur.orgDokum = g.orgDokum;
    cur.datum = g.datum;
    cur.naziv = g.naziv;
    const TradeAmounts a = tradeAmounts(g.vid, g.sums, mode);
    cur.iznos += a;
    book.period += a;
  }
  if (open) close();
}

ResultOf<QVariantList> tradeBookKinds(const QSqlDatabase& db, const TradeBookFilter& f) {
  if (f.vid != 0) return ResultOf<QVariantList>::okWith(QVariantList{f.vid});
  // The store's kinds from its index, one step from each to the next: the
  // kinds, not the store's lines.
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "WITH RECURSIVE k(v) AS (SELECT MIN(matVidDok) FROM dMater WHERE matMagacin = ? UNION ALL "
                     "SELECT (SELECT MIN(m.matVidDok) FROM dMater m WHERE m.matMagacin = ? AND m.matVidDok > k.v) "
                     "FROM k WHERE k.v IS NOT NULL) SELECT v FROM k WHERE v IS NOT NULL",
                     {f.magacin, f.magacin}, kTitleGreskaCitanje);
      !r)
    return r;
  QVariantList kinds;
  const int left = leftOutKind(f.mode);
  while (q.next())
    if (const int k = q.value(0).toInt(); k != left) kinds << k;
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<QVariantList>::okWith(std::move(kinds));
}

QString tradeBalanceSql(const Dialect& d, const TradeBookFilter& f, const QVariantList& kinds, QVariantList* params) {
  // Bounded below by the first date the program takes, each kind's read
  // goes by its dates before the period.
  const QVariant from = value::dateToDb(QDate(value::kMinDateYear, 1, 1));
  const QVariant to = value::dateToDb(f.od);
  const QString branches = perKind(
      kinds, params,
      [&] {
        return "SELECT m.matVidDok, " + sumsSql(d) +
               " FROM dMater m WHERE m.matMagacin = ? AND m.matDatum >= ? AND m.matDatum < ? AND m.matVidDok = ? "
               "GROUP BY m.matVidDok";
      },
      [&](QVariantList* p) { *p << f.magacin << from << to; });
  return "SELECT g.matVidDok, " + sumsResult(d) + " FROM (" + branches + ") g";
}

QString tradePeriodSql(const Dialect& d, const TradeBookFilter& f, const QVariantList& kinds, QVariantList* params) {
  // The lines are summed per document and date.  The walk joins the groups
  // of a document into one row shown with its last group's date and source
  // number, so groups apart by source number or partner come to the same
  // row as one group with its last (greatest) source number.  A document
  // whose lines carry two dates is ordered by its first date, so its groups
  // stay together.  A kind missing from the kind list still lists its
  // documents.  Each kind's lines are grouped in the order of the store's
  // index on its kinds, dates and numbers that reads them: a server, left
  // to itself, would group in its own order (empty values last, the
  // index's first) and sort the period's lines again; so only the groups
  // are sorted.
  const QString branches = perKind(
      kinds, params,
      [&] {
        return "SELECT * FROM (SELECT m.matVidDok, m.matDatum, m.matBrojDok, MAX(COALESCE(m.matOrgDokum, '')) AS org, " +
               sumsSql(d) +
               " FROM dMater m WHERE m.matMagacin = ? AND m.matDatum >= ? AND m.matDatum <= ? AND m.matVidDok = ? "
               "GROUP BY m.matVidDok, m.matDatum, m.matBrojDok ORDER BY " +
               d.indexColumn("matDatum") + ", " + d.indexColumn("matBrojDok") + ") p";
      },
      [&](QVariantList* p) { *p << f.magacin << value::dateToDb(f.od) << value::dateToDb(f.doo); });
  return "SELECT g.matVidDok, g.matBrojDok, g.org, g.matDatum, k.dokOpis, " + sumsResult(d) +
         ", MIN(g.matDatum) OVER (PARTITION BY g.matVidDok, g.matBrojDok) AS prvi, "
         "MIN(g.org) OVER (PARTITION BY g.matVidDok, g.matBrojDok) AS prviorg "
         "FROM (" + branches + ") g LEFT JOIN dDokum k ON k.dokKluc = g.matVidDok "
         "ORDER BY prvi, g.matVidDok, prviorg, g.matBrojDok, g.matDatum";
}

ResultOf<TradeBook> readTradeBook(const QSqlDatabase& db, const TradeBookFilter& f) {
  const Dialect& d = Dialect::of(db);
  TradeBook book;
  const ResultOf<QVariantList> kinds = tradeBookKinds(db, f);
  if (!kinds) return kinds;
  {
    QVariantList params;
    const QString sql = tradeBalanceSql(d, f, kinds.value, &params);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
    while (q.next()) book.pocetno += tradeAmounts(q.value(0).toInt(), sumsAt(q, 1), f.mode);
    if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  }
  QVariantList params;
  const QString sql = tradePeriodSql(d, f, kinds.value, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<TradeBookGroup> groups;
  while (q.next()) {
    TradeBookGroup g;
    g.vid = q.value(0).toInt();
    g.broj = q.value(1).toString();
    g.orgDokum = q.value(2).toString();
    g.datum = value::dateFromDb(q.value(3));
    g.naziv = q.value(4).toString();
    g.sums = sumsAt(q, 5);
    groups.push_back(std::move(g));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  walkTradeBook(groups, f.mode, book);
  return ResultOf<TradeBook>::okWith(std::move(book));
}

QString tradeBookFormula(const TradeBookFilter& f) {
  QString s =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} <> {Naslov.Broj2} and {Dmater.matDatum} >= "
      "{Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {dMater.matVidDok} <> 55";
  if (f.vid != 0) s += " and {Dmater.matVidDok} = {Naslov.Broj3}";
  return s;
}

report::Params tradeBookNaslov(const TradeBookFilter& f, const TradeBookHeading& h, const TradeAmounts& pocetno) {
  return {{"Datum1", h.datPoc},
          {"Datum2", h.datZav},
          {"Tekst1", h.ime},
          {"Tekst2", h.mesto},
          {"Tekst3", h.danBroj},
          {"Broj1", f.magacin},
          {"Broj2", leftOutKind(f.mode)},
          {"Broj3", f.vid},
          {"Iznos1", pocetno.nabavna},
          {"Iznos2", pocetno.prodazna},
          {"Iznos3", pocetno.promet}};
}

}  // namespace dx::retail
