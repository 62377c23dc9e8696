#pragma once
// The company and year window: the active year, the company databases of a
// year folder, the password and the login.
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class QFileSystemModel;
class QModelIndex;

namespace dx::app {

class FrmFirma : public QWidget {
  Q_OBJECT
 public:
  explicit FrmFirma(QWidget* parent = nullptr);

  // The controls, by their names, for the main window and for tests.
  QLineEdit* txtAktivnaGodina = nullptr;
  QLineEdit* txtLozinka = nullptr;
  QListWidget* filDatoteki = nullptr;
  QTreeView* Dir1 = nullptr;
  QLabel* txtIzbor = nullptr;
  QLabel* txtGodina = nullptr;
  QPushButton* cmdIzbor = nullptr;
  QPushButton* cmdPrijavi = nullptr;
  QPushButton* cmdAG = nullptr;
  QPushButton* cmdIzlezi = nullptr;

  // Lists the company databases of a folder.
  void listFolder(const QString& folder);
  void chooseFile(const QString& fileName);
  bool checkYearBox();

 signals:
  void loggedIn();

 public slots:
  // Lists the company databases of the folder shown again (after another
  // window made or changed some).
  void refreshFiles() { listFolder(folder_); }
  void onOk();
  void onNovaFirma();
  void onZapisi();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void prikaziGodina(int year);
  // Makes `ix` the folder list's current folder without emptying the files.
  void selectFolder(const QModelIndex& ix);
  QFileSystemModel* dirs_ = nullptr;
  QString folder_;
  // The company "nova firma" made in this window: the first login into it
  // opens the company's own data (partner 1).
  QString newCompany_;
  bool selectingFolder_ = false;
};

}  // namespace dx::app
