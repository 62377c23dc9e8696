#pragma once
// The pay summed by business unit for the bookkeeper ("Pregled za
// Smetkovodstvo"): over ranges of months, years, pay numbers and units, one
// line per unit with the net pay, allowances, withholdings, the amount to
// pay out, personal tax, contributions, gross, top-ups and contributions on
// top of the gross, each rounded to whole denars (Money::zaokruzi), the
// nine totals and the company's health top-up; and its two prints, for
// posting and for payment.
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"

namespace dx::payroll {

inline constexpr const char* kSummaryWindow = "frmPlataSmetk";
inline constexpr const char* kSummaryCaption = "Pregled za Smetkovodstvo";
inline constexpr const char* kSummaryPostingTemplate = "J:\\Plata\\crPlataSmetk1.rpt";
inline constexpr const char* kSummaryPaymentTemplate = "J:\\Plata\\crPlataSmetk2.rpt";

// The six period boxes and their checks: an empty box reads 0; a value
// outside the box's bounds is refused with its message.
enum class SummaryBox { MesecOd, GodinaOd, BrojOd, MesecDo, GodinaDo, BrojDo };
std::optional<Result> summaryBoxRefusal(SummaryBox box, qint64 value);
// The box's name (txtMesec, txtGodina, txtBroj, txtMesecK, txtGodinaK, txtBrojK).
const char* summaryBoxName(SummaryBox box);

// Three separate ranges (months from..to in every year from..to) and the
// pay numbers and units, all bounds included.
struct SummaryRange {
  int mesec1 = 1, godina1 = 0, broj1 = 1;
  int mesec2 = 12, godina2 = 0, broj2 = 1;
  qint64 del1 = 1, del2 = 999;
};

// One unit's sums (unrounded).
struct SummaryLine {
  qint64 unit = 0;
  QString naziv;
  Money neto, nadomestok, zadrski, personalec, pridonesi, doplata, nadvor;
  Money isplata() const { return neto + nadomestok - zadrski; }
  Money bruto() const { return neto + personalec + pridonesi; }
  // The grid's columns 2 to 10, each rounded to whole denars.
  std::vector<Money> shown() const;
};

struct PaySummary {
  std::vector<SummaryLine> lines;
  // The totals under the columns 2 to 10, rounded: the sums of the
  // unrounded line sums, but the amounts to pay out and the gross as the
  // sums of the rounded lines.
  std::vector<Money> totals;
  // The health top-up of the pays of the period (the months and pay
  // numbers of the ranges), rounded; the top-ups' box shows the rounded
  // top-ups plus it.
  Money doplZdrav;
  Money doplataBox() const { return totals.size() == 9 ? totals[7] + doplZdrav : doplZdrav; }
};

// The pay rows of the ranges whose unit has a row in dDelEdinica, grouped
// by unit in rising order.
ResultOf<PaySummary> readPaySummary(const QSqlDatabase& db, const SummaryRange& range);

// The posting print (`posting`) or the payment print, over the pay rows of
// the ranges (the same pay-number range as the summary), by employee.  The
// parameter row: Broj1-7 the months, years and units, Broj3 the first pay
// number and Iznos1 the last, Tekst1/Tekst2 the units' names beside the boxes.
report::Launch summaryLaunch(const SummaryRange& range, bool posting, const QString& name1, const QString& name2);

}  // namespace dx::payroll
