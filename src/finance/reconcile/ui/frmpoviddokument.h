#pragma once
// "Sostojba vo Magacin po Vid na Dokument": a store's stock documents of a
// period and group range totalled per document kind in one of six
// measures, inputs and outputs with their balance and totals; the print.
#include <QWidget>
#include <array>
#include <optional>

#include "finance/reconcile/core/store_by_kind.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::reconcile {

class StoreKindGridModel;

class FrmPoVidDokument : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPoVidDokument";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmPoVidDokument(QWidget* parent = nullptr);
  ~FrmPoVidDokument() override;

  void Prikazi();
  StoreMeasure chosen() const;
  const StoreKindTotals& totals() const { return totals_; }
  QTableView* grid() const { return grid_; }

 private:
  void storeCheck();
  // The store's name; nullopt when the list holds stores but not this one.
  std::optional<QString> storeName(qint64 magacin, bool* failed) const;
  StoreKindBoxes boxes() const;
  void print();

  QLineEdit *txtMagacin_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtGrupa1_ = nullptr,
            *txtGrupa2_ = nullptr, *txtVlez_ = nullptr, *txtIzlez_ = nullptr, *txtSaldo_ = nullptr;
  QLabel* lblImeMagacin_ = nullptr;
  QPushButton *cmdMagacin1_ = nullptr, *cmdGrupa1_ = nullptr, *cmdGrupa_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  std::array<QRadioButton*, 6> options_{};  // in the order of the measures' codes
  QTableView* grid_ = nullptr;
  StoreKindGridModel* model_ = nullptr;
  StoreKindTotals totals_;
};

}  // namespace dx::reconcile
