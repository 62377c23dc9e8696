#pragma once
// The review of the outlets' purchases, "Pregled na Nabavki vo
// Ugostitelstvo": for a store and kind, one row per document of a period
// (of one supplier, over a range of article groups) with its sums and the
// list's totals, the lines of the picked document, its delete, the copy and
// change windows of the stock documents (under the outlets' rights and
// posted test), and the three prints: the list, the goods-received note and
// the PLT form of the picked document.
#include "hospitality/core/purchase_prints.h"
#include "hospitality/core/purchase_review.h"
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/doc_review.h"
#include "materials/ui/paged_grid_model.h"

namespace dx::hospitality {

class PurchaseLinesModel : public materials::PagedGridModel<PurchaseLineRows> {
 public:
  using PagedGridModel::PagedGridModel;
};

class FrmUgoPriemPregl : public materials::DocReview, public materials::DocumentOpener {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPriemPregl";
  static constexpr const char* kTitle = "Pregled na Nabavki vo Ugostitelstvo";

  explicit FrmUgoPriemPregl(QWidget* parent = nullptr);

  void prikazi() override;          // "prika`i"
  void prikaziDokument() override;  // a double click or Enter on a listed document
  void brisi() override;            // "bri{i"
  void printList();        // "pregled"
  void printNote();        // "dokum."
  void printPlt();         // "plt"

  const materials::ReviewTotals& totals() const { return totals_; }
  const materials::DocRights& documentArea() const override { return kPurchaseRights; }

 private:
  bool readFilter(materials::ReviewFilter& f);
  void presmetaj();
  void emptyLines() override;
  ReviewPrintState printState() const;
  PurchaseHead shownHead() const;

  materials::ReviewFilter filter_;
  bool listed_ = false;
  materials::ReviewTotals totals_;
  materials::DocKey shownKey_;  // the store and kind it was shown under
  int oznaka_ = 0;              // OznakaPecatenje
  PurchaseLineRows lineRows_;
  PurchaseLinesModel* purchaseLines_ = nullptr;
};

void registerPurchaseReviewWindow();

}  // namespace dx::hospitality
