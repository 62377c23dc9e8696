#pragma once
// The frame the document reviews share: the store, kind and period boxes
// with their pick buttons, the documents grid over the chosen document's
// lines, the print/delete buttons and the total, with the keys and the
// wiring that are the same in every review. Each review gives its caller
// code, its buttons, its lines' columns and what its actions do.
#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "common/core/money.h"
#include "materials/core/transfer_prints.h"
#include "materials/core/transfer_review.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/grid_model.h"

class QLabel;
class QTableView;
class QWidget;

namespace dx::materials {

struct ReviewHooks {
  std::function<void()> show;           // "prika`i"
  std::function<void()> showDocument;   // a double click or Enter on a document
  std::function<void()> erase;          // "izbri{i"
  std::function<void()> printList;      // "cmdPecati"
  std::function<void()> printDocument;  // "cmdPecPriemnica"
  std::function<void()> lookUpStore;
  std::function<void()> lookUpKind;
};

struct ReviewFrame {
  controls::Controls made;
  DocGridModel* headModel = nullptr;
  DocGridModel* linesModel = nullptr;
  QTableView* head = nullptr;
  QTableView* lines = nullptr;
  QLabel* headCaption = nullptr;
  QLabel* linesCaption = nullptr;
  QLabel* total = nullptr;
};

// Builds the frame in `window`: the buttons row is `buttons`, the lines grid
// shows `lineColumns`, the pick buttons ask under `caller`.
ReviewFrame buildReviewFrame(QWidget* window, std::uint8_t caller, std::span<const controls::Control> buttons,
                             std::vector<std::pair<QString, CellFormat>> lineColumns, const ReviewHooks& hooks);

// The name of the store (kind) typed in the frame's box, or the pick window
// under `caller` when there is no such store (kind).
void reviewLookUpStore(QWidget* window, std::uint8_t caller);
void reviewLookUpKind(QWidget* window, std::uint8_t caller);

// ---- the steps every review takes ------------------------------------------------------

// "prika`i" begins: the period the boxes hold (each date checked with its
// message, nothing more done when one is refused); the total hidden and
// the prints and the delete disabled until the list is shown.
std::optional<std::pair<QDate, QDate>> startReviewList(const ReviewFrame& f, QWidget* window);
// The names of the store and the kind typed, beside their boxes; with
// `sayMissing` a code without a name says so.
void showReviewNames(QWidget* window, bool sayMissing);
// The list of a store's transfers (and requisitions, cuttings) in the head
// grid, the other half's kind kept but not shown; its count and total.
TransferReviewTotals listTransferReview(const ReviewFrame& f, const TransferReviewFilter& filter);
// The list shown: the caption with its count, the total (none at 0), the
// lines grid emptied, the list's print when it has rows, the focus in it.
void showReviewList(const ReviewFrame& f, QWidget* window, int count, Money total);
// The document picked in the list (its current row, else the first), with
// its print and delete enabled: its number; nullopt when there is none.
std::optional<QString> pickReviewedDocument(const ReviewFrame& f, QWidget* window);
// The picked document's lines and their caption.
void showReviewedLines(const ReviewFrame& f, QWidget* window, const SqlQuery& lines, const QString& broj);
// What a review's prints take from the frame: the boxes and names, the
// period, the list's current row and the shown number.  `P` is the print
// description of the review, with the fields of ReviewPrint in its order.
ReviewPrint reviewPrintFields(const ReviewFrame& f, const QWidget* window, const QString& shown);
template <class P>
P reviewPrintState(const ReviewFrame& f, const QWidget* window, const QString& shown) {
  const ReviewPrint r = reviewPrintFields(f, window, shown);
  return P{r.store, r.kind, r.storeName, r.kindName, r.from, r.to, r.rowPartner, r.rowPaketi, r.rowDobavuvac, r.broj};
}

}  // namespace dx::materials
