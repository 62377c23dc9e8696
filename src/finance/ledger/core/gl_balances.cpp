#include "finance/ledger/core/gl_balances.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::ledger {

QString levelName(Level level) {
  switch (level) {
    case Level::Site: return "Site Klasi";
    case Level::Klasa: return "Edna Klasa";
    case Level::Grupa: return "Grupa";
    case Level::Sintetika: return "Sintetika";
    case Level::Analitika: return "Analitika";
  }
  return {};
}

Result checkKlasa(Level level, const QString& klasa) {
  const qsizetype n = klasa.size();
  auto refuse = [](const char* text, const char* title) {
    return Result::refused(QString::fromLatin1(text), "txtKlasa").shownAs(MsgIcon::Information, title);
  };
  switch (level) {
    case Level::Site: break;
    case Level::Klasa:
      if (n != 1) return refuse("Molam odberete klasa ( 0 - 9 )", "Pogresna klasa");
      break;
    case Level::Grupa:
      if (n != 2) return refuse("Molam odberete dvocifrena grupa na konta ( 00 - 99 )", "Pogresna grupa na konta");
      break;
    case Level::Sintetika:
      if (n != 3) return refuse("Molam odberete trocifreno sinteticko konto ( 000 - 999 )", "Pogersna sintetika");
      break;
    case Level::Analitika:
      if (n < 4) return refuse("Molam odberete analiticko konto ( 0000 - 999999 )", "Pogresna analitika");
      break;
  }
  return Result::ok();
}

std::optional<qint64> unitNumber(const QString& text) {
  return value::readWhole(text.trimmed());
}

BalanceQuery balanceQuery(const Dialect& d, const BalanceFilter& f) {
  BalanceQuery q;
  QStringList where;
  if (f.level == Level::Analitika) {
    // The whole account: a shorter text finds nothing; the account as codes
    // compare, with the lines an earlier build stored under it padded.
    const auto [konto, kontoValues] = d.textKeyRange("nalKonto", f.klasa);
    where << konto;
    q.params << kontoValues;
  } else if (f.level != Level::Site) {
    const cards::KeyRange r = cards::prefixRange(f.klasa);
    where << "nalKonto >= ?";
    q.params << r.lo;
    if (!r.unbounded()) {
      where << "nalKonto < ?";
      q.params << r.hi;
    }
  }
  const QString datum = f.poDokument ? "nalDatIzd" : "nalDatum";
  where << datum + " >= ?" << datum + " <= ?";
  q.params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  if (f.units) {
    where << "nalPatnik >= ?" << "nalPatnik <= ?";
    q.params << f.units->first << f.units->second;
  }
  // The lines summed per account in the order of the account index, then
  // the sums joined with the chart: one look-up per account, not per line.
  const QString sums = QString("SELECT nalKonto, %1 AS dolzi, %2 AS pobaruva FROM dNalog WHERE %3 GROUP BY nalKonto")
                           .arg(d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"), where.join(" AND "));
  // An account an earlier build stored with trailing blanks ("40000 ") is
  // the chart's account: its sums join the chart's row without them, and
  // readBalances adds them to the account's own (the two stand side by side
  // in the order, a blank before every printed character).
  if (f.inChart)
    q.sql = QString("SELECT s.nalKonto, k.kplNaziv, %1, %2 FROM (%3) s INNER JOIN dKplan k ON %4 "
                    "ORDER BY s.nalKonto")
                .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), sums,
                     d.textCompare("k.kplKonto", "=", "RTRIM(s.nalKonto)"));
  else
    q.sql = QString("SELECT s.nalKonto, NULL, %1, %2 FROM (%3) s ORDER BY s.nalKonto")
                .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), sums);
  return q;
}

ResultOf<Balances> readBalances(const QSqlDatabase& db, const BalanceFilter& f) {
  const BalanceQuery bq = balanceQuery(Dialect::of(db), f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, bq.sql, bq.params, kTitleGreskaCitanje); !r) return r;
  Balances b;
  while (q.next()) {
    BalanceRow row{value::storedCode(q.value(0).toString()), q.value(1).toString(), Money::fromDb(q.value(2)),
                   Money::fromDb(q.value(3))};
    b.dolzi += row.dolzi;
    b.pobaruva += row.pobaruva;
    // One account, however an earlier build padded it: one row.
    if (!b.rows.empty() && value::codeKey(b.rows.back().konto) == value::codeKey(row.konto)) {
      b.rows.back().dolzi += row.dolzi;
      b.rows.back().pobaruva += row.pobaruva;
      continue;
    }
    b.rows.push_back(std::move(row));
  }
  return ResultOf<Balances>::okWith(std::move(b));
}

// ---- prints ------------------------------------------------------------------------

const char* printTemplate(GlPrint p) {
  return p == GlPrint::GlEdna || p == GlPrint::GlSite ? kTemplateGlKniga : kTemplateZaklList;
}

bool oneClass(GlPrint p) { return p == GlPrint::GlEdna || p == GlPrint::ZakEdna; }

report::Params glNaslov(GlPrint p, const GlPrintBoxes& b) {
  QString tekst1 = oneClass(p) ? b.klasa.left(1) : QString("S");
  if (tekst1.isEmpty()) tekst1 = " ";
  report::Params r{{"Datum1", value::readDate(b.datPoc)}, {"Datum2", value::readDate(b.datZav)}, {"Tekst1", tekst1}};
  for (const char* t : {"Tekst2", "Tekst3", "Tekst4", "Tekst5", "Tekst7"}) r.push_back({t, " "});
  r.push_back({"Tekst6", b.imeKlasa});
  for (int i = 1; i <= 5; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  r.push_back({"Broj6", b.proekt1});
  r.push_back({"Broj7", b.proekt2});
  return r;
}

QString glFormula(GlPrint p, bool poDokument) {
  const QString datum = poDokument ? "{Dnalog.nalDatIzd}" : "{Dnalog.nalDatum}";
  // The trial balance of one class carries two blanks before its units.
  const QString units = QString(p == GlPrint::ZakEdna ? "  and" : " and") +
                        " {Dnalog.nalPatnik} >= {Naslov.Broj6} and {Dnalog.nalPatnik} <= {Naslov.Broj7}";
  const QString period = datum + " >= {Naslov.Datum1} and " + datum + " <= {Naslov.Datum2}";
  const QString klasa = oneClass(p) ? "Left({Dnalog.nalKonto}, 1) = {Naslov.Tekst1} and " : "";
  return klasa + period + units;
}

}  // namespace dx::ledger
