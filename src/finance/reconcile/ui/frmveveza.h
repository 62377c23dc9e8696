#pragma once
// "Kontrola Dizivevaz vo Materijalno": the journals of one journal kind on
// an account prefix over a period against the stock documents of a store
// posted under their numbers; the side and value follow the account as it
// is entered; the print of the list.
#include <QWidget>
#include <array>
#include <optional>

#include "finance/reconcile/core/veveza.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::reconcile {

class VevEzaGridModel;

class FrmVevEza : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmVevEza";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmVevEza(QWidget* parent = nullptr);
  ~FrmVevEza() override;

  void Prikazi();
  const VevEzaResult& result() const { return result_; }
  QTableView* grid() const { return grid_; }

 private:
  MatValue value() const;
  Side side() const;
  VevEzaBoxes boxes() const;
  void kontoTest();
  void kindTest();
  void storeTest();
  void print();

  QLineEdit *txtKonto_ = nullptr, *txtVidNalog_ = nullptr, *txtMagacin_ = nullptr, *txtDatPoc_ = nullptr,
            *txtDatZav_ = nullptr, *txtRazlika_ = nullptr, *txtIzlez_ = nullptr, *txtSaldo_ = nullptr,
            *txtVlez_ = nullptr;
  QLabel *lblImeKonto_ = nullptr, *lblImeNalog_ = nullptr, *lblImeMagacin_ = nullptr;
  QPushButton *cmdKonto_ = nullptr, *cmdVidNalog_ = nullptr, *cmdMagacin1_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  std::array<QRadioButton*, 6> values_{};  // in the order of the print codes
  std::array<QRadioButton*, 3> sides_{};
  QTableView* grid_ = nullptr;
  VevEzaGridModel* model_ = nullptr;
  VevEzaResult result_;
  QString shownKind_;  // the journal kind of the list shown
};

}  // namespace dx::reconcile
