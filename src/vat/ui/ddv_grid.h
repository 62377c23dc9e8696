#pragma once
// The grid of a VAT list: rows of cell texts under fixed titles, each column
// with its width in twips and its alignment; and the list's print.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "common/core/report/naslov.h"

class QTableView;

namespace dx::vat {

struct DdvColumn {
  const char* title;  // 7-bit, shown through the Cyrillic font
  int widthTw;
  Qt::Alignment align;
};

class DdvGridModel : public QAbstractTableModel {
 public:
  DdvGridModel(std::vector<DdvColumn> columns, QObject* parent);
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  void setRows(std::vector<QStringList> rows);
  const std::vector<QStringList>& rows() const { return rows_; }

 private:
  std::vector<DdvColumn> columns_;
  std::vector<QStringList> rows_;
};

// A read-only grid over the model, its widths set.
QTableView* ddvGrid(QWidget* parent, const char* name, DdvGridModel* model, const std::vector<DdvColumn>& columns);

// The print of a VAT list through the template `templ` over `parent`: its
// heading `naslov`, and the listed columns of `rows` as the print's rows,
// numbered by `stavki` (empty: in their order).
void printDdvList(QWidget* parent, const char* templ, const report::Params& naslov, const std::vector<QStringList>& rows,
                  const report::GridColumns& columns, const std::vector<qint64>& stavki = {});

}  // namespace dx::vat
