#include "finance/cards/core/card_summaries.h"

#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::cards {

namespace {

// "The first n characters of nalKonto equal the text" as a key range of the
// account, so that the journal's account-led index drives the read.
void accountPrefix(const QString& prefix, QString* where, QVariantList* params) {
  const KeyRange r = prefixRange(prefix);
  *where += "nalKonto >= ?";
  *params << r.lo;
  if (!r.unbounded()) {
    *where += " AND nalKonto < ?";
    *params << r.hi;
  }
}

void period(const QDate& od, const QDate& doo, QString* where, QVariantList* params) {
  // The date is tested on each line of the account, not sought through the
  // date index: an account is a narrower part of the journal than a period.
  *where += " AND (CASE WHEN 1 = 1 THEN nalDatum END) >= ? AND (CASE WHEN 1 = 1 THEN nalDatum END) <= ?";
  *params << value::dateToDb(od) << value::dateToDb(doo);
}

}  // namespace

QString SpecSql::lineSql(const Dialect& d) const {
  return QString("SELECT %1, %2, %3 FROM %4 GROUP BY %5 ORDER BY %6")
      .arg(keys, d.sumMoney(dolzi), d.sumMoney(pobaruva), from, groupBy, orderBy);
}

QString SpecSql::totalsSql(const Dialect& d) const {
  return QString("SELECT %1, %2 FROM %3").arg(d.sumMoney(dolzi), d.sumMoney(pobaruva), from);
}

SpecSql specKarticiSql(const Dialect& d, const SpecKarticiFilter& f) {
  SpecSql s;
  QString where;
  accountPrefix(f.konto, &where, &s.params);
  period(f.od, f.doo, &where, &s.params);
  if (!f.deviza.isEmpty()) {
    where += " AND nalDeviza = ?";
    s.params << f.deviza;
  } else if (f.devizi) {
    where += " AND nalDeviza <> ?";
    s.params << QString("MKD");
  }
  s.from = "dNalog INNER JOIN dDobkup ON dNalog.nalPartner = dDobkup.dobKluc WHERE " + where;
  s.hasDeviza = f.devizi;
  s.dolzi = f.devizi ? "nalDevDolzi" : "nalDolzi";
  s.pobaruva = f.devizi ? "nalDevPobaruva" : "nalPobaruva";
  const QString deviza = f.devizi ? ", nalDeviza" : "";
  s.keys = "nalKonto, nalPartner, dobIme1" + deviza;
  s.groupBy = "nalKonto, nalPartner, dobIme1" + deviza;
  // Partners of one name come in the order of their codes.
  s.orderBy = f.poSifra ? "nalKonto, nalPartner" + deviza
                        : "nalKonto, " + d.orderKey("dobIme1") + ", nalPartner" + deviza;
  return s;
}

SpecSql specPatnikSql(const Dialect&, const SpecPatnikFilter& f) {
  SpecSql s;
  QString where;
  accountPrefix(f.konto, &where, &s.params);
  period(f.od, f.doo, &where, &s.params);
  where += " AND nalPatnik >= ? AND nalPatnik <= ?";
  s.params << f.patnik1 << f.patnik2;
  s.from = "dNalog INNER JOIN dPatnik ON dNalog.nalPatnik = dPatnik.patKluc WHERE " + where;
  s.dolzi = "nalDolzi";
  s.pobaruva = "nalPobaruva";
  s.keys = "nalKonto, nalPatnik, patIme";
  s.groupBy = "nalKonto, nalPatnik, patIme";
  s.orderBy = "nalKonto, nalPatnik";
  return s;
}

SpecSql pobObvrskiSql(const Dialect& d, const PobObvrskiFilter& f) {
  SpecSql s;
  QStringList ranges;
  for (const char* prefix : kPobObvPrefixes) {
    QString r;
    accountPrefix(prefix, &r, &s.params);
    ranges << "(" + r + ")";
  }
  QString where = "(" + ranges.join(" OR ") + ")";
  period(f.od, f.doo, &where, &s.params);
  s.from = "dNalog INNER JOIN dDobkup ON dNalog.nalPartner = dDobkup.dobKluc WHERE " + where;
  s.hasKonto = false;
  s.dolzi = "nalDolzi";
  s.pobaruva = "nalPobaruva";
  s.keys = "nalPartner, dobIme1";
  s.groupBy = "nalPartner, dobIme1";
  s.orderBy = f.poSifra ? QString("nalPartner") : d.orderKey("dobIme1") + ", nalPartner";
  return s;
}

// ---- the list ----------------------------------------------------------------

void SpecList::clear() {
  db_ = {};
  sql_ = {};
  lines_.clear();
  dolzi_ = pobaruva_ = Money();
  atEnd_ = true;
}

Result SpecList::open(const QSqlDatabase& db, const SpecSql& sql) {
  clear();
  db_ = db;
  sql_ = sql;
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  if (Result r = run(q, sql_.totalsSql(Dialect::of(db_)), sql_.params, kTitleGreskaCitanje); !r) return r;
  if (q.next()) {
    dolzi_ = Money::fromDb(q.value(0));
    pobaruva_ = Money::fromDb(q.value(1));
  }
  atEnd_ = false;
  Result r;
  fetchMore(&r);
  return r;
}

