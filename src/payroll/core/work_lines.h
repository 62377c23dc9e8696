#pragma once
// The month's work lines (dVidRabota): for a year and month, one row per
// employee and kind of earning or deduction with its hours and amount.  Two
// equal lines stand side by side, so a line is named by its row identity.
//
//   WorkLineBoxes b{.godina = "2024", .mesec = "3", .vraboten = "12", .rabota = "3", .casovi = "16"};
//   ResultOf<qint64> id = saveWorkLine(db, rights, b, std::nullopt);   // a new row
//   ResultOf<std::vector<WorkRow>> grid = monthLines(db, 2024, 3);    // joined with names
//   ResultOf<WorkTotals> t = monthTotals(db, 2024, 3);               // every row of the month
//
// The review lists a range of months (the year bounds and the month bounds
// each on their own), prints it and deletes what it lists.
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

inline constexpr const char* kWorkWindow = "frmVidRabota";
inline constexpr const char* kWorkCaption = "Vidovi Rabota";
inline constexpr int kWorkFirstYear = 2004, kWorkLastYear = 2050;
inline constexpr int kWorkMaxHours = 250;
// Kinds above this are deductions: a positive amount is stored negative.
inline constexpr int kLastEarningKind = 80;
// Kinds below this make up the month's working hours.
inline constexpr int kFirstNonHoursKind = 60;
// The caller codes of the entry boxes and of the review's filters.
inline constexpr std::uint8_t kWorkLinePick = 5, kWorkReviewPick = 6;

inline constexpr const char* kMsgEnterYear = "Molam vnesete godina";
inline constexpr const char* kTitleBadYear = "POGRESNA GODINA !!!";
inline constexpr const char* kMsgEnterMonth = "Molam vnesete mesec";
inline constexpr const char* kTitleBadMonth = "POGRESEN MESEC !!!";
inline constexpr const char* kTitleBadMonthLine = "POGRESEN  MESEC !!!";
inline constexpr const char* kMsgBadHours = "Greska vo CASOVI";
inline constexpr const char* kMsgEnterAmount = "Molam vnesete IZNOS";
inline constexpr const char* kMsgNoEmployee = "Nema vraboten so takva sifra !!!";
inline constexpr const char* kMsgNoKind = "Ne postoi vid rabota so takva sifra !!!";
inline constexpr const char* kMsgBadAmount = "Pogresen iznos: %1";
inline constexpr const char* kMsgLineGone = "Stavkata ne postoi: izbrisana e od drug korisnik.";
inline constexpr const char* kAskDeleteWork = "Dali sakate da go izbrisete prikazaniot vid rabota ?";
inline constexpr const char* kAskDeleteWorkCount = "Ke bidat izbrisani %1 stavki.";
inline constexpr const char* kMsgWorkDeleted = "Uspesno izbrisan vid rabota";
inline constexpr const char* kMsgNoRightWorkAdd = "Nemate dozvola za vnes na vidovi rabota !!!";
inline constexpr const char* kMsgNoRightWorkChange = "Nemate dozvola za promena na vidovi rabota !!!";
inline constexpr const char* kMsgNoRightWorkDelete = "Nemate dozvola za brisenje na vidovi rabota !!!";
// The review's range checks.
inline constexpr const char* kMsgReviewMonth = "Molam vnesete MESEC";
inline constexpr const char* kTitleReviewMonth = "POGRESEN MESEC";
inline constexpr const char* kMsgReviewYear = "Molam vnesete GODNA";
inline constexpr const char* kTitleReviewYear = "POGRESNA GODINA";
inline constexpr const char* kMsgBadKindFilter = "Vidot rabota vo filterot mora da bide 0 (site) ili pogolem od 0 !!!";
// The sick-pay step's two questions.
inline constexpr const char* kAskNetPoints = "Vnesi vkupno bodovi za NETO PLATA: ";
inline constexpr const char* kTitleNetPoints = " !!! VNESETE NETO PLATA !!!";
inline constexpr const char* kAskPointValue = "Vnesi vrednost na bodot: ";
inline constexpr const char* kTitlePointValue = "Vkupno bodovi: ";
inline constexpr const char* kWorkTemplate = "J:\\Plata\\crVidPregl.rpt";

// A year box and a month box: refused outside 2004-2050 and 1-12 (an empty
// box or text that is no whole number counts as 0), as question boxes under
// the title given.
Result checkWorkYear(const QString& text);
Result checkWorkMonth(const QString& text, const QString& title = kTitleBadMonth);
// The month's working hours (8 for each Monday to Friday), through the
// session's PresmetajCasovi.
int workingHoursOf(int year, int month);

// A current employee (kadRabOdnos below 3) as the lines take it.
struct WorkEmployee {
  qint64 kluc = 0;
  QString ime, prezime;
  qint64 delEdinica = 0, rbrSpisok = 0;
  bool bruto = false;   // kadSindikat: the points give the gross pay
  double points = 0;    // kadBodMT + kadBodRZ, an empty one as 0
  QString name() const { return ime + " " + prezime; }
};
ResultOf<std::optional<WorkEmployee>> findWorkEmployee(const QSqlDatabase& db, qint64 key);

