#pragma once
// "Potrebno za Nabavka": what to procure for a store and a range of groups,
// from the sales of a period and the current stock, against the minimum
// stock with the sales per 30 days (frmNabavkaLZ) or against the average
// sales of an interval of N days (frmNabavkaInterval); only the articles to
// procure or all; the print of the list shown.
#include <QWidget>

#include "sales/core/procurement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::sales {

class CellsModel;

class FrmNabavka : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 8040;
  // `intervals`: the list by intervals of N days.
  explicit FrmNabavka(bool intervals, QWidget* parent = nullptr);
  ~FrmNabavka() override;

  void Prikazi();
  const Needs& needs() const { return needs_; }
  QTableView* grid() const { return grid_; }

 private:
  void print();
  bool intervals_;
  QLineEdit *txtMagacin_, *txtDatPoc_, *txtDatZav_, *txtGrupa1_, *txtGrupa2_, *txtDenovi_ = nullptr;
  QLabel* lblImeMagacin_;
  QRadioButton *optNabavi_, *optSite_;
  QPushButton *cmdPregled_, *cmdPecati_, *cmdIzlez_;
  QTableView* grid_;
  CellsModel* model_;
  Needs needs_;
  // The boxes of the last listing, which its print states.
  NeedsPrintState shown_;
};

void registerNeedsWindows();

}  // namespace dx::sales
