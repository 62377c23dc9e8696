#pragma once
// The display of one stock document picked in a shop book, "Prikaz na
// dokument": its lines with purchase, VAT and sale values, four totals, the
// prints on six forms, the article card of a line and the delete of the
// whole document.  Two modes, fixed when the window loads: the shop at a
// warehouse (PovikuvacLager 10, opened by frmTrgPriMag) and the shop
// (PovikuvacLager 11, opened by frmTrgMalo).
#include <QWidget>

#include "common/core/report/naslov.h"
#include "materials/core/doc_maintenance.h"

class QLineEdit;
class QTableView;

namespace dx::materials {

class DocGridModel;

class FrmPrikazDokMat : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPrikazDokMat";
  static constexpr const char* kTitle = "Prikaz na dokument";
  static constexpr const char* kTemplateInvoice = "j:\\Materijalno\\crFaktura.rpt";
  static constexpr const char* kTemplateDispatch = "j:\\Materijalno\\crIspratnica.rpt";
  static constexpr const char* kTemplatePlt = "j:\\Materijalno\\crPLTpriMag.rpt";
  static constexpr const char* kTemplateReceipt = "j:\\Prodavnica\\crPriemnicaProd.rpt";
  static constexpr const char* kTemplateImportReceipt = "j:\\Prodavnica\\crDevPriemProd.rpt";
  static constexpr const char* kTemplateLevelling = "j:\\Prodavnica\\crNivelacija.rpt";

  explicit FrmPrikazDokMat(QWidget* parent = nullptr);
  ~FrmPrikazDokMat() override;

  DisplayMode mode() const { return mode_; }
  const DocKey& key() const { return key_; }
  const DisplayTotals& totals() const { return totals_; }
  QTableView* grid() const { return grid_; }
  // The print of a button: "smetka", "priemnica"/"ispratnica", "plt", "nivelacija".
  void print(const QString& templateFile);
  void brisi();
  void openCard();

 private:
  QLineEdit* box(const char* n) const;
  report::Params polniNaslov();

  DisplayMode mode_ = DisplayMode::Shop;
  DocKey key_;
  DisplayTotals totals_;
  int plt_ = 0;
  DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

// The display window.  The trade book of the shop at a warehouse
// (frmTrgPriMag) opens it with a request (cards::Road::TrgPriMag) naming the
// document; the shop's trade book (frmTrgMalo), a later area, will hand the
// document over in its boxes.
void registerDisplayWindows();

}  // namespace dx::materials
