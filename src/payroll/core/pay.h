#pragma once
// One pay (year, month, pay number): its month parameters (dMesec), its
// state, and its preparation: one pay row (dPlata) per employee in
// employment and one contribution or tax row (dPridones) per pay row and
// rate row of the pay's municipality.
//
//   MonthParams m = newMonthParams(year, month);          // the new-month values
//   m.casovi = monthHours(year, month);
//   if (auto d = yearDefaults(year)) applyYearDefaults(m, *d);
//   std::vector<BoxRefusal> r = preparationRefusals(m);  // each shown, focus to the last
//   ResultOf<Prepared> p = preparePay(db, rights, m, opstinaPridonesi);
//
// Rights (dozPlata): 2 to prepare, 3 to change a month's parameters.  A pay
// whose month is locked for posting, or whose pay is already posted, is not
// prepared again.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/box_refusal.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

// The status line of a payroll window whose lines (a month's work lines or
// deductions, a pay's rows) another station changed: read again.
inline constexpr const char* kMsgPayLinesChangedElsewhere =
    "Stavkite se promeneti ili izbrisani od drug korisnik. Procitani se povtorno.";
inline constexpr const char* kMsgNoRightPay = "Nemate dozvola za podgotovka i presmetka na platata";
inline constexpr const char* kMsgNoRightPayChange = "Nemate dozvola za promena na podatocite za platata";
inline constexpr const char* kMsgOnlyOnePay = "Moze da ima samo 1 plata vo 1 mesec !!!";
inline constexpr const char* kMsgMinPIO = "Molam vnesete Minimalec za PIO";
inline constexpr const char* kMsgPercent = "Molam vnesete najmal % za presmetka na pridonesesi";
inline constexpr const char* kMsgPointValue = "Molam vnesete vrednost na BODOT";
inline constexpr const char* kAskLower = "Dali Vrednosta na bodot da se NAMALI za Hranarina i Prevoz !!!";
inline constexpr const char* kAskLowerTitle = "Neto Plata + Hrana + Prevoz = Minimalec !!!";
inline constexpr const char* kTitleEmployeeRefused = "Vnesete BODOVI vo Kadrova !!!";
inline constexpr const char* kMsgCorrectEmployees =
    "Koregirajte vo KADROVA, IZBRISETE ja Platata i Povtorno PODGOTVETE ja";
inline constexpr const char* kMsgPrepared = "Uspesno podgotvena plata";
// "podgotvi" pressed while a box of the month is empty.
inline constexpr const char* kMsgMonthMissing = "Vnesete go mesecot, godinata i brojot na presmetkata";
inline constexpr const char* kMsgNoEmployees = "Nema vraboteni za podgotovka na platata: ne e zapisan nitu eden red";
inline constexpr const char* kMsgPayHasRows =
    "Platata za toj mesec e veke podgotvena.\nZa nova podgotovka prvo IZBRISETE ja platata.";
inline constexpr const char* kMsgMonthSaved =
    "Podatocite za toj mesec se veke zapisani: promenete gi so \"promeni\" ili IZBRISETE ja platata.";
inline constexpr const char* kMsgMonthGone = "Podatocite za toj mesec ne postojat: izbrisani se od drug korisnik.";
// The checks of a pay's month, year and number, as every pay window says them.
inline constexpr const char* kMsgMonth = "Molam vnesete MESEC";
inline constexpr const char* kMsgYear = "Molam vnesete GODINA";
inline constexpr const char* kMsgPayNumber = "Dozvoleni se najmalku 1,  a najmnogu 4 plati vo 1 mesec";
inline constexpr const char* kMsgPayPosted = "Platata za toj mesec e proknizena: ne moze da se menuva.";

// The dozPlata levels: to prepare and calculate, to change the parameters.
inline constexpr int kPayLevelPrepare = 2, kPayLevelChange = 3;

// A pay's key.
struct PayKey {
  int godina = 0;
  int mesec = 0;
  int broj = 1;
  bool operator==(const PayKey&) const = default;
};

// Prepared: the pay has rows and no net pay above 0; calculated: some pay
// row has a net pay above 0.
enum class PayState { NotPrepared, Prepared, Calculated };
ResultOf<PayState> payState(const QSqlDatabase& db, const PayKey& key);

// Whether the pay has been posted to the books: its month's "PLATA" journal
// (number = the month; the company's database holds one year, and the
// journal is one for every pay number of the month) has lines.  Every
// writer of a pay asks it.
inline constexpr const char* kPayJournalKind = "PLATA";
ResultOf<bool> isPayPosted(const QSqlDatabase& db, const PayKey& key);

