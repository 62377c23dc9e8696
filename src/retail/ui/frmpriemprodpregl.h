#pragma once
// The review of a shop's documents, "Pregled na priemi vo prodavnica": one
// row per document of a store, kind and period with its sums and the
// totals, the lines of a chosen document, its delete, the six prints and
// the hand-over of the period's daily takings to cash desk 1.
#include <QWidget>

#include "common/core/report/launch.h"
#include "retail/core/shop_review.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::retail {

enum class ReviewPrint;

class FrmPriemProdPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemProdPregl";
  static constexpr const char* kTitle = "Pregled na priemi vo prodavnica";

  explicit FrmPriemProdPregl(QWidget* parent = nullptr);
  ~FrmPriemProdPregl() override;

  void prikazi();          // "prikaz"
  void prikaziDokument();  // a double click or Enter on a listed document
  void brisi();            // "bri{i"
  void blagajna();         // "zapi{i DFI vo blagajna"
  void print(ReviewPrint p);

  const ShopReviewTotals& totals() const { return totals_; }
  const QString& shownNumber() const { return shown_; }
  bool siteDokumenti() const { return siteDokumenti_; }
  QTableView* headGrid() const { return head_; }

 private:
  QLineEdit* box(const char* n) const;
  void presmetaj();
  void lookUp(const char* code, const char* nameBox, const char* sql, const char* list);

  ShopReviewFilter filter_;  // of the last listing
  bool listed_ = false;
  ShopReviewTotals totals_;
  QString shown_;
  DocKey shownKey_;
  bool siteDokumenti_ = false;
  report::Launch control_;
  materials::DocGridModel* headModel_ = nullptr;
  materials::DocGridModel* linesModel_ = nullptr;
  QTableView* head_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* headCaption_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  QRadioButton* optStoki_ = nullptr;
  QRadioButton* optUslugi_ = nullptr;
};

void registerShopReviewWindow();

}  // namespace dx::retail
