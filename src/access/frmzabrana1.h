#pragma once
// The list of the locked months "Pregled na Zabraneti periodi za knizenje",
// read once when it opens, and its printout.
#include <QWidget>

#include "common/report/report_control.h"

class QSqlQueryModel;
class QTableView;

namespace dx::access {

class FrmZabrana1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZabrana1";
  static constexpr const char* kTitle = "Pregled na Zabraneti periodi za knizenje";
  static constexpr int kWidthTw = 3600;
  static constexpr int kHeightTw = 4995;
  static constexpr const char* kTemplate = "j:\\Opsto\\crZabrana.rpt";

  explicit FrmZabrana1(QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void print();

  QTableView* grid_ = nullptr;
  QSqlQueryModel* model_ = nullptr;
  report::ReportControl crZabrana_;
};

}  // namespace dx::access
