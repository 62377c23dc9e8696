#pragma once
// The list of the rates per municipality "Pregled na Pridonesi/Danoci po
// Opstini": every row, those of one municipality, of one contribution, or
// of one municipality and one contribution, the codes asked for in input
// boxes; and its printout.  It answers no window: a double click or F1 in
// the grid only closes it.
#include <QWidget>

#include "payroll/core/rates.h"

class QRadioButton;
class QTableView;

class QSqlQueryModel;

namespace dx::payroll {

class FrmPridOpstina1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPridOpstina1";
  static constexpr const char* kTitle = "Pregled na Pridonesi/Danoci po Opstini";
  static constexpr int kWidthTw = 9660;
  static constexpr int kHeightTw = 6330;

  explicit FrmPridOpstina1(QWidget* parent = nullptr);

  QTableView* grid() const { return grid_; }
  QSqlQueryModel* model() const { return model_; }
  const RateSelection& selection() const { return sel_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void PrikaziRedosled();
  void print();
  void takeOptions();
  void load();

  QTableView* grid_ = nullptr;
  QSqlQueryModel* model_ = nullptr;
  QRadioButton *optEdenPrid_ = nullptr, *optSitePrid_ = nullptr, *optEdna_ = nullptr, *optSite_ = nullptr;
  RateSelection sel_;
};

}  // namespace dx::payroll
