#pragma once
// "Pregled na konto po Vid na Nalog": an account or account prefix over a
// period, its debit, credit and balance per journal kind with the totals
// under the columns; the print of the same selection.
#include <QWidget>
#include <optional>

#include "finance/reconcile/core/account_by_kind.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::reconcile {

class KindGridModel;

class FrmPoVidNalog : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPoVidNalog";
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;

  explicit FrmPoVidNalog(QWidget* parent = nullptr);
  ~FrmPoVidNalog() override;

  void Prikazi();
  const KindTotals& totals() const { return totals_; }
  QTableView* grid() const { return grid_; }

 private:
  void clearDisplay();
  void kontoCheck();
  // The account's name from the chart; nullopt when the chart holds
  // accounts but not this one.
  std::optional<QString> kontoName(bool* failed) const;
  bool datesValid();
  void print();

  QLineEdit *txtKonto_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr, *txtDolzi_ = nullptr,
            *txtPobaruva_ = nullptr, *txtSaldo_ = nullptr;
  QLabel* lblImeKonto_ = nullptr;
  QPushButton *cmdKonto1_ = nullptr, *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  KindGridModel* model_ = nullptr;
  KindTotals totals_;
};

}  // namespace dx::reconcile
