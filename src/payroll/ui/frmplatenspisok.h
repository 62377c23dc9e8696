#pragma once
// "Spisoci za Isplata": what one calculated pay pays out to whom.  The pay
// (month, year, pay number), a range of business units, a bank (999 all)
// and a payment method (or all) choose the pay rows; the grid lists them
// in the order chosen, the six totals stand under their columns.  From the
// same choice the window prints six payment lists and writes the salary
// transfer file of the bank ("za banka").
//
// The unit list (frmDelEdinici1) answers PovikuvacOpsto 19 into txtDelEd1
// and 20 into txtDelEd2; the bank list (frmBanka1) answers 20 into
// txtBanka and lblBanka.
#include <QWidget>
#include <utility>
#include <vector>

#include "payroll/core/pay_list.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::payroll {

class PayListModel;

class FrmPlatenSpisok : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = kPayListWindow;
  static constexpr int kPickUnitLow = 19, kPickUnitHigh = 20, kPickBank = 20;

  explicit FrmPlatenSpisok(QWidget* parent = nullptr);
  ~FrmPlatenSpisok() override;

  QTableView* grid() const { return grid_; }
  // The rows of the last display read so far, and its choice.
  const PayListRows& selection() const { return rows_; }
  // The payment method of the last display (0 before the first).
  int shownMethod() const { return nacin_; }
  // The kind of payment last answered (0 before any answer).
  int kindOfPayment() const { return vid_; }

  // Builds the selection from the boxes and options, fills the grid and
  // the totals.
  void prikazi();
  void print(PayListPrint p);

 private:
  QLineEdit* box(const char* name) const;
  QPushButton* button(const char* name) const;
  QRadioButton* option(const char* name) const;
  QLabel* label(const char* name) const;

  PayListFilter filterOfBoxes() const;
  int methodOfOptions() const;
  PayListOrder orderOfOptions() const;
  bool checkRange(const char* name, int lo, int hi, const char* message);
  void checkBank();
  void checkLowUnit();
  void checkHighUnit();
  bool unitKnown(qint64 key) const;
  void writeBankFile();

  QTableView* grid_ = nullptr;
  PayListModel* model_ = nullptr;
  PayListRows rows_;
  int nacin_ = 0;
  int vid_ = 0;
  std::vector<qint64> units_;
  std::vector<std::pair<qint64, QString>> banks_;
};

}  // namespace dx::payroll
