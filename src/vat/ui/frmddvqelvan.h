#pragma once
// "DDV - Qelvan": the month's VAT per business unit (vat/core/unit_vat.h)
// shown per unit and account with subtotals and five totals, printed in
// detail or summed, and posted as the month's DDV journal.
#include <QWidget>

#include "vat/core/unit_vat.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace dx::vat {

class FrmDDVQelvan : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmDDVQelvan";
  static constexpr const char* kTitle = "DDV - Qelvan";
  static constexpr const char* kTemplate = "J:\\Dizivevaz\\crDDVQelvan.rpt";
  static constexpr const char* kTemplateZbirno = "J:\\Dizivevaz\\crDDVQelvanZbirno.rpt";

  explicit FrmDDVQelvan(QWidget* parent = nullptr);

  void prikazi();
  void pecati(bool zbirno);
  void kontiraj();
  const unitvat::List& list() const { return list_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool checkUnit(QLineEdit* box, QLabel* name, int caller);
  QLineEdit *txtMesec_ = nullptr, *txtProekt1_ = nullptr, *txtProekt2_ = nullptr, *txtVidNalog_ = nullptr;
  QLabel *lblProekt1_ = nullptr, *lblProekt2_ = nullptr;
  QRadioButton *optSo_ = nullptr, *optBez_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit *txt7_ = nullptr, *txt4_ = nullptr, *txtSaldo_ = nullptr, *txtOsnovica_ = nullptr, *txtDDV_ = nullptr;
  QPushButton *cmdGlEdna_ = nullptr, *cmdGlSite_ = nullptr;
  unitvat::List list_;
  int listMonth_ = 0;  // the month the list was built for
};

}  // namespace dx::vat
