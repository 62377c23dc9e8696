#pragma once
// "Presmetkoven List za plata": the employees of a pay in ranges of
// employees and units, the slip of the one clicked (the month's work, the
// withholdings, the pay's contributions, the totals), and the print of that
// slip or of the whole range.
#include <QSet>
#include <QWidget>

#include "payroll/core/pay_slips.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::payroll {

class FrmPlataList : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 10770;
  static constexpr int kHeightTw = 7695;

  explicit FrmPlataList(QWidget* parent = nullptr);

  void Prikazi();                // "prika`i"
  void showSlip(int gridRow);    // a click on an employee
  void pecati(bool one);         // "eden presm.list" / "za site prika`ani vraboteni"

 private:
  QLineEdit* box(const char* name) const;
  PayRowRange rangeOfBoxes() const;
  void Isprazni();

  QTableWidget *grid2_ = nullptr, *dbGrid1_ = nullptr, *dbGrid2_ = nullptr, *dbGrid3_ = nullptr;
  QLabel *lblDosie_ = nullptr, *lblImePrezime_ = nullptr;
  QPushButton* cmdPrikazi_ = nullptr;
  std::vector<SlipRow> rows_;
  PayKey listed_;
  SlipSets sets_;
  QSet<qint64> employeeKeys_;
};

}  // namespace dx::payroll
