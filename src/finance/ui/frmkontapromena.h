#pragma once
// "Promena na ANALITICKI konta": replaces one account by another in the
// journal lines, the cash documents and kinds, and the fixed assets.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dx::finance {

class FrmKontaPromena : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKontaPromena";
  static constexpr const char* kTitle = "Promena na ANALITICKI konta";
  static constexpr int kWidthTw = 6050;
  static constexpr int kHeightTw = 5800;

  explicit FrmKontaPromena(QWidget* parent = nullptr);
  // "promeni".
  void promeni();

 private:
  // Looks an account up for its name label; opens the account list for
  // `code` when it is missing.  Only informs.
  void lookup(QLineEdit* box, QLabel* name, int code);

  QLineEdit *txtKontoS_ = nullptr, *txtKontoN_ = nullptr, *txtVidNalog_ = nullptr;
  QLabel *lblKontoS_ = nullptr, *lblKontoN_ = nullptr, *lblVidNalog_ = nullptr;
  QCheckBox *chkFin_ = nullptr, *chkBlag_ = nullptr, *chkOS_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::finance
