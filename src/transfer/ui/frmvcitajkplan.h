#pragma once
// "Vcituvanje zaednicki sifrarnici": the common code lists of a template
// company of the year folder handed to every company of the year of the
// template's kind, a box per list.
#include "transfer/ui/box_columns.h"

namespace dx::transfer {

inline constexpr const char* kDistributionWindow = "frmVcitajKPlan";

class FrmVcitajKPlan : public CopyWindow {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 10500;
  static constexpr int kHeightTw = 7200;

  explicit FrmVcitajKPlan(QWidget* parent = nullptr);

  // A file of the list clicked: the template's path and kind.
  void chooseTemplate(const QString& path);
  void prevzemi();  // "Prevzemi"
  void izlez();     // "Izlezi"

 private:
  void setAll(bool ticked);
  void finish();

  QLineEdit* txtKakvaFirma_ = nullptr;
  QLabel* lblKojaFirma_ = nullptr;
};

}  // namespace dx::transfer
