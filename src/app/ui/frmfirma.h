#pragma once
// The company and year window: the active year, the company databases of a
// year folder, the password and the login.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace dx::app {

// The question of "nova firma" about the common code lists (Yes by
// default): it fills the new company from the program's template of the
// year, %1 where that template lies (its file, or its database on the
// server).
inline constexpr const char* kMsgFillFromProgramTemplate =
    "Dali novata firma da se popolni so zaednickite sifrarnici od sablonot na programata ?\n"
    "(konten plan, tarifi za DDV, vidovi nalozi i dokumenti, delovni edinici, blagajni i vidovi kasa "
    "primi/isplati)\n"
    "Sablonot: %1";

class FrmFirma : public QWidget {
  Q_OBJECT
 public:
  explicit FrmFirma(QWidget* parent = nullptr);

  // The controls, by their names, for the main window and for tests.
  QLineEdit* txtAktivnaGodina = nullptr;
  QLineEdit* txtLozinka = nullptr;
  QListWidget* filDatoteki = nullptr;
  // The years alone (offeredYearFolders()), by their folders' names.
  QListWidget* Dir1 = nullptr;
  QLabel* txtIzbor = nullptr;
  QLabel* txtGodina = nullptr;
  QPushButton* cmdIzbor = nullptr;
  QPushButton* cmdPrijavi = nullptr;
  QPushButton* cmdAG = nullptr;
  QPushButton* cmdIzlezi = nullptr;
  // The profile "nova firma" gives the company it makes ("ProfilOsnoven"
  // proposed); the names as the program knows them, in Latin letters.
  QComboBox* cboProfil = nullptr;

  // Lists the company databases of a folder, each as a list shows it
  // (listedCompanyName: on a server its code).
  void listFolder(const QString& folder);
  // Chooses the company database of the file name `fileName` ("abc.db").
  void chooseFile(const QString& fileName);
  // The file name of the company database a list item stands for.
  static QString fileOf(const QListWidgetItem* it);
  bool checkYearBox();
  // The company database chosen: the path txtIzbor names (which shows it as
  // the screen names a database: on a server the server and the database).
  QString chosenPath() const;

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
  // Lists the year folders again, the one listed current, without
  // emptying the files.
  void showYears();
  QString folderOf(const QListWidgetItem* it) const;
  QListWidgetItem* itemOf(const QString& fileName) const;
  QString folder_;
  // The company "nova firma" made in this window: the first login into it
  // opens the company's own data (partner 1).
  QString newCompany_;
  QString chosen_;  // the path chooseFile() chose
  bool selectingFolder_ = false;
};

}  // namespace dx::app
