#pragma once
// The frame of the posting area's listing windows (the posting window and
// the take-over window): a store, a kind and a period with the threshold
// of the differences shown and two options, "prika`i", the run buttons and
// "izlezi"; a comparison grid under its headings over either side and the
// three totals under it.  The frame reads the boxes (each refused with its
// message), keeps what was listed, tells whether a run may go over the
// listing and runs it under the progress dialog; what a window gives
// differently is its ListingWindowDef, what it lists and runs stays in its
// own file.
//
//   class FrmKnizi1 : public ListingWindow {
//     FrmKnizi1() : ListingWindow(kDef) { ... }          // its own switches and hooks
//     void prikazi() { ListSelection s; if (!readSelection(s)) return; clearGrid(); ...
//                      noteListed(s.magacin, s.vidDok); showListed(n, rowAt, izlez, vlez, saldo); }
//     void kontiraj() { if (!listingStands()) return; runListed([&](Progress& p) { return post(..., p); }); }
//   };
#include <QDate>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "common/core/money.h"
#include "common/core/result.h"
#include "posting/core/posting_run.h"
#include "posting/ui/posting_boxes.h"

class QPushButton;
class QRadioButton;

namespace dx {
class Progress;
}

namespace dx::posting {

// A control's object name and caption.
struct NamedControl {
  const char* name = nullptr;
  const char* caption = nullptr;
};

struct ListingWindowDef {
  const char* name;
  const char* title;
  // The caller code under which the window asks the store and kind lists.
  std::uint8_t callerValue;
  // The grid's eight columns.
  const GridColumn* columns;
  // The refusals of a store and a kind that cannot be read.
  const char* msgBadStore;
  const char* msgBadKind;
  // "do" between the two boxes of the period.
  bool periodDo = false;
  // The control account box "konto" under the period (txtKonto).
  bool accountBox = false;
  // The frame of the two options: its caption (none: nullptr) and whether
  // they stand side by side rather than one under the other.
  const char* optionsCaption = nullptr;
  bool optionsSideBySide = false;
  NamedControl options[2];
  // The run buttons between "prika`i" and "izlezi", disabled until a
  // listing enables them; the second may be left empty.
  NamedControl runs[2];
  // The headings over the left side (columns 1 to 4) and the right.
  NamedControl headings[2];
  // The row under the buttons that names the database read (lblBaza and
  // lblImeBaza): its caption, none for nullptr.
  const char* sourceCaption = nullptr;
  // A listing serves one run only; another needs a new listing.
  bool oneRunPerListing = false;
};

// The boxes as read for a listing.
struct ListedBoxes {
  int magacin = 0;
  int vidDok = 0;
  QDate od, doDatum;
  Money prag;
};

class ListingWindow : public QWidget {
  Q_OBJECT
 public:
  ~ListingWindow() override;
  QTableView* grid() const { return grid_; }

 protected:
  ListingWindow(const ListingWindowDef& def, QWidget* parent);

  QLineEdit* box(const char* name) const;
  QRadioButton* option(int i) const { return options_[i]; }
  QPushButton* runButton(int i) const { return runs_[i]; }
  const SelectionBoxes& selection() const { return sel_; }

  // The store, kind, period and threshold; a box that cannot be read is
  // refused with its message and gets the focus.
  bool readBoxes(ListedBoxes& b);
  // The same into a listing's selection (its store, kind, period and
  // threshold).
  template <class Selection>
  bool readSelection(Selection& s) {
    ListedBoxes b;
    if (!readBoxes(b)) return false;
    s.magacin = b.magacin;
    s.vidDok = b.vidDok;
    s.od = b.od;
    s.doDatum = b.doDatum;
    s.prag = b.prag;
    return true;
  }
  // The grid emptied before the listing it showed goes.
  void clearGrid();
  // The store and kind listed, with the kind as its box holds it.
  void noteListed(int store, int kind);
  // Shows `rows` rows of the listing and the totals under them.
  void showListed(std::size_t rows, ComparisonModel::RowAt rowAt, Money izlez, Money vlez, Money saldo);
  // A run may go over the listing: one was made (of the store and kind
  // still in the boxes, and not yet run when it serves one run); else the
  // refusal is said.
  bool listingStands();
  int listedStore() const { return listedStore_; }
  int listedKind() const { return listedKind_; }
  // Runs `run` under the progress dialog and the busy pointer, then says
  // how it closed.
  void runListed(const std::function<ResultOf<RunOutcome>(Progress&)>& run);

 private:
  const ListingWindowDef& def_;
  SelectionBoxes sel_;
  QRadioButton* options_[2] = {};
  QPushButton* runs_[2] = {};
  ComparisonModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  bool listed_ = false;  // a listing has been made
  bool fresh_ = false;   // and no run has gone over it yet
  int listedStore_ = 0, listedKind_ = 0;
  QString listedKindText_;
};

}  // namespace dx::posting
