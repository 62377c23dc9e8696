#pragma once
// "Podatoci za PIO": one pay's employees with the company's numbers, their
// personal numbers and dates of employment, the warnings about numbers of
// the wrong form, and the fund's data file written from the list shown.
#include <QWidget>

#include "payroll/core/pio_file.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::payroll {

class FrmPodatociPIO : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11415;
  static constexpr int kHeightTw = 7980;

  explicit FrmPodatociPIO(QWidget* parent = nullptr);

  void prikazi();     // "prika`i"
  void naDisketa();   // "zapi{i na disketa"

  const PioList& shown() const { return shown_; }

 private:
  QLineEdit* box(const char* name) const;
  // A box on leaving: empty becomes "0"; a value out of its range (or no
  // number) is told and the box keeps the focus.
  bool checkBox(QLineEdit* b);
  void setTitles();

  QTableWidget* Grid2_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdDisketa_ = nullptr, *cmdIzlezi_ = nullptr;
  PioList shown_;
};

}  // namespace dx::payroll
