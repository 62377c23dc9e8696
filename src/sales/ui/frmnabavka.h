#pragma once
// "Potrebno za Nabavka": what to procure for a store and a range of groups,
// from the sales of a period and the current stock, against the minimum
// stock with the sales per 30 days (frmNabavkaLZ) or against the average
// sales of an interval of N days (frmNabavkaInterval); only the articles to
// procure or all; the print of the list shown.
#include <QWidget>

#include "sales/core/procurement.h"
#include "sales/ui/summary_frame.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace dx::sales {

class FrmNabavka : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 8040;
  // `intervals`: the list by intervals of N days.
  explicit FrmNabavka(bool intervals, QWidget* parent = nullptr);
  ~FrmNabavka() override;

  void Prikazi() override;
  const Needs& needs() const { return needs_; }

 private:
  void print() override;
  bool intervals_;
  QLineEdit *txtMagacin_, *txtDatPoc_, *txtDatZav_, *txtGrupa1_, *txtGrupa2_, *txtDenovi_ = nullptr;
  QLabel* lblImeMagacin_;
  QRadioButton *optNabavi_, *optSite_;
  Needs needs_;
  // The boxes of the last listing, which its print states.
  NeedsPrintState shown_;
};

void registerNeedsWindows();

}  // namespace dx::sales
