#pragma once
// The ZumRak receipt workbook ("...VLEZ..."): one row a line of a supplier's
// receipt, domestic (kind 1, currency "MKD") and import receipts (kind 2)
// side by side, and the receipt's dependent costs in columns Q to CH.
//
//   ZrContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .suffix = "/13"};
//   ResultOf<ZrReport> r = importReceipts(cx, sheet);
//
// Rows 2 to 7,000, an empty B the end.  A receipt whose number a line of
// kind 1 or 2 had before the section is passed over.  Each receipt is
// written in one transaction once every row of it has read: a row whose
// cell does not read (its column and text named), whose month is locked, or
// whose rows lie apart in the sheet leaves its receipt out; a partner or
// article the code lists lack stops the run before anything of its receipt
// is written.  Then the costs pass (zumrak_costs.h) takes each receipt's
// costs once.
#include <QString>

#include "common/core/result.h"
#include "materials/core/receipt.h"
#include "transfer/core/cells.h"
#include "transfer/core/zumrak_moves_kit.h"

namespace dx::transfer {

inline constexpr int kReceiptFirstRow = 2;
inline constexpr int kReceiptLastRow = 7000;

// One row read: its line (every column but the line number, unit and
// group, which the document and the article give) and the texts the stop
// messages name.
struct ReceiptRow {
  materials::MaterLine line;
  qint64 partner = 0;  // column D as read (0 is written as 1)
  QString partnerText, partnerName;
  QString articleName;
};
// Refused with the row's first cell that does not read.
ResultOf<ReceiptRow> readReceiptRow(const Cells& sheet, int row, const QString& suffix);

// The progress line of a row: "12 - 00034".
QString receiptProgress(const Cells& sheet, int row);

ResultOf<ZrReport> importReceipts(const ZrContext& cx, const Cells& sheet);

}  // namespace dx::transfer
