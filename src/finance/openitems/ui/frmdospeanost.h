#pragma once
// The ageing window "Dospeanost na Otvoreni Stavki": the open items of an
// account (every analytic account beginning with it) in a period, per
// partner: the total debt, the part already due, and that part over four
// buckets of days past due at the period's end.  A double click on a
// partner opens its statement (frmIOS) with the same account and period.
// A Show holds the items it bucketed; they go into datIOS when the print
// is to read them.
#include <QWidget>
#include <vector>

#include "common/core/window_states.h"
#include "finance/openitems/core/ageing.h"
#include "finance/openitems/core/held_items.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::openitems {

class AgeingModel;

class FrmDospeanost : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmDospeanost";
  static constexpr const char* kTitle = "Dospeanost na Otvoreni Stavki";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmDospeanost(QWidget* parent = nullptr);
  ~FrmDospeanost() override;

  // Checks the account and computes ("prika`i", the options).  False when
  // the check or the boxes refused the computation.
  bool Prikazi();
  // The items the last Show holds, written into datIOS when nothing was
  // written there since, as the print does first: datIOS then stands as
  // that Show would have left it.  False after a failed write (reported).
  bool writeHeld();
  // The double click on grid row `row` (0 = the first partner).
  void pickRow(int row);
  const Ageing& ageing() const { return ageing_; }
  QTableView* grid() const { return grid_; }

 private:
  // Prikazi's check and computation; `write`: the items go into datIOS at
  // once (for a print), else the window holds them until a print is to
  // read them.
  bool compute(bool write);
  bool Presmetaj(bool write);
  void printClicked();
  AgeingBoxes boxes() const;
  void PodesiNaslovGrid();

  QLineEdit *txtKonto_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtPatnik_ = nullptr,
            *txtPatnik1_ = nullptr, *txtSifDob_ = nullptr;
  QLineEdit* txtKolona_[3] = {};
  QLineEdit *txtVkDolg_ = nullptr, *txtVkDospDolg_ = nullptr;
  QLineEdit* txtVkKolona_[4] = {};
  QLabel *lblImeKonto_ = nullptr, *lblPatnik_ = nullptr, *lblBezDospevanje_ = nullptr;
  QRadioButton *optSite_ = nullptr, *optDospeani_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  AgeingModel* model_ = nullptr;
  WindowStates states_{"cmdIzlez"};
  Ageing ageing_;
  // The items of the last Show not yet in datIOS.
  std::vector<Item> heldItems_;
  HeldItems held_;
};

}  // namespace dx::openitems
