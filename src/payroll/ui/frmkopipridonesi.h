#pragma once
// "Kopiranje Pridonesi ": the rates of one municipality taken from another
// company database, chosen in a year folder's list of companies, into a
// municipality of the open company.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dx {
class CompanyLists;
}

namespace dx::payroll {

class FrmKopiPridonesi : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 7155;
  static constexpr int kHeightTw = 5400;

  explicit FrmKopiPridonesi(QWidget* parent = nullptr);

  // Points the file list at a folder: its company databases.
  void showFolder(const QString& folder);
  QString folder() const;
  void kopiraj();  // "kopiraj"

 private:
  // Names the municipality of `box` on `label`; false when there is none.
  bool nameMunicipality(QLineEdit* box, QLabel* label);
  void exitClicked();

  CompanyLists* companies_ = nullptr;
  QLineEdit *txtFirma_ = nullptr, *txtOpstina_ = nullptr, *txtOpstina1_ = nullptr;
  QLabel *lblOpstina_ = nullptr, *lblOpstina1_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::payroll
