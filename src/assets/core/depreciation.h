#pragma once
// Monthly depreciation of the fixed assets: the calculation that adds one
// movement of kind 41 per asset and month, the delete of a period's
// depreciation, and its posting as one "AMO" journal of the month.
//
// The calculation (straight line, month by month):
//   - the base of month m is the sum of the asset's increases (kinds below
//     40) that count in m, the written-off value the sum of its write-offs
//     (kinds 40 to 79) that count in m; kinds 80 and above count nowhere;
//   - a movement counts from the month after its own (one of a year before
//     from January); in the year of activation every movement but kind 4
//     counts from the month of activation;
//   - the month's amount is B x R / 100 / 12 (R the group's annual rate plus
//     the asset's own), to four decimals, a half to the even one, and never
//     more than what remains of the base after everything written off;
//   - an asset written off or sold in the end month or before gets no rows;
//   - rows are dated the 1st of each month from the start month to the month
//     of the applied end date, within its year, from the activation month
//     on; a month that holds depreciation of the asset already is left as it
//     is, so a second run never doubles it.
//
//   CalcDates d{.start = poc, .end = zav, .appliedEnd = list.end};
//   ResultOf<CalcDone> r = calculateDepreciation(bazaFirma(), rights, d);
//   if (!reportResult(r)) return;
//
// The posting sums the period's rows of kind 41 per business unit, expense
// account and write-off account and writes, unit by unit, the debit lines on
// the expense accounts and then the credit lines on the write-off accounts,
// each line rounded to whole denars; the journal writer balances what the
// rounding leaves and refuses a locked month.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "assets/core/codelists.h"
#include "assets/core/value_rule.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"

