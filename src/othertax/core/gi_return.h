#pragma once
// The annual return of the tax on other income as the two files of the
// payroll's return (GI_SUMAR.txt, GI_POED.txt), laid out by the payroll's
// writer.
//
// Every payment of the last search's period counts, whatever the review's
// filters, except those of taxpayers of business unit 99; one detail line
// per income kind and taxpayer (by kind, then taxpayer key), one summary
// line per kind 1-15 whose gross is above 0.  The gross of kind 1 is net +
// pdPers15 + pdPers24 (the salaries' contributions), of every other kind
// net + pdPers15; the contributions are pdPers24, the tax pdPers15 (the
// second rate takes no part).  Each person's amounts are rounded to whole
// denars (a half away from zero) and the totals are the sums of the
// rounded amounts, so that the summary adds up to its lines.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/result.h"
#include "common/core/session.h"
#include "othertax/core/review.h"
#include "payroll/core/annual_return.h"

namespace dx::othertax {

// %1 the folder the files went into, %2 and %3 the files' names as written
// (payroll::giWrittenText).
inline constexpr const char* kMsgGiOtherWritten = "Uspesen zapis na    %1     %2   i   %3";
inline constexpr const char* kMsgGiNothing = "Vo periodot nema isplati za godisniot izvestaj; datotekite ne se zapisani.";
inline constexpr int kLeftOutUnit = 99;
inline constexpr int kHighestGiKind = 15;

struct GiGroup {
  qint64 vid = 0;
  QString obvrznik, embg, ime, prezime;
  Money neto, pers, oslob, pridon, bruto;  // the sums; bruto = neto + pers15 + pers24
};

// The groups of the period, by kind and taxpayer: its whole years from the
// sums the database keeps per year, kind and taxpayer (kept_sums.h), the
// days around them from the payments.
ResultOf<std::vector<GiGroup>> giGroups(const QSqlDatabase& db, const QDate& od, const QDate& doo);

// The lines of the groups (pure).  Refused, naming the taxpayer, for a kind
// outside 0-15.
struct GiLines {
  std::vector<payroll::GiTotal> totals;
  std::vector<payroll::GiPerson> persons;
};
ResultOf<GiLines> giLines(const std::vector<GiGroup>& groups);

// Both files of the last search: the header's year that of the end box now.
// Refused when no line would be written; the payroll's writer refuses a
// negative or over-wide amount.
ResultOf<payroll::GiFiles> otherIncomeGiFiles(const QSqlDatabase& db, const LastSearch& last, int headerYear);
ResultOf<payroll::GiWritten> writeOtherIncomeGi(const QSqlDatabase& db, const RightsRow& rights,
                                                const LastSearch& last, int headerYear);

}  // namespace dx::othertax
