#pragma once
// The frame the document reviews share: the store, kind and period boxes
// with their pick buttons, the documents grid over the chosen document's
// lines, the print/delete buttons and the total, with the keys and the
// wiring that are the same in every review. Each review gives its caller
// code, its buttons, its lines' columns and what its actions do.
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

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

}  // namespace dx::materials
