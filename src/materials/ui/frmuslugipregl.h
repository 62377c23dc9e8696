#pragma once
// The review of service documents: the documents of a period, of one kind or
// all, of one buyer or all, one row per document with its amount without
// VAT, VAT, amount with VAT and foreign amount, the totals of the list, the
// lines of a picked document, its print and delete, and the print of the list.
#include <vector>

#include "materials/core/services.h"
#include "materials/ui/doc_review.h"

class QRadioButton;

namespace dx::materials {

class ServiceReviewModel;

class FrmUslugiPregl : public DocReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUslugiPregl";
  static constexpr const char* kTitle = "Pregled na Fakturi, Pro-fakturi, Zadolzenija, Odobrenija i ponuDi";

  explicit FrmUslugiPregl(QWidget* parent = nullptr);

  void prikazi() override;          // "prika`i", a kind option
  void prikaziDokument() override;  // a double click or Enter on a row of the list
  const ServiceTotals& totals() const { return totals_; }

 private:
  ServiceFilter filterFromBoxes() const;
  void presmetaj();
  void brisi() override;
  void printList();
  void printDocument();
  void leaveBuyer();

  ServiceFilter filter_;
  bool haveQuery_ = false;
  ServiceTotals totals_;
  QString tekovenVid_ = " ";  // the shown document's kind; its number is shown_
  ServiceReviewRows rows_;
  ServiceReviewModel* listModel_ = nullptr;
  std::vector<QRadioButton*> kinds_;
  std::vector<QRadioButton*> orders_;
};

}  // namespace dx::materials
