#include "sales/core/turnover.h"

#include <QSqlQuery>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "sales/core/summary.h"

namespace dx::sales {

QString measureTitle(TurnoverMeasure m) {
  switch (m) {
    case TurnoverMeasure::Plakanja: return "vkupno uplata";
    case TurnoverMeasure::Dolg: return "vkupen dolg";
    case TurnoverMeasure::Promet: break;
  }
  return "vkupen promet";
}

Money TurnoverRow::measure(TurnoverMeasure m) const {
  switch (m) {
    case TurnoverMeasure::Plakanja: return pobaruva;
    case TurnoverMeasure::Dolg: return saldo();
    case TurnoverMeasure::Promet: break;
  }
  return dolzi;
}

Turnover summariseTurnover(const std::vector<TurnoverRow>& rows, TurnoverMeasure m) {
  Turnover t;
  // Place names compare as the database compares them: without regard to
  // case or trailing blanks.
  std::map<QString, Money> places;
  auto place = [](const QString& mesto) { return value::withoutTrailingBlanks(mesto).toCaseFolded(); };
  for (const TurnoverRow& r : rows) {
    places[place(r.mesto)] += r.measure(m);
    t.vkupno += r.measure(m);
  }
  for (const TurnoverRow& r : rows) {
    TurnoverLine l{r, r.measure(m)};
    l.procMesto = share(l.iznos, places[place(r.mesto)]);
    l.procVkupno = share(l.iznos, t.vkupno);
    t.lines.push_back(std::move(l));
  }
  return t;
}

ResultOf<std::vector<TurnoverRow>> readTurnoverRows(const QSqlDatabase& db, const TurnoverFilter& f) {
  const Dialect& d = Dialect::of(db);
  const cards::KeyRange accounts = cards::prefixRange(kKupuvaciKonto);
  QVariantList params{accounts.lo, accounts.hi, value::dateToDb(f.od), value::dateToDb(f.doo)};
  // The accounts are digits: their range compares the stored texts, which
  // a server tests many times quicker than its case-folding type, and which
  // a file reads along the account's index as before.
  const QString konto = d.storedText("n.nalKonto");
  QString where = konto + " >= ? AND " + konto + " < ? AND n.nalDatum >= ? AND n.nalDatum <= ?";
  QString placeWhere;
  if (!f.mesto.isEmpty()) {
    placeWhere = " WHERE p.dobMesto = ?";
    params << f.mesto;
  }
  const qint64 n = f.najDobri == 0 ? kSiteNajDobri : f.najDobri;
  params << n;
  // The lines summed per account and partner first (as the account's index
  // holds them), the partners' names and places joined to those sums and
  // summed per partner; ranked by their debit turnover, those tied with the
  // N-th stay in the list.
  const QString tie = f.order == TurnoverOrder::Naziv ? d.orderKey("ime") + ", partner" : QString("partner");
  const QString sql = "SELECT partner, mesto, ime, " + d.moneyResult("dol") + ", " + d.moneyResult("pob") +
                      " FROM (SELECT a.partner, p.dobMesto AS mesto, p.dobIme1 AS ime, " + d.rawSum("a.dol") +
                      " AS dol, " + d.rawSum("a.pob") + " AS pob, RANK() OVER (ORDER BY " + d.rawSum("a.dol") +
                      " DESC) AS rnk FROM (SELECT n.nalPartner AS partner, " + d.rawSum("n.nalDolzi") + " AS dol, " +
                      d.rawSum("n.nalPobaruva") + " AS pob FROM dNalog n WHERE " + where + " GROUP BY " + konto +
                      ", n.nalPartner) a INNER JOIN dDobkup p ON p.dobKluc = a.partner" + placeWhere +
                      " GROUP BY a.partner, p.dobMesto, p.dobIme1) r WHERE r.rnk <= ? ORDER BY " +
                      d.orderKey("mesto") + ", dol DESC, " + tie;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<TurnoverRow> rows;
  while (q.next()) {
    TurnoverRow r;
    r.partner = q.value(0).toLongLong();
    r.mesto = q.value(1).toString();
    r.ime = q.value(2).toString();
    r.dolzi = Money::fromDb(q.value(3));
    r.pobaruva = Money::fromDb(q.value(4));
    rows.push_back(std::move(r));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<std::vector<TurnoverRow>>::okWith(std::move(rows));
}

ResultOf<Turnover> readTurnover(const QSqlDatabase& db, const TurnoverFilter& f) {
  ResultOf<std::vector<TurnoverRow>> rows = readTurnoverRows(db, f);
  if (!rows) return Result(rows);
  return ResultOf<Turnover>::okWith(summariseTurnover(rows.value, f.measure));
}

report::Params turnoverNaslov(const TurnoverFilter& f, const TurnoverPrintState& s) {
  return report::Params{{"Datum1", s.datPoc},
                        {"Datum2", s.datZav},
                        {"Tekst1", kKupuvaciKonto},
                        {"Tekst2", f.mesto},
                        {"Tekst3", measureTitle(f.measure)},
                        {"Tekst4", " "},
                        {"Tekst5", " "},
                        {"Tekst6", " "},
                        {"Tekst7", " "},
                        {"Broj1", static_cast<int>(f.measure)},
                        {"Broj2", f.najDobri}};
}

std::vector<report::Params> turnoverIzlez(const Turnover& t) {
  std::vector<report::Params> rows;
  for (const TurnoverLine& l : t.lines)
    rows.push_back(report::Params{{"Tekst1", l.row.mesto},
                                  {"Broj1", l.row.partner},
                                  {"Tekst2", l.row.ime},
                                  {"Iznos1", l.iznos},
                                  {"Iznos2", Money::fromDouble(l.procMesto)},
                                  {"Iznos3", Money::fromDouble(l.procVkupno)}});
  return rows;
}

}  // namespace dx::sales
