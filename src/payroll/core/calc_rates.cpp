#include "payroll/core/calc_rates.h"

#include <QSqlQuery>

namespace dx::payroll {

ResultOf<FirstUnitRates> firstUnitRates(const QSqlDatabase& db) {
  FirstUnitRates out;
  ResultOf<int> o = firstUnitMunicipality(db);
  if (!o) return Result(o);
  out.opstina = o.value;
  if (out.opstina == 0) return ResultOf<FirstUnitRates>::okWith(out);
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT COUNT(*) FROM dOpstinPrid WHERE oprOpstina = ?", {out.opstina}, kTitleGreskaCitanje); !r)
    return r;
  if (!q.next() || q.value(0).toLongLong() == 0) return ResultOf<FirstUnitRates>::okWith(out);
  q.finish();
  ResultOf<RateSums> sums = rateSums(db, out.opstina);
  if (!sums) return Result(sums);
  out.rates = sums.value;
  return ResultOf<FirstUnitRates>::okWith(out);
}

}  // namespace dx::payroll
