#pragma once
// One import delivery taken over from a workbook as one import receipt
// (kind 2 of shop 10 by default) in a currency at its customs rate, the
// articles the catalogue lacks added first; written as shop_bills.h writes
// a sheet's document.
//
//   ImportHead h{.sheet = {.store = "10", .kind = "2", .date = "15-03-2024", .number = "1003/24", .path = file},
//                .deviza = "EUR", .kurs = "61.166"};
//   ResultOf<SheetDocument> d = importDocument(*sheet, h);
//   ResultOf<SheetReport> r = writeSheetDocument(db, rights, d.value);
//
// Row 1 holds the headings; rows 2 to 10,000 are read and end before the
// first one whose column A begins with no number other than 0.  Column A is
// the article (its first 15 characters); a row with an empty B adds its
// article but gives no line.
#include "transfer/core/shop_bills.h"

namespace dx::transfer {

inline constexpr const char* kMsgImportLoaded =
    "Molam izbrisete gi prethodno prevzemenite uvozi za toj Mesec/Godina!!!";
QString importLoadedTitle(int store, int kind, const QString& number);

struct ImportHead {
  SheetHead sheet;
  QString deviza;  // txtDeviza
  QString kurs;    // txtKurs: denars per unit of the currency
};

// The head with the currency (1 to 3 characters) and the rate (a number
// above 0): refused (BadHead) with the box named.
ResultOf<SheetDocument> importHead(const ImportHead& head);

// The import receipt of the sheet: purchase price I / C to four decimals,
// its price in the currency to two, sale price J / C to two, no VAT, the
// journal kind "UVOZ" and the number the document number begins with.
ResultOf<SheetDocument> importDocument(const workbook::Cells& sheet, const ImportHead& head);

// True when column A of a data row ends the delivery: it begins with no
// number, or with 0.
bool isImportStopRow(const QString& a);

}  // namespace dx::transfer
