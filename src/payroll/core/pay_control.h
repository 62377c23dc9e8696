#pragma once
// The control of a prepared or calculated pay: the pay rows of a range of
// employees and business units, a page at a time; one employee's row with
// the sums the control shows; the corrections of that row before and after
// the calculation; emptying the calculation of the pay and deleting the pay.
//
//   ControlFilter f{.key = {2013, 3, 1}};               // the whole pay, by employee
//   ControlRows rows; rows.open(db, f);                 // the first page; fetchMore() for the next
//   ResultOf<std::optional<ControlDetail>> d = readControlRow(db, f, 101);
//   ResultOf<bool> w = correctBefore(db, rights, f, 101, values);   // false: the row takes none
//   ResultOf<Removed> e = emptyPay(db, rights, boxesKey, f);        // the set shown, the pay of the boxes
//   ResultOf<Removed> x = deletePay(db, rights, boxesKey);
//
// Rights (dozPlata): 3 to correct, 4 to empty or delete.  A pay whose month
// is locked or that is posted is not written.  Each write is one transaction
// and its checks run inside it.
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

#include "common/core/db/paged_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"

namespace dx::payroll {

inline constexpr const char* kControlWindow = "frmPlaKontrola";
inline constexpr const char* kControlCaption = "Kontrola, Korekcii, Praznenje i Brisenje na Podgotvena/Presmetana plata";

inline constexpr int kPayLevelDelete = 4;
inline constexpr int kControlFirstYear = 2004, kControlLastYear = 2050;

inline constexpr const char* kMsgPayRowError = "Greska vo plata";
inline constexpr const char* kMsgNoRightPayDelete = "Nemate dozvola za praznenje i brisenje na platata";
inline constexpr const char* kMsgDeleted = "Uspesno izbrisana plata";
inline constexpr const char* kMsgEmptied = "Uspesno isprazneta plata";
inline constexpr const char* kTitleEmptied = "Platata e vratena vo sostojba pred presmetka !!!";
inline constexpr const char* kMsgNothingToDelete = "Za taa plata nema zapisani podatoci: nisto ne e izbrisano.";
inline constexpr const char* kMsgNothingToEmpty = "Za taa plata nema zapisani podatoci: nisto ne e ispraznato.";
inline constexpr const char* kMsgShownOtherPay =
    "Prikazanite redovi se od druga plata.\nPrvo prikazete ja platata za koja se praznenjeto (\"prika`i\").";
inline constexpr const char* kMsgRowChanged =
    "Redot na vraboteniot e promenet od drug korisnik: prikazete go povtorno.";

// The refusal of a month, year or pay number outside its range (the box it
// names gets the focus); nullopt when the key is a pay's.
std::optional<Result> payKeyRefusal(const PayKey& key);

// An amount or number as the boxes and messages show it: plain, without
// thousands separators or trailing decimal zeros.
QString plainAmount(Money m);
QString plainNumber(double d);

// Whether a range box's code should offer its list: the list (active
// employees, kadRabOdnos below 3, or the business units) is not empty and
// holds no such code.
ResultOf<bool> offersList(const QSqlDatabase& db, bool employees, qint64 code);

// ---- the grid -----------------------------------------------------------------

enum class ControlOrder { Vraboten, Prezime, DelEdinica };

// The selection: a pay, the employees sifra1..sifra2 and the units
// del1..del2, both ends included.  Without `ranged` every row of the pay.
struct ControlFilter {
  PayKey key;
  bool ranged = false;
  qint64 sifra1 = 1, sifra2 = 9999;
  qint64 del1 = 1, del2 = 999;
  ControlOrder order = ControlOrder::Vraboten;
  bool operator==(const ControlFilter&) const = default;
};

struct ControlRow {
  qint64 vraboten = 0;
  QString ime, prezime;
  qint64 delEdinica = 0;
  QString opstina;
};

// The rows of the selection in the order's column (and the employee within
// equal values), a page at a time.
class ControlRows : public PagedRead<ControlRow, ControlFilter> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};

// ---- one employee's row --------------------------------------------------------

struct ControlDetail {
  qint64 vraboten = 0;
  QString ime, prezime, opstina, profCentar, tekStedna;
  qint64 delEdinica = 0, banka = 0;
  int casNeto = 0, casBoled = 0, mleko = 0;
  Money netoPlata, boleduvanje, zadrski, osloboduvanje, pers15, pers18, pers24, pridBruto1, pridDoplata,
      pridNadBruto, hrana, prevoz, vrednostBod;
  int kakoHrana = 0, kakoPrevoz = 0, kakoMleko = 0, nacinIsplata = 0;
  double bodoviRZ = 0, bodoviMT = 0;
  // The names of its bank, unit and profit centre (empty without a row).
  QString imeBanka, imeDelEdinica, imeProfCentar;
  // Calculated: net + sick above 0; prepared: exactly 0.
  Money earned() const { return netoPlata + boleduvanje; }
};

