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
#include <QStringList>
#include <map>
#include <optional>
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
// The lines of the slips of the employees `od` to `doo` of the pay, by
// employee (one read per kind of line).
ResultOf<std::map<qint64, SlipLines>> readSlipLines(const QSqlDatabase& db, const PayKey& pay, qint64 od, qint64 doo);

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

// The cells of the window's three grids of one slip (the lines of
// readSlipLines as shown: code, name, hours / document / rate, amount).
struct SlipGrids {
  std::vector<QStringList> work, withholdings, contributions;
};
SlipGrids slipGridCells(const SlipLines& lines);

// One line of a printed slip: what the window shows of the employee, in
// its order.  Sections: 1 the month's work by kind, 2 the withholdings by
// creditor, 3 the contributions and taxes, 4 the totals.
struct SlipPrintLine {
  int section = 0;
  QString code;    // the kind, creditor or contribution; empty for a total
  QString opis;    // its name, or the total's caption (display font)
  QString extra;   // hours, document or rate as the window shows them
  std::optional<Money> iznos;  // none: a line of hours alone
};
// The printed lines of one slip: the three grids' lines and the totals of
// the window (slipTotals), with the window's captions.
std::vector<SlipPrintLine> slipPrintLines(const SlipRow& row, const SlipLines& lines);
// The captions of the sections.
QString slipSectionCaption(int section);

// A print of slips: the shown employee's (one) or the whole range's.
struct SlipPrint {
  PayRowRange range;
  bool one = false;
  bool dataMailer = false;
  qint64 shown = 0;        // the shown employee, 0 when none is shown
  QString shownName;       // as the window shows it; a blank when none
  int hours = kDefaultMonthHours;
};
// The launch: the template, the company's data in slots 0 and 2-5 and the
// parameters in 1 (the slips' lines, Izlez) and 6, the parameter row, the
// selection of the pay rows and their order by employee.  The lines of
// every slip the selection prints are written into Izlez first (Broj1 the
// employee, Broj2 the section, Tekst1 the section's caption, Tekst2 the
// code, Tekst3 the name, Tekst4 hours, document or rate, Iznos1 the
// amount).  The personal number comes from `sets`.
ResultOf<report::Launch> slipLaunch(const QSqlDatabase& db, const SlipPrint& p, const SlipSets& sets);

}  // namespace dx::payroll
