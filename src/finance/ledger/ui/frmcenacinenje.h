#pragma once
// "Prosecna Cena na Cinenje": for one store and period (and buyer) the
// articles sold on goods invoices, one row each with the quantity-weighted
// average purchase price, phase costs, valuation price and sale price, the
// difference and its percentage of the valuation price; the print of the
// list; a double click or Enter on a row opens the valuation price card of
// its article.
#include <vector>

#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"

namespace dx::ledger {

class FrmCenaCinenje : public ValuationFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmCenaCinenje";
  static constexpr const char* kTitle = "Prosecna Cena na Cinenje";
  static constexpr int kWidthTw = 15000;
  static constexpr int kHeightTw = 9600;  // within a laptop's screen
  // The caller code of the store and partner lists.
  static constexpr int kCode = 110;

  explicit FrmCenaCinenje(QWidget* parent = nullptr);
  ~FrmCenaCinenje() override;

  // cmdPregled: the checks of the boxes, then the rows.
  void Prikazi();
  // The double click or Enter on the grid's current row.
  void openRow();
  const std::vector<ValuationRow>& rows() const { return rows_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void storeEntered() override;

 private:
  void print();

  std::vector<ValuationRow> rows_;
  // The period of the last display as its boxes held it, for the card.
  QString shownDatPoc_, shownDatZav_;
};

}  // namespace dx::ledger
