#pragma once
// "Kopiranje Nalozi": copies one journal, all its lines, from a company
// database of any year folder into the open company, under the kind and
// number the user chooses.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dx {
class CompanyLists;
}

namespace dx::finance {

class FrmKopiNalog : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKopiNalog";
  static constexpr const char* kTitle = "Kopiranje Nalozi";
  static constexpr int kWidthTw = 8300;
  static constexpr int kHeightTw = 6000;

  explicit FrmKopiNalog(QWidget* parent = nullptr);

  // Points the file list at a year folder (a folder under K).
  void showFolder(const QString& folder);
  // Runs the copy ("kopiraj").
  void kopiraj();

 private:
  CompanyLists* companies_ = nullptr;
  QLineEdit *txtFirma_ = nullptr, *txtVidNalog_ = nullptr, *txtBrojNalog1_ = nullptr, *txtVidNalog1_ = nullptr,
            *txtBrojK1_ = nullptr;
  QLabel *lblVidNalog_ = nullptr, *lblVidNalog1_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
  bool copied_ = false;
};

}  // namespace dx::finance
