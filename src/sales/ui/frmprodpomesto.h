#pragma once
// "Prodazba po Kupuvac / Mesto" (frmProdPoMesto): the customers of a period,
// optionally of one place, ranked by their turnover on the customer
// accounts, the first N (ties kept) with the measure chosen, the shares of
// their place and of the whole list; the print of the rows listed.
#include <QWidget>

#include "sales/core/turnover.h"
#include "sales/ui/summary_frame.h"

class QLineEdit;
class QRadioButton;

namespace dx::sales {

class FrmProdPoMesto : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;
  explicit FrmProdPoMesto(QWidget* parent = nullptr);
  ~FrmProdPoMesto() override;

  void Prikazi() override;
  const Turnover& turnover() const { return turnover_; }

 private:
  void print() override;
  TurnoverMeasure measure() const;
  QLineEdit *txtDatPoc_, *txtDatZav_, *txtMesto_, *txtNajDobri_, *txtSaldo_;
  QRadioButton *optVkPromet_, *optPlakanja_, *optDolg_, *optSifra_, *optNaziv_;
  Turnover turnover_;
  // What the last listing selected, which its print states.
  TurnoverFilter shown_;
  TurnoverPrintState shownDates_;
};

void registerTurnoverWindow();

}  // namespace dx::sales
