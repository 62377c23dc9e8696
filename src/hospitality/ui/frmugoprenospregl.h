#pragma once
// The review of the outlet transfers, "Pregled na Prenosnici od/vo
// Magacin": the documents of a store and kind in a period with their
// purchase values, their count and total, the lines of a chosen one, the
// list's print and the note of the shown document, and its delete with
// the other side of the transfer (refused when posted or locked).
#include <QWidget>

#include "materials/core/transfer_prints.h"
#include "materials/core/transfer_review.h"
#include "materials/ui/review_frame.h"

class QLineEdit;
class QTableView;

namespace dx::hospitality {

class FrmUgoPrenosPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoPrenosPregl";
  static constexpr const char* kTitle = "Pregled na Prenosnici od/vo Magacin";

  explicit FrmUgoPrenosPregl(QWidget* parent = nullptr);
  ~FrmUgoPrenosPregl() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a document
  void brisi();            // "izbri{i"
  const QString& shownNumber() const { return shown_; }
  const materials::TransferReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return frame_.head; }

 private:
  QLineEdit* box(const char* n) const;
  void presmetaj();
  materials::ReviewPrint printState() const;

  materials::TransferReviewFilter filter_;
  materials::TransferReviewTotals totals_;
  QString shown_;
  materials::ReviewFrame frame_;
};

void registerTransferReviewWindow();

}  // namespace dx::hospitality
