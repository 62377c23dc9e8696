#pragma once
// "Osnovni Podatoci za Firmata": the company's own registration and bank
// data (the one dFirma row), its address and contacts as the returns and
// the pension fund's file name them, its three bank slots with the bank list, and
// the choice of a slot for the monthly return window that asked for one.
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "common/core/doc/watched_rows.h"
#include "payroll/core/company_data.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class FrmOsnPodFirma : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 7650;
  static constexpr int kHeightTw = 6975;

  explicit FrmOsnPodFirma(QWidget* parent = nullptr);
  ~FrmOsnPodFirma() override;

  // The boxes as they stand, and as a shown row fills them.
  CompanyBoxes boxes() const;
  void setBoxes(const CompanyBoxes& b);
  QLabel* bankLabel(int slot) const { return lblBanka_[slot]; }

  void save();       // "zapi{i"
  void remove();     // "Izbri{i"
  void next();       // "Nareden"
  void print();      // "pe~ati"
  // A double click on the code box of slot `slot` (0 to 2).
  void slotChosen(int slot);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  // Both row sets read again, the company rows from their first; false
  // (told once, nothing changed) when they cannot be read.
  bool getData();
  void populate();     // the row the company rows stand on into the boxes
  // The rows of the last good read shown, the row shown kept by its name.
  void showRead();
  void refresh() {
    if (getData()) populate();
  }
  void accountEntered(int slot);

  QLineEdit *txtKluc_, *txtAdresa_, *txtTelefon_, *txtPotpisnik_, *txtSvojstvo_, *txtEDB_, *txtRegBroj_,
      *txtStatistika_, *txtDejnost_;
  QLineEdit *txtBroj_, *txtMesto_, *txtGrad_, *txtPtt_, *txtEmail_, *txtLice_, *txtLiceTelefon_, *txtPotpisnikIme_,
      *txtPotpisnikSvojstvo_;
  // The text boxes with the fields they show (the banks apart).
  std::vector<std::pair<QLineEdit*, QString CompanyBoxes::*>> textBoxes() const;
  std::array<QLineEdit*, 3> txtBanka_{}, txtZiro_{};
  std::array<QLabel*, 3> lblBanka_{};
  QPushButton *cmdSnimi_, *cmdBrisi_, *cmdNared_, *cmdVidi_, *cmdIzlez_;

  std::vector<CompanyBoxes> rows_;  // in name order
  size_t at_ = 0;                   // the row shown; rows_.size(): past the last
  std::vector<std::pair<qint64, QString>> banks_;
  // The company rows, kept as stored: another station's change of them is
  // read again before the user acts on them, and said.
  std::vector<CompanyBoxes> read_;  // the last good read
  CompanyBoxes shownBoxes_;         // the boxes as the window last filled them from a row
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::payroll
