#pragma once
// The month's deductions and loan instalments (dZadrska): one row per line
// of an employee, a creditor, a document and an amount in a year and month.
// Lines have no key: two equal lines may stand side by side, and a line is
// picked, changed and deleted by its row identity.  The month's grid (with
// names), its total over every line, the checks and writes of a line under
// the user's dozPlata level, the review of a range of years and months, the
// copy of listed lines into another month and the two prints.
//
//   DeductionBoxes b{"2013", "12", "7", "3", "Kredit 12/2013", "1500.00"};
//   ResultOf<qint64> id = saveDeduction(db, rights, b, std::nullopt);    // a new line
//   saveDeduction(db, rights, b, picked.id);                              // the picked line rewritten
//   ResultOf<std::vector<DeductionLine>> grid = deductionMonthLines(db, 2013, 12);
//   ResultOf<Money> total = deductionMonthTotal(db, 2013, 12);
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/box_refusal.h"
#include "common/core/db/paged_read.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay_codes.h"

namespace dx::payroll {

inline constexpr const char* kMsgDeductionNoRightAdd = "Nemate dozvola za vnesuvanje vo Platata";
inline constexpr const char* kMsgDeductionNoRightChange = "Nemate dozvola za promena vo Platata";
inline constexpr const char* kMsgDeductionNoRightDelete = "Nemate dozvola za brisenje vo Platata";
inline constexpr const char* kMsgDeductionGone = "Stavkata ne postoi: izbrisana e od drug korisnik.";

// The entry side's checks.
inline constexpr const char* kDedMsgMonth = "Molam vnesete mesec";
inline constexpr const char* kDedTitleMonth = "POGRESEN MESEC !!!";
inline constexpr const char* kDedMsgMonthLine = "Molam vnesete MESEC";
inline constexpr const char* kDedTitleMonthLine = "POGRESEN  MESEC!!!";
inline constexpr const char* kDedMsgYear = "Molam vnesete godina";
inline constexpr const char* kDedTitleYear = "POGRESNA GODINA !!!";
inline constexpr const char* kDedMsgDocument = "Greska vo DOKUMENT";
inline constexpr const char* kDedMsgAmount = "Molam vnesete IZNOS";
inline constexpr const char* kDedMsgNoEmployee = "Nema vraboten so takva sifra !!!";
inline constexpr const char* kDedMsgNoCreditor = "Ne postoi kreditor so takva sifra !!!";
inline constexpr const char* kAskDeleteDeduction = "Dali sakate da go izbrisete prikazaniot vid rabota ?";
inline constexpr const char* kMsgDeductionDeleted = "Uspesno izbrisan vid rabota";

// The review's checks of its range.
inline constexpr const char* kDedMsgReviewMonth = "Molam vnesete MESEC";
inline constexpr const char* kDedTitleReviewMonth = "POGRESEN MESEC";
inline constexpr const char* kDedMsgReviewFirstYear = "Molam vnesete GODINA";
inline constexpr const char* kDedMsgReviewLastYear = "Molam vnesete GODNA";
inline constexpr const char* kDedTitleReviewYear = "POGRESNA GODINA";

// The copy of listed lines into the entry month.
inline constexpr const char* kDedTitleCopy = "KOPIRANjE ZADRSKI OD PRETHODEN MESEC";
inline constexpr const char* kDedAskCopy =
    "Dali sakate da gi kopirate prikazanite zadrski vo gore prikazaniot Mesec/Godina ?";
inline constexpr const char* kDedMsgCopied = "Uspesno kopirani zadrski";
inline constexpr const char* kDedMsgCopyFailed = "Greska pri kopiranje zadrski";
// %1 the count of union-fee lines left out.
inline constexpr const char* kDedMsgUnionNotCopied =
    "Zadrskite za SINDIKAT (kreditor 10) ne se kopirani: %1 stavki.\n"
    "Konecnata presmetka na platata gi zapisuva povtorno.";

// The union fee's lines (creditor kUnionCreditor) are written by the pay's
// final calculation.
inline constexpr int kDedFirstYear = 2004, kDedLastYear = 2050;

// One line as the grid and the review show it.  The names are empty for an
// employee or creditor no longer in its code list.
struct DeductionLine {
  qint64 id = 0;  // row identity
  int godina = 0, mesec = 0;
  qint64 vraboten = 0, kreditor = 0;
  QString dokument;
  Money iznos;
  QString ime, prezime, kreNaziv;
};

// The entry boxes as typed.
struct DeductionBoxes {
  QString godina, mesec, vraboten, kreditor, dokument, iznos;
};

// A month box: 1 to 12 (empty counts as 0).  nullopt when it holds none.
std::optional<int> deductionMonthOf(const QString& text);
// A year box: 2004 to 2050.
std::optional<int> deductionYearOf(const QString& text);
// The amount as typed ("1500.5", "-200", a comma for the point); nullopt for
// no number.
std::optional<Money> deductionAmountOf(const QString& text);

// The checks of a line's save, in the order of the boxes: year, month,
// document, amount (0 or no number refused; a negative amount passes).
// Empty when all pass.  The codes are checked against the tables by the save.
std::vector<BoxRefusal> deductionRefusals(const DeductionBoxes& b);

// Writes the line: `id` nullopt adds a row, otherwise rewrites the row of
// that identity, only that one.  Refused without dozPlata 2 (add) or 3
// (change), on the first failed check, for an employee not among the
// current employees (kadRabOdnos below 3), a creditor not in dKreditor, and
// a row no longer there.  The amount is stored as typed, its sign kept.
// The row identity written comes back.
ResultOf<qint64> saveDeduction(const QSqlDatabase& db, const RightsRow& rights, const DeductionBoxes& b,
                               std::optional<qint64> id);

// Deletes the one line of that identity (dozPlata 4).
Result deleteDeduction(const QSqlDatabase& db, const RightsRow& rights, qint64 id);

// The look-ups of the boxes: the current employee's first name, a blank and
// surname (kadRabOdnos below 3), nullopt when there is none; the creditor's
// name and purpose.
ResultOf<std::optional<QString>> deductionEmployeeName(const QSqlDatabase& db, qint64 key);
struct DeductionCreditor {
  QString naziv, opis;
};
ResultOf<std::optional<DeductionCreditor>> deductionCreditor(const QSqlDatabase& db, qint64 key);

// The month's lines whose employee and creditor are in their code lists,
// by employee and creditor (then as entered), a page at a time for the
// grid.
struct DeductionMonth {
  int year = 0, month = 0;
};
class MonthLineRows : public PagedRead<DeductionLine, DeductionMonth> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};
// All of them at once.
ResultOf<std::vector<DeductionLine>> deductionMonthLines(const QSqlDatabase& db, int year, int month);
// The sum of every line of the month, those the grid leaves out included.
ResultOf<Money> deductionMonthTotal(const QSqlDatabase& db, int year, int month);

