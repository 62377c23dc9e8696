#pragma once
// The open items by business unit "Izvod na Ovoreni Stavki za Delovna
// Edinica": for an account and a range of units, every partner's documents
// whose debits and credits on the account do not cancel out, with totals,
// and their print.  Opened while the journal entry window waits for a pick,
// it computes at once and hands a chosen item's document and unit to it.
#include <QPointer>
#include <QWidget>

#include "common/core/window_states.h"
#include "finance/openitems/core/unit_items.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::openitems {

class UnitItemsModel;

class FrmIOSPatnik : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmIOSPatnik";
  static constexpr const char* kTitle = "Izvod na Ovoreni Stavki za Delovna Edinica";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmIOSPatnik(QWidget* parent = nullptr);
  ~FrmIOSPatnik() override;

  // The check made when the show button gets the focus; sets Provereno.
  void Proveri();
  // Computes while the last check passed.
  void Prikazi();
  // The double click on grid row `row`.
  void pickRow(int row);
  int provereno() const { return provereno_; }
  // The journal entry window this window hands an item to (the journal road).
  bool onJournalRoad() const { return !nalog_.isNull(); }
  const Outcome& outcome() const { return outcome_; }
  QTableView* grid() const { return grid_; }

 private:
  bool Presmetaj();
  void printClicked();
  void exitClicked();
  UnitBoxes boxes() const;

  QLineEdit *txtPatnik_ = nullptr, *txtPatnikK_ = nullptr, *txtKonto_ = nullptr, *txtDatPoc_ = nullptr,
            *txtDatZav_ = nullptr, *txtDolzi_ = nullptr, *txtPobaruva_ = nullptr, *txtSaldo_ = nullptr;
  QLabel *lblImePatnik_ = nullptr, *lblImePatnikK_ = nullptr, *lblImeKonto_ = nullptr;
  QRadioButton *optSite_ = nullptr, *optDosp_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  UnitItemsModel* model_ = nullptr;
  WindowStates states_{"cmdIzlez"};
  int provereno_ = 0;
  bool unitListOpened_ = false;  // the last check opened the unit list instead of a message
  Outcome outcome_;
  QPointer<QWidget> nalog_;  // the journal entry window waiting for a pick
};

}  // namespace dx::openitems
