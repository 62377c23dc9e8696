#pragma once
// The open-item statement "Izvod na Otvoreni Stavki": the open items of an
// account per partner and document, for one partner or all, in denars or a
// currency, all or only due; their totals; statements and balance
// confirmations; a double click hands an item to the journal entry window
// that opened it, or opens the partner's card.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "finance/cards/core/card_opener.h"
#include "finance/openitems/core/held_items.h"
#include "finance/openitems/core/statement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::openitems {

class IosModel;

class FrmIOS : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmIOS";
  static constexpr const char* kTitle = "Izvod na Otvoreni Stavki";
  static constexpr int kWidthTw = 14150;
  static constexpr int kHeightTw = 10050;

  explicit FrmIOS(QWidget* parent = nullptr);
  ~FrmIOS() override;

  // The Show button's check (run when it gets the focus): the account, the
  // currency, the partner and the period; sets Provereno.
  void showCheck();
  // Computes and shows the items while Provereno is 1 (the Show button, an
  // option, a road).
  void Prikazi();
  // A double click on grid row `row`.
  void itemChosen(int row);
  void print(StatementPrint p);
  // The items the last Show holds (the grid's), written into datIOS when
  // nothing was written there since, as a print does first: datIOS then
  // stands as that Show would have left it.  False after a failed write
  // (reported).
  bool writeHeld();

  int provereno() const { return provereno_; }
  std::optional<cards::Road> road() const { return road_; }
  const Outcome& outcome() const { return outcome_; }
  int rowCount() const;
  QTableView* grid() const { return grid_; }
  StatementBoxes boxes() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void load();
  void accountCheck();
  void partnerLeft();
  void currencyEntered();
  void exitClicked();
  void setAccount(const Account* a);
  void showTotals();
  // Prikazi's computation; `write`: its items go into datIOS at once (for a
  // print), else the window holds them until a print is to read them.
  void compute(bool write);

  QLineEdit *txtKonto_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtSifDob_ = nullptr,
            *txtDeviza_ = nullptr, *txtDolzi_ = nullptr, *txtPobaruva_ = nullptr, *txtSaldo_ = nullptr;
  QLabel *lblImeKonto_ = nullptr, *lblImeDob_ = nullptr, *lblImeDeviza_ = nullptr, *lblIznos_ = nullptr,
         *lblBezDospevanje_ = nullptr;
  QPushButton *cmdKonto1_ = nullptr, *cmdDobkup_ = nullptr, *cmdDeviza1_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdSoPatnik_ = nullptr, *cmdKonfirm_ = nullptr, *command1_ = nullptr,
              *cmdIzlez_ = nullptr;
  QRadioButton *optIOS_ = nullptr, *optSalda_ = nullptr, *optDenari_ = nullptr, *optDevizi_ = nullptr,
               *optSite_ = nullptr, *optDosp_ = nullptr;
  QTableView* grid_ = nullptr;
  IosModel* model_ = nullptr;

  StatementLists lists_;
  // The account the last check found (before any check the lowest code);
  // every flag counts as no while the last check found none.
  Account account_;
  int provereno_ = 0;
  Outcome outcome_;
  // The items the grid holds that are not yet in datIOS.
  HeldItems held_;
  std::optional<cards::Road> road_;
  QPointer<QObject> opener_;
};


}  // namespace dx::openitems
