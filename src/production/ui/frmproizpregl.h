#pragma once
// The review of production documents, "Pregled na Proizvodstvo": the
// documents of a store and kind in a period with their purchase values
// (paged), the lines of a picked one, its delete with its other half
// (refused once its "PROIZ" journal exists), and the two prints.
#include <QWidget>

#include "production/core/finished_goods_prints.h"
#include "production/core/finished_goods_review.h"
#include "materials/ui/review_frame.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::production {

class FrmProizPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizPregl";
  static constexpr const char* kTitle = "Pregled na Proizvodstvo";
  static constexpr std::uint8_t kReviewCaller = 81;

  explicit FrmProizPregl(QWidget* parent = nullptr);
  ~FrmProizPregl() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a document
  void brisi();            // "izbri{i"
  void leaveStore();       // the store box is left
  const QString& shownNumber() const { return shown_; }
  const GoodsReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return frame_.head; }
  QTableView* linesGrid() const { return frame_.lines; }
  GoodsReviewPrint printState() const;

 private:
  QLineEdit* box(const char* n) const;
  void presmetaj();
  void lookUpStore();
  void lookUpKind();

  GoodsReviewFilter filter_;
  GoodsReviewTotals totals_;
  QString shown_;
  // The document as picked: its store and kind are those it was listed
  // under, whatever the boxes hold since.
  int shownStore_ = 0;
  int shownKind_ = 0;
  materials::ReviewFrame frame_;
};

void registerProductionReviewWindow();

}  // namespace dx::production
