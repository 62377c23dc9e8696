#pragma once
// "Kontrola Materijalno vo Dizivevaz": a store's documents of one kind over a
// period against their journals, the rows that differ by more than the
// tolerance with the totals of both sides; the deletion of the listed rows'
// journals after a question; the print of the list.
#include <optional>

#include "finance/reconcile/core/mat_fin.h"
#include "finance/reconcile/ui/reconcile_kit.h"

namespace dx::reconcile {

class FrmMatFin : public ComparisonFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmMatFin";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7950;

  explicit FrmMatFin(QWidget* parent = nullptr);
  ~FrmMatFin() override;

  void Prikazi() override;
  void brisi() override;
  const MatFinResult& result() const { return result_; }

 private:
  MatFinBoxes boxes() const;
  void checkRow(int row) override;
  void show(MatFinResult r);
  void print() override;

  finance::ColumnModel* model_ = nullptr;
  MatFinResult result_;
  std::optional<MatFinFilter> last_;  // the filter of the last comparison
};

}  // namespace dx::reconcile
