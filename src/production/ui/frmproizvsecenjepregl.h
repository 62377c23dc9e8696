#pragma once
// "Pregled na Proizvodstva - Secenja ( 3-8  2-48 )": the documents of a
// store and kind in a period with their values, the lines of a picked one,
// the list and document prints, and the delete of the picked document as
// listed together with the other half of a cutting (8 and 48), refused once
// its "PROIZ" journal exists.
#include "materials/ui/move_review.h"

namespace dx::production {

class FrmProizvSecenjePregl : public materials::MoveReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizvSecenjePregl";
  static constexpr const char* kTitle = "Pregled na Proizvodstva - Secenja ( 3-8  2-48 )";
  static constexpr std::uint8_t kReviewCaller = 82;

  explicit FrmProizvSecenjePregl(QWidget* parent = nullptr);

 protected:
  void proposeKind() override;
  Result erase(int store, int kind, const QString& broj) override;
  report::Launch printLaunch(materials::ReviewPrintKind kind) override;
};

}  // namespace dx::production
