#pragma once
// The article-group alignment window "Prilagoduvanje na grupite na artikli
// vo Materijalno (site magacini)": one button that gives every stock line
// its article's present group (and, for the administrator, the business
// units of the sales invoices and customer journal lines), and the exit
// button.  The window stays open; the button may be pressed again.
//
//   showWindow(FrmGrupiPromena::kName);   // the entry "&6. Popravka na Grupi na Artikli"
#include <QWidget>

class QPushButton;

namespace dx::posting {

class FrmGrupiPromena : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmGrupiPromena";
  static constexpr const char* kTitle = "Prilagoduvanje na grupite na artikli vo Materijalno (site magacini)";

  explicit FrmGrupiPromena(QWidget* parent = nullptr);

  void prilagodi();  // cmdKontiraj

 private:
  QPushButton* cmdKontiraj_ = nullptr;
};

}  // namespace dx::posting
