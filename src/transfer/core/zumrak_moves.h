#pragma once
// The ZumRak workbooks of goods moved inside the company: own-use
// requisitions ("...TREBU...", kind 53) and transfers between its stores
// ("...PRENOS...": an issue of kind 45, 55 or 56 in the giving store and a
// receipt of kind 5, 15 or 16 in the receiving one, per row).
//
//   ResultOf<ZrReport> r = importRequisitions(cx, sheet);
//   r = importTransfers(cx, sheet);
//
// Rows 2 to 7,000, an empty B the end.  A document whose number a line of
// the section's kinds had before the section is passed over.  Each document
// is written in one transaction once every row of it has read, both sides of
// a transfer together: a row whose cell does not read, whose month is
// locked, or whose rows lie apart in the sheet leaves its document out; an
// article the catalogue lacks stops the run before anything of its document
// is written.
#include <QString>
#include <vector>

#include "common/core/result.h"
#include "materials/core/receipt.h"
#include "transfer/core/cells.h"
#include "transfer/core/zumrak_moves_kit.h"

namespace dx::transfer {

inline constexpr int kRequisitionKind = 53;

// A row's lines (the line number, unit and group left to the document and
// the article) and the stop text for its article missing.
struct MoveRow {
  std::vector<materials::MaterLine> lines;
  QString articleStop;
};

// A requisition row: A date, B number, C store, D article, E its name, F
// quantity, G purchase price, H VAT rate (18, else the reduced 5 %).
ResultOf<MoveRow> readRequisitionRow(const Cells& sheet, int row, const QString& suffix);

// The kinds of a transfer's two sides by the giving and receiving stores:
// stores 2 and 5 are shops.
struct TransferKinds {
  int issue = 45;
  int receipt = 5;
};
TransferKinds transferKinds(int giving, int receiving);

// A transfer row: A date, B number, C giving store, D receiving store, E
// article, F its name, G quantity (its magnitude), H sale price with VAT, I
// purchase price, J VAT rate: the issuing line, then the receiving one.
ResultOf<MoveRow> readTransferRow(const Cells& sheet, int row, const QString& suffix);

ResultOf<ZrReport> importRequisitions(const ZrContext& cx, const Cells& sheet);
ResultOf<ZrReport> importTransfers(const ZrContext& cx, const Cells& sheet);

}  // namespace dx::transfer
