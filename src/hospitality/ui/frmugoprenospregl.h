#pragma once
// The review of the outlet transfers, "Pregled na Prenosnici od/vo
// Magacin": the documents of a store and kind in a period with their
// purchase values, their count and total, the lines of a chosen one, the
// list's print and the note of the shown document, and its delete with
// the other side of the transfer (refused when posted or locked).
#include "materials/ui/move_review.h"

namespace dx::hospitality {

class FrmUgoPrenosPregl : public materials::MoveReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPrenosPregl";
  static constexpr const char* kTitle = "Pregled na Prenosnici od/vo Magacin";

  explicit FrmUgoPrenosPregl(QWidget* parent = nullptr);

 protected:
  void proposeKind() override;
  Result erase(int store, int kind, const QString& broj) override;
  report::Launch printLaunch(materials::ReviewPrintKind kind) override;
};

void registerTransferReviewWindow();

}  // namespace dx::hospitality
