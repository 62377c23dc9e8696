#pragma once
// The review of a shop's documents, "Pregled na priemi vo prodavnica": one
// row per document of a store, kind and period with its sums and the
// totals, the lines of a chosen document, its delete, the six prints and
// the hand-over of the period's daily takings to cash desk 1.
#include "common/core/report/launch.h"
#include "materials/ui/doc_review.h"
#include "retail/core/shop_review.h"

class QRadioButton;

namespace dx::retail {

enum class ReviewPrint;

class FrmPriemProdPregl : public materials::DocReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemProdPregl";
  static constexpr const char* kTitle = "Pregled na priemi vo prodavnica";

  explicit FrmPriemProdPregl(QWidget* parent = nullptr);

  void prikazi() override;          // "prikaz"
  void prikaziDokument() override;  // a double click or Enter on a listed document
  void brisi() override;            // "bri{i"
  void blagajna();         // "zapi{i DFI vo blagajna"
  void print(ReviewPrint p);

  const ShopReviewTotals& totals() const { return totals_; }
  bool siteDokumenti() const { return siteDokumenti_; }

 private:
  void presmetaj();

  ShopReviewFilter filter_;  // of the last listing
  bool listed_ = false;
  ShopReviewTotals totals_;
  DocKey shownKey_;
  bool siteDokumenti_ = false;
  report::Launch control_;
  QRadioButton* optStoki_ = nullptr;
  QRadioButton* optUslugi_ = nullptr;
};

void registerShopReviewWindow();

}  // namespace dx::retail
