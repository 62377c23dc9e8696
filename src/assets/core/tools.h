#pragma once
// The register's two maintenance tools, each one transaction:
//  - the deletion of the movements dated before a year and of the assets
//    bought before it (frmOsnBrisi);
//  - the alignment of the account on every movement with its asset's
//    present account (frmOsnKontoPopravi).
// Both need dozOsnSr 4.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/progress.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::assets {

inline constexpr const char* kMsgAskDeleteAll = "Dali navistina sakate da BRISETE Osnovni Sredstva i Amortizacii ?";
inline constexpr const char* kMsgAskDeleteMasters =
    "Za da gi izbisete Maticnite podatoci MORA PRETHODNO da ste gi IZBRISALE SITE amortizacii ...";
inline constexpr const char* kMsgDeletionDone = "Brisenjeto zavrsi";
inline constexpr const char* kMsgAlignmentDone = "Zavrsi";

struct DeletionCounts {
  qint64 movements = 0;        // deleted
  qint64 assets = 0;           // deleted
  qint64 lockedMovements = 0;  // kept: dated in a month closed for posting
  qint64 keptAssets = 0;       // kept: movements of theirs remain
};
// Deletes, with Y the year: when `movements`, the movements whose amoMesec
// lies before Y, but those in a month closed for posting (dZabrana); when
// `assets`, the assets bought before Y that have no movement left (one
// whose movements remain is kept, never orphaned).  Rows without their date
// stay.  A year that is no whole number from 1900 to 2100 is refused.
ResultOf<DeletionCounts> deleteBefore(const QSqlDatabase& db, const RightsRow& rights, const QString& year,
                                      bool movements, bool assets);
// What the deletion tells at its end, through the closing text of the
// deletion: "Brisenjeto zavrsi" when it kept nothing it was asked to
// delete, else how much of it went and what it kept and why, or that there
// was nothing to delete.
QString deletionReport(const DeletionCounts& c);

// Sets amoKonto of every movement whose asset exists and whose account
// differs from the asset's osnKonto to that account (rows where either is
// empty stay).  What it did: the movements changed and the code of the last
// asset handled in the order of the codes (none when none differed), which
// the window shows.
struct Alignment {
  qint64 changed = 0;
  std::optional<qint64> lastAsset;
};
ResultOf<Alignment> alignAccounts(const QSqlDatabase& db, const RightsRow& rights, Progress& progress = noProgress());
// What the alignment tells at its end, through its closing text: "Zavrsi"
// over movements changed, or that every movement had its asset's account.
QString alignmentReport(const Alignment& a);

}  // namespace dx::assets
