#pragma once
// "Pobaruvanja i Obvrski (konta 120, 121, 220, 221)": per partner the debits,
// credits and balance of the customer and supplier accounts in a period; its
// print; a double click opens the partner's card (or open items) on 12000 or
// 22000.
#include "finance/cards/core/card_summaries.h"
#include "finance/cards/ui/summary_grid.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx::cards {

class FrmPobObvrski : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPobObvrski";
  static constexpr const char* kTitle = "Pobaruvanja i Obvrski (konta 120, 121, 220, 221)";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmPobObvrski(QWidget* parent = nullptr);
  ~FrmPobObvrski() override;

  void PrikaziPregled();
  // The double click on the grid's current line.
  void openLine() override;

 private:
  void print();

  QLineEdit *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr;
  QRadioButton *optNaziv_ = nullptr, *optSifra_ = nullptr, *optKart120_ = nullptr, *optIOS120_ = nullptr,
               *optKart220_ = nullptr, *optIos220_ = nullptr;
};

}  // namespace dx::cards
