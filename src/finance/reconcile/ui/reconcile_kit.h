#pragma once

// Pieces the reconciliation windows share: naming a code from its list, the
// rows of code boxes over the period, the value and side options, the grid
// and the totals under it.

#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "common/core/session.h"
#include "finance/reconcile/core/mat_fin.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace dx::ledger {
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

// A box of a whole-number code as the next box is entered: empty counts as
// 0; 0 asks `listWindow` under `code`, any other code shows its name (read
// by `sql`, as nameOrPick) or asks.
void wholeCodeNameOrPick(QLineEdit* box, QLabel* label, const char* sql, const char* anySql, std::uint8_t code,
                         const char* listWindow, QWidget* asker);
// The same for the store box and the list of stores.
void storeNameOrPick(QLineEdit* box, QLabel* label, std::uint8_t code, QWidget* asker);

// One row of the heading: a caption, the code box, its list button and the
// code's name.
struct CodeRow {
  const char* caption;
  QLineEdit* box;
  QPushButton* pick;
  QLabel* name;
};

// The heading's rows (captions named Label1, Label2, ...), then "period"
// with its two boxes.
QGridLayout* codeRowsAndPeriod(QWidget* w, std::initializer_list<CodeRow> rows, QLineEdit* from, QLineEdit* to);

// The six value options in a frame, three a column in the order `shown`;
// each lands in `out` at its code less one.  `combined660` captions the
// average-cost option "660/630/310".  The selling and the average price
// options explain themselves; `checked` starts checked.
QGroupBox* valueOptions(QWidget* w, const char* frameName, const std::array<MatValue, 6>& shown,
                        std::array<QRadioButton*, 6>& out, bool combined660, MatValue checked);

// The side options dol`i, pobaruva, saldo in a frame; `checked` starts checked.
QGroupBox* sideOptions(QWidget* w, const char* frameName, std::array<QRadioButton*, 3>& out, Side checked);

// The code (from 1) of the checked option, or `none`.
int checkedCode(QRadioButton* const* options, std::size_t count, int none);
template <std::size_t N>
int checkedCode(const std::array<QRadioButton*, N>& options, int none) {
  return checkedCode(options.data(), N, none);
}

// A list grid whose rows keep one height.
QTableView* listGrid(QWidget* w, const char* name, ledger::ColumnModel* model);

// Three amount displays for the totals under the grid, each showing "0".
std::array<QLineEdit*, 3> amountDisplays(QWidget* w, const std::array<const char*, 3>& names);

// The period's boxes hold dates, from the active year's first day to the
// working date.
void yearToDatePeriod(QLineEdit* from, QLineEdit* to);

// The exit button forgets the callers' pending answers and closes the window.
void closesWindow(QPushButton* exit, QWidget* window, Caller caller);

}  // namespace dx::reconcile
