#pragma once
// "Pregled na konto po Vid na Nalog": an account or account prefix over a
// period, its debit, credit and balance per journal kind with the totals
// under the columns; the print of the same selection.
#include "finance/reconcile/core/account_by_kind.h"
#include "finance/reconcile/ui/reconcile_kit.h"

namespace dx::reconcile {

class FrmPoVidNalog : public ReconcileFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPoVidNalog";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmPoVidNalog(QWidget* parent = nullptr);
  ~FrmPoVidNalog() override;

  void Prikazi() override;
  const KindTotals& totals() const { return totals_; }

 private:
  void clearDisplay();
  void kontoCheck();
  void print() override;

  QLineEdit* txtKonto_ = nullptr;
  QLabel* lblImeKonto_ = nullptr;
  QPushButton* cmdKonto1_ = nullptr;
  finance::ColumnModel* model_ = nullptr;
  KindTotals totals_;
};

}  // namespace dx::reconcile
