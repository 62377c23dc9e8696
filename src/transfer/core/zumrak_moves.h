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
#include <QSqlDatabase>
#include <functional>
#include <memory>

#include "common/core/db/transaction.h"
#include "common/core/result.h"
#include "transfer/core/cells.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

inline constexpr int kRequisitionKind = 53;
inline constexpr int kMoveLastRow = 7000;

// Writes outside a DocumentSection (which batches its documents itself)
// committed in batches: a transaction open from the first write, committed
// after 200 receipts or half a second, so that thousands of them make a few
// commits, not one each (each stays whole in its own inner transaction).  A
// batch is committed only when no transaction is open inside it.
class SectionBatch {
 public:
  explicit SectionBatch(const QSqlDatabase& db) : db_(db) {}
  ~SectionBatch() { (void)commitNow(); }
  SectionBatch(const SectionBatch&) = delete;
  SectionBatch& operator=(const SectionBatch&) = delete;
  // Opens the batch when none is open; before a write.
  Result open();
  // After a document: commits when the batch is full or old enough.
  Result done();
  // Commits what the batch holds (the documents written are whole).
  Result commitNow();

 private:
  QSqlDatabase db_;
  std::unique_ptr<Transaction> tx_;
  int documents_ = 0;
  qint64 openedMs_ = 0;
};

// Refused, naming the box, when the first data row holds neither a date in
// A nor a number in B: the sheet is of another layout.
Result checkMoveLayout(const Cells& sheet, int row, const char* caption);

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
