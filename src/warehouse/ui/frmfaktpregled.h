#pragma once
// The review of the warehouse documents, "Pregled na dokumenti  ( Magacinsko )":
// the documents of one warehouse and kind in a period (narrowed to a
// partner, business unit and profit centre), one row per document with its
// sale totals, the totals of the list, the lines of a picked document, its
// delete, and the copy and change windows on the current row.
#include "materials/ui/doc_review.h"
#include "warehouse/core/warehouse_prints.h"
#include "warehouse/core/warehouse_review.h"

class QRadioButton;

namespace dx::warehouse {

class FrmFaktPregled : public materials::DocReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFaktPregled";
  static constexpr const char* kTitle = "Pregled na dokumenti  ( Magacinsko )";

  explicit FrmFaktPregled(QWidget* parent = nullptr);

  void prikazi() override;          // "prika`i"
  void prikaziDokument() override;  // a double click or Enter on a document row
  const ReviewTotals& totals() const { return totals_; }
  // The document list's current row (the copy and change windows read it).
  QVariant currentValue(const char* column) const;
  int magacin() const;
  int vidDok() const;
  // What the prints read: the boxes as they stand and the shown document.
  ReviewPrintBoxes printBoxes() const;
  // The lines of a one-document print, as the option buttons choose them.
  ReviewLines printLines() const;
  // "f-ra" and "isprat." ("dokum."): the shown document; "pregled": the list.
  void printDocument(ReviewDocument which);
  void printList();

 private:
  void presmetaj();
  void brisi() override;

  ReviewFilter filter_;
  bool haveQuery_ = false;
  ReviewTotals totals_;
  QDate shownDate_;
  QRadioButton* optZbirno_ = nullptr;
  QRadioButton* optKafe_ = nullptr;
  QRadioButton* optUvoz_ = nullptr;
};

void registerReviewWindow();

}  // namespace dx::warehouse
