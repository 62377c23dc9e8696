#pragma once
// The ZumRak workbooks of goods moved inside the company: own-use
// requisitions ("...TREBU...", kind 53) and transfers between its stores
// ("...PRENOS...": an issue of kind 45, 55 or 56 in the giving store and a
// receipt of kind 5, 15 or 16 in the receiving one, per row, written
// together).
//
//   Result r = importZumRakRequisitions(cx);   // the step of chkTrebuvanja
//   r = importZumRakTransfers(cx);             // the step of chkPrenosnici
//
// Rows 2 to 7,000, an empty B the end.  A document whose number a line of
// the section's kinds had before the section is passed over.  Each document
// is written whole or not at all (stock_import.h, DocumentSection); an
// article the catalogue lacks stops the run before anything of its
// document is written.
#include <QString>
#include <vector>

#include "common/core/result.h"
#include "common/core/workbook/cells.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

inline constexpr int kRequisitionKind = 53;
inline constexpr int kMoveLastRow = 7000;

// A requisition row: A date, B number, C store, D article, E its name, F
// quantity, G purchase price, H VAT rate (18, else the reduced 5 %).
DocumentLine requisitionLine(SheetRow& in, const QString& number, int stavka);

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
std::vector<DocumentLine> transferLines(SheetRow& in, const QString& number, int stavka);

Result importZumRakRequisitions(StockImport& cx);
Result importZumRakTransfers(StockImport& cx);

}  // namespace dx::transfer
