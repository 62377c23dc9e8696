#pragma once
// "Presmetan personalen danok po opstini": the employees of a pay in a
// range of municipalities with net pay, exemption and personal tax, the
// totals by tax code, and its print.
#include <QHash>
#include <QWidget>

#include "payroll/core/pay_tax_municipality.h"

class QLineEdit;
class QTableWidget;

namespace dx::payroll {

class FrmPlataPersPoOpstini : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11445;
  static constexpr int kHeightTw = 8100;

  explicit FrmPlataPersPoOpstini(QWidget* parent = nullptr);

  void Prikazi();  // "prika`i"
  void pecati();   // "pe~ati": the list last shown

 private:
  QLineEdit* box(const char* name) const;
  TaxRange rangeOfBoxes() const;

  QTableWidget* grid_ = nullptr;
  QHash<qint64, QString> names_;
  QSet<qint64> codes_;
  TaxByMunicipality shown_;
};

}  // namespace dx::payroll
