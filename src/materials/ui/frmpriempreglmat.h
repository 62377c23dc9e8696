#pragma once
// The review of the documents of a warehouse and kind,
// "Pregled na priemi ( Materijalno )": one row per document with its sums,
// the totals, the lines of a chosen document, its delete, its prints, and
// the copy and change windows of goods invoicing.
#include "common/core/report/naslov.h"
#include "materials/core/review.h"
#include "materials/ui/doc_review.h"

namespace dx::materials {

class FrmPriemPreglMat : public DocReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemPreglMat";
  static constexpr const char* kTitle = "Pregled na priemi ( Materijalno )";
  static constexpr const char* kTemplateList = "j:\\Materijalno\\crPriemPregled.rpt";
  static constexpr const char* kTemplateDomestic = "j:\\Materijalno\\crPriemnicaMat.rpt";
  static constexpr const char* kTemplateImport = "j:\\Materijalno\\crDevPriemMat.rpt";

  explicit FrmPriemPreglMat(QWidget* parent = nullptr);

  void prikazi() override;          // "prika`i"
  void prikaziDokument() override;  // a double click or Enter on a head row
  const ReviewTotals& totals() const { return totals_; }

 private:
  bool readFilter(ReviewFilter& f);
  void presmetaj();
  void brisi() override;
  void printList();
  void printNote();
  report::Params naslov() const;

  ReviewFilter filter_;
  ReviewTotals totals_;
  int noteFlag_ = 0;
};

void registerReviewWindow();

}  // namespace dx::materials