// A kind of earning or deduction.
struct WorkKind {
  qint64 kluc = 0;
  QString opis;
  bool inHours = false;  // nacNacin: entered in hours, else as an amount
  bool tretman = false;
  double koeficient = 0;
};
ResultOf<std::optional<WorkKind>> findWorkKind(const QSqlDatabase& db, qint64 key);

// The sick-pay step runs for kinds 31 to 39 entered in hours with hours.
bool isSickPayKind(qint64 kind);
// The amount of a sick-pay line from the answers of its questions: for a
// gross-flagged employee the net points asked for replace the points, then
// the point value.  koeficient x hours x (points x point value, to four
// decimals) / the month's working hours, to whole denars with a half to the
// even neighbour.  nullopt when an answer is missing or no number, or the
// month has no working hours: the amount stays as it was.
std::optional<Money> sickPayAmount(const WorkKind& kind, int hours, double points, bool bruto,
                                   const std::optional<QString>& netPoints,
                                   const std::optional<QString>& pointValue, int monthHours);

// The boxes of a line as typed.
struct WorkLineBoxes {
  QString godina, mesec, vraboten, rabota, casovi, iznos;
};
// The row a save writes: the checks of the boxes, the employee's unit and
// pension fund as stored, a positive amount of a deduction kind negative.
struct WorkLine {
  int godina = 0, mesec = 0;
  qint64 vraboten = 0, rabota = 0;
  qint64 casovi = 0;
  Money iznos;
  qint64 delEdinica = 0, rbrSpisok = 0;
};
// Why a save was refused: the box it names gets the focus.
enum class WorkRefusal { Rights = 1, Year, Month, Employee, Kind, Hours, Amount, Gone };

// Writes the line: `rowId` nullopt adds a row, otherwise rewrites that row.
// Checked again inside the transaction, whatever the window checked: the
// rights (dozPlata 2 to add, 3 to change), year and month, a current
// employee, a known kind, whole hours from 0 to 250, an amount that is a
// number and not 0 for a kind entered as an amount.  The row identity
// written comes back.
ResultOf<qint64> saveWorkLine(const QSqlDatabase& db, const RightsRow& rights, const WorkLineBoxes& b,
                              std::optional<qint64> rowId);
// Deletes the row (dozPlata 4).
Result deleteWorkLine(const QSqlDatabase& db, const RightsRow& rights, qint64 rowId);

// A line as the grid shows it, with its row identity.
struct WorkRow {
  qint64 rowId = 0;
  int godina = 0, mesec = 0;
  qint64 vraboten = 0, rabota = 0;
  qint64 casovi = 0;
  Money iznos;
  QString ime, prezime, opis;
  bool tretman = false;
};
struct WorkTotals {
  qint64 casovi = 0;
  Money iznos;
};

// The month's lines whose employee and kind have a row, by employee, kind
// and storage order.
ResultOf<std::vector<WorkRow>> monthLines(const QSqlDatabase& db, int year, int month);
// The sums over every row of the month, also rows no code list names.
ResultOf<WorkTotals> monthTotals(const QSqlDatabase& db, int year, int month);
// Both in one read of the month, as the window shows them.
struct MonthView {
  std::vector<WorkRow> rows;
  WorkTotals totals;
  std::optional<WorkRow> first;  // the first stored row, listed or not
};
ResultOf<MonthView> monthView(const QSqlDatabase& db, int year, int month);
// The month's first stored row, as the boxes show it after a reload.
ResultOf<std::optional<WorkRow>> firstMonthLine(const QSqlDatabase& db, int year, int month);

// The review's selection.
struct WorkRange {
  int god1 = 0, mes1 = 0, god2 = 0, mes2 = 0;
  qint64 vraboten = 0;  // 0: every employee
  qint64 vid = 0;       // 0: every kind
  bool redRabota = false;  // kinds below 60, hours of the kinds marked nacTretman
};
// The boxes of the review read into a range: each bound a whole number in
// its range, the filters whole numbers, the kind filter not below 0.
ResultOf<WorkRange> readWorkRange(const QString& mes1, const QString& god1, const QString& mes2,
                                  const QString& god2, const QString& vrab, const QString& vid, bool redRabota);
// The lines of the range joined with their employee and kind, by employee,
// kind, year and month.
ResultOf<std::vector<WorkRow>> reviewLines(const QSqlDatabase& db, const WorkRange& r);
// The listing's totals: every amount; the hours of every line, or with the
// option those of kinds marked nacTretman only.
WorkTotals reviewTotals(const std::vector<WorkRow>& rows, bool redRabota);
// Deletes exactly the lines listed (by their identities) in one transaction
// (dozPlata 4); the count deleted comes back.
ResultOf<int> deleteWorkLines(const QSqlDatabase& db, const RightsRow& rights, const std::vector<qint64>& rowIds);
// The print of the range: crVidPregl, the selection formula of the two
// filters, the parameters Broj1-Broj7, by employee.
report::Launch workReviewLaunch(const WorkRange& r);

}  // namespace dx::payroll
