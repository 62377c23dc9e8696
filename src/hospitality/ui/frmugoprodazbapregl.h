#pragma once
// The review of outlet sales, "Pregled na Prodazba od Ugostitelstvo": the
// documents of one store and kind in a period and a range of article
// groups, one row per document with its purchase cost, value without VAT,
// VAT, value with VAT and margin, the totals of the list, the lines of a
// picked document, its delete with its produced and consumption rows, the
// list's print and the copy and change windows on the current row.
#include <QWidget>

#include "common/core/report/naslov.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_prints.h"
#include "materials/ui/doc_edit_windows.h"
#include "hospitality/core/sale_review.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::hospitality {

class FrmUgoProdazbaPregl : public QWidget, public materials::DocumentOpener {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoProdazbaPregl";
  static constexpr const char* kTitle = "Pregled na Prodazba od Ugostitelstvo";
  static constexpr const char* kTemplateList = "j:\\Ugostitelstvo\\crProdazbaPregled.rpt";
  static constexpr const char* kMsgNoKind = "Nema takov vid na dokument";

  explicit FrmUgoProdazbaPregl(QWidget* parent = nullptr);
  ~FrmUgoProdazbaPregl() override;

  void prikazi();          // "prikaz"
  void prikaziDokument();  // a double click or Enter on a list row
  void brisi();            // "bri{i"
  const QString& shownNumber() const { return shown_; }
  const SaleReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return head_; }
  // The copy and change windows write the shown sale under the sales' rights.
  const materials::DocRights& documentArea() const override { return kSaleRights; }
  // The parameter row of the list's print.
  report::Params listNaslov();

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* btn(const char* n) const;
  void presmetaj();
  void printList();
  void printDocument(SalePrintMode mode);
  bool lookUp(const char* code, const char* nameBox, const char* sql, const char* list);
  void setDocButtons(bool on);
  int store() const;
  int kind() const;

  SaleReviewFilter filter_;
  bool haveQuery_ = false;
  SaleReviewTotals totals_;
  QString shown_;
  materials::DocGridModel* headModel_ = nullptr;
  materials::DocGridModel* linesModel_ = nullptr;
  QTableView* head_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* headCaption_ = nullptr;
  QWidget* totalsRow_ = nullptr;
  QLabel* linesCaption_ = nullptr;
};

void registerSaleReviewWindow();

}  // namespace dx::hospitality
