#pragma once
// "Obrazec PDD-MP / UNR": the monthly return on pay of one pay and a range
// of business units (the 26 lines), its prints, the payment orders of the
// pay and its posting into the journal.  The buttons read the last display
// and refuse when the boxes no longer hold what was displayed.
#include <QWidget>
#include <optional>

#include "payroll/core/pddmp.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::payroll {

class FrmPlataPDDMP : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 10605;
  static constexpr int kHeightTw = 8250;

  explicit FrmPlataPDDMP(QWidget* parent = nullptr);

  const PddmpDisplay& lastDisplay() const { return shown_; }

  void prikazi();        // "prika`i"
  void kontiraj();       // "kontiraj"
  void pecatiNov();      // "PDD-MP nov"
  void pecatiStar();     // "PDD-MP star"
  void pecatiUNR();      // "UNR"
  void virman();         // "PP-50"
  void personalen();     // "pers.danok"
  void pp30(bool plata);  // "PP-30 zadr{ki" / "PP-30 plata"

 private:
  QLineEdit* box(const char* name) const;
  std::optional<PddmpSelection> boxesSelection(bool report) const;
  // The display the buttons may use: the last one when the boxes still
  // hold its selection; refused (shown) otherwise.  `beforeDisplay`: a
  // button that works before any display gets an empty one of the boxes.
  std::optional<PddmpDisplay> usable(bool beforeDisplay);
  void showLines();
  void setButtons();
  int bankSlot() const;
  int bankKey() const;

  PddmpDisplay shown_;
  QPushButton *cmdPrikazi_ = nullptr, *cmdPecati_ = nullptr, *cmdUNR_ = nullptr, *cmdVirman_ = nullptr,
              *cmdPersonalen_ = nullptr, *cmdKontiraj_ = nullptr, *cmdIzlezi_ = nullptr;
};

}  // namespace dx::payroll
