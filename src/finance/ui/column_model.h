#pragma once
// The grids of the finance windows over rows the window holds: fixed
// columns with their captions, alignments and widths, the cells the
// window's own.
//
//   const GridColumnDef kColumns[] = {{"datum", Qt::AlignHCenter, 990}, {"dol`i", Qt::AlignRight, 2280}};
//   class LinesModel : public ColumnModel {
//     ...
//     QVariant cell(int row, int column) const override;
//   };
//   QTableView* grid = cards::resultGrid(this, "Grid1", model, model->widthsTw());
//
// Rows the window keeps in a vector take a RowsModel and a function of
// the row for its cells:
//   model_ = new RowsModel<KindRow>(kColumns, totals_.rows, kindCell, this);
//   totals_ = std::move(read.value);  // the vector itself stays the model's
//   model_->reload();
#include <QAbstractTableModel>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace dx::finance {

struct GridColumnDef {
  const char* caption;  // 7-bit, shown in the display font unless the model says otherwise
  Qt::Alignment align;
  int widthTw;
};

// A model over `columns`: their captions and alignments; the rows and their
// display texts come from the window's model (rowCount, cell).
class ColumnModel : public QAbstractTableModel {
 public:
  // How the header shows the captions: in the display font, or as written
  // (the Latin words of a report).
  enum class Captions { Display, AsWritten };
  ColumnModel(std::span<const GridColumnDef> columns, QObject* parent, Captions captions = Captions::Display);
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  // The rows were replaced: the grid shows them anew.
  void reload();
  std::vector<int> widthsTw() const;

 protected:
  // The text of a cell within the rows and columns.
  virtual QVariant cell(int row, int column) const = 0;

 private:
  std::span<const GridColumnDef> columns_;
  Captions captions_;
};

// A model over the window's vector `rows` (the same vector for the model's
// life: the window replaces what it holds, then reload()); the text of each
// cell is `cell` of the row, the row's number from 0 and the column.
template <class Row>
class RowsModel : public ColumnModel {
 public:
  using Cell = std::function<QVariant(const Row& row, int number, int column)>;
  RowsModel(std::span<const GridColumnDef> columns, const std::vector<Row>& rows, Cell cell, QObject* parent)
      : ColumnModel(columns, parent), rows_(rows), cell_(std::move(cell)) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }

 protected:
  QVariant cell(int row, int column) const override { return cell_(rows_[static_cast<size_t>(row)], row, column); }

 private:
  const std::vector<Row>& rows_;
  Cell cell_;
};

}  // namespace dx::finance
