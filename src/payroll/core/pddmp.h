#pragma once
// The monthly return on pay (PDD-MP) of one pay and a range of payroll
// business units: the 26 lines with their working totals, and the rows the
// return's other buttons read (the posting of the pay, the payment orders,
// the prints).  The window keeps the last display and compares it with its
// boxes before any button uses it.
//
//   ResultOf<PddmpSelection> s = readSelection(mesec, godina, broj, od, do_);   // box texts
//   if (!reportResult(s)) return;                                              // focus to s.focus()
//   ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), s.value);
//   for (const PddmpLine& l : d.value.lines()) ...                            // 2.1 .. 2.26
//   d.value.buttonsEnabled();                                                  // VkNeto > 0
//   ResultOf<PayPosting> p = postPay(bazaFirma(), finance::Access::session("dozPlata"), d.value);
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "common/core/code_check.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"

namespace dx::finance {
struct Access;
struct Journal;
}

namespace dx::payroll {

inline constexpr const char* kPddmpWindow = "frmPlataPDDMP";
inline constexpr const char* kPddmpCaption = "PDD-MP / Koeficent za UNR";
inline constexpr const char* kMsgPddmpMonth = kMsgMonth;
inline constexpr const char* kMsgPddmpYear = kMsgYear;
inline constexpr const char* kMsgPddmpPayNumber = kMsgPayNumber;
inline constexpr const char* kMsgPddmpUnit = "Molam vnesete delovna edinica (cel broj)";
inline constexpr const char* kMsgPddmpStale =
    "Podatocite vo prozorecot ne se isti so prikazanite: pritisnete \"prikazi\" povtorno.";
inline constexpr const char* kMsgPayAlreadyPosted = "Platata za toj period (Mesec/Godina) e veke kontirana";
// The journal's lines name the pay's units as business units of the journal
// (dPatnik), which are entered apart from the payroll's units: a unit the
// journal lacks is refused with the list where it is entered.
inline constexpr dx::CodeList kPayUnitsOfJournal{
    "dPatnik", "patKluc", false,
    "Delovnata edinica %1 ne postoi vo sifrarnikot na delovni edinici !!!\n"
    "Platata se knizi na delovnite edinici na dizivevazot: vnesete ja edinicata %1 vo "
    "\"Sifrarnici - Delovni Edinici\" (delovnite edinici na platata ne se dovolni)."};
inline constexpr const char* kMsgPayPostedOk = "Uspesno iskontirana plata";
inline constexpr const char* kMsgPayNothingPosted =
    "Nema neto plata za kontiranje: ne e zapisana nitu edna stavka.";
inline constexpr const char* kMsgPayChangedSince =
    "Platata e promeneta po prikazot: pritisnete \"prikazi\" povtorno, pa kontirajte.";
inline constexpr int kPddmpFirstYear = 2004, kPddmpLastYear = 2050;

// One pay and a range of units (both ends included), from validated boxes.
struct PddmpSelection {
  PayKey key;
  int unitFrom = 1;
  int unitTo = 999;
  bool operator==(const PddmpSelection&) const = default;
};

// The boxes as whole numbers: month 1-12, year 2004-2050, pay number 1-4,
// units whole numbers.  A refusal names its box (focus()).
ResultOf<PddmpSelection> readSelection(const QString& mesec, const QString& godina, const QString& broj,
                                       const QString& unitFrom, const QString& unitTo);
// The test of one box as it is left ("txtMesec", "txtGodina", "txtBroj"): an
// empty text counts as 0.
std::optional<Result> boxRefusal(const QString& box, const QString& text);

// The rows a display keeps.
struct PddmpPayRow {
  qint64 vraboten = 0;
  int delEdinica = 0;
  Money neto;  // plaNetoPlata + plaBoleduvanje
  Money osloboduvanje;
};
struct PddmpPerson {
  qint64 kluc = 0;
  int delEdinica = 0;
  int opstina = 0;  // kadPtt as a whole number (0 when it is none)
  int rabOdnos = 1;
  int koefSloz = 0;
  QString ime, prezime;
};
struct PddmpFundRow {
  qint64 vraboten = 0;
  int rabota = 0;
  int casovi = 0;
};
// The contribution and tax rows of the pay and range, summed by the unit
// stored on each row and the code.
struct PddmpContribution {
  int delEdinica = 0;
  int pridones = 0;
  Money iznos;
  int rows = 0;
  double procent = 0;  // the highest rate its rows were calculated with
  bool operator==(const PddmpContribution&) const = default;
};
struct PddmpExemptRow {
  qint64 vraboten = 0;
  Money iznos;
};

// One line of the return: number, caption (as stored) and value as shown.
struct PddmpLine {
  QString broj;
  QString caption;
  QString label;  // the value label's name
  QString value;
};

struct PddmpDisplay {
  PddmpSelection sel;
  bool shown = false;  // a display ran
  bool monthFound = false;
  int mesCasovi = 0;
  Money mesOsloboduvanje;

