#pragma once
// The dependent costs a row of the ZumRak receipt workbook carries beside
// its receipt line, and the spread of the receipt's own VAT over the
// receipt's lines.
//
// Columns Q to CH of a row hold ten entry groups of seven columns: 1 the
// partner, 3 the document, 4 the amount, 7 the account code, whose first
// three characters give the group its role: "220" a cost document payable to
// the partner, "131"/"161" VAT of the receipt itself, "130"/"160" VAT of a
// cost document (tied to it by partner and document).
//
//   SheetRow in(sheet, 5);
//   RowCosts c = readRowCosts(in);                     // in.faults() names bad amounts
//   CostPlan plan = planCosts(c);                      // the rows to write
//   std::optional<std::vector<Money>> vat = spreadReceiptVat(plan.receiptVat, lines);
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

// The ten groups of a row, column Q onwards.
inline constexpr int kCostGroups = 10;
inline constexpr int kCostGroupWidth = 7;
inline constexpr int kFirstCostColumn = 17;  // Q
inline constexpr int kCostAaColumn = 27;     // AA: the amount of group 2
// The first column of group g (1 to 10).
constexpr int costGroupColumn(int g) { return kFirstCostColumn + (g - 1) * kCostGroupWidth; }

// What a group stands for, by the first three characters of its code.
enum class CostRole { None, CostDocument, ReceiptVat, CostVat };
CostRole costRole(const QString& code);

struct CostGroup {
  CostRole role = CostRole::None;
  qint64 partner = 0;  // the partner column's leading number
  QString document;    // the whole document text
  Money amount;
};

struct RowCosts {
  std::vector<CostGroup> groups;  // the ten groups in order
  Money aa;                       // column AA whatever group 2 is
};

// The groups of the row.  The amount of a group with a role, and an AA that
// is not empty, must be numbers: a fault in the reader otherwise.
RowCosts readRowCosts(SheetRow& in);

struct CostEntry {
  int vidTrosok = 0;  // the position in the list, 1 to 10
  qint64 partner = 0;
  QString document;   // the first ten characters of the document text
  Money amount;       // without VAT, after the deductions
  Money vat;
};

struct CostPlan {
  std::vector<CostEntry> entries;  // every cost document in its order
  Money total;                     // the cost total after the deductions
  Money receiptVat;
  Money aaExcess;
  // The entries written: amount and partner above 0.
  std::vector<CostEntry> written() const;
  // Whether the receipt's lines take the receipt VAT as VAT per unit.
  bool spreads() const;
};

// The cost list of a row: each cost document an entry; entry 1 lowered by
// the receipt VAT and the AA excess (AA less the receipt VAT when above
// it); each cost VAT group taken off every entry of its partner and whole
// document text whose amount is still above 0, and set as that entry's VAT.
CostPlan planCosts(const RowCosts& row);

// One line of the receipt as the spread reads it.
struct VatLine {
  double kolicina = 0;
  Money faktCena;
};
// The receipt VAT per unit of each line by line value: VAT x (quantity x
// price / total) / quantity, the total the sum of quantity x price (each to
// four decimals).  nullopt when the total is not above 0 or a line's
// quantity is 0 (there is nothing to share by).
std::optional<std::vector<Money>> spreadReceiptVat(Money receiptVat, const std::vector<VatLine>& lines);

// The costs pass over the receipt rows (2 to 7,000, an empty B the end): a
// row whose Q holds a partner gives its receipt's cost rows (dTrosoci, the
// cost kind the entry's position) and, when there is VAT or a cost to
// spread, the receipt VAT per unit of the receipt's lines, in one
// transaction.  Passed over in silence: a receipt with cost rows before the
// pass.  Left out and named: a receipt whose costs an earlier row of the
// pass took, a row whose groups do not read, a receipt without lines (one
// the receipt pass left out), posted or dated in a locked month.  A receipt
// whose lines total 0 or hold a quantity of 0 keeps its VAT per unit (its
// costs are written) and is named in the notes.
Result importReceiptCosts(StockImport& cx);

}  // namespace dx::transfer
