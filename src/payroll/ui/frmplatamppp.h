#pragma once
// "Prenos vo programot MPIN - za PIO": one calculated pay prepared for the
// pension fund's filing client: the period and kinds, the filing's rates on
// the first tab, the company's data on the second, one row per employee on
// the third; "zapi{i" writes the client's file, "MPIN" starts the client.
#include <QAbstractTableModel>
#include <QWidget>

#include "payroll/core/mpin.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace dx::payroll {

// The rows of a display as the grid shows them.
class MpinModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setRows(std::vector<mpin::Row> rows);
  const std::vector<mpin::Row>& rows() const { return rows_; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : mpin::kColumns; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  std::vector<mpin::Row> rows_;
};

class FrmPlataMPPP : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11940;
  static constexpr int kHeightTw = 8220;

  explicit FrmPlataMPPP(QWidget* parent = nullptr);

  void prikazi();   // "prika`i"
  void zapisi();    // "zapi{i"
  void startMpin(); // "MPIN"
  // Opens the pick list of obligation kinds (1) or payer kinds (2) and
  // takes its entry `row`.
  void openPick(int vid);
  void takePick(int row);

  const mpin::Display& display() const { return display_; }
  MpinModel* model() const { return model_; }
  QString lastWritten() const { return lastWritten_; }

 private:
  QLineEdit* box(const char* name) const;
  QLabel* lbl(const char* name) const;
  void setLabel(const char* name, const QString& text);
  QString labelText(const char* name) const;
  // The boxes' numbers; a refusal shown and the focus back for any that
  // is out of range.
  std::optional<int> boxNumber(const char* name, int lo, int hi, const char* message);
  void leaveYear();
  // The pay's month parameters into the first tab and the average pay, for
  // the pay the boxes name (nothing for boxes out of range); a pay that
  // does not exist empties the average and, with `tell`, says so.
  void fillFromMonth(bool tell);
  void isprazni();

  QPushButton *cmdPrikazi_ = nullptr, *cmdPecati_ = nullptr, *cmdMPPP_ = nullptr, *cmdIzlezi_ = nullptr;
  QListWidget* list1_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableView* grid_ = nullptr;
  MpinModel* model_ = nullptr;
  mpin::Opening opening_;
  mpin::Display display_;
  PayKey shown_;
  // The pay the average pay box was filled for: what the user types there
  // afterwards stands until the boxes name another pay.
  std::optional<PayKey> averageFor_;
  int vidLista_ = 0;
  QString payerChoice_ = mpin::kDefaultPayer;
  double procentBenStaz_ = 0;
  QString lastWritten_;
};

}  // namespace dx::payroll
