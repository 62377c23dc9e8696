#pragma once
// The boxes the posting window and the take-over window share: labels,
// boxes sized for their longest value, total boxes, the grid's number
// column, and the keys and focus of the store, kind and period boxes
// (digits only in the store and kind, Enter box to box up to the list
// button, store 3 when the period is entered with no store, the dates
// checked when left).
//
//   SelectionBoxes b = selectionBoxes(this);      // txtMagacin1 ... lblVidDok1
//   setUpSelectionKeys(b, cmdPregled);
#include <QAbstractTableModel>
#include <QString>
#include <Qt>
#include <cstddef>
#include <functional>

#include "common/core/money.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace dx::posting {

// A column of a comparison grid: its title, width in twips, alignment.
struct GridColumn {
  const char* title;
  int widthTw;
  Qt::Alignment align;
};

QLabel* postingLabel(QWidget* parent, const char* name, const char* caption);
QLineEdit* postingBox(QWidget* parent, const char* name, int chars);
// An amount shown in a total box, "0" before the first listing.
QLineEdit* totalBox(QWidget* parent, const char* name);
// The width of the running-number column for `rows` rows.
int numberWidth(const QTableView* grid, int rows);
// A comparison grid of `n` columns on `model`, each as wide as its
// column says, the whole grid in sight beside its scroll bar.
void setUpComparisonGrid(QTableView* grid, const GridColumn* columns, int n);

// One row of a comparison grid: a document on the left with its amount and,
// when found, its counterpart on the right.  The right side's kind and
// number stay empty while its amount is 0.
struct ComparisonRow {
  QString left;
  Money leftAmount, rightAmount;
  QString right;
};

// The eight columns of a comparison grid: a running number, the listed
// kind, the left document, both amounts with their difference, and the
// counterpart's kind and number.
class ComparisonModel : public QAbstractTableModel {
 public:
  using RowAt = std::function<ComparisonRow(std::size_t)>;
  ComparisonModel(const GridColumn* columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns) {}
  // Shows `rows` rows read through `rowAt`; none with 0.
  void show(std::size_t rows, RowAt rowAt, const QString& kind);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

 private:
  const GridColumn* columns_;
  std::size_t rows_ = 0;
  RowAt rowAt_;
  QString kind_;
};

struct SelectionBoxes {
  QLineEdit *store = nullptr, *kind = nullptr, *od = nullptr, *doDatum = nullptr;
  QPushButton *storePick = nullptr, *kindPick = nullptr;
  QLabel *storeName = nullptr, *kindName = nullptr;
};
// txtMagacin1, txtVidDok1, txtDatPoc, txtDatZav, cmdMagacin1, cmdVidDok1,
// lblMagacin1 and lblVidDok1 on `parent`.
SelectionBoxes selectionBoxes(QWidget* parent);
// Their keys and focus; Enter in the last date box presses `list`.
void setUpSelectionKeys(const SelectionBoxes& b, QPushButton* list);
// The store and kind the window opens on, with their names from the
// company's lists (none when the list has no such code).
void startSelection(const SelectionBoxes& b, const QString& store, const QString& kind);

}  // namespace dx::posting
