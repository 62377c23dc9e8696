#pragma once
// "Pregled za Smetkovodstvo": the pay of a span of months, years, pay
// numbers and business units summed by unit, the totals and the health
// top-up, and the prints for posting and for payment.
#include <QSet>
#include <QWidget>

#include "payroll/core/pay_summary.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::payroll {

class FrmPlataSmetk : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11475;
  static constexpr int kHeightTw = 8085;

  explicit FrmPlataSmetk(QWidget* parent = nullptr);

  void Prikazi();             // "prika`i"
  void pecati(bool posting);  // "pregled za kni`ewe" / "pregled za isplata"

 private:
  QLineEdit* box(const char* name) const;
  SummaryRange rangeOfBoxes() const;

  QTableWidget* grid_ = nullptr;
  QLineEdit* txtDoplataZdravstvo_ = nullptr;
  QSet<qint64> units_;
};

}  // namespace dx::payroll
