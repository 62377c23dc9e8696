#pragma once
// The review of the requisitions, "Pregled na Trebuvanja": the documents of
// a store and kind (one side of the requisitions) in a period with their
// purchase values, the lines of a chosen one, its delete with its other side
// (refused once its "TREB" journal exists), and the two prints.
#include "materials/ui/move_review.h"

namespace dx::production {

class FrmTrebPregl : public materials::MoveReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmTrebPregl";
  static constexpr const char* kTitle = "Pregled na Trebuvanja";

  explicit FrmTrebPregl(QWidget* parent = nullptr);

 protected:
  void proposeKind() override;
  report::Launch printLaunch(materials::ReviewPrintKind kind) override;
};

void registerRequisitionReviewWindow();

}  // namespace dx::production
