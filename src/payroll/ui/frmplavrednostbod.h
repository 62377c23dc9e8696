#pragma once
// "Vrednost na bodot": the pay rows of one pay, for a range of employees
// and a range of business units, listed ("Prika`i"), given a point value of
// their own ("zapi{i") and printed ("pe~ati").
#include <QWidget>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "payroll/core/point_value.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class FrmPlaVrednostBod : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 10710;
  static constexpr int kHeightTw = 7770;
  // The caller codes of the from and the to bound (PovikuvacOpsto).
  static constexpr int kPickFrom = 15, kPickTo = 16;

  explicit FrmPlaVrednostBod(QWidget* parent = nullptr);
  ~FrmPlaVrednostBod() override;

  QTableWidget* grid() const { return grid_; }
  // The pay and the ranges as the fields give them.
  PayRowRange range() const;

  void prikazi();  // "Prika`i"
  void zapisi();   // "zapi{i"
  void pecati();   // "pe~ati"

 private:
  QLineEdit* box(const char* name) const;
  // The rows of `range` read and shown; a read that fails is told once and
  // leaves the grid as it was.
  void showRows(const PayRowRange& range);
  // The grid from the rows of the last good read.
  void fillGrid();
  // The year, month and pay number in range; each refusal told.
  bool checkPay(bool tell);

  QTableWidget* grid_ = nullptr;
  // The rows the grid shows, kept as stored: another station's change of
  // them is read again before the user acts on them, and said.
  PayRowRange shownRange_;
  std::vector<PointValueRow> read_;
  doc::WatchedRows shown_;
  doc::ChangeNotice* notice_ = nullptr;
  QString putNova_;  // the new value's box as the grid was last shown with it
  QPushButton *cmdPrikazi_ = nullptr, *cmdZapisi_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlezi_ = nullptr;
};

}  // namespace dx::payroll
