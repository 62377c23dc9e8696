#pragma once
// "Sostojba vo Magacin po Vid na Dokument": a store's stock documents of a
// period and group range totalled per document kind in one of six
// measures, inputs and outputs with their balance and totals; the print.
#include <array>

#include "finance/reconcile/core/store_by_kind.h"
#include "finance/reconcile/ui/reconcile_kit.h"

namespace dx::reconcile {

class FrmPoVidDokument : public ReconcileFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPoVidDokument";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmPoVidDokument(QWidget* parent = nullptr);
  ~FrmPoVidDokument() override;

  void Prikazi() override;
  StoreMeasure chosen() const;
  const StoreKindTotals& totals() const { return totals_; }

 private:
  void storeCheck();
  StoreKindBoxes boxes() const;
  void print() override;

  QLineEdit *txtMagacin_ = nullptr, *txtGrupa1_ = nullptr, *txtGrupa2_ = nullptr;
  QLabel* lblImeMagacin_ = nullptr;
  QPushButton *cmdMagacin1_ = nullptr, *cmdGrupa1_ = nullptr, *cmdGrupa_ = nullptr;
  std::array<QRadioButton*, 6> options_{};  // in the order of the measures' codes
  finance::ColumnModel* model_ = nullptr;
  StoreKindTotals totals_;
};

}  // namespace dx::reconcile
