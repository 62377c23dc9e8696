#pragma once
// The take-over of a year's paid salaries from the payroll as payments of
// the tax on other income: for each half (months of last year paid this
// year, read from last year's company file, and months of this year) one
// payment per employee of description "PLATA", kind 1, document "Plata",
// dated 30-12 (last year's months) or 31-12 (this year's) of the year of
// the take-over, with the sums of the employee's pay rows of exactly the
// ticked months.  Employees are matched to taxpayers by their EMBG; missing
// taxpayers may be created from the personnel records first.  This year's
// exemption is capped by the year's maximum less what last year's payment
// of the employee carries.  Everything is one transaction.
//
//   TakeOverInput in = takeOverDefaults(2013);
//   in.lastYearFile = path;  in.lastMonths = {12};
//   ResultOf<TakeOverOutcome> r = takeOver(db, rights, in);
//   // refused with TakeOverRefusal::Earlier when payments of an earlier
//   // run stand that this one changes: ask, then again with in.replace = true
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::othertax {

inline constexpr const char* kTakeOverWindow = "frmVcitajPlata";
inline constexpr const char* kTakeOverCaption = "Stiklirajte gi SAMO ISPLATENITE PLATI   !!!";
inline constexpr const char* kTakeOverDone = "Prevzemanjeto zavrsi !";
inline constexpr const char* kMissingEmployee = "Fali sifra vo kadrova: ";
inline constexpr const char* kTakeOverDocument = "Plata";
inline constexpr int kTakeOverKind = 1;

enum class TakeOverRefusal { None = 0, Rights, BadYear, NotLastYear, Earlier };

// The largest personal tax exemption of one employee in a year (denars):
// 84000 in 2009, 84420 in 2010, 87792 in 2011, 89640 in 2012, 87228 in
// every other year.
Money maxExemptionOf(int year);

struct TakeOverInput {
  int year = 0;             // the take-over's year: this year's pays, every payment's date
  int lastYear = 0;         // last year's pays
  QList<int> months;        // this year's months paid (1..12)
  QList<int> lastMonths;    // last year's months paid this year
  QString lastYearFile;     // last year's company database; empty: last year's half does not run
  Money maxExemption;
  QString description = "PLATA";
  bool createTaxpayers = true;  // the taxpayers missing, from the personnel records
  bool writePayments = true;
  bool foldEmployee22 = false;  // the company's profile folds employee 22 into 26
  bool replace = false;         // payments an earlier take-over wrote are replaced
};

// The window's opening values for the session's year: this year's months
// all, none of last year's, the year's maximum exemption, the profile's
// folding.
TakeOverInput takeOverDefaults(int year, const QString& profile);

struct TakeOverOutcome {
  int taxpayersAdded = 0;
  int payments = 0;        // written
  int replaced = 0;        // of an earlier take-over, deleted
  int stored = 0;          // of an earlier take-over with the values planned: left, no change
  QList<qint64> missing;   // employee numbers with pay rows but no personnel record
  QStringList noTaxpayer;  // employees left out for want of a taxpayer of their EMBG
};

// The end of the take-over: "Prevzemanjeto zavrsi !" when every paid
// employee's payment was written, else how many of how many and who not
// and why, or that none was and why.
inline const ClosingTexts kTakeOverClosing{BulkRun::OtherIncomeTakeover, kTakeOverDone, "Prevzemeni isplati: %1 od %2",
                                           "Nitu edna isplata ne e prevzemena.",
                                           "Nitu edna isplata ne e prevzemena.", "Ne se prevzemeni:"};
inline constexpr const char* kNoteNoTaxpayer = "vraboten %1: nema obvrznik so EMBG %2";
inline constexpr const char* kNoteReplaced = "Zameneti isplati od porane{noto prevzemanje: %1";
inline constexpr const char* kNoteNoPays = "Nema plati vo stikliranite meseci.";
QString takeOverClosing(const TakeOverOutcome& o);

// The question for a take-over whose payments stand already.
QString earlierTakeOverQuestion(int count);

// Runs the take-over (dozPlata 2; replacing an earlier one, a change, needs 3).
// Refused, nothing written, for a year outside 1900..2050, for a last
// year's file that is no company file of last year (opened for reading
// only), and, without `replace`, when payments of the same description,
// taxpayer and date stand already with other values (the refusal says how
// many, in `earlierCount`); those that hold the values planned already are
// left, neither asked about nor written again, and counted in `stored`.
ResultOf<TakeOverOutcome> takeOver(const QSqlDatabase& db, const RightsRow& rights, const TakeOverInput& in,
                                   Progress& progress = noProgress(), int* earlierCount = nullptr);

}  // namespace dx::othertax