// The row of `vraboten` when it is in the selection; nullopt otherwise.
ResultOf<std::optional<ControlDetail>> readControlRow(const QSqlDatabase& db, const ControlFilter& shown,
                                                      qint64 vraboten);

// The sums of the control tab.
struct ControlSums {
  Money netoPlata;   // net + sick
  Money isplata;     // net + sick + food + transport - deductions
  Money osnovica;    // net + sick - exemption
  Money bruto1;      // net + sick + the three taxes
  Money bruto2;      // bruto1 + contributions in the gross
};
ControlSums controlSums(const ControlDetail& d);

// The texts of the allowance and payment codes (nullopt: the label keeps
// its text) and the items of the code list of each code box.
enum class CodeBox { Hrana, Prevoz, Mleko, Nacin };
std::optional<QString> codeText(CodeBox box, qint64 code);
QStringList codeItems(CodeBox box);
// The code an item of the list stands for (food, transport, milk from 0;
// the payment method from 1).
int codeOfItem(CodeBox box, int item);

// ---- corrections ----------------------------------------------------------------

// What the preparation put on the row.
struct BeforeCorrection {
  double bodoviRZ = 0, bodoviMT = 0;
  Money vrednostBod;
  int kakoHrana = 0, kakoPrevoz = 0, kakoMleko = 0, nacinIsplata = 0;
  qint64 banka = 0, delEdinica = 0;
  QString tekStedna, profCentar;
};
// Writes the row of `vraboten` while it is in the selection and not yet
// calculated (net + sick = 0); false (nothing written, nothing to tell)
// when it is not.
ResultOf<bool> correctBefore(const QSqlDatabase& db, const RightsRow& rights, const ControlFilter& shown,
                             qint64 vraboten, const BeforeCorrection& c);

// The amounts, name and payment data of a calculated row.
struct AfterCorrection {
  Money hrana, prevoz, pridNadBruto, netoPlata;
  int mleko = 0, nacinIsplata = 0;
  qint64 banka = 0;
  QString ime, prezime, tekStedna;
};
// The question before a net is changed: the employee and both amounts.
QString netCorrectionQuestion(const ControlDetail& row, Money newNet);
// Writes the row of `vraboten` while it is in the selection and calculated
// (net + sick above 0); false when it is not.  `shownNet` is the net the
// user saw (and the question named): a row whose net another station has
// changed since is refused.
ResultOf<bool> correctAfter(const QSqlDatabase& db, const RightsRow& rights, const ControlFilter& shown,
                            qint64 vraboten, Money shownNet, const AfterCorrection& c);

// ---- emptying and deletion ---------------------------------------------------------

// The rows a removal touched.
struct Removed {
  int payRows = 0, contributionRows = 0, months = 0, deductions = 0, workLines = 0;
  bool any() const { return payRows + contributionRows + months + deductions + workLines > 0; }
};

// The other pay numbers of the month that have rows or parameters.
ResultOf<QVector<int>> otherPaysOfMonth(const QSqlDatabase& db, const PayKey& key);
// The two questions, the boxes as they stand; with other pays of the month
// they say that the month's rows of those pays go too.
QString emptyQuestion(const QString& mesec, const QString& godina, const QString& broj, const QVector<int>& others);
QString deleteQuestion(const QString& mesec, const QString& godina, const QString& broj, const QVector<int>& others);

// The kind of work lines of the month a deletion of pay `broj` removes
// (79, 91, 92, 93); 0 for none.
int deletedWorkKind(int broj);

// Emptying: the pay rows of `shown` get their calculated amounts back to 0,
// every contribution row of the pay its amount 0, and the month's union and
// creditor-99 deductions and kind-79 lines go.  Refused when `shown` is
// another pay than `key` (the boxes).
ResultOf<Removed> emptyPay(const QSqlDatabase& db, const RightsRow& rights, const PayKey& key,
                           const ControlFilter& shown);
// Deletion: the pay's rows, contribution rows and parameters, the month's
// creditor 10 and 99 deductions and its work lines of deletedWorkKind().
ResultOf<Removed> deletePay(const QSqlDatabase& db, const RightsRow& rights, const PayKey& key);

}  // namespace dx::payroll
