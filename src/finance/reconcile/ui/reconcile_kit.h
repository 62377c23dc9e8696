#pragma once

// The frame of the reconciliation windows and the pieces they share: naming
// a code from its list, the period boxes, the buttons, the value and side
// options, the grid with its headings and the totals under it, the display
// of the totals and the print that runs once a display.
//
//   class FrmPoVidNalog : public ReconcileFrame {          // its own boxes, checks, display, print
//     FrmPoVidNalog() : ReconcileFrame(kName, kKindTitle, Caller::Kartica) {
//       makeButtons(false); ... makePeriod(); ...
//       addGrid("DBGrid2", model_, {});
//       addTotals({"txtDolzi", "txtPobaruva", "txtSaldo"}, {2, 3, 4}, label(this, "lblVkupno", " "));
//       enterPath({txtKonto_, txtDatPoc_, txtDatZav_, cmdPregled_, ...});
//       finish(kWidthTw, kHeightTw, txtKonto_);
//     }
//   };
//
// The two windows that hold the stock documents against their journals
// (frmMatFin, frmVevEza) are one ComparisonFrame over a ComparisonLook: its
// three code rows, options, button and totals as data.

#include <QLineEdit>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/reconcile/core/stock_sums.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace dx::report {
struct Launch;
}

namespace dx::finance {
class ColumnModel;
}

namespace dx::reconcile {

// The name `sql` reads for `values`.  When the list (`anySql`) holds no row
// at all nothing is refused: the label's own caption comes back.  No name
// for an unknown code; *failed is set when a read failed (already reported).
std::optional<QString> codeName(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label,
                                bool* failed);

// Shows the code's name on the label, or asks `listWindow` for an unknown
// code; a failed read does neither.
void nameOrPick(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label, Caller caller,
                std::uint8_t code, const char* listWindow, QWidget* asker);

// The store's name, as codeName gives it.
std::optional<QString> storeName(qint64 magacin, QLabel* label, bool* failed);
// The account's name from the chart (its code compared as codes compare),
// as codeName gives it.
std::optional<QString> accountName(const QString& konto, QLabel* label, bool* failed);

// A box of a whole-number code as the next box is entered: empty counts as
// 0; 0 asks `listWindow` under `code`, any other code shows its name (read
// by `sql`, as nameOrPick) or asks.
void wholeCodeNameOrPick(QLineEdit* box, QLabel* label, const char* sql, const char* anySql, std::uint8_t code,
                         const char* listWindow, QWidget* asker);
// The same for the store box and the list of stores.
void storeNameOrPick(QLineEdit* box, QLabel* label, std::uint8_t code, QWidget* asker);

// The code (from 1) of the checked option, or `none`.
int checkedCode(QRadioButton* const* options, std::size_t count, int none);
template <std::size_t N>
int checkedCode(const std::array<QRadioButton*, N>& options, int none) {
  return checkedCode(options.data(), N, none);
}

// ---- the frame ---------------------------------------------------------------------

class ReconcileFrame : public QWidget {
  Q_OBJECT
 public:
  QTableView* grid() const { return grid_; }
  // Computes and shows the list from the boxes as they stand.
  virtual void Prikazi() = 0;

 protected:
  // The window `name` titled `title`, one column of rows; its lists answer
  // under `caller`.
  ReconcileFrame(const char* name, const char* title, Caller caller, QWidget* parent);

  // The period boxes txtDatPoc and txtDatZav.
  void makePeriod();
  // The buttons prika`i, pe~ati, (bri{i nalozi with `deletes`) and izlezi.
  void makeButtons(bool deletes);
  // The box of the least difference shown (txtRazlika, "1", an amount);
  // `decimalKeys`: it takes digits and the decimal sign only.
  void makeRazlika(bool decimalKeys);
  // The grid `name` over `model`, a row of `headings` over its columns
  // first when there are any (caption lblStrani).
  void addGrid(const char* name, finance::ColumnModel* model, const std::vector<std::pair<int, QWidget*>>& headings);
  // The three totals (named `names`, showing "0") under the grid's columns
  // `columns`, `caption` at their left.
  void addTotals(const std::array<const char*, 3>& names, const std::array<int, 3>& columns, QLabel* caption);
  // The common end: the period from the active year's first day to the
  // working date, checked on leaving; the buttons' clicks; nothing to print
  // yet; the window's size and the first box's focus.
  void finish(int widthTw, int heightTw, QWidget* first);

