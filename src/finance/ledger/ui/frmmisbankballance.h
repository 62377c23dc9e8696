#pragma once
// "Bank Ballance": for a period, the balances of the bank accounts, the
// receivables per customer or the liabilities per supplier, in denars and in
// euros at the typed rate; "Export to Excel" writes the shown grid into the
// view's workbook.  The window only reads.
#include <QWidget>
#include <functional>
#include <vector>

#include "finance/ledger/core/bank_balance.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::ledger {

class BankGridModel;

class FrmMisBankBallance : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmMisBankBallance";
  static constexpr const char* kTitle = "Bank Ballance";
  static constexpr int kWidthTw = 15000;
  // 10500 twips as laid out; 10050 keeps the window within a laptop's screen.
  static constexpr int kHeightTw = 10050;

  explicit FrmMisBankBallance(QWidget* parent = nullptr);
  ~FrmMisBankBallance() override;

  // The view of the selected option (cmdPregled, and a click on an option).
  void Prikazi();
  // "Export to Excel": the shown grid into its view's workbook.
  void izvezi();
  const BankGrid& shown() const { return shown_; }
  QTableView* grid() const { return grid_; }

  // Where the workbook of a view is written; empty: the local folder
  // (bankWorkbookPath).
  using PathChooser = std::function<QString(BankView)>;
  static void setPathChooser(PathChooser chooser);

 private:
  BankView view() const;

  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLineEdit *txtKurs_ = nullptr, *txtMKD_ = nullptr, *txtEUR_ = nullptr;
  QRadioButton *optBanka_ = nullptr, *optPobar_ = nullptr, *optDobav_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdGlSite_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  BankGridModel* model_ = nullptr;
  BankGrid shown_;
  // The bank accounts of the chart, read when the window opened.
  std::vector<BankAccount> accounts_;
};

}  // namespace dx::ledger
