#pragma once
// "Specifikacija na kartici po Delovni Edinici": the journal lines of an
// account (or of every account beginning with the code typed) in a period
// and a range of business units, summed per account and unit, in denars; its
// print; a double click opens the unit's card on the line.  The selection it
// handed over or printed last comes back into its boxes for the rest of the
// program run, until its exit button.
#include "finance/cards/core/card_summaries.h"
#include "finance/cards/ui/summary_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dx::cards {

class FrmSpecKartPatnik : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmSpecKartPatnik";
  static constexpr const char* kTitle = "Specifikacija na kartici po Delovni Edinici";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmSpecKartPatnik(QWidget* parent = nullptr);
  ~FrmSpecKartPatnik() override;

  void Prikazi();
  // The double click on the grid's current line.
  void openLine() override;

 private:
  void accountCheck();
  void restoreSelection();
  void saveSelection();
  // The unit boxes as whole numbers, emptied ones filled in; false with a
  // message when one is not a whole number.
  bool units(qint64* p1, qint64* p2);
  void print();
  void leaving() override;

  QLineEdit *txtKonto_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtPatnik1_ = nullptr,
            *txtPatnik2_ = nullptr;
  QLabel *lblImeKonto_ = nullptr, *lblImeProf1_ = nullptr, *lblImeProf2_ = nullptr;
  QPushButton *cmdKonto1_ = nullptr, *cmdProf1_ = nullptr, *cmdProf2_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr;
  QRadioButton *optKartica_ = nullptr, *optIOS_ = nullptr;
};

}  // namespace dx::cards