bool SpecList::fetchMore(Result* error) {
  if (atEnd_) return false;
  const Dialect& d = Dialect::of(db_);
  QSqlQuery q(db_);
  q.setForwardOnly(d.pagesForwardOnly());
  const QString sql = QString("%1 LIMIT %2 OFFSET %3").arg(sql_.lineSql(d)).arg(kPage).arg(lines_.size());
  Result r = run(q, sql, sql_.params, kTitleGreskaCitanje);
  if (error) *error = r;
  if (!r) {
    atEnd_ = true;
    return false;
  }
  int n = 0;
  while (q.next()) {
    SpecLine l;
    int c = 0;
    if (sql_.hasKonto) l.konto = q.value(c++).toString();
    l.sifra = q.value(c++).toLongLong();
    l.ime = q.value(c++).toString();
    if (sql_.hasDeviza) l.deviza = q.value(c++).toString();
    l.dolzi = Money::fromDb(q.value(c++));
    l.pobaruva = Money::fromDb(q.value(c++));
    lines_.push_back(l);
    ++n;
  }
  if (n < kPage) atEnd_ = true;
  return n > 0;
}

// ---- prints ------------------------------------------------------------------

namespace {
const QString kPrefixAndPeriod =
    "Left({Dnalog.nalKonto}, {Naslov.Broj7}) = {Naslov.Tekst1} and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
    "{Dnalog.nalDatum} <= {Naslov.Datum2}";

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
}  // namespace

report::Params specKarticiNaslov(const SpecKarticiPrint& p) {
  report::Params r{{"Datum1", value::readDate(p.datPoc)},
                   {"Datum2", value::readDate(p.datZav)},
                   {"Tekst1", p.konto},
                   {"Tekst2", blank(p.deviza) ? QString("MKD") : p.deviza},
                   {"Tekst3", " "},
                   {"Tekst4", " "},
                   {"Tekst5", " "},
                   {"Tekst6", p.imeKonto},
                   {"Tekst7", " "}};
  for (int i = 1; i <= 6; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  r.push_back({"Broj7", p.konto.size()});
  return r;
}

QString specKarticiFormula(const SpecKarticiPrint& p) {
  // The currency the grid applies selects the print's lines too.
  return blank(p.deviza) ? kPrefixAndPeriod + " " : kPrefixAndPeriod + " and {Dnalog.nalDeviza} = {Naslov.Tekst2}";
}

QString devSpecFormula(const SpecKarticiPrint& p) {
  return kPrefixAndPeriod + (blank(p.deviza) ? " and {Dnalog.nalDeviza} <> {Naslov.Tekst2}"
                                             : " and {Dnalog.nalDeviza} = {Naslov.Tekst2}");
}

report::Params specPatnikNaslov(const SpecPatnikPrint& p) {
  return {{"Datum1", value::readDate(p.datPoc)},
          {"Datum2", value::readDate(p.datZav)},
          {"Tekst1", p.konto},
          {"Broj2", 3},
          {"Broj3", p.patnik1},
          {"Broj4", p.patnik2},
          {"Broj7", p.konto.size()},
          {"Tekst5", " "},
          {"Tekst6", p.imeKonto},
          {"Tekst7", "site dokumenti"}};
}

QString specPatnikFormula() {
  return kPrefixAndPeriod + " and {dNalog.nalPatnik} >= {Naslov.Broj3} and {dNalog.nalPatnik} <= {Naslov.Broj4}";
}

report::Params pobObvrskiNaslov(const QString& datPoc, const QString& datZav) {
  report::Params r{{"Datum1", value::readDate(datPoc)}, {"Datum2", value::readDate(datZav)}};
  for (int i = 1; i <= 7; ++i) r.push_back({QString("Tekst%1").arg(i), " "});
  for (int i = 1; i <= 7; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  return r;
}

QString pobObvrskiFormula() {
  return "(Left({Dnalog.nalKonto}, 3) = '120' or Left({Dnalog.nalKonto}, 3) = '121' or Left({Dnalog.nalKonto}, 3) = "
         "'220' or Left({Dnalog.nalKonto}, 3) = '221') and {Dnalog.nalDatum} >= {Naslov.Datum1} and "
         "{Dnalog.nalDatum} <= {Naslov.Datum2} ";
}

SpecPatnikSelection& specPatnikSelection() {
  static SpecPatnikSelection s;
  return s;
}

std::optional<QString> currencyName(const QSqlDatabase& db, const QString& deviza) {
  QSqlQuery q(db);
  if (!run(q, "SELECT devNaziv FROM dDevizi WHERE devKluc = ?", {deviza}, kTitleGreskaCitanje) || !q.next())
    return std::nullopt;
  return q.value(0).toString();
}

bool mayViewAnalytics() { return firma().DozvoliKorisnik.level("dozAnalitika") >= 1; }

}  // namespace dx::cards
