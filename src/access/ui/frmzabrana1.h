#pragma once
// The list of the locked months "Pregled na Zabraneti periodi za knizenje",
// read once when it opens, and its printout.
#include "access/ui/access_list.h"

namespace dx::access {

class FrmZabrana1 : public AccessListWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZabrana1";
  static constexpr const char* kTitle = "Pregled na Zabraneti periodi za knizenje";
  static constexpr int kWidthTw = 3600;
  static constexpr int kHeightTw = 4995;
  static constexpr const char* kTemplate = "j:\\Opsto\\crZabrana.rpt";

  explicit FrmZabrana1(QWidget* parent = nullptr);

 private:
  void print();

};

}  // namespace dx::access
