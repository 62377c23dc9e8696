#pragma once
// The review of the requisitions, "Pregled na Trebuvanja": the documents of
// a store and kind (one side of the requisitions) in a period with their
// purchase values, the lines of a chosen one, its delete with its other side
// (refused once its "TREB" journal exists), and the two prints.
#include <QWidget>

#include "materials/core/transfer_review.h"
#include "production/core/requisition_prints.h"
#include "materials/ui/review_frame.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::production {

class FrmTrebPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmTrebPregl";
  static constexpr const char* kTitle = "Pregled na Trebuvanja";

  explicit FrmTrebPregl(QWidget* parent = nullptr);
  ~FrmTrebPregl() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a document
  void brisi();            // "izbri{i"
  const QString& shownNumber() const { return shown_; }
  const materials::TransferReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return frame_.head; }

 private:
  QLineEdit* box(const char* n) const;
  void presmetaj();
  // Completes the date typed in box `name` (DopolniDatum in `mode`); a text
  // that stays no date is said with `prefix` and keeps the focus.
  void completeDate(const char* name, int mode, const char* prefix);
  void lookUpStore();
  void lookUpKind();
  ReqReviewPrint printState() const;

  materials::TransferReviewFilter filter_;
  materials::TransferReviewTotals totals_;
  QString shown_;
  materials::ReviewFrame frame_;
};

void registerRequisitionReviewWindow();

}  // namespace dx::production
