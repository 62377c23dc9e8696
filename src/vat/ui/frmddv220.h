#pragma once
// "Vlezni isporaki so pravo na odbivka": the incoming invoices of a date
// range (and of one journal kind, when one is typed) per document, the ten
// totals, and the domestic and import prints.
#include <QWidget>

#include "vat/core/input_supplies.h"
#include "vat/ui/ddv_period.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::vat {

class DdvGridModel;

class FrmDDV220 : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmDDV220";
  static constexpr const char* kTitle = "Vlezni isporaki so pravo na odbivka";
  static constexpr int kWidthTw = 11970;
  static constexpr int kHeightTw = 7845;
  enum class Print { Domasen = 1, Uvoz = 2 };

  explicit FrmDDV220(QWidget* parent = nullptr);

  // The computation (cmdPregled).
  void Prikazi();
  // The domestic (cmdPecati) or import (cmdUvoz) print.
  void pecati(Print p);
  const DdvGridModel& model() const { return *model_; }

 private:
  DdvPeriod period_;
  QLineEdit* txtVidNalog1_ = nullptr;
  std::array<QLineEdit*, kSupplyColumns> totals_{};
  QPushButton *cmdVidNalog_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdUvoz_ = nullptr,
              *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  DdvGridModel* model_ = nullptr;
  InputSupplies shown_;
};

}  // namespace dx::vat
