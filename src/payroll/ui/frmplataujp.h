#pragma once
// "Godisen izvestaj za UJP": the annual return of the pay for a period of
// months, which may begin in last year's file of the company, picked in
// the year and company lists; the list per employee with its totals, the
// return and the certificates printed, the return files written.
#include <QWidget>

#include "payroll/core/annual_return.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx {
class CompanyLists;
}

namespace dx::payroll {

class FrmPlataUJP : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11900;
  static constexpr int kHeightTw = 8070;

  explicit FrmPlataUJP(QWidget* parent = nullptr);

  void prikazi();        // "prika`i"
  void printReturn();    // "PDD-GI"
  void printCertificates();  // "potvrda po lice"
  void writeFiles();     // "PDD-GI disketa"

  const AnnualReturn& shown() const { return shown_; }
  CompanyLists* companies() const { return companies_; }

 private:
  QLineEdit* box(const char* name) const;
  // A period box on leaving: empty becomes "0"; a month or year out of
  // range is told and the box keeps the focus.
  bool checkPeriodBox(QLineEdit* b, bool year);
  int number(const char* name) const;
  bool fillParameters();

  CompanyLists* companies_ = nullptr;
  QTableWidget* Grid2_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdBruto_ = nullptr, *cmdDisketa_ = nullptr, *cmdPotvrda_ = nullptr,
              *cmdIzlezi_ = nullptr;
  AnnualReturn shown_;
};

}  // namespace dx::payroll
