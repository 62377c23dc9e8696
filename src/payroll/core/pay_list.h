#pragma once
// The payment list of one calculated pay: the pay rows (dPlata) of a range
// of business units, of one bank or all (999) and of one payment method or
// all (4), in one of three orders.  The one selection serves the payment-
// list window (a page at a time), its prints (the same choice as a bound
// selection of the report) and the salary transfer files (every row, in
// the window's order).
//
//   PayListFilter f{.key = {2013, 5, 1}, .delEd1 = 1, .delEd2 = 999, .banka = 999, .nacin = 4};
//   PayListRows rows;
//   rows.open(db, f);                                   // the first page for the grid
//   ResultOf<std::vector<PayListRow>> all = payListAllRows(db, f);   // every row
//   ResultOf<PayListTotals> t = payListTotals(db, f);   // the sums of the stored values
//   PayListTotals shown = t.value.rounded();            // each to whole denars, a half up
//   QStringList cells = payListCells(row);              // the grid's 13 texts
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/db/paged_read.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "payroll/core/bank_files.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kPayListWindow = "frmPlatenSpisok";
inline constexpr const char* kPayListCaption = "Spisoci za Isplata";
// The tool tip of the print "za banka", beside the file's "za banka".
inline constexpr const char* kTipListForBank = "Pecatenje na spisokot za isplata za bankata (ne go zapisuva fajlot)";
inline constexpr const char* kPayListMsgMonth = kMsgMonth;
inline constexpr const char* kPayListMsgYear = kMsgYear;
inline constexpr const char* kPayListMsgNumber = kMsgPayNumber;
inline constexpr const char* kPayListMsgKind = "Pogresen vid na Isplata";
inline constexpr const char* kPayListAllBanksName = "site banki";
// Years the window lists: those the calculation takes.
inline constexpr int kPayListFirstYear = 2004, kPayListLastYear = 2050;
inline constexpr int kAllBanks = 999;
// Payment methods: 1 current account, 2 savings book, 3 cash, 4 all.
inline constexpr int kMethodTekovna = 1, kMethodStedna = 2, kMethodGotovo = 3, kAllMethods = 4;
// Kinds of payment: pay, food allowance, transport allowance.
inline constexpr int kKindPlata = 1, kKindHrana = 2, kKindPrevoz = 3;

// The order of the list: by dossier number, surname or business unit.  Rows
// equal in the order column follow by dossier number.
enum class PayListOrder { Vraboten, Prezime, DelEdinica };

struct PayListFilter {
  PayKey key;
  qint64 delEd1 = 1, delEd2 = 999;
  qint64 banka = kAllBanks;  // 999: every bank
  int nacin = kAllMethods;   // 4 (or more): every method
  PayListOrder order = PayListOrder::Vraboten;
};

// One pay row as the list shows it.
struct PayListRow {
  qint64 vraboten = 0;
  QString ime, prezime;
  Money neto, boleduvanje, zadrski, hrana, prevoz;
  qint64 banka = 0;
  QString tekStedna;
  qint64 delEdinica = 0;
  QString opstina;
  int nacin = 0;

  // Net pay with the employer's sick pay, the allowances, and what is paid
  // out: net + sick pay + food + transport - deductions.
  Money netoPlata() const { return neto + boleduvanje; }
  Money nadomest() const { return hrana + prevoz; }
  Money zaIsplata() const { return neto + boleduvanje + hrana + prevoz - zadrski; }
};

// The grid's 13 cells of a row: dossier, first name, surname, regular
// work, sick pay, net pay, deductions, food + transport, to pay (each to
// one decimal, a half to the even digit, shown "##,##0.00"), bank, account,
// unit, municipality.
inline constexpr int kPayListColumns = 13;
QStringList payListCells(const PayListRow& r);
// An amount cell: one decimal, a half to the even digit, "##,##0.00".
QString payListAmountCell(Money m);

// The list a page at a time, along its order.
class PayListRows : public PagedRead<PayListRow, PayListFilter> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};
// Every row of the list, in its order (the salary transfer files walk it).
ResultOf<std::vector<PayListRow>> payListAllRows(const QSqlDatabase& db, const PayListFilter& f);
// A row of the list as the salary transfer files read it.
bank::PayRow bankRow(const PayListRow& r);

// The six totals: sums of the stored, unrounded amounts of every row.
struct PayListTotals {
  Money redRab, boleduv, netoPlata, zadrski, nadomest, zaIsplata;
  qint64 rows = 0;
  // Each total to whole denars, a half up (Money::zaokruzi: 2.5 gives 3,
  // -2.5 gives -2), as the boxes under the grid show them.
  PayListTotals rounded() const;
};
ResultOf<PayListTotals> payListTotals(const QSqlDatabase& db, const PayListFilter& f);
PayListTotals payListTotalsOf(const std::vector<PayListRow>& rows);

// The business units and the banks a typed key is looked up in.
ResultOf<std::vector<qint64>> payListUnitKeys(const QSqlDatabase& db);

// ---- prints ---------------------------------------------------------------------

enum class PayListPrint { PlatenSpisok, Komplet, HranaPrevoz, Socijalno, ZaBanka, Tutunska };

// What a print takes: the boxes at the moment of printing, the payment
// method of the last display, the bank label, the kind of payment last
// answered (0 before any answer).
struct PayListPrintState {
  int mesec = 0, godina = 0, broj = 0;
  qint64 delEd1 = 0, delEd2 = 0;
  qint64 banka = kAllBanks;
  int nacin = 0;
  QString bankName;
  int vidIsplata = 0;
};

// The question of the kind of payment a print asks first; nullopt for the
// prints that ask none.
struct KindQuestion {
  const char* prompt;
  const char* title;
};
std::optional<KindQuestion> kindQuestion(PayListPrint p);
// The kind of payment of an answer: 1 to 3, else nullopt (also a cancelled
// box).
std::optional<int> kindOfPayment(const std::optional<QString>& answer);

// The selection of the prints: the pay, the unit range, the bank unless
// 999, the payment method unless 4 (or more).  Each value is a parameter
// row field, bound into the report's query.  A paper that goes with a bank
// file (`bankPaper`: "za banka", the Tutunska list) lists exactly whom the
// file pays: the rows paid in cash are left out too (bank::paidThroughBank).
QString payListFormula(qint64 banka, int nacin, bool bankPaper = false);
// Whether the print goes with a bank file.
bool isBankPaper(PayListPrint p);
// The template of each print.
QString payListTemplate(PayListPrint p);
report::Launch payListPrintLaunch(PayListPrint p, const PayListPrintState& s);

}  // namespace dx::payroll
