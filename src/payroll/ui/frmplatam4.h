#pragma once
// "M4 Obrazec": the employees paid in a year within ranges of employees and
// units; one employee's M4 year in the 15 x 8 grid, printed as the form;
// the pension fund's file of every listed employee ("na disketa").
#include <QWidget>

#include "payroll/core/m4.h"
#include "payroll/core/point_value.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::payroll {

class FrmPlataM4 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11760;
  static constexpr int kHeightTw = 7605;
  // The caller codes of the from and the to bound (PovikuvacOpsto).
  static constexpr int kPickFrom = 30, kPickTo = 31;

  explicit FrmPlataM4(QWidget* parent = nullptr);

  void prikazi();          // "prika`i"
  void prikaziZaEden(int row);  // the year of the list's row
  void pecati();           // "pe~ati"
  void naDisketa();        // "na disketa"

  const std::vector<M4Person>& listed() const { return listed_; }
  const M4Year& shownYear() const { return year_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* box(const char* name) const;
  int godina() const;
  void isprazni();
  void showYear(const M4Year& y);
  void clearYear();
  bool fillParameters();

  QTableWidget *Grid1_ = nullptr, *Grid2_ = nullptr;
  QLabel *lblDosie_ = nullptr, *lblImePrezime_ = nullptr, *lblMBR_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdPecatiEdno_ = nullptr, *cmdDisketa_ = nullptr, *cmdIzlezi_ = nullptr;
  std::vector<M4Person> listed_;
  M4Year year_;
};

}  // namespace dx::payroll
