#pragma once
// "Lager lista  - Magacinsko" (frmLagerMag): for a warehouse and a period,
// per article the quantities in and out of the warehouse documents, the
// balance, a price and a value at sale price with VAT; filtered by group
// range, partner, kind and movement, by code or by name; the print of the
// lines the boxes select; a double click or Enter on a row opens the
// article's METG card (frmKartMETGmag) with this window's boxes.
#include <QWidget>
#include <optional>

#include "materials/ui/stock_list_ui.h"
#include "warehouse/core/warehouse_reports.h"

class QLineEdit;
class QRadioButton;

namespace dx::warehouse {

class LagerGridModel;

class FrmLagerMag : public materials::StockWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmLagerMag";
  static constexpr const char* kCaption = "Lager lista  - Magacinsko";
  static constexpr std::uint8_t kCode = 100;

  explicit FrmLagerMag(QWidget* parent = nullptr);
  ~FrmLagerMag() override;

  void Prikazi();
  void print();
  // The double click or Enter on the grid's current row.
  void openRow();
  const LagerList& list() const { return list_; }

 private:
  std::optional<LagerFilter> readFilter();

  materials::StockHead head_;
  QLineEdit *txtVlez_, *txtIzlez_, *txtSaldo_, *txtNabVrednost_;
  QRadioButton *optSite_, *optPriem_, *optIzlez_, *optSifra_, *optNaziv_;
  LagerGridModel* model_ = nullptr;
  LagerList list_;
};

void registerStockReportWindows();

}  // namespace dx::warehouse
