#pragma once
// The review of service documents: the documents of a period, of one kind or
// all, of one buyer or all, one row per document with its amount without
// VAT, VAT, amount with VAT and foreign amount, the totals of the list, the
// lines of a picked document, its print and delete, and the print of the list.
#include <QWidget>
#include <vector>

#include "materials/core/services.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::materials {

class DocGridModel;
class ServiceReviewModel;

class FrmUslugiPregl : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUslugiPregl";
  static constexpr const char* kTitle = "Pregled na Fakturi, Pro-fakturi, Zadolzenija, Odobrenija i ponuDi";

  explicit FrmUslugiPregl(QWidget* parent = nullptr);

  void prikazi();          // "prika`i", a kind option
  void prikaziDokument();  // a double click or Enter on a row of the list
  const ServiceTotals& totals() const { return totals_; }
  const QString& shownNumber() const { return tekovenBroj_; }
  QTableView* headGrid() const { return head_; }

 private:
  QLineEdit* box(const char* n) const;
  QPushButton* btn(const char* n) const;
  ServiceFilter filterFromBoxes() const;
  void presmetaj();
  void brisi();
  void printList();
  void printDocument();
  void leaveBuyer();

  ServiceFilter filter_;
  bool haveQuery_ = false;
  ServiceTotals totals_;
  QString tekovenVid_ = " ";
  QString tekovenBroj_;
  ServiceReviewRows rows_;
  ServiceReviewModel* headModel_ = nullptr;
  DocGridModel* linesModel_ = nullptr;
  QTableView* head_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* headCaption_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  std::vector<QRadioButton*> kinds_;
  std::vector<QRadioButton*> orders_;
};

}  // namespace dx::materials
