#pragma once
// The distribution of posted journal lines by calculation unit: a client's
// workbook of revenues (or of expenses) by calculation unit lists documents
// with their unit, and every journal line of a listed document gets the
// business unit (the unit + 2000).
//
//   ResultOf<UnitDistributionReport> r = distributeUnits(cx, sheet, DistributionSide::Output, 2013);
//   msgBox(distributionDoneText(r.value), MsgIcon::Information);
//
// Rows 1 to 7,000; rows 1 to 7 may hold titles, from row 8 on the first row
// that is no data row ends the pass.  "KAS" rows name cash documents (the
// cash book in F: KAR cards, GOT cash, TRO expenses), "FAK" rows invoices.
// Level 3 of dozFakturiMat; one transaction; a row that cannot be applied
// (an unknown cash book, a locked month, an unknown unit) is named in the
// report and left out.
#include <QString>
#include <vector>

#include "common/core/result.h"
#include "transfer/core/cashbook_import.h"
#include "common/core/workbook/cells.h"

namespace dx::transfer {

enum class DistributionSide { Output, Input };

struct DistributionDef {
  DistributionSide side;
  const char* window;       // "frmPrevzQelvanRaspored"
  const char* caption;
  const char* loadPattern;  // the file pattern at opening
  const char* browsePattern;  // after a click or change of the folder list
  const char* prefix;       // the file name must begin with it
  const char* wrongFile;    // the message for another file
};
const DistributionDef& distributionDef(DistributionSide side);

inline constexpr const char* kMsgUnitDistributionDone = "Rasporeduvanjeto zavrsi";
inline constexpr const char* kMsgRowsNotDistributed = "Slednite redovi ne se rasporedeni:";
// "Rasporeduvanjeto zavrsi" only when every row read was applied.
inline const ClosingTexts kUnitDistributionClosing{BulkRun::UnitDistribution, kMsgUnitDistributionDone,
                                               "Rasporedeni redovi: %1 od %2", "Nitu eden red ne e rasporeden.",
                                               "Nitu eden red ne e rasporeden.", kMsgRowsNotDistributed};
// The documents of the sheet not posted yet, passed over (%1 how many).
inline constexpr const char* kNoteNotPosted = "Dokumenti koi se uste ne se proknizeni (ne se menuvani): %1";
inline constexpr const char* kMsgNoRowsToDistribute = "Vo listot nema redovi za rasporeduvanje.";

struct UnitDistributionReport {
  int rows = 0;       // rows whose lines were given the unit
  int lines = 0;      // journal lines changed
  int notPosted = 0;  // rows whose document has no journal lines yet
  int lastRow = 0;
  std::vector<RowFailure> failures;
};
// The closing: what was applied, the documents not posted yet, the rows
// left out with their reasons.
QString distributionDoneText(const UnitDistributionReport& r);

// The journal kind and document a data row names; empty kind when the row
// names none (a cash book other than KAR/GOT/TRO: `why` says so).
struct DistributedDocument {
  QString kind;
  QString dokument;
  bool prefix = false;  // the lines' document begins with it (cash documents)
  QString why;
};
DistributedDocument distributedDocument(const workbook::Cells& sheet, int row, DistributionSide side, int year);

ResultOf<UnitDistributionReport> distributeUnits(const ImportContext& cx, const workbook::Cells& sheet,
                                                 DistributionSide side, int year);

}  // namespace dx::transfer