  Money VkBruto, PridPio, PridZdravstvo, PridVrab, DanOsnova, PersDanok91, PersDanok92, PersDanok93, VkPersDanok,
      OslobPers, PersUplata, VkNeto, VkOslobod, VkDoplata, DoplataPio, DoplataPioBen, DoplataZdrav, DoplataVrab,
      VkDrugiPrid, DopolZdrav, Voda, KomoraRM, KomoraSk;
  int BrojOslobPers = 0, BrojNeCelLicno = 0, BrojRabPonLicno = 0, VkRabotnici = 0, BrojNadomest = 0;
  double KoefUNR = 0;
  qint64 PosledenVraboten = 0;

  // The six row sets: the month row (above), the Fund's compensation rows,
  // the personnel rows of the range, the pay rows (employee order), the
  // contribution rows (by unit and code) and the exempt-tax rows.
  std::vector<PddmpFundRow> fundRows;
  std::vector<PddmpPerson> persons;
  std::vector<PddmpPayRow> payRows;
  std::vector<PddmpContribution> contributions;
  std::vector<PddmpExemptRow> exemptRows;

  // The rate (per cent) each contribution code of the pay was calculated
  // with; a code without rows has none.
  std::optional<double> rateOf(int pridones) const;

  // The five buttons that need a displayed pay.
  bool buttonsEnabled() const { return shown && VkNeto > Money(); }
  // The 26 lines in order (2.1 .. 2.26); before a display every value "0",
  // the coefficient "0,000".  The captions of the lines of a rate name the
  // rate the pay was calculated with ("po stapka od 18,8%"), the form's own
  // rate while the pay has none.
  std::vector<PddmpLine> lines() const;
  const PddmpPerson* person(qint64 kluc) const;
};

// The display of a pay: the lines as the return computes them.  A pay with
// no positive net total leaves every total at 0 (the rows read stay).
ResultOf<PddmpDisplay> pddmpDisplay(const QSqlDatabase& db, const PddmpSelection& sel);

// The refusal of a button when the boxes no longer hold the displayed
// selection (or nothing was displayed); nullopt when they do.
std::optional<Result> staleRefusal(const PddmpDisplay& d, const std::optional<PddmpSelection>& boxes);

// ---- the posting of the pay -----------------------------------------------------

// The company's chart: 1 a profit company, 2 a non-profit one (dobCena of
// partner 1 = 2).  1 without partner 1.
ResultOf<int> companyKind(const QSqlDatabase& db);

// The journal of the pay: per unit with net pay above 0, in ascending
// order, the 11 lines of the chart and each top-up above 0.25 (pension,
// health, employment) as a credit with its debit on the contributions'
// expense account, and the debit of the additional-health top-up that line
// 6 credits; every amount to whole denars, a half to the even one; dated
// the 25th of the month, partner 1, "MKD".
finance::Journal payJournal(const PddmpDisplay& d, int chart);

struct PayPosting {
  int lines = 0;
  Money dolzi, pobaruva;
};
// Posts the displayed pay: refused before a display, when the month's
// "PLATA" journal exists, when the pay as stored no longer gives the
// displayed sums, and by the journal writer (dozPlata 2, the period lock,
// the codes), all inside one transaction.  A pay where no unit has net pay
// writes nothing (no lines in what it returns).
ResultOf<PayPosting> postPay(const QSqlDatabase& db, const finance::Access& access, const PddmpDisplay& d);
// What the posting tells at its end, through its closing text: "Uspesno
// iskontirana plata" over a journal written, or that there was no net pay
// to post.
QString payPostingText(const PayPosting& p);

}  // namespace dx::payroll
