#pragma once
// The review of the warehouse documents, "Pregled na dokumenti  ( Magacinsko )":
// the documents of one warehouse and kind in a period (narrowed to a
// partner, business unit and profit centre), one row per document with its
// sale totals, the totals of the list, the lines of a picked document, its
// delete, and the copy and change windows on the current row.
#include <QWidget>

#include "warehouse/core/warehouse_prints.h"
#include "warehouse/core/warehouse_review.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::materials {
class DocGridModel;
}

namespace dx::warehouse {

class FrmFaktPregled : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmFaktPregled";
  static constexpr const char* kTitle = "Pregled na dokumenti  ( Magacinsko )";

  explicit FrmFaktPregled(QWidget* parent = nullptr);
  ~FrmFaktPregled() override;

  void prikazi();          // "prika`i"
  void prikaziDokument();  // a double click or Enter on a document row
  const QString& shownNumber() const { return shown_; }
  const ReviewTotals& totals() const { return totals_; }
  QTableView* headGrid() const { return head_; }
  // The document list's current row (the copy and change windows read it).
  QVariant currentValue(const char* column) const;
  int magacin() const;
  int vidDok() const;
  // What the prints read: the boxes as they stand and the shown document.
  ReviewPrintBoxes printBoxes() const;
  // The lines of a one-document print, as the option buttons choose them.
  ReviewLines printLines() const;
  // "f-ra" and "isprat." ("dokum."): the shown document; "pregled": the list.
  void printDocument(ReviewDocument which);
  void printList();

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* btn(const char* n) const;
  void presmetaj();
  void brisi();
  bool lookUp(const char* code, const char* nameBox, const char* sql, const char* list);
  void setDocButtons(bool on);

  ReviewFilter filter_;
  bool haveQuery_ = false;
  ReviewTotals totals_;
  QString shown_;
  QDate shownDate_;
  materials::DocGridModel* headModel_ = nullptr;
  materials::DocGridModel* linesModel_ = nullptr;
  QTableView* head_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* headCaption_ = nullptr;
  QWidget* totalsRow_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  QRadioButton* optZbirno_ = nullptr;
  QRadioButton* optKafe_ = nullptr;
  QRadioButton* optUvoz_ = nullptr;
};

void registerReviewWindow();

}  // namespace dx::warehouse
