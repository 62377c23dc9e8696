#pragma once
// "Presmetka na Nabavna Cena" (frmNabavnaCena): recomputes the purchase
// price of the goods invoices and bills of a store over a period, line by
// line, and shows each line's article and new price as it goes.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dx {
class DateBox;
}

namespace dx::materials {

class FrmNabavnaCena : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNabavnaCena";
  static constexpr const char* kTitle = "Presmetka na Nabavna Cena";
  static constexpr int kWidthTw = 3540;
  static constexpr int kHeightTw = 4845;
  static constexpr int kCode = 55;  // PovikuvacOpsto of the store list

  explicit FrmNabavnaCena(QWidget* parent = nullptr);

  // cmdKontiraj: the recalculation.
  void presmetaj();

 private:
  QLineEdit* txtSifMag_ = nullptr;
  DateBox *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QLabel *lblMagacin_ = nullptr, *lblArtikal_ = nullptr, *lblNabCena_ = nullptr;
  QPushButton *cmdKontiraj_ = nullptr, *cmdIzlez_ = nullptr;
};

void registerPurchasePriceWindow();

}  // namespace dx::materials
