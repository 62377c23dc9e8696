// The company's profile as a new user meets it: chosen when "nova firma"
// makes the company, shown beside the company's own data, changed in the
// help window by the administrator of the rights, and read by the client
// invoice book's workbook import, which under a profile that reads no
// workbook says so, naming the profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>

#include "access/core/password.h"
#include "app/core/login.h"
#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "app/ui/application.h"
#include "app/ui/frmfirma.h"
#include "app/ui/mainwindow.h"
#include "client_workbooks.h"
#include "codelists/ui/frmdelpar.h"
#include "common/core/clock.h"
#include "common/core/company_profile.h"
#include "common/core/db/db_place.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "look.h"
#include "testenv.h"
#include "vat/core/client_import.h"
#include "vat/ui/frmknigaqelvan.h"

using namespace dx;

namespace company_profile_test {

class CompanyProfileTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    QDir().mkpath(yearFolder(2013));
    setTodayForTests(QDate(2013, 3, 20));
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
    vat::FrmKnigaQelvan::setInvoiceTakenForTests(false);
    // The root's first company makes the rights database; its users.
    ASSERT_TRUE(app::createCompany(yearFolder(2013), "prva").isOk());
    addUser("ANA", 4);
    addUser("BOBI", 3);
  }
  void TearDown() override {
    setTodayForTests({});
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    unregisterWindow("frmFirma");
    DxTest::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A user with every right at `level` (the first company made the rights
  // database).
  static void addUser(const QString& name, int level) {
    ASSERT_TRUE(openDatabase("t_r", rightsDbPath()).ok);
    QStringList cols{"dozVraboten", "dozLozinka"};
    QVariantList values{name, access::makeVerifier("pw" + name, 1000)};
    for (const char* f : kRightsFields) {
      cols << f;
      values << level;
    }
    exec(QSqlDatabase::database("t_r"),
         QString("INSERT INTO datPristap (%1) VALUES (?%2)").arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)),
         values);
    closeDatabase("t_r");
  }
  // "nova firma" under the profile chosen below it (the template's lists
  // left out), then the login into it.
  void makeAndLogIn(const QString& code, const QString& profil, const QString& user = "ANA") {
    app::FrmFirma* w = companyWindow();
    EXPECT_EQ(w->cboProfil->currentText(), kProfilOsnoven);  // proposed
    dxtest::shoot(w, "company-window-profile");
    if (!profil.isEmpty()) w->cboProfil->setCurrentText(profil);
    msgs.inputs.push_back(code);
    msgs.answers.push_back(MsgAnswer::No);
    w->onNovaFirma();
    logIn(w, user);
    ASSERT_EQ(firma().PatekaFirma, yearFolder(2013) + "/" + code + ".db") << msgs.texts().join("\n").toStdString();
    closeWindow("frmDelPar");
  }
  app::FrmFirma* companyWindow() {
    app::dispatch("mnuGodina");
    auto* w = findWindow<app::FrmFirma>("frmFirma");
    w->txtAktivnaGodina->setText("2013");
    w->onZapisi();
    return w;
  }
  static void logIn(app::FrmFirma* w, const QString& user) {
    w->txtLozinka->setText("pw" + user);
    w->onOk();
    settle();
  }
  // The accounts, partners and unit of the client's invoices.
  static void clientCodes() {
    QSqlQuery q(bazaFirma());
    for (const char* k : {"22000", "22100", "12000", "66000", "13001", "13002", "23001", "23002", "99018", "99518",
                          "99005", "99505"})
      EXPECT_TRUE(q.exec(QString("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('%1', 'Konto %1', -1)").arg(k)));
    EXPECT_TRUE(q.exec("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (25, 'Dobavuvac 25'), (26, 'Dobavuvac 26')"));
    EXPECT_TRUE(q.exec("INSERT INTO dPatnik (patKluc, patIme, patRabatSki) VALUES (2001, 'Prodavnica 1', 0)"));
  }
  // The client's workbook of incoming invoices (sheet "VLEZNI": F-100 of
  // partner 25, F-101 of partner 26) taken into the book; the first invoice
  // booked.  What the import said.
  QStringList importWorkbook() {
    const QString folder = QDir(jFolder()).filePath("Prenos");
    QDir().mkpath(folder);
    const QString path = dxtest::clientTwin(QDir(folder).filePath("vlezni mart.xlsx"));
    auto* w = new vat::FrmKnigaQelvan;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    settle();
    msgs.clear();
    w->chooseWorkbook(path);
    w->findChild<QComboBox*>("cmbSheets")->setCurrentText("VLEZNI");
    w->prevzemi();
    settle();
    const QStringList said = msgs.texts();
    if (auto* konto = w->findChild<QLineEdit*>("txtKonto1");
        konto && !w->findChild<QLineEdit*>("txtFraBroj")->text().trimmed().isEmpty()) {
      konto->setText("66000");
      w->zapisi();
      settle();
    }
    w->close();
    settle();
    return said;
  }
  static QStringList booked() {
    return dxtest::rows(bazaFirma(), "SELECT DISTINCT nalDokument FROM dNalog WHERE nalVid = 'TF' ORDER BY 1");
  }
  static QString stored() { return scalar(bazaFirma(), "SELECT prfProfil FROM dProfil").toString(); }

  std::unique_ptr<app::MainWindow> main;
};

