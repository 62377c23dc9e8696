#pragma once
// "Kontrola Dizivevaz vo Materijalno": the journals of one journal kind on
// an account prefix over a period against the stock documents of a store
// posted under their numbers; the side and value follow the account as it
// is entered; the print of the list.
#include "finance/reconcile/core/veveza.h"
#include "finance/reconcile/ui/reconcile_kit.h"

namespace dx::reconcile {

class FrmVevEza : public ComparisonFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmVevEza";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmVevEza(QWidget* parent = nullptr);
  ~FrmVevEza() override;

  void Prikazi() override;
  const VevEzaResult& result() const { return result_; }

 private:
  VevEzaBoxes boxes() const;
  void checkRow(int row) override;
  void kontoTest();
  void kindTest();
  void print() override;

  finance::ColumnModel* model_ = nullptr;
  VevEzaResult result_;
  QString shownKind_;  // the journal kind of the list shown
};

}  // namespace dx::reconcile
