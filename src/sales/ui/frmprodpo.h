#pragma once
// "Prodazba po Artikli vo 1 Grupa" (frmProdPoArtikli) and "Prodazba po
// Grupi na Artikli" (frmProdPoGrupa): the sales of a store and period per
// article or per article group, with kilograms, pieces, revenue, price
// difference and their shares, four totals and the print.  A double click
// on a group opens the article window for that group with the group
// window's boxes (PovikuvacPromeni 1), which it reads at its opening and
// displays at once.
#include <QWidget>
#include <memory>

#include "sales/core/summary.h"
#include "sales/ui/sales_filter.h"
#include "sales/ui/summary_frame.h"

class QLineEdit;
class QRadioButton;

namespace dx::sales {

class FrmProdPoArtikli : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;
  explicit FrmProdPoArtikli(QWidget* parent = nullptr);
  ~FrmProdPoArtikli() override;

  void Prikazi() override;
  const ArticleSales& sales() const { return sales_; }

 private:
  void print() override;
  SalesHead head_;
  QRadioButton *optGrupa_, *optNaziv_, *optSifra_;
  QLineEdit *txtVkKgr_, *txtVkKol_, *txtVkPrih_, *txtVkRazl_;
  ArticleSales sales_;
};

class FrmProdPoGrupa : public SummaryFrame {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7740;
  explicit FrmProdPoGrupa(QWidget* parent = nullptr);
  ~FrmProdPoGrupa() override;

  void Prikazi() override;
  // The double click on the grid's current row.
  void openGroup();
  const GroupSales& sales() const { return sales_; }

 private:
  void print() override;
  SalesHead head_;
  QLineEdit *txtGrupa_, *txtVkKgr_, *txtVkKol_, *txtVkPrih_, *txtVkRazl_;
  GroupSales sales_;
};

void registerSalesSummaryWindows();

}  // namespace dx::sales
