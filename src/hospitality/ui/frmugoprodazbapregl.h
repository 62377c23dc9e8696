#pragma once
// The review of outlet sales, "Pregled na Prodazba od Ugostitelstvo": the
// documents of one store and kind in a period and a range of article
// groups, one row per document with its purchase cost, value without VAT,
// VAT, value with VAT and margin, the totals of the list, the lines of a
// picked document, its delete with its produced and consumption rows, the
// list's print and the copy and change windows on the current row.
#include "common/core/report/naslov.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_prints.h"
#include "hospitality/core/sale_review.h"
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/doc_review.h"

namespace dx::hospitality {

class FrmUgoProdazbaPregl : public materials::DocReview, public materials::DocumentOpener {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoProdazbaPregl";
  static constexpr const char* kTitle = "Pregled na Prodazba od Ugostitelstvo";
  static constexpr const char* kTemplateList = "j:\\Ugostitelstvo\\crProdazbaPregled.rpt";
  static constexpr const char* kMsgNoKind = "Nema takov vid na dokument";

  explicit FrmUgoProdazbaPregl(QWidget* parent = nullptr);

  void prikazi() override;          // "prikaz"
  void prikaziDokument() override;  // a double click or Enter on a list row
  void brisi() override;            // "bri{i"
  const SaleReviewTotals& totals() const { return totals_; }
  // The copy and change windows write the shown sale under the sales' rights.
  const materials::DocRights& documentArea() const override { return kSaleRights; }
  // The parameter row of the list's print.
  report::Params listNaslov();

 private:
  void presmetaj();
  void printList();
  void printDocument(SalePrintMode mode);
  int store() const;
  int kind() const;

  SaleReviewFilter filter_;
  bool haveQuery_ = false;
  SaleReviewTotals totals_;
};

void registerSaleReviewWindow();

}  // namespace dx::hospitality