namespace dx::assets {

// An investment of this kind counts from the month after it, also in the
// year of activation.
inline constexpr int kKindInvestment = 4;
inline constexpr const char* kJournalKind = "AMO";

inline constexpr const char* kMsgBadStart = "Pogresen poceten datum: ";
inline constexpr const char* kMsgBadEnd = "Pogresen kraen datum: ";
inline constexpr const char* kMsgAskDelete =
    "Dali sakate da ja izbrisete AMORTIZACIJATA na SITE OSNOVNI SREDSTVA vo izbraniot PERIOD ? ";
inline constexpr const char* kMsgPosted = "Amortizacijata za toj period (Mesec/Godina) e veke iskontirana";
inline constexpr const char* kMsgPostedDone = "Uspesno iskontirana amortizacija";
inline constexpr const char* kMsgNothingToPost = "Vo izbraniot period nema amortizacija za kontiranje";
inline constexpr const char* kMsgPeriodChanged =
    "Periodot e promenet po posledniot prikaz. Prvo prika`ete ja listata za noviot period.";
inline constexpr const char* kMsgDeletePosted =
    "Amortizacijata za toj period e veke iskontirana i ne moze da se izbrise !!!";
// %1 the group's code.
inline constexpr const char* kMsgNegativeRate =
    "Nomenklaturata %1 ima procent na amortizacija pomal od 0. Presmetkata ne e napravena.";
inline constexpr const char* kMsgNoRightCalc = "Nemate dozvola za presmetka na amortizacija !!!";
inline constexpr const char* kMsgNoRightPost = "Nemate dozvola za kontiranje na amortizacija !!!";
inline constexpr const char* kMsgNoRightDeleteDepreciation = "Nemate dozvola za brisenje na amortizacija !!!";

enum class DepreciationRefusal { NoRight = 1, BadDate, NegativeRate, Posted, PeriodLocked, PeriodChanged };

// An account or group as the depreciation rows keep it: exactly six
// characters, cut or padded with blanks.
QString sixWide(const QString& text);

// ---- the calculation, one asset ----------------------------------------------

struct Movement {
  QDate mesec;
  int vid = 0;
  Money iznos;
};

struct CalcAsset {
  qint64 sifra = 0;
  QString konto, nomen;  // as stored on the asset
  int delEdinica = 0;
  double nomProcent = 0;  // the group's annual rate
  double nadPropis = 0;   // the asset's own rate above it
  QDate aktiviranje;
  QString status;
  QDate datumStatus;
  // Its movements dated before the 28th of the end month, in date order.
  std::vector<Movement> movements;
  // The months (1 to 12) of the calculation's year that hold a row of kind
  // 41 of the asset already.
  std::vector<int> heldMonths;
};

// The period as the window holds it: the two boxes and the end date the
// list applied at its last display.
struct CalcDates {
  QDate start;
  QDate end;
  QDate appliedEnd;
};

struct DepreciationRow {
  qint64 sifra = 0;
  QDate mesec;
  QDate datumPresmetka;
  QString konto, nomen;  // six characters
  int delEdinica = 0;
  Percent procentAmort, procentNadPropis;
  Money iznos;
  bool operator==(const DepreciationRow&) const = default;
};

// The month's amount of a base at an annual rate: B x R to four decimals,
// then divided by 1,200, to four decimals, a half to the even one.
Money monthlyDepreciation(Money base, Percent annualRate);

// The rows of kind 41 the calculation adds for one asset.
std::vector<DepreciationRow> depreciationOf(const CalcAsset& asset, const CalcDates& dates);

// ---- the calculation, all assets ------------------------------------------------

struct CalcDone {
  int rows = 0;
  int assets = 0;
  Money amount;  // the sum of the rows written
  // The assets left out because every month of the period that they would
  // get holds their depreciation already, in the order of their codes.
  std::vector<qint64> alreadyCalculated;
};

// Calculates and writes the depreciation of every asset (whatever the
// window's filters), in one transaction: level 2 of dozOsnSr; dates that are
// no dates, or a start after the end, refused with the date messages; a
// group with a rate below 0 stops it before anything is written.
ResultOf<CalcDone> calculateDepreciation(const QSqlDatabase& db, const RightsRow& rights, const CalcDates& dates);
// What the calculation tells at its end, through its closing text: the
// assets calculated, the rows and their sum, and the assets left out
// because the period holds their depreciation already; a calculation that
// wrote nothing says so (whatever the list shows under its filters).
QString depreciationCalcText(const CalcDone& done);

// ---- the delete of a period's depreciation --------------------------------------

// Deletes the rows of kind 41 of every asset dated from the 1st of the
// start's month to the 1st of the end's month: level 4; refused while a
// month of the range is locked, and while an "AMO" journal of a month from
// the first of the range on exists (that journal holds the depreciation
// of the month).  The number of rows deleted.
ResultOf<int> deleteDepreciation(const QSqlDatabase& db, const RightsRow& rights, const QDate& start,
                                 const QDate& end);

// ---- the posting ----------------------------------------------------------------

// One sum of the period: a business unit, its expense and write-off
// accounts as stored on the assets, and the depreciation, in the order of
// unit, expense account, write-off account.
struct PostingSum {
  int delEdinica = 0;
  QString polisa, kontoOtpis;
  Money amort;
};

// The journal of the period ending `end`: number the month of `end`, per
// unit the expense slots' debit lines, then the write-off slots' credit
// lines, each amount to whole denars; no line for a slot of 0 or below.
// The rounding difference is left to the journal writer's balancing.
finance::Journal depreciationJournal(const std::vector<PostingSum>& sums, const QDate& end);

// The displayed period (the list's last display) and the boxes as they
// stand.
struct PostingPeriod {
  QDate shownStart, shownEnd;
  QDate boxStart, boxEnd;
};

// Posts the period's depreciation: level 2; refused while the boxes differ
// from the displayed period, when the month's journal exists and in a
// locked month; one transaction.  A period without depreciation to post
// writes nothing (no lines in what it returns).
ResultOf<finance::Posted> postDepreciation(const QSqlDatabase& db, const RightsRow& rights,
                                           const PostingPeriod& period);
// What the posting tells at its end, through its closing text: "Uspesno
// iskontirana amortizacija" over a journal written, or that the period had
// nothing to post.
QString depreciationPostingText(const finance::Posted& posted);

}  // namespace dx::assets
