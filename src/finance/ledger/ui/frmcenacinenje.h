#pragma once
// "Prosecna Cena na Cinenje": for one store and period (and buyer) the
// articles sold on goods invoices, one row each with the quantity-weighted
// average purchase price, phase costs, valuation price and sale price, the
// difference and its percentage of the valuation price; the print of the
// list; a double click or Enter on a row opens the valuation price card of
// its article.
#include <QWidget>
#include <vector>

#include "finance/ledger/core/valuation.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::ledger {

class ValuationGridModel;

class FrmCenaCinenje : public QWidget {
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
  QTableView* grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void print();

  QLineEdit *txtMagacin_ = nullptr, *txtSifDob_ = nullptr, *txtArtikal_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel *lblImeMagacin_ = nullptr, *lblImeDob_ = nullptr;
  QPushButton *cmdMagacin1_ = nullptr, *cmdDobkup_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr,
              *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  ValuationGridModel* model_ = nullptr;
  std::vector<ValuationRow> rows_;
  // The boxes of the last display: what the grid shows, what the print and
  // the card take.
  ValuationFilter shown_;
  QString shownDatPoc_, shownDatZav_;
};

}  // namespace dx::ledger
