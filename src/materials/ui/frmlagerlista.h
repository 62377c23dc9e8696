#pragma once
// "Lager lista" (frmLagerLista) and "Lager lista za Konsignacija"
// (frmLagerKons): for a store and a period, per article the quantities in
// and out, the balance, the average purchase price and the purchase value,
// filtered by partner, document kind, kinds, group range and balance, in
// pieces or kilograms, in one of three orders; the print of the lines the
// boxes select; a double click or Enter on a line opens the article's card.
// One window, told by its StockListDef which list it is.
#include <QWidget>

#include "materials/core/stock_list.h"
#include "materials/ui/stock_list_ui.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace dx::materials {

class StockGridModel;

class FrmLagerLista : public StockWindow {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 11955;
  static constexpr int kHeightTw = 7830;

  explicit FrmLagerLista(const StockListDef& def, QWidget* parent = nullptr);
  ~FrmLagerLista() override;

  // cmdPregled and the options: the checks of the boxes, then the list.
  void Prikazi();
  // The double click or Enter on the grid's current line.
  void openRow();
  const StockList& list() const { return list_; }

 private:
  // The filter of the boxes and options as they stand; nullopt after a
  // message about a box that does not read.
  std::optional<StockListFilter> readFilter();
  void print();
  // The list's own right (the warehouse's stock, a shop's or an outlet's).
  bool mayView() const;

  const StockListDef& def_;
  StockHead head_;
  QLineEdit *txtVlez_ = nullptr, *txtIzlez_ = nullptr, *txtSaldo_ = nullptr, *txtNabVrednost_ = nullptr;
  QRadioButton *optSite_ = nullptr, *optPriem_ = nullptr, *optIzlez_ = nullptr;
  QRadioButton *optSe_ = nullptr, *optSoRazl_ = nullptr, *optSo0_ = nullptr;
  QRadioButton *optKomada_ = nullptr, *optKgr_ = nullptr;
  QRadioButton *optGrupa_ = nullptr, *optSifra_ = nullptr, *optNaziv_ = nullptr;
  QRadioButton *optNabavna_ = nullptr, *optProdazna_ = nullptr, *optCenovnik_ = nullptr;
  QCheckBox* chkOdjava_ = nullptr;
  StockGridModel* model_ = nullptr;
  StockList list_;
  // The balance of the last article closed by a display.
  double lastBalance_ = 0;
  // The boxes of the last display, which the card takes.
  StockListFilter shown_;
  QString shownDatPoc_, shownDatZav_;
};

void registerStockListWindows();

}  // namespace dx::materials
