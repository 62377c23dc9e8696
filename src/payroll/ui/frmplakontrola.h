#pragma once
// "Kontrola, Korekcii, Praznenje i Brisenje na Podgotvena/Presmetana plata":
// the pay rows of a range of employees and units in a grid read a page at a
// time, one employee's row on three tabs ("pred presmetka", "po presmetka",
// "kontrola"), its two corrections, and emptying ("isprazni") and deleting
// ("izbri{i") the pay of the boxes.  The employee, unit, profit-centre and
// bank lists answer its code boxes (PovikuvacOpsto 14, 17, 18).
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "common/core/doc/watched_rows.h"
#include "payroll/core/pay_control.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::payroll {

class ControlRowsModel;

class FrmPlaKontrola : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 10755;
  static constexpr int kHeightTw = 7785;

  explicit FrmPlaKontrola(QWidget* parent = nullptr);
  ~FrmPlaKontrola() override;

  void prikazi();                 // "prika`i"
  void showEmployeeAt(int row);   // a click on the grid
  void promeni1();                // "promeni" on "pred presmetka"
  void promena2();                // "promeni" on "po presmetka"
  void isprazni();                // "isprazni"
  void izbrisi();                 // "izbri{i"
  void clearForm();

  // The selection last displayed, the rows read of it, the employee shown.
  const ControlFilter& shown() const { return shown_; }
  const ControlRows& rows() const { return rows_; }
  std::optional<qint64> shownEmployee() const { return shownEmployee_; }
  // Which box the code list serves (0: none; 1 food, 2 transport, 3 milk,
  // 4 and 5 the payment method of each tab).
  int listMode() const { return listMode_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The checks and the question before emptying the rows shown or deleting
  // the whole pay; true when the user said yes.
  enum class Removal { EmptyShown, DeletePay };
  bool removalAsked(Removal what, const PayKey& key);
  QLineEdit* box(const char* name) const;
  QLabel* label(const char* name) const;
  PayKey keyOfBoxes() const;
  // The rows of `f` read and listed; a read that fails is told once and
  // leaves the list as it was.
  void readRows(const ControlFilter& f);
  void fillTabs(const ControlDetail& d);
  // The employee's row of the last good read on the tabs; gone, the tabs
  // cleared.
  void showRead();
  // The tabs' boxes as they stand.
  QStringList tabTexts() const;
  void openCodeList(int mode);
  void pickCode();
  // The number a box holds (empty: 0); nullopt after telling the user.
  std::optional<double> number(const char* name) const;
  std::optional<Money> amount(const char* name) const;

  QTableView* grid_ = nullptr;
  ControlRowsModel* model_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QListWidget* list_ = nullptr;
  QRadioButton *optVraboten_ = nullptr, *optPrezime_ = nullptr, *optDelEdinica_ = nullptr;
  QPushButton *cmdPrikazi_ = nullptr, *cmdPrazni_ = nullptr, *cmdBrisi_ = nullptr, *cmdIzlezi_ = nullptr,
              *cmdPromeni1_ = nullptr, *cmdPromena2_ = nullptr;
  ControlRows rows_;
  ControlFilter shown_;
  ControlOrder order_ = ControlOrder::Vraboten;
  std::optional<qint64> shownEmployee_;
  // The row as the tabs show it: the net the after-calculation correction
  // started from.
  std::optional<ControlDetail> detail_;
  int listMode_ = 0;
  bool fitted_ = false;
  // The employee's row the tabs show, kept as stored: another station's
  // change of it is read again before the user acts on it, and said.
  std::optional<ControlDetail> read_;  // the last good read; nullopt: not in the selection
  QStringList shownTabs_;              // the tabs' boxes as the window last filled them
  doc::WatchedRows stored_;
  doc::ChangeNotice* notice_ = nullptr;
};

}  // namespace dx::payroll
