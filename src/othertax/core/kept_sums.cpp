#include "othertax/core/kept_sums.h"

#include "common/core/db/dialect.h"
#include "othertax/core/review.h"

namespace dx::othertax {

namespace {

// The payment's kind, 0 for none.
QString kindOf(const Dialect&, const QString& row) { return "COALESCE(" + row + ".pdVid, 0)"; }

QString yearOf(const Dialect& d, const QString& row) { return d.yearOf(row + ".pdDatum"); }

// The third amount of a payment whose description is exactly the salaries'.
QString salaryPart(const Dialect& d, const QString& row) {
  QString exact = d.exactEquals(row + ".pdZaSto", QString::fromLatin1(kSalaryDescription));
  exact.replace("?", QString("'%1'").arg(kSalaryDescription));
  return QString("(CASE WHEN %1 THEN COALESCE(%2.pdPers24, 0) ELSE 0 END)").arg(exact, row);
}

}  // namespace

const KeptSumsDef& keptSums(KeptSums which) {
  static const KeptSumsDef days{"pdIsplataZbir",
                                "pdIsplata",
                                "pzBroj",
                                "pzIzvan",
                                {{"pzZaSto", keptColumn("pdZaSto")}, {"pzVid", kindOf}, {"pzDatum", keptColumn("pdDatum")}},
                                {{"pzNeto", keptAmount("pdNeto")},
                                 {"pzPers15", keptAmount("pdPers15")},
                                 {"pzPers18", keptAmount("pdPers18")},
                                 {"pzPers24", keptAmount("pdPers24")},
                                 {"pzPlata24", salaryPart},
                                 {"pzOslobod", keptAmount("pdOslobod")}},
                                {}};
  static const KeptSumsDef years{"pdIsplataGod",
                                 "pdIsplata",
                                 "pgBroj",
                                 "pgIzvan",
                                 {{"pgGodina", yearOf}, {"pgVid", kindOf}, {"pgObvrznik", keptColumn("pdObvrznik")}},
                                 {{"pgNeto", keptAmount("pdNeto")},
                                  {"pgPers15", keptAmount("pdPers15")},
                                  {"pgOslobod", keptAmount("pdOslobod")},
                                  {"pgPers24", keptAmount("pdPers24")}},
                                 {}};
  return which == KeptSums::Days ? days : years;
}

}  // namespace dx::othertax
