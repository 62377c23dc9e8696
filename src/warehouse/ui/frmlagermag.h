#pragma once
// "Lager lista  - Magacinsko" (frmLagerMag): for a warehouse and a period,
// per article the quantities in and out of the warehouse documents, the
// balance, a price and a value at sale price with VAT; filtered by group
// range, partner, kind and movement, by code or by name; the print of the
// lines the boxes select; a double click or Enter on a row opens the
// article's METG card (frmKartMETGmag) with this window's boxes.
#include <QWidget>
#include <optional>

#include "warehouse/core/warehouse_reports.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::warehouse {

class LagerGridModel;

class FrmLagerMag : public QWidget {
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
  QTableView* grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::optional<LagerFilter> readFilter();

  QLineEdit *txtMagacin_, *txtDatPoc_, *txtDatZav_, *txtGrupa1_, *txtGrupa2_, *txtSifDob_, *txtVidDok_, *txtArtikal_;
  QLineEdit *txtVlez_, *txtIzlez_, *txtSaldo_, *txtNabVrednost_;
  QLabel *lblImeMagacin_, *lblImeDob_, *lblImeDok_;
  QRadioButton *optSite_, *optPriem_, *optIzlez_, *optSifra_, *optNaziv_;
  QPushButton *cmdPregled_, *cmdPecati_, *cmdIzlez_;
  QTableView* grid_ = nullptr;
  LagerGridModel* model_ = nullptr;
  LagerList list_;
};

void registerStockReportWindows();

}  // namespace dx::warehouse
