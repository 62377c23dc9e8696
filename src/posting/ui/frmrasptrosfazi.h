#pragma once
// The phase cost window "Raspored na Trosoci po Fazi": a month's class-4
// costs by phase beside the purchase values they are spread over and the
// amounts already spread; the distributions of phase 1, 2/1 and 2/2, their
// resets, the postings of the cut pieces ("PROIZ") and of the invoices of
// stores 3 and 4 ("F"), and the deletion of those journals.  Every step
// takes the month and year from the boxes at the click.  Phase 1 can be
// distributed while nothing is distributed in the month; 2/1 and 2/2 only
// after phase 1 in the same opening.
//
//   showWindow(FrmRaspTrosFazi::kName);   // the entry mnuRaspTrosFazi
#include <QWidget>

#include "common/core/money.h"
#include "posting/core/phase_costs.h"

class QLineEdit;
class QPushButton;

namespace dx::posting {

class FrmRaspTrosFazi : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmRaspTrosFazi";
  static constexpr const char* kTitle = "Raspored na Trosoci po Fazi";

  explicit FrmRaspTrosFazi(QWidget* parent = nullptr);

  void prikazi();                       // "prika`i"
  void rasporedi(Phase phase);          // "rasporedi Faza 1", "rasporedi faza 2/1", "2/2"
  void brisiRaspored(Phase phase);      // "bri{i raspored ..."
  void kontirajFaza1();                 // "kontiraj  Faza 1"
  void kontirajFakturi();               // "kontiraj  Faza 2/1 + 2/2"
  void brisiNalozi(const char* vid);    // "bri{i nalozi ..."

 private:
  std::optional<PhasePeriod> period();
  void showFigures();
  QPushButton* distributeButton(Phase phase) const;

  bool jovtRek_ = false;
  PhaseOverview ov_;
  QLineEdit* txtMesec_ = nullptr;
  QLineEdit* txtGodina_ = nullptr;
  QLineEdit *txtKlasa4_ = nullptr, *txtVkRaspored_ = nullptr, *txtNeRasp_ = nullptr;
  QLineEdit *txtTros_[3] = {}, *txtNab_[3] = {}, *txtRasp_[3] = {};
  Money nab_[3], rasp_[3];
  QPushButton* cmdFaza_[3] = {};
};

void registerPhaseCostWindow();

}  // namespace dx::posting
