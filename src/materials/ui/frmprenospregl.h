#pragma once
// The review of the transfers, "Pregled na Prenosnici od/vo Magacin": the
// documents of a store and kind in a period with their purchase values, the
// lines of a chosen one, its delete (with its other side on a transfer) and
// the two prints.
#include "materials/ui/move_review.h"

namespace dx::materials {

class FrmPrenosPregl : public MoveReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPrenosPregl";
  static constexpr const char* kTitle = "Pregled na Prenosnici od/vo Magacin";

  explicit FrmPrenosPregl(QWidget* parent = nullptr);

 protected:
  void proposeKind() override;
  report::Launch printLaunch(ReviewPrintKind kind) override;
};

void registerTransferReviewWindow();

}  // namespace dx::materials