// The review's range and filters.  Years and months are bounds apart: every
// month from mes1 to mes2 in every year from god1 to god2.  vraboten 0 and
// kreditor 0 (or below) filter nothing.
struct DeductionRange {
  int god1 = 0, god2 = 0, mes1 = 0, mes2 = 0;
  qint64 vraboten = 0, kreditor = 0;
};

// The lines of the range whose employee and creditor are in their code
// lists, by employee, creditor, year and month.
ResultOf<std::vector<DeductionLine>> deductionReviewLines(const QSqlDatabase& db, const DeductionRange& r);
Money deductionTotal(const std::vector<DeductionLine>& lines);

// What a copy did.
struct DeductionCopy {
  int copied = 0;
  int unionSkipped = 0;  // union-fee lines left out
};

// Adds each of `lines` (a listing) as a new line of `year`/`month`, with its
// employee, creditor, document and amount, in one transaction (dozPlata 2).
// Union-fee lines (creditor 10) are left out and counted: the final
// calculation writes them again.  Lines the month already holds are kept.
ResultOf<DeductionCopy> copyDeductions(const QSqlDatabase& db, const RightsRow& rights,
                                     const std::vector<DeductionLine>& lines, int year, int month);

// The two prints of the review: by employee and by creditor.
enum class DeductionPrint { ByEmployee, ByCreditor };
// The launch of a print of the range: the parameter row's Broj1 to Broj6
// (years, months, employee, creditor), the sort by employee and the
// selection the filters choose (0 no filter, any other value filters).
report::Launch deductionPrintLaunch(DeductionPrint print, const DeductionRange& r);

}  // namespace dx::payroll
