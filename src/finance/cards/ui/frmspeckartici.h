#pragma once
// "Specifikacija na analiticki kartici": the journal lines of an account (or
// of every account beginning with the code typed) in a period, summed per
// account and partner, in denars or in the currency of the lines; the denar
// and currency prints; a double click opens the partner's card (or its open
// items) on the line.  The general ledger opens it on its line's account and
// period (a CardRequest with Road::GlKniga).
#include "finance/cards/core/card_summaries.h"
#include "finance/cards/ui/summary_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx::cards {

class FrmSpecKartici : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmSpecKartici";
  static constexpr const char* kTitle = "Specifikacija na analiticki kartici";
  static constexpr int kWidthTw = 13100;
  static constexpr int kHeightTw = 10050;

  explicit FrmSpecKartici(QWidget* parent = nullptr);
  ~FrmSpecKartici() override;

  // Computes and shows the summary from the boxes as they stand.
  void Prikazi();
  // The double click on the grid's current line.
  void openLine() override;

 private:
  void pick(const char* list);
  void accountCheck();
  void currencyCheck();
  void enteredKonto();
  void print(bool devizi);
  SpecKarticiPrint printBoxes() const;

  QLineEdit *txtKonto_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtDeviza_ = nullptr;
  QLabel *lblImeKonto_ = nullptr, *lblDeviza_ = nullptr, *lblImeDeviza_ = nullptr;
  QPushButton *cmdKonto1_ = nullptr, *cmdDeviza1_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr,
              *cmdDevPec_ = nullptr;
  QRadioButton *optDenari_ = nullptr, *optDevizi_ = nullptr, *optNaziv_ = nullptr, *optSifra_ = nullptr,
               *optKartica_ = nullptr, *optIOS_ = nullptr;
  bool devizno_ = false;   // the account last found is kept in a currency
  bool holdGrid_ = false;  // entering the account keeps the grid (after a print, a hand-over, the ledger)
};

}  // namespace dx::cards
