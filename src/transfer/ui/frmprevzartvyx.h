#pragma once
// "Prevzemanje Podatoci od: Vyx-Tarn, Hupo, Jovtrek ...": a branch's
// database chosen in the exchange folder J/Prenos taken over into the open
// company (transfer/core/branch_transfer.h).  The folder list shows the
// exchange folder and the folders inside it; the file list first shows the
// branch files of the company's profile, and every database of a folder
// clicked.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dx::transfer {

class FrmPrevzArtVyx : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidthTw = 5650;
  static constexpr int kHeightTw = 7500;

  explicit FrmPrevzArtVyx(QWidget* parent = nullptr);

  // Lists the files of `folder` that match `pattern`.
  void showFolder(const QString& folder, const QString& pattern);
  QString folder() const { return folder_; }
  void prevzemi();  // "Prevzemi"

 private:
  QListWidget *Dir1_ = nullptr, *filDatoteki_ = nullptr;
  QLineEdit* txtFirma_ = nullptr;
  QLabel* lblDoKade_ = nullptr;
  QPushButton *cmdPrevzemi_ = nullptr, *cmdIzlez_ = nullptr;
  QString folder_;
};

}  // namespace dx::transfer
