#pragma once
// The ZumRak receipt workbook ("...VLEZ..."): one row a line of a supplier's
// receipt, domestic (kind 1, currency "MKD") and import receipts (kind 2)
// side by side, then the receipts' dependent costs from columns Q to CH
// (zumrak_costs.h).
//
//   Result r = importZumRakReceipts(cx);      // the step of chkMaterVlezDoma
//
// Rows 2 to 7,000, an empty B the end.  A receipt whose number a line of
// kind 1 or 2 had before the section is passed over.  Each receipt is
// written whole or not at all (stock_import.h, DocumentSection); a partner
// or article the code lists lack stops the run before anything of its
// receipt is written, and the costs pass does not run then.
#include "common/core/result.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

inline constexpr int kReceiptLastRow = 7000;

// The line of a receipt row (its faults left in the reader), with the texts
// its stops name.
DocumentLine receiptLine(SheetRow& in, const QString& number, int stavka);

Result importZumRakReceipts(StockImport& cx);

}  // namespace dx::transfer
