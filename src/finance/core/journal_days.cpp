// The description of the journal's kept sums per account, kind and day.
#include "common/core/db/kept_sums.h"
#include "finance/core/journal_table.h"

namespace dx::nalog {

const KeptSumsDef& keptDays() {
  static const KeptSumsDef k{kDaysTable,
                             kTable,
                             kDaysCount,
                             kDaysBeyond,
                             {{kDaysKonto, keptColumn(kKonto)}, {kDaysVid, keptColumn(kVid)}, {kDaysDatum, keptColumn(kDatum)}},
                             {{kDaysDolzi, keptAmount(kDolzi)}, {kDaysPobaruva, keptAmount(kPobaruva)}},
                             [](const Dialect&, const QString& row) {
                               return QString("%1.%2 IS NOT NULL AND %1.%3 IS NOT NULL AND %1.%4 IS NOT NULL")
                                   .arg(row, kKonto, kVid, kDatum);
                             }};
  return k;
}

}  // namespace dx::nalog
