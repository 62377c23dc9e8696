#pragma once
// The review of the documents of a warehouse and kind,
// "Pregled na priemi ( Materijalno )": one row per document with its sums,
// the totals, the lines of a chosen document, its delete, its prints, and
// the copy and change windows of goods invoicing.
#include <QWidget>

#include "common/core/report/naslov.h"
#include "materials/core/review.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::materials {

class DocGridModel;

class FrmPriemPreglMat : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmPriemPreglMat";
  static constexpr const char* kTitle = "Pregled na priemi ( Materijalno )";
  static constexpr const char* kTemplateList = "j:\\Materijalno\\crPriemPregled.rpt";
  static constexpr const char* kTemplateDomestic = "j:\\Materijalno\\crPriemnicaMat.rpt";
  static constexpr const char* kTemplateImport = "j:\\Materijalno\\crDevPriemMat.rpt";
  // Windows of goods invoicing opened from here.
  static constexpr const char* kCopyWindow = "frmKopiraj";
  static constexpr const char* kChangeWindow = "frmPromeni";

  explicit FrmPriemPreglMat(QWidget* parent = nullptr);
  ~FrmPriemPreglMat() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a head row
  const QString& shownNumber() const { return shown_; }
  const ReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return head_; }

 private:
  QLineEdit* box(const char* n) const;
  bool readFilter(ReviewFilter& f);
  void presmetaj();
  void brisi();
  void printList();
  void printNote();
  report::Params naslov() const;
  void lookUp(const char* box, const char* nameBox, const char* sql, const char* list);

  ReviewFilter filter_;
  ReviewTotals totals_;
  QString shown_;
  int noteFlag_ = 0;
  DocGridModel* headModel_ = nullptr;
  DocGridModel* linesModel_ = nullptr;
  QTableView* head_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* headCaption_ = nullptr;
  QWidget* totalsRow_ = nullptr;
  QLabel* linesCaption_ = nullptr;
};

void registerReviewWindow();

}  // namespace dx::materials
