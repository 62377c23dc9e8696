#pragma once
// The invoice review, "Pregled na Fakturi - Ispratnici ( Materijalno )": the
// documents of one store and kind in a period, one row per document with its
// purchase value, price difference, sale value without VAT, VAT and sale
// value with VAT, the totals of the list, the lines of a picked document, its
// delete, the prints, and the copy and change windows on the current row.
#include "common/core/report/naslov.h"
#include "materials/core/doc_maintenance.h"
#include "materials/ui/doc_review.h"

namespace dx::materials {

class FrmFaktPreglMat : public DocReview {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFaktPreglMat";
  static constexpr const char* kTitle = "Pregled na Fakturi - Ispratnici ( Materijalno )";
  static constexpr const char* kTemplateInvoice = "j:\\Materijalno\\crFaktura.rpt";
  static constexpr const char* kTemplateDispatch = "J:\\Materijalno\\crIspratnica.rpt";
  static constexpr const char* kTemplateCalc = "J:\\Materijalno\\crKalkulacija.rpt";
  static constexpr const char* kTemplateList = "j:\\Materijalno\\crFaktPregled.rpt";
  static constexpr const char* kTemplateListFazi = "j:\\Materijalno\\crFaktPregledFazi.rpt";
  static constexpr const char* kAskFazi = "Dali sakate pregled so rasporedeni trosoci po Fazi ?";
  static constexpr const char* kMsgNoKind = "Nema takov vid na dokument";

  explicit FrmFaktPreglMat(QWidget* parent = nullptr);

  void prikazi() override;          // "prikaz"
  void prikaziDokument() override;  // a double click or Enter on a head row
  const InvoiceReviewTotals& totals() const { return totals_; }

 private:
  void presmetaj();
  void brisi() override;
  void printList();
  void printDocument(int kind);
  report::Params polniNaslov(int printKind);

  InvoiceReviewFilter filter_;
  bool haveQuery_ = false;
  InvoiceReviewTotals totals_;
  QString buyerFound_;  // the buyer code whose name the box shows
  bool shownFlag_ = false;
};

void registerInvoiceReviewWindow();

}  // namespace dx::materials
