#pragma once
// "Kontrola Materijalno vo Dizivevaz": a store's documents of one kind over a
// period against their journals, the rows that differ by more than the
// tolerance with the totals of both sides; the deletion of the listed rows'
// journals after a question; the print of the list.
#include <QWidget>
#include <array>
#include <optional>

#include "finance/reconcile/core/mat_fin.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::reconcile {

class MatFinGridModel;

class FrmMatFin : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmMatFin";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmMatFin(QWidget* parent = nullptr);
  ~FrmMatFin() override;

  void Prikazi();
  void brisi();
  const MatFinResult& result() const { return result_; }
  QTableView* grid() const { return grid_; }

 private:
  MatValue value() const;
  Side side() const;
  MatFinBoxes boxes() const;
  void storeTest();
  void kindTest();
  void kontoTest();
  void show(MatFinResult r);
  void print();

  QLineEdit *txtMagacin_ = nullptr, *txtVidDok_ = nullptr, *txtKonto_ = nullptr, *txtDatPoc_ = nullptr,
            *txtDatZav_ = nullptr, *txtRazlika_ = nullptr, *txtVlez_ = nullptr, *txtSaldo_ = nullptr,
            *txtIzlez_ = nullptr;
  QLabel *lblImeMagacin_ = nullptr, *lblImeDok_ = nullptr, *lblImeKonto_ = nullptr;
  QPushButton *cmdMagacin1_ = nullptr, *cmdVidDok_ = nullptr, *cmdKonto_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdBrisi_ = nullptr, *cmdIzlez_ = nullptr;
  std::array<QRadioButton*, 6> values_{};  // in the order of the print codes
  std::array<QRadioButton*, 3> sides_{};
  QTableView* grid_ = nullptr;
  MatFinGridModel* model_ = nullptr;
  MatFinResult result_;
  std::optional<MatFinFilter> last_;  // the filter of the last comparison
};

}  // namespace dx::reconcile
