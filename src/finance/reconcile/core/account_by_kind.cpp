#include "finance/reconcile/core/account_by_kind.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "finance/core/journal_table.h"

namespace dx::reconcile {

bool kindKontoLength(const QString& konto) { return !konto.isEmpty() && konto.size() <= kKindKontoLength; }

KindQuery kindTotalsQuery(const Dialect& d, const KindFilter& f) {
  KindQuery q;
  QString where;
  if (f.konto.size() < kKindKontoLength) {
    const cards::KeyRange r = cards::prefixRange(f.konto);
    where = "nalKonto >= ?";
    q.params << r.lo;
    if (!r.unbounded()) {
      where += " AND nalKonto < ?";
      q.params << r.hi;
    }
  } else {
    const auto [cond, values] = d.textKeyEquals("nalKonto", f.konto);
    where = cond;
    q.params << values;
  }
  // The period tested within the index of the account and kind.
  where += QString(" AND %1 >= ? AND %1 <= ? AND %2").arg(d.testedOnly("nalDatum"), nalog::kJournalKindSums);
  q.params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  // Summed per account and kind along the index of both (its order, no
  // sort of the lines; a server, which hashes the groups, per kind as
  // stored), then per kind, then named from the journal-kind list: a kind
  // the list lacks drops out.
  const QString kind = d.storedText("nalVid");
  const QString perAccount = QString("SELECT %1 AS nalVid, %2 AS dolzi, %3 AS pobaruva FROM dNalog WHERE %4 "
                                     "GROUP BY %5")
                                 .arg(kind, d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"), where,
                                      d.isServer() ? kind : QStringLiteral("nalKonto, nalVid"));
  const QString sums = QString("SELECT %1 AS nalVid, %2 AS dolzi, %3 AS pobaruva FROM (%4) a GROUP BY %1")
                           .arg(d.asText("a.nalVid"), d.rawSum("a.dolzi"), d.rawSum("a.pobaruva"), perAccount);
  q.sql = QString("SELECT s.nalVid, v.vdnOpis, %1, %2 FROM (%3) s JOIN dVidNal v ON %4")
              .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), sums,
                   d.textCompare("v.vdnKluc", "=", "s.nalVid"));
  return q;
}

ResultOf<KindTotals> readKindTotals(const QSqlDatabase& db, const KindFilter& f) {
  const KindQuery kq = kindTotalsQuery(Dialect::of(db), f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, kq.sql, kq.params, kTitleGreskaCitanje); !r) return r;
  KindTotals t;
  while (q.next()) {
    KindRow r{q.value(0).toString(), q.value(1).toString(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3))};
    t.dolzi += r.dolzi;
    t.pobaruva += r.pobaruva;
    t.rows.push_back(std::move(r));
  }
  // In the order of the kind's code as stored (" PS" before "5" before "F"),
  // the same on every engine.
  std::sort(t.rows.begin(), t.rows.end(), [](const KindRow& a, const KindRow& b) { return a.vid < b.vid; });
  return ResultOf<KindTotals>::okWith(std::move(t));
}

report::Params kindNaslov(const KindPrintBoxes& b) {
  report::Params r{{"Datum1", value::readDate(b.datPoc)},
                   {"Datum2", value::readDate(b.datZav)},
                   {"Tekst1", b.konto},
                   {"Tekst6", b.imeKonto}};
  for (const char* t : {"Tekst2", "Tekst3", "Tekst4", "Tekst5", "Tekst7"}) r.push_back({t, " "});
  for (int i = 1; i <= 7; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  return r;
}

QString kindFormula(const QString& konto) {
  const QString period = "{Dnalog.nalDatum} >= {Naslov.Datum1} and {Dnalog.nalDatum} <= {Naslov.Datum2} ";
  if (!kindKontoLength(konto)) return {};
  if (konto.size() == kKindKontoLength) return "{Dnalog.nalKonto} = {Naslov.Tekst1} and " + period;
  return QString("Left({Dnalog.nalKonto}, %1) = {Naslov.Tekst1} and ").arg(konto.size()) + period;
}

}  // namespace dx::reconcile
