#pragma once
// The review of the bills (kind 47) of the shop at a warehouse, "Pregled na
// Smetki (47) od Prodavnica pri Magacin": the bills of a store in a period
// (paged), their totals, the lines of a picked bill, its delete, and the
// prints of the list, of the PLT form and of the dispatch note.
#include "common/core/report/naslov.h"
#include "materials/ui/doc_review.h"
#include "warehouse/core/shop_books.h"

class QRadioButton;

namespace dx::warehouse {

class BillRowsModel;

class FrmProdPriMag : public materials::DocReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProdPriMag";
  static constexpr const char* kTitle = "Pregled na Smetki (47) od Prodavnica pri Magacin";
  static constexpr const char* kTemplateList = "j:\\Materijalno\\crFaktPregled.rpt";
  static constexpr const char* kTemplatePlt = "j:\\Materijalno\\crPltPriMag.rpt";
  static constexpr const char* kTemplateDispatch = "j:\\Materijalno\\crIspratnica.rpt";
  static constexpr const char* kMsgNoStore = "Nema takov deloven objekt";
  static constexpr const char* kFormulaList =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matDatum} >= "
      "{Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}";
  static constexpr const char* kFormulaBill =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matBrojDok} = "
      "{Naslov.Tekst7}";

  explicit FrmProdPriMag(QWidget* parent = nullptr);

  void prikazi() override;          // "prika`i"
  void prikaziDokument() override;  // a double click or Enter on a bill
  void prikaziDokum() { prikaziDokument(); }
  void brisi() override;            // "izbri{i"
  void print(int kind);   // 0 "pregled", 1 "plt ", 2 the dispatch note
  const BillTotals& totals() const { return totals_; }
  const QString& pickedNumber() const { return shown_; }
  QTableView* billsGrid() const { return head_; }
  // The parameter row a print writes (kind as for print()).
  report::Params polniNaslov(int kind);

 private:
  void presmetaj();

  BillFilter filter_;
  bool haveQuery_ = false;
  BillRows rows_;
  BillTotals totals_;
  qint64 pickedPartner_ = 0;  // the picked bill's partner (its number is shown_)
  int pickedStore_ = 0;       // the store it was picked in
  BillRowsModel* billsModel_ = nullptr;
  QRadioButton* optDokument_ = nullptr;
  QRadioButton* optDatum_ = nullptr;
};

void registerBillReviewWindow();

}  // namespace dx::warehouse
