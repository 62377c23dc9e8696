#pragma once
// The review of the transfers, "Pregled na Prenosnici od/vo Magacin": the
// documents of a store and kind in a period with their purchase values, the
// lines of a chosen one, its delete (with its other side on a transfer) and
// the two prints.
#include <QWidget>

#include "materials/core/transfer_prints.h"
#include "materials/core/transfer_review.h"
#include "materials/ui/review_frame.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace dx::materials {

class DocGridModel;

class FrmPrenosPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPrenosPregl";
  static constexpr const char* kTitle = "Pregled na Prenosnici od/vo Magacin";

  explicit FrmPrenosPregl(QWidget* parent = nullptr);
  ~FrmPrenosPregl() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a document
  void brisi();            // "izbri{i"
  const QString& shownNumber() const { return shown_; }
  const TransferReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return frame_.head; }

 private:
  QLineEdit* box(const char* n) const;
  void presmetaj();
  void lookUpStore();
  void lookUpKind();
  ReviewPrint printState() const;

  TransferReviewFilter filter_;
  TransferReviewTotals totals_;
  QString shown_;
  ReviewFrame frame_;
};

void registerTransferReviewWindow();

}  // namespace dx::materials