TEST_F(CompanyProfileTest, TheProfileChosenForANewCompanyIsKeptShownAndReadByTheImport) {
  makeAndLogIn("qelvan", kProfilQelvan);
  EXPECT_EQ(stored(), kProfilQelvan);
  EXPECT_EQ(firma().ProfilFirma, kProfilQelvan);
  // Beside the company's own data.
  codelists::FrmDelPar* p = codelists::showOwnCompanyData();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->profileNote()->isVisibleTo(p));
  EXPECT_EQ(p->profileNote()->text(), cyr::toDisplay("profil na firmata: ") + kProfilQelvan);
  // In a place of its own: over no box and no other label.
  const QRect note = p->profileNote()->geometry();
  EXPECT_GE(note.width(), p->profileNote()->fontMetrics().horizontalAdvance(p->profileNote()->text()));
  for (QWidget* other : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (other != p->profileNote() && other->isVisibleTo(p))
      EXPECT_FALSE(other->geometry().intersects(note)) << other->objectName().toStdString();
  dxtest::shoot(p, "partner-own-profile");
  closeWindow("frmDelPar");

  clientCodes();
  const QStringList said = importWorkbook();
  EXPECT_TRUE(said.isEmpty()) << said.join("\n").toStdString();
  EXPECT_EQ(booked(), QStringList{"F-100/25"});
}

TEST_F(CompanyProfileTest, UnderTheDefaultProfileTheImportSaysSoAndTheSetUpChangesIt) {
  makeAndLogIn("osnovna", {});
  EXPECT_EQ(stored(), kProfilOsnoven);
  EXPECT_EQ(firma().ProfilFirma, kProfilOsnoven);
  clientCodes();
  // The sheet holds two invoices: the closing names the profile, not an
  // empty sheet.
  const QString closing = QString("Nitu eden dokument ne e prevzemen.\n") +
                          profileReadsNothing(kProfilOsnoven, {kProfilQelvan, kProfilQuMex, kProfilPelmora});
  EXPECT_EQ(importWorkbook(), QStringList{closing});
  EXPECT_EQ(closing,
            "Nitu eden dokument ne e prevzemen.\nPod profilot na firmata ProfilOsnoven ovde ne se cita nisto (se "
            "cita samo pod ProfilQelvan, ProfilQuMex, ProfilPelmora).");
  EXPECT_TRUE(booked().isEmpty());

  // The company's set-up in the help window, for the administrator of the
  // rights: the profile changed there is the company's at once.
  app::dispatch("mnuPomos");
  QWidget* pomos = findWindow("frmPomos");
  ASSERT_NE(pomos, nullptr);
  auto* profil = pomos->findChild<QComboBox*>("cboProfil");
  ASSERT_NE(profil, nullptr);
  EXPECT_TRUE(profil->isEnabled());
  EXPECT_EQ(profil->currentText(), kProfilOsnoven);
  dxtest::shoot(pomos, "help-window-profile");
  const int qelvan = profil->findText(kProfilQelvan);
  profil->setCurrentIndex(qelvan);
  emit profil->activated(qelvan);
  settle();
  EXPECT_EQ(stored(), kProfilQelvan);
  EXPECT_EQ(firma().ProfilFirma, kProfilQelvan);
  closeWindow("frmPomos");
  settle();
  EXPECT_TRUE(importWorkbook().isEmpty());
  EXPECT_EQ(booked(), QStringList{"F-100/25"});

  // The next login reads it; a user below level 4 sees it and cannot change it.
  app::FrmFirma* w = companyWindow();
  w->chooseFile("osnovna.db");
  logIn(w, "BOBI");
  ASSERT_EQ(firma().PatekaFirma, yearFolder(2013) + "/osnovna.db");
  EXPECT_EQ(firma().ProfilFirma, kProfilQelvan);
  app::dispatch("mnuPomos");
  pomos = findWindow("frmPomos");
  ASSERT_NE(pomos, nullptr);
  EXPECT_EQ(pomos->findChild<QComboBox*>("cboProfil")->currentText(), kProfilQelvan);
  EXPECT_FALSE(pomos->findChild<QComboBox*>("cboProfil")->isEnabled());
  const Result refused = app::changeCompanyProfile(bazaFirma(), firma().DozvoliKorisnik, kProfilPelmora);
  EXPECT_EQ(refused.message(), app::kMsgMenuSettingNoRight);
  EXPECT_EQ(stored(), kProfilQelvan);
  // A profile the program does not know is made by no "nova firma".
  EXPECT_EQ(app::createCompany(yearFolder(2013), "treta", "ProfilNepoznat").message(),
            QString(kMsgUnknownProfile).arg("ProfilNepoznat"));
  EXPECT_FALSE(databaseExists(yearFolder(2013) + "/treta.db"));
}

}  // namespace company_profile_test