// The refusal of a pay whose month is locked for posting or that is
// posted; nullopt when it may be written.
std::optional<Result> payClosedRefusal(const QSqlDatabase& db, const PayKey& key);

// ---- month parameters ---------------------------------------------------------

// One row of dMesec.
struct MonthParams {
  PayKey key;
  int casovi = 0;                // working hours of the month
  bool konecna = true;           // final calculation
  Money minPIO;                  // 100 % minimal gross pay
  Money maksimalec;              // maximum contribution base (mesMinZdravstvo)
  Money doplataZdravstvo, doplataDopolnZdrav;
  double koeficient = 0;
  Money vrednostBod;             // value of one point
  Money hrana, prevoz;           // the month's food and transport allowance
  double procent = 50;           // minimum base as % of minPIO (mesMleko)
  Money osloboduvanje;           // the monthly personal tax exemption
  bool operator==(const MonthParams&) const = default;
};

// What a new month shows: final, hours 0, minimal gross 29829, 50 %, point
// value 1, allowances and top-ups 0, the exemption 7269.
MonthParams newMonthParams(int godina, int mesec);

// The exemption and (from 2010) the 100 % minimal gross of a year; every
// year after 2012 takes the values of "after 2012".  nullopt for a year the
// table does not name (before 2006): the boxes keep what they show.
struct YearDefaults {
  Money osloboduvanje;
  std::optional<Money> minPIO;
};
std::optional<YearDefaults> yearDefaults(int godina);
void applyYearDefaults(MonthParams& m, const YearDefaults& d);

// The maximum contribution base: 6 x the minimal gross from 2012, 4 x
// before, to whole denars, a half to the even one.
Money maximumBase(int godina, Money minPIO);
// The minimum contribution base: minimal gross x percentage / 100, to
// whole denars, a half to the even one.
Money minimumBase(Money minPIO, double procent);
// The month's working hours: 8 for every Monday to Friday.
int monthHours(int godina, int mesec);

// The rates of one municipality: R the sum below code 30, P the sum above
// code 90 (90 not included), r[0..3] the rates of codes 1 to 4.
struct RateSums {
  Percent below30, above90;
  Percent r[4];
};
ResultOf<RateSums> rateSums(const QSqlDatabase& db, int opstina);
// The municipality whose rates a pay takes at the start: that of the
// first business unit (0 without one).
ResultOf<int> firstUnitMunicipality(const QSqlDatabase& db);
// After the minimal gross is typed: that of unit 1, else kDefaultMunicipality
// (units.h), 182.
ResultOf<int> unitOneMunicipality(const QSqlDatabase& db);

// The point value that pays the minimum net for a full month: the minimum
// base less its contributions less the tax on what passes the exemption
// (no lower bound).
Money minimumNetPointValue(Money minPIO, double procent, Money osloboduvanje, const RateSums& rates);
// The point value lowered by the food and transport allowances.
Money loweredPointValue(Money vrednostBod, Money hrana, Money prevoz);

ResultOf<std::optional<MonthParams>> readMonth(const QSqlDatabase& db, const PayKey& key);
// Writes the month: a new row (`change` false, dozPlata 2) or the stored
// row of its key (dozPlata 3); the maximum base is worked out from the year
// and the minimal gross.  Nothing is written (false comes back) unless the
// minimal gross, month, year, hours and point value are all above 0.
ResultOf<bool> saveMonth(const QSqlDatabase& db, const RightsRow& rights, const MonthParams& m, bool change);

// ---- preparation ----------------------------------------------------------------

// The checks of the parameters, every one in order: minimal gross 20000 to
// 50000, percentage 1 to 1000, point value 1 to 300000.
std::vector<BoxRefusal> preparationRefusals(const MonthParams& m);
// The pay number a preparation takes: 1 only.
std::optional<Result> payNumberRefusal(int broj);

struct Prepared {
  bool monthSaved = false;
  int payRows = 0;
  int contributionRows = 0;
};
// Saves the month as a new row and writes the pay's rows, all in one
// transaction: the employees with kadRabOdnos below 3, the rates of
// `opstina`.  Refused (nothing written) for a pay number other than 1, a
// failed check, a pay that already has rows or a saved month, a locked or
// posted month, and when any employee is refused (no points, municipality
// outside 100-184, no account): then each refused employee's messages and
// the closing message, in order.
ResultOf<Prepared> preparePay(const QSqlDatabase& db, const RightsRow& rights, const MonthParams& m, int opstina);

}  // namespace dx::payroll
