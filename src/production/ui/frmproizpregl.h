#pragma once
// The review of production documents, "Pregled na Proizvodstvo": the
// documents of a store and kind in a period with their purchase values
// (paged), the lines of a picked one, its delete with its other half
// (refused once its "PROIZ" journal exists), and the two prints.
#include "materials/ui/move_review.h"
#include "production/core/finished_goods_prints.h"

namespace dx::production {

class FrmProizPregl : public materials::MoveReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizPregl";
  static constexpr const char* kTitle = "Pregled na Proizvodstvo";
  static constexpr std::uint8_t kReviewCaller = 81;

  explicit FrmProizPregl(QWidget* parent = nullptr);

  GoodsReviewPrint printState() const;

 protected:
  void proposeKind() override;
  materials::TransferReviewTotals list(const materials::TransferReviewFilter& f) override;
  Result erase(int store, int kind, const QString& broj) override;
  report::Launch printLaunch(materials::ReviewPrintKind kind) override;
};

void registerProductionReviewWindow();

}  // namespace dx::production
