#pragma once
// "Prevzemanje sifrarnici": chosen code lists and master data copied from
// another company database (as a rule the previous year's) into the open
// company, a box per list.
#include "transfer/ui/box_columns.h"

namespace dx::transfer {

inline constexpr const char* kCopyWindow = "frmPrevzemi";

class FrmPrevzemi : public CopyWindow {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11040;
  static constexpr int kHeightTw = 7375;

  explicit FrmPrevzemi(QWidget* parent = nullptr);

  void prevzemi();  // "Prevzemi gi {tikliranite {ifrarnici"
  void izlez();     // "Izlezi"

 private:
  void setAll(bool ticked);
};

}  // namespace dx::transfer
