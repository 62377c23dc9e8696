#pragma once
// The pay slips of a calculated pay ("Presmetkoven List za plata"): the
// pay rows of a range of employees and units, one employee's slip (the
// month's work by kind, the withholdings by creditor, the pay's
// contributions and taxes, the totals from the net pay to the gross), and
// the print of one slip or of the whole range in one run.
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "payroll/core/pay.h"
#include "payroll/core/pay_month.h"

namespace dx::payroll {

inline constexpr const char* kSlipWindow = "frmPlataList";
inline constexpr const char* kSlipCaption = "Presmetkoven List za plata";
inline constexpr const char* kSlipTemplate = "J:\\Plata\\crPlataList.rpt";
inline constexpr const char* kSlipTemplateDM = "J:\\Plata\\crPlataListDM.rpt";
inline constexpr const char* kAskDataMailer = "Dali ke pecatite DATA-MAJLERI: ";
inline constexpr const char* kMsgSlipMissing = "Greska vo plata";
// The month's hours of a pay without its month row.
inline constexpr int kDefaultMonthHours = 176;

// The boxes of a pay: a month outside 1-12, a year outside 2004-2050 or a
// pay number outside 1-4 is refused with its message and box (txtMesec,
// txtGodina, txtBroj), each as an information box.
std::optional<Result> monthRefusal(int mesec);
std::optional<Result> yearRefusal(int godina);
std::optional<Result> payNumberRangeRefusal(int broj);

// One pay row as the slip reads it.
struct SlipRow {
  qint64 vraboten = 0;
  QString ime, prezime;
  qint64 delEdinica = 0;
  QString opstina;
  double bodoviRZ = 0, bodoviMT = 0;
  Money vrednostBod;
  qint64 casNeto = 0, casBoled = 0;
  Money neto, boleduvanje, hrana, prevoz, zadrski, osloboduvanje;
  Money pers15, pers18, pers24, pridBruto1, pridDoplata;
};

// The pay rows of the range, by employee.
ResultOf<std::vector<SlipRow>> readSlipRows(const QSqlDatabase& db, const PayRowRange& range);

// The lines of one employee's slip.  The month's work and withholdings
// carry no pay number: they are those of the month whatever the pay; the
// contributions are the pay's, those above 0.  Lines whose kind, creditor
// or code has no row of its code list are left out.
struct SlipWorkLine {
  qint64 vid = 0;
  QString opis;
  qint64 casovi = 0;
  Money iznos;
};
struct SlipWithholding {
  qint64 kreditor = 0;
  QString naziv, dokument;
  Money iznos;
};
struct SlipContribution {
  qint64 pridones = 0;
  QString opis;
  double procent = 0;
  Money iznos;
};
struct SlipLines {
  std::vector<SlipWorkLine> work;
  std::vector<SlipWithholding> withholdings;
  std::vector<SlipContribution> contributions;
};
ResultOf<SlipLines> readSlipLines(const QSqlDatabase& db, const PayKey& pay, qint64 vraboten);

// The totals a slip shows, from its pay row; the allowances and the net at
// one decimal, a half to the even neighbour.
struct SlipTotals {
  Money hrana, prevoz, nadomestoci, zadrski, zaIsplata;
  qint64 casovi = 0;
  Money vkNeto, neto, osloboduvanje, pers15, vkPridonesi, bruto;
};
SlipTotals slipTotals(const SlipRow& row);

// What the window reads once: the employees in employment with their
// personal numbers, and the keys of the business units.
struct SlipSets {
  QHash<qint64, QString> employees;  // kadKluc -> kadMaticBroj
  QSet<qint64> units;
};
ResultOf<SlipSets> readSlipSets(const QSqlDatabase& db);

// The month's working hours of the pay: its month row's, 176 without one.
ResultOf<int> payMonthHours(const QSqlDatabase& db, const PayKey& pay);

// A print of slips: the shown employee's (one) or the whole range's.
struct SlipPrint {
  PayRowRange range;
  bool one = false;
  bool dataMailer = false;
  qint64 shown = 0;        // the shown employee, 0 when none is shown
  QString shownName;       // as the window shows it; a blank when none
  int hours = kDefaultMonthHours;
};
// The launch: the template, the company's data in slots 0-5 and the
// parameters in 6, the parameter row, the selection of the pay rows and
// their order by employee.  The personal number comes from `sets`.
report::Launch slipLaunch(const SlipPrint& p, const SlipSets& sets);

}  // namespace dx::payroll
