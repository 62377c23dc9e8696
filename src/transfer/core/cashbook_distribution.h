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

struct UnitDistributionReport {
  int rows = 0;   // rows whose lines were given the unit
  int lines = 0;  // journal lines changed
  int lastRow = 0;
  std::vector<RowFailure> failures;
};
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
