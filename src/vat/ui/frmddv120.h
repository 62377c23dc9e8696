#pragma once
// "Promet na dobra i uslugi": the outgoing turnover of a date range per
// document, its six totals, and its print.
#include <QWidget>

#include "vat/core/turnover.h"
#include "vat/ui/ddv_period.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::vat {

class DdvGridModel;

class FrmDDV120 : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmDDV120";
  static constexpr const char* kTitle = "Promet na dobra i uslugi";
  static constexpr int kWidthTw = 11970;
  static constexpr int kHeightTw = 7845;

  explicit FrmDDV120(QWidget* parent = nullptr);

  // The show (cmdPregled).
  void Prikazi();
  // The print (cmdPecati).
  void pecati();
  const DdvGridModel& model() const { return *model_; }

 private:
  DdvPeriod period_;
  std::array<QLineEdit*, kTurnoverColumns> totals_{};
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  DdvGridModel* model_ = nullptr;
};

}  // namespace dx::vat
