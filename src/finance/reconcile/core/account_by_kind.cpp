#include "finance/reconcile/core/account_by_kind.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "finance/reconcile/core/stock_sums.h"

namespace dx::reconcile {

bool kindKontoLength(const QString& konto) { return !konto.isEmpty() && konto.size() <= kKindKontoLength; }

namespace {

// The account's condition on the column `konto`, its values added to `params`.
QString kontoWhere(const Dialect& d, const QString& konto, const QString& column, QVariantList& params) {
  return accountCondition(d, column, konto, konto.size() < kKindKontoLength, &params);
}

// The sums per account and kind (`perAccount`: nalVid, dolzi, pobaruva and
// `extra`) summed per kind, then named from the journal-kind list: a kind
// the list lacks drops out.
QString perKind(const Dialect& d, const QString& perAccount, const QString& extra = {}) {
  const QString sums = QString("SELECT %1 AS nalVid, %2 AS dolzi, %3 AS pobaruva%4 FROM (%5) a GROUP BY %1")
                           .arg(d.asText("a.nalVid"), d.rawSum("a.dolzi"), d.rawSum("a.pobaruva"),
                                extra.isEmpty() ? QString() : QString(", MAX(a.%1) AS %1").arg(extra), perAccount);
  return QString("SELECT s.nalVid, v.vdnOpis, %1, %2%3 FROM (%4) s JOIN dVidNal v ON %5")
      .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), extra.isEmpty() ? QString() : ", s." + extra, sums,
           d.textCompare("v.vdnKluc", "=", "s.nalVid"));
}

}  // namespace

KindQuery kindTotalsQuery(const Dialect& d, const KindFilter& f) {
  KindQuery q;
  QString where = kontoWhere(d, f.konto, "nalKonto", q.params);
  // The period tested within the index of the account and kind.
  where += QString(" AND %1 >= ? AND %1 <= ? AND %2").arg(d.testedOnly("nalDatum"), nalog::kJournalKindSums);
  q.params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  // Summed per account and kind along the index of both (its order, no
  // sort of the lines; a server, which hashes the groups, per kind as
  // stored), then per kind.
  const QString kind = d.storedText("nalVid");
  const QString perAccount = QString("SELECT %1 AS nalVid, %2 AS dolzi, %3 AS pobaruva FROM dNalog WHERE %4 "
                                     "GROUP BY %5")
                                 .arg(kind, d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"), where,
                                      d.isServer() ? kind : QStringLiteral("nalKonto, nalVid"));
  q.sql = perKind(d, perAccount);
  return q;
}

KindQuery keptKindTotalsQuery(const Dialect& d, const KindFilter& f) {
  using namespace nalog;
  KindQuery q;
  QString where = kontoWhere(d, f.konto, kDaysKonto, q.params);
  where += QString(" AND %1 >= ? AND %1 <= ?").arg(kDaysDatum);
  q.params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  // The days' rows of each account and kind along their key, as the lines
  // are summed above; whether any of them keeps no sums.
  const QString kind = d.storedText(kDaysVid);
  const QString perAccount =
      QString("SELECT %1 AS nalVid, %2 AS dolzi, %3 AS pobaruva, MAX(%4) AS izvan FROM %5 WHERE %6 GROUP BY %7")
          .arg(kind, d.rawSum(kDaysDolzi), d.rawSum(kDaysPobaruva), kDaysBeyond, kDaysTable, where,
               d.isServer() ? kind : QString("%1, %2").arg(kDaysKonto, kDaysVid));
  q.sql = perKind(d, perAccount, "izvan");
  return q;
}

namespace {

// The rows of `kq` (nalVid, vdnOpis, debit, credit, and with `beyondAt` the
// mark of sums past the limit there); *beyond when a row has it.
ResultOf<KindTotals> readKinds(const QSqlDatabase& db, const KindQuery& kq, int beyondAt, bool* beyond) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, kq.sql, kq.params, kTitleGreskaCitanje); !r) return r;
  KindTotals t;
  while (q.next()) {
    if (beyondAt > 0 && q.value(beyondAt).toLongLong() != 0) *beyond = true;
    KindRow r{q.value(0).toString(), q.value(1).toString(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3))};
    t.dolzi += r.dolzi;
    t.pobaruva += r.pobaruva;
    t.rows.push_back(std::move(r));
  }
  return ResultOf<KindTotals>::okWith(std::move(t));
}

}  // namespace

ResultOf<KindTotals> readKindTotals(const QSqlDatabase& db, const KindFilter& f) {
  const Dialect& d = Dialect::of(db);
  // The sums the database keeps per day; the lines themselves only where a
  // day's sums went past the limit.
  bool beyond = false;
  ResultOf<KindTotals> t = readKinds(db, keptKindTotalsQuery(d, f), 4, &beyond);
  if (t && beyond) t = readKinds(db, kindTotalsQuery(d, f), 0, &beyond);
  if (!t) return t;
  // In the order of the kind's code as stored (" PS" before "5" before "F"),
  // the same on every engine.
  std::sort(t.value.rows.begin(), t.value.rows.end(),
            [](const KindRow& a, const KindRow& b) { return a.vid < b.vid; });
  return t;
}

QString kindFormula(const QString& konto) {
  const QString period = "{Dnalog.nalDatum} >= {Naslov.Datum1} and {Dnalog.nalDatum} <= {Naslov.Datum2} ";
  if (!kindKontoLength(konto)) return {};
  if (konto.size() == kKindKontoLength) return "{Dnalog.nalKonto} = {Naslov.Tekst1} and " + period;
  return QString("Left({Dnalog.nalKonto}, %1) = {Naslov.Tekst1} and ").arg(konto.size()) + period;
}

}  // namespace dx::reconcile
