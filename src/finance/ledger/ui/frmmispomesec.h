#pragma once
// "MIS": the monthly management report of a scheme, a period, a range of
// business units and a rate, in a grid of report lines by month, with the
// check that the scheme's rules cover every revenue and expense account, and
// its print.
#include <QWidget>
#include <utility>
#include <vector>

#include "finance/core/journal_lookups.h"
#include "finance/ledger/core/mis_report.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx {
class DateBox;
}

namespace dx::ledger {

class MisGridModel;

class FrmMISpoMesec : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmMISpoMesec";
  static constexpr const char* kTitle = "MIS";
  // A little under the old form's 15380 x 10800, so that the window opens
  // within a laptop's screen at the program's text size; the grid scrolls.
  static constexpr int kWidthTw = 15000;
  static constexpr int kHeightTw = 10050;
  static constexpr const char* kTemplate = "j:\\Dizivevaz\\crMIS.rpt";

  explicit FrmMISpoMesec(QWidget* parent = nullptr);
  ~FrmMISpoMesec() override;

  // The computation of the boxes into the grid ("prika`i", the check box).
  void Prikazi();
  // "pe~ati".
  void print();
  const MisReport& report() const { return shown_; }
  QTableView* grid() const { return grid_; }

 private:
  QLineEdit *txtVidBilans_ = nullptr, *txtImeNalog_ = nullptr, *txtProekt1_ = nullptr, *txtProekt2_ = nullptr,
            *txtKurs_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel *lblProekt1_ = nullptr, *lblProekt2_ = nullptr;
  QPushButton *cmdVidnal1_ = nullptr, *cmdProekt1_ = nullptr, *cmdProekt2_ = nullptr, *cmdPregled_ = nullptr,
              *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QCheckBox* chkOpfat_ = nullptr;
  QTableView* grid_ = nullptr;
  MisGridModel* model_ = nullptr;
  MisReport shown_;
  // The schemes as the window read them when it opened, by code.
  std::vector<finance::BalanceScheme> schemes_;
};

}  // namespace dx::ledger
