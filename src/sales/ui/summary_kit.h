#pragma once
// What the sales summary and procurement windows share: a grid of the
// texts a listing shows, under titles in the display font.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "common/ui/key_filter.h"

class QWidget;

namespace dx::sales {

// The rows of a listing as the grid shows them.
class CellsModel : public QAbstractTableModel {
 public:
  CellsModel(QStringList titles7, std::vector<Qt::Alignment> aligns, QObject* parent);
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  void setRows(std::vector<QStringList> rows);
  void setTitles(QStringList titles7);
  const std::vector<QStringList>& rows() const { return rows_; }

 private:
  QStringList titles_;
  std::vector<Qt::Alignment> aligns_;
  std::vector<QStringList> rows_;
};

// The keyboard path of a head: common/ui/key_filter.h's enterPath.
using dx::enterPath;

}  // namespace dx::sales