  // A refusal of the boxes reported, the focus kept in the box it names.
  bool refused(const Result& r);
  // The period boxes as dates; a bad one refused with its message, the
  // focus kept in it.
  bool periodRead(QDate* od, QDate* doo);
  // The totals shown in the order of addTotals; anything to show enables
  // the print.
  void showTotals(const std::array<Money, 3>& amounts, bool any);
  // The print shown; each display prints once.
  void printOnce(const report::Launch& l);

  virtual void print() {}
  virtual void brisi() {}

  const Caller caller_;
  QVBoxLayout* main_ = nullptr;
  QLineEdit *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtRazlika_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdBrisi_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  std::array<QLineEdit*, 3> totalBoxes_{};
};

// ---- the stock documents against their journals ----------------------------------

// A row of the heading: a code box, its list button and its name.
struct CodeRowDef {
  const char* caption;
  const char* box;
  int width;
  const char* text;
  const char* pick;
  const char* name;
  const char* nameText;
  const char* listWindow;
  const char* table;   // the column the box holds; nullptr: text of `width`
  const char* column;
  bool digits;         // the box takes digits only
};

struct ComparisonLook {
  const char* name;
  const char* title;
  std::uint8_t code;                 // every box's list asks under it
  std::array<CodeRowDef, 3> rows;    // Label1 to Label3, then the period
  std::array<MatValue, 6> shown;     // the value options, three a column
  bool combined660;                  // the average-cost option reads "660/630/310"
  MatValue value;                    // checked at the start
  const char* valueFrame;
  Side side;
  const char* sideFrame;
  bool sideShows;                    // a side chosen shows at once (else at the next display)
  bool deletes;                      // the button bri{i nalozi
  const char* razlikaCaption;
  std::array<std::pair<const char*, const char*>, 2> headings;  // over the amounts' columns 3 and 5
  std::array<const char*, 3> totals;                             // under columns 3, 4, 5
  bool tabToRazlika;                 // Tab goes on from izlezi to the difference
};

class ComparisonFrame : public ReconcileFrame {
  Q_OBJECT
 protected:
  ComparisonFrame(const ComparisonLook& look, QWidget* parent);
  // The window laid out over the grid's `model` and wired; the window
  // ends with finish().
  void build(finance::ColumnModel* model);

  // Entering the row after `row` (or the period after the last) checks it.
  virtual void checkRow(int row) = 0;

  MatValue value() const;
  Side side() const;
  QLineEdit* box(int row) const { return boxes_[static_cast<size_t>(row)]; }
  // The boxes as they stand, in the window's Boxes of six texts: the three
  // rows in their order, the period, the least difference.
  template <class Boxes>
  Boxes boxTexts() const {
    return {box(0)->text(), box(1)->text(), box(2)->text(), txtDatPoc_->text(), txtDatZav_->text(), txtRazlika_->text()};
  }
  QLabel* name(int row) const { return names_[static_cast<size_t>(row)]; }
  // Asks the row's list.
  void pickRow(int row);
  // The print of the listed rows: the two parameter databases, in the order
  // of the rows' numbers.
  void printList(const char* templ, const std::vector<report::Params>& rows, report::Params naslov);

  const ComparisonLook& look_;
  std::array<QLineEdit*, 3> boxes_{};
  std::array<QPushButton*, 3> picks_{};
  std::array<QLabel*, 3> names_{};
  std::array<QRadioButton*, 6> values_{};  // in the order of the print codes
  std::array<QRadioButton*, 3> sides_{};
};

}  // namespace dx::reconcile
