#pragma once
// "Kartica so Cena na Cinenje": the goods-invoice lines of one article out
// of one store in a period (and to one buyer), each with its purchase price,
// phase costs, valuation price, sale price, difference and percentage, and
// under them the same figures as averages weighted by the quantities; the
// print of the card.  Opened from the menu's dispatch entry, or from a row
// of the average valuation prices, whose store, period, buyer and article
// it takes and shows at once.
#include <QWidget>

#include "finance/ledger/core/valuation.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::ledger {

class ValuationCardModel;

class FrmCenaCinenjeKartica : public QWidget {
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
  QTableView* grid() const { return grid_; }

 private:
  bool articleFound(bool ask);
  void print();

  QLineEdit *txtArtikal_ = nullptr, *txtMagacin_ = nullptr, *txtSifDob_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel *lblImeArtikal_ = nullptr, *lblImeMagacin_ = nullptr, *lblImeDob_ = nullptr;
  QLineEdit *txtNabavna_ = nullptr, *txtFaza1_ = nullptr, *txtFaza21_ = nullptr, *txtFaza22_ = nullptr,
            *txtCenaCinenje_ = nullptr, *txtProdazna_ = nullptr, *txtRazlika_ = nullptr, *txtProcent_ = nullptr;
  QPushButton *cmdArtikal1_ = nullptr, *cmdMagacin1_ = nullptr, *cmdDobkup_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  ValuationCardModel* model_ = nullptr;
  ValuationCard card_;
  // The boxes of the last display, for the print.
  ValuationFilter shown_;
};

}  // namespace dx::ledger
