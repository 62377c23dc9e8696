#pragma once
// "Sinteticka Kartica": the journal lines of a period whose account begins
// with a three- or four-digit synthetic account, with their debit and credit
// totals and balance, read into the grid a page at a time; the card's print;
// a double click on a line opens the analytic card of its account and
// partner, or hands its document to the journal entry window while that
// window waits for an account.
#include <QWidget>
#include <optional>

#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/sin_kartica.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::ledger {

class SinGridModel;

class FrmSinKartica : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmSinKartica";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmSinKartica(QWidget* parent = nullptr);
  ~FrmSinKartica() override;

  // The show (cmdPregled).
  void Prikazi();
  // The double click on grid line `row`.
  void openLine(int row);
  const SinLines& lines() const { return lines_; }
  QTableView* grid() const { return grid_; }

 private:
  void kontoCheck();
  // The name of the account from the chart of accounts; nullopt when the
  // chart holds accounts but not this one.
  std::optional<QString> kontoName(bool* failed);
  void print();

  QLineEdit *txtKonto_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtKonto1_ = nullptr,
            *txtPartner1_ = nullptr;
  cards::TotalBoxes totals_;
  QLabel* lblImeKonto_ = nullptr;
  QPushButton *cmdKonto1_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  SinGridModel* model_ = nullptr;
  SinLines lines_;
};

}  // namespace dx::ledger
