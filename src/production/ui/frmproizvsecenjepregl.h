#pragma once
// "Pregled na Proizvodstva - Secenja ( 3-8  2-48 )": the documents of a
// store and kind in a period with their values, the lines of a picked one,
// the list and document prints, and the delete of the picked document as
// listed together with the other half of a cutting (8 and 48), refused once
// its "PROIZ" journal exists.
#include <QWidget>

#include "materials/core/transfer_review.h"
#include "production/core/cutting.h"
#include "materials/ui/review_frame.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::production {

class FrmProizvSecenjePregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmProizvSecenjePregl";
  static constexpr const char* kTitle = "Pregled na Proizvodstva - Secenja ( 3-8  2-48 )";
  static constexpr std::uint8_t kReviewCaller = 82;

  explicit FrmProizvSecenjePregl(QWidget* parent = nullptr);
  ~FrmProizvSecenjePregl() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a document
  void brisi();            // "izbri{i"
  const QString& shownNumber() const { return shown_; }
  const materials::TransferReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return frame_.head; }
  QTableView* linesGrid() const { return frame_.lines; }

 private:
  QLineEdit* box(const char* n) const;
  void presmetaj();
  void lookUpStore();
  void lookUpKind();
  CutReviewPrint printState() const;

  materials::TransferReviewFilter filter_;
  materials::TransferReviewTotals totals_;
  QString shown_;
  materials::ReviewFrame frame_;
};

}  // namespace dx::production
