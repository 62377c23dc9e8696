#pragma once
// A query model for the document grids: money columns (ten-thousandths in
// the table) shown as amounts, prices or quantities in the program's
// formats, captions given per column.
#include <QSqlQueryModel>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "common/core/result.h"
#include "materials/core/review.h"

namespace dx::materials {

// How a column shows: as stored (dates as "dd-mm-yyyy", texts in the
// display font); a code or line number, plain digits; and the number
// formats of value.h: counts "##,##0", amounts "##,##0.00", prices (money
// per unit) "##,##0.0000", quantities "##,##0.000", rates "##,##0.00".
// AsTyped: a code (an article's) shown as its box shows it, never in the
// display font (common/core/cyrillic.h asTyped).
enum class CellFormat { Plain, Code, Whole, Amount, Price, Quantity, Percent, AsTyped };

// A value read from the database as its cell shows it in `f`: the text of
// the display role, the alignment of the text-alignment role (numbers to
// the right), `v` itself for other roles.
QVariant formatCell(const QVariant& v, CellFormat f, int role);

class DocGridModel : public QSqlQueryModel {
  Q_OBJECT
 public:
  using QSqlQueryModel::QSqlQueryModel;
  // Columns by position: caption and format.
  void setColumns(std::vector<std::pair<QString, CellFormat>> columns);
  // The same from a table of constant captions.
  void setColumnTable(std::span<const std::pair<const char*, CellFormat>> columns);
  // Runs the query with its bound values on `db`.  A failed read shows no
  // row and is handed back (a database error under kTitleGreskaCitanje) for
  // the window to report.
  Result show(const QSqlDatabase& db, const SqlQuery& q);
  // Shows a scrollable query that has already run, read to its end or not:
  // its rows are read again from its results.
  void takeQuery(QSqlQuery&& q);
  void clearRows();
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::pair<QString, CellFormat>> columns_;
};

}  // namespace dx::materials
