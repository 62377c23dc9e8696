#pragma once
// The branch's stock documents in place of the company's own: the months of
// the active year that neither the branch nor the company has locked lose
// the company's stock-document lines (every store and kind) and, when asked,
// its material journals (kinds TREB, PROIZ and F); then every branch line
// whose store, kind, number and line the company lacks is added.  All of it
// in one transaction on the company's connection: a failure anywhere leaves
// the company's documents as they were.
//
//   ResultOf<BranchStock> pre = readBranchStock(branch);        // before any question
//   ... the two questions ...
//   ResultOf<StockOutcome> r = replaceStock(db, rights, branch, pre.value,
//                                           {.deleteLines = yes1, .deleteJournals = yes2, .year = 2024});
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "access/core/locks.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::transfer {

// The questions before the replacement, titled by replaceTitle().
inline constexpr const char* kMsgAskDeleteStock =
    "Dali sakate da go prevzemete Materijalnoto so brisenje na postoeckite dokumenti ( Za JOVTREK sekogas: YES ) ?  ";
inline constexpr const char* kMsgAskDeleteJournals =
    "Dali sakate od Dizivevazto da gi izbrisite postoeckite 'Materijalni' nalozi ( TREB, PROIZV, F ) ( Za JOVTREK "
    "sekogas: YES ) ?  ";
// "Zabranetite meseci vo bazata od <branch> NEMA DA SE BRISAT !!!"
QString replaceTitle(const QString& branchName);

// The refusals of the replacement (Result::code).
enum class StockRefusal { NoRight = 7901, BranchUnreadable };
inline constexpr const char* kMsgBranchStockUnreadable =
    "Materijalnoto ili zabranetite meseci od bazata na podruznicata ne mozat da se procitaat:\n%1\n"
    "Nisto ne e izbrisano nitu prevzemeno.";
// The rights field and the level the replacement needs: it deletes whole months.
inline constexpr const char* kStockRightsField = "dozFakturiMat";
inline constexpr int kStockLevel = 4;
inline constexpr const char* kMsgNoRightStock = "Nemate dozvola za brisenje vo Fakturite vo Materijalno";

// The columns of a stock-document line that the replacement writes, key first.
const QStringList& stockLineColumns();

// What is read of the branch before any question is asked: its locks.  A
// branch whose stock lines or locks cannot be read is refused here, so that
// nothing is deleted for lines that could never be copied.
struct BranchStock {
  std::vector<access::Period> locks;
};
ResultOf<BranchStock> readBranchStock(const QSqlDatabase& branch);

// The months (1 to 12) of `year` whose documents are replaced: those that
// neither list of locks names for that year.
std::vector<int> monthsToReplace(int year, const std::vector<access::Period>& branchLocks,
                                 const std::vector<access::Period>& companyLocks);

struct StockReplace {
  bool deleteLines = false;     // the first question: the company's lines of the months
  bool deleteJournals = false;  // the second: its TREB, PROIZ and F journals of the months
  int year = 0;                 // the active year; nothing outside it is deleted
  bool storeThree = false;      // every added line goes into store 3 (ProfilJwq)
  // Told "store-kind-number" of every branch line in turn (the progress label).
  std::function<void(const QString&)> shown;
};

struct StockOutcome {
  std::vector<int> months;      // the months replaced
  qint64 linesDeleted = 0;
  qint64 journalLinesDeleted = 0;
  qint64 branchLines = 0;
  qint64 linesAdded = 0;        // the rest the company had already (or are left out)
  QStringList leftOut;          // branch lines not added, each with the reason
  QString lastShown;            // what `shown` was told last
};

// Needs level 4 of dozFakturiMat.  Runs in the caller's transaction on `db`
// when one is open (the branch transfer's), else in its own.
ResultOf<StockOutcome> replaceStock(const QSqlDatabase& db, const RightsRow& rights, const QSqlDatabase& branch,
                                    const BranchStock& pre, const StockReplace& how);

// "1-41-00012/24": a line's store, kind and number as the progress shows it.
QString stockLineShown(const QVariant& store, const QVariant& kind, const QVariant& number);

}  // namespace dx::transfer
