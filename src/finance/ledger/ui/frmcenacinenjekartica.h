#pragma once
// "Kartica so Cena na Cinenje": the goods-invoice lines of one article out
// of one store in a period (and to one buyer), each with its purchase price,
// phase costs, valuation price, sale price, difference and percentage, and
// under them the same figures as averages weighted by the quantities; the
// print of the card.  Opened from the menu's dispatch entry, or from a row
// of the average valuation prices, whose store, period, buyer and article
// it takes and shows at once.
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"

class QLineEdit;

namespace dx::ledger {

class FrmCenaCinenjeKartica : public ValuationFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmCenaCinenjeKartica";
  static constexpr const char* kTitle = "Kartica so Cena na Cinenje";
  static constexpr int kWidthTw = 14460;
  static constexpr int kHeightTw = 9600;  // within a laptop's screen
  // The caller code of the article, store and partner lists.
  static constexpr int kCode = 13;

  explicit FrmCenaCinenjeKartica(QWidget* parent = nullptr);
  ~FrmCenaCinenjeKartica() override;

  // cmdPregled: the checks of the boxes, then the lines.
  void Prikazi();
  const ValuationCard& card() const { return card_; }

 protected:
  // Entering the store box checks the article first.
  void storeEntered() override { articleFound(true); }

 private:
  bool articleFound(bool ask);
  void print();

  QLineEdit *txtNabavna_ = nullptr, *txtFaza1_ = nullptr, *txtFaza21_ = nullptr, *txtFaza22_ = nullptr,
            *txtCenaCinenje_ = nullptr, *txtProdazna_ = nullptr, *txtRazlika_ = nullptr, *txtProcent_ = nullptr;
  ValuationCard card_;
};

}  // namespace dx::ledger
