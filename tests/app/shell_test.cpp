#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "app/ui/application.h"
#include "app/ui/frmfirma.h"
#include "app/core/login.h"
#include "app/ui/mainwindow.h"
#include "app/core/menu.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/db/server.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx;
using namespace dx::app;

namespace {

// A company as the company window lists it: its file's name, on a server
// (where no file stands for it) its code.
QString listedAs(const char* code) { return dxtest::onServer() ? QString(code) : QString(code) + ".db"; }

class ShellTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    main = std::make_unique<MainWindow>();
    installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    setDispatchHost({});
    unregisterWindow("frmFirma");
    DxTest::TearDown();
  }
  // The user ANA of the password "pw", without journal rights.
  static void addAna() {
    openDatabase("t_r", rightsDbPath());
    exec(QSqlDatabase::database("t_r"), "INSERT INTO datPristap (dozVraboten, dozLozinka, dozNalozi) VALUES (?, ?, 0)",
         {"ANA", access::makeVerifier("pw", 1000)});
    closeDatabase("t_r");
  }
  FrmFirma* firmaWindow() {
    dispatch("mnuGodina");
    return findWindow<FrmFirma>("frmFirma");
  }
  std::unique_ptr<MainWindow> main;
};

TEST_F(ShellTest, MenuCaptionsAndStates) {
  ASSERT_NE(main->item("mnuNalKniz"), nullptr);
  EXPECT_EQ(main->item("mnuNalKniz")->text(), "&1. Nalog za knizanje");
  EXPECT_EQ(main->item("mnuGodina")->text(), "&1. Izbor na druga Firma / Godina ");
  EXPECT_FALSE(main->item("mnuDDVqelvan")->isVisible());
  EXPECT_FALSE(main->item("mnuMagMat")->isVisible());
  EXPECT_FALSE(main->item("mnuCenaCinenje")->isEnabled());
  // The exit item stands on the menu bar itself.
  EXPECT_TRUE(main->menuBar()->actions().contains(main->item("mnuIzlez")));
  EXPECT_TRUE(main->item("mnuGodina")->isEnabled());
}

TEST_F(ShellTest, CompanyWindowIsSingleAndChecksTheYear) {
  FrmFirma* w = firmaWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Izbor na Firma / Godina");
  EXPECT_EQ(w->txtAktivnaGodina->text(), "2013");  // a new installation: the current year
  w->txtLozinka->setText("abc");
  EXPECT_EQ(w->txtLozinka->displayText(), "***");
  EXPECT_EQ(firmaWindow(), w);
  EXPECT_EQ(w->txtLozinka->text(), "abc");

  w->txtAktivnaGodina->setText("2009");
  EXPECT_FALSE(w->checkYearBox());
  EXPECT_EQ(msgs.lastText(), "Molam odberete Aktivna Godina  pogolema od 2009 i pomala od 2051 !!!");
  // Leaving the box within the window checks it; another window taking the
  // focus (the message itself) does not.
  msgs.clear();
  QFocusEvent into(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(w->txtAktivnaGodina, &into);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(w->txtAktivnaGodina, &away);
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(w->txtAktivnaGodina, &back);
  EXPECT_TRUE(msgs.shown.empty());
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w->txtAktivnaGodina, &tab);
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete Aktivna Godina  pogolema od 2009 i pomala od 2051 !!!"});
  // In the active window: tabbing out of a wrong year tells it once and
  // keeps the focus in the box.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->txtAktivnaGodina->setFocus(Qt::TabFocusReason);
  msgs.clear();
  w->cmdAG->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(msgs.texts(), QStringList{"Molam odberete Aktivna Godina  pogolema od 2009 i pomala od 2051 !!!"});
  EXPECT_TRUE(w->txtAktivnaGodina->hasFocus());
  w->txtAktivnaGodina->setText("");
  EXPECT_TRUE(w->checkYearBox());
  EXPECT_EQ(w->txtAktivnaGodina->text(), "2013");  // the fixed today's year
}

TEST_F(ShellTest, YearBoxTakesDigitsOnly) {
  FrmFirma* w = firmaWindow();
  w->txtAktivnaGodina->clear();
  QTest::keyClicks(w->txtAktivnaGodina, "20a1x4");
  EXPECT_EQ(w->txtAktivnaGodina->text(), "2014");
  EXPECT_EQ(msgs.beeps, 2);
}

TEST_F(ShellTest, PartnerPlaceAndBankItemsOpenTheirWindows) {
  openSession(makeCompany(2013, "proba"));
  RightsRow& r = firma().DozvoliKorisnik;
  r.open = r.hasRow = true;
  const std::pair<const char*, const char*> items[] = {
      {"mnuDobkup", "frmDelPar"}, {"mnuMesta", "frmMesto"}, {"mnuBanki", "frmBanka"}};
  for (const auto& [item, window] : items) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(main->item(item)->isEnabled());
    r.levels[rightsFieldIndex("dozSifrarnici")] = 0;
    msgs.clear();
    EXPECT_EQ(dispatch(item), Outcome::Refused);
    EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Sifrarnicite");
    EXPECT_EQ(findWindow(window), nullptr);
    r.levels[rightsFieldIndex("dozSifrarnici")] = 1;
    EXPECT_EQ(dispatch(item), Outcome::Shown);
    EXPECT_NE(findWindow(window), nullptr);
  }
}

TEST_F(ShellTest, LoginSetsCaptionAndEnablesTheSession) {
  const QString p = makeCompany(2013, "abc");
  addAna();
  FrmFirma* w = firmaWindow();
  w->txtAktivnaGodina->setText("2013");
  w->onZapisi();
  ASSERT_EQ(w->filDatoteki->count(), 1);
  EXPECT_EQ(w->filDatoteki->item(0)->text(), listedAs("abc"));
  w->chooseFile("abc.db");
  EXPECT_EQ(w->txtIzbor->text(), screenName(p));

  w->txtLozinka->setText("pogresno");
  w->onOk();
  EXPECT_EQ(msgs.lastText(), "Nemate prijaveno takva Lozinka");
  EXPECT_EQ(findWindow("frmFirma"), w);

  w->txtLozinka->setText("pw");
  w->onOk();
  EXPECT_EQ(main->windowTitle(), screenName(p) + "  korisnik: ANA");
  QApplication::processEvents();
  EXPECT_EQ(findWindow("frmFirma"), nullptr);

  // A user without journal rights is refused with the item's text.
  msgs.clear();
  EXPECT_EQ(dispatch("mnuNalKniz"), Outcome::Refused);
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Nalozite za knizenje");
}

TEST_F(ShellTest, FolderListMovesEmptyTheFilesUntilClickedOrFocused) {
  const QString p = makeCompany(2013, "abc");
  QDir().mkpath(yearFolder(2014));
  FrmFirma* w = firmaWindow();
  auto row = [w](int year) {
    const auto items = w->Dir1->findItems(QString::number(year), Qt::MatchExactly);
    return items.isEmpty() ? -1 : w->Dir1->row(items.first());
  };
  ASSERT_GE(row(2014), 0);
  EXPECT_EQ(w->Dir1->currentRow(), row(2013));
  ASSERT_EQ(w->filDatoteki->count(), 1);
  w->chooseFile("abc.db");
  EXPECT_EQ(w->chosenPath(), p);

  // Moving to another folder empties the file list and leaves the choice.
  w->Dir1->setCurrentRow(row(2014));
  EXPECT_EQ(w->filDatoteki->count(), 0);
  EXPECT_EQ(w->chosenPath(), p);
  w->Dir1->setCurrentRow(row(2013));
  EXPECT_EQ(w->filDatoteki->count(), 0);

  // The focus lists the files of the current folder again.
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(w->Dir1, &in);
  ASSERT_EQ(w->filDatoteki->count(), 1);
  EXPECT_EQ(w->filDatoteki->item(0)->text(), listedAs("abc"));
}

// The company window lists the year's companies alone: not the template of
// the common code lists (which "nova firma" fills from), not a file that is
// no company database.  On a server it and the main window's title name the
// server and the database, not the workstation's folders.
TEST_F(ShellTest, TheCompanyWindowListsCompaniesAloneAndNamesWhereTheyAre) {
  const QString p = makeCompany(2013, "abc");
  makeCompany(2013, "_sifrarnici");
  if (!dxtest::onServer()) {
    QFile junk(yearFolder(2013) + "/lose.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("ova ne e baza");
    junk.close();
    ASSERT_TRUE(schema::createDatabase(schema::DbKind::Naslov, yearFolder(2013) + "/drugo.db"));
  }
  EXPECT_EQ(companyFiles(yearFolder(2013)), QStringList{"abc.db"});
  addAna();
  FrmFirma* w = firmaWindow();
  w->txtAktivnaGodina->setText("2013");
  w->onZapisi();
  ASSERT_EQ(w->filDatoteki->count(), 1);
  w->chooseFile("abc.db");
  const QString shown = dxtest::onServer() ? server::where() + " / " + server::companyDatabase(2013, "abc")
                                           : QDir::toNativeSeparators(p);
  EXPECT_EQ(screenName(p), shown);
  EXPECT_EQ(w->txtIzbor->text(), shown);
  EXPECT_EQ(w->txtGodina->text(), dxtest::onServer() ? server::where() + " / " + server::setting().prefix + "2013_"
                                                     : QDir::toNativeSeparators(yearFolder(2013)));
  // The question of "nova firma" says where it fills the new company from.
  msgs.inputs.push_back(QString("nova"));
  msgs.answers.push_back(MsgAnswer::No);
  w->onNovaFirma();
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text,
            QString(kMsgFillFromProgramTemplate).arg(screenName(yearFolder(2013) + "/_sifrarnici.db")));
  w->chooseFile("abc.db");
  w->txtLozinka->setText("pw");
  w->onOk();
  EXPECT_EQ(main->windowTitle(), shown + "  korisnik: ANA");
}

// The folder list holds the years alone: K/Backup with its backup sets,
// K/Bilansi with the statement workbooks and a folder inside a year are no
// year.  None of them lists a company, and "nova firma" there makes none (on
// a server workstation no SQLite file either): it says where a company goes,
// before it asks for the code.
TEST_F(ShellTest, TheFolderListOffersYearsAloneAndNoCompanyIsMadeElsewhere) {
  makeCompany(2013, "abc");
  QDir().mkpath(yearFolder(2012));
  const QString set = kFolder() + "/Backup/20130405-101010";
  ASSERT_TRUE(schema::createDatabase(schema::DbKind::Company, set + "/K/2013/abc.db"));
  ASSERT_TRUE(schema::createDatabase(schema::DbKind::Rights, set + "/K/Pristap.db"));
  ASSERT_TRUE(QDir().mkpath(kFolder() + "/Bilansi/abc"));
  ASSERT_TRUE(QDir().mkpath(yearFolder(2013) + "/podpapka"));
  FrmFirma* w = firmaWindow();
  QStringList years;
  for (int i = 0; i < w->Dir1->count(); ++i) years << w->Dir1->item(i)->text();
  EXPECT_EQ(years, (QStringList{"2012", "2013"}));

  for (const QString& folder : {kFolder() + "/Backup", set, set + "/K/2013", kFolder() + "/Bilansi",
                                kFolder() + "/Bilansi/abc", yearFolder(2013) + "/podpapka", kFolder()}) {
    SCOPED_TRACE(folder.toStdString());
    w->listFolder(folder);
    EXPECT_EQ(w->filDatoteki->count(), 0);
    msgs.clear();
    msgs.inputs.push_back(QString("nova"));
    w->onNovaFirma();
    EXPECT_EQ(msgs.texts(), QStringList{QString("%1\n%2").arg(
                                kMsgNewCompanyRefused,
                                QString(kMsgNewCompanyNotInYear).arg(QDir::toNativeSeparators(folder)))});
    EXPECT_EQ(msgs.inputs.size(), 1u);  // no code was asked for
    msgs.inputs.clear();
    EXPECT_FALSE(QFileInfo::exists(folder + "/nova.db"));
    // Not through the core either: the new-company tool's way in.
    const ResultOf<QString> made = createCompany(folder, "nova");
    EXPECT_TRUE(made.isRefused());
    EXPECT_FALSE(QFileInfo::exists(folder + "/nova.db"));
  }
  EXPECT_FALSE(databaseExists(yearFolder(2013) + "/nova.db"));
  // The year folder still takes its new company.
  w->listFolder(yearFolder(2013));
  msgs.inputs.push_back(QString("nova"));
  msgs.answers.push_back(MsgAnswer::No);
  w->onNovaFirma();
  EXPECT_TRUE(databaseExists(yearFolder(2013) + "/nova.db"));
  EXPECT_EQ(w->filDatoteki->count(), 2);
}

TEST_F(ShellTest, NewCompanyNeedsAPlainName) {
  FrmFirma* w = firmaWindow();
  msgs.inputs.push_back(QString("../izlez"));
  w->onNovaFirma();
  EXPECT_TRUE(msgs.lastText().startsWith("Pogresna sifra na firma"));
  msgs.inputs.push_back(QString("nova"));
  msgs.answers.push_back(MsgAnswer::No);  // no common code lists: no template either
  w->onNovaFirma();
  EXPECT_TRUE(databaseExists(yearFolder(2013) + "/nova.db"));  // a file, or a database on the server
  EXPECT_EQ(w->filDatoteki->count(), 1);
}

// A server the company window cannot use: its message at the window, no
// session opened, and the window stays for another choice.
TEST_F(ShellTest, AServerThatCannotServeIsToldAtTheCompanyWindow) {
  const server::Setting usable = server::setting();  // no server on a files run
  server::Setting down;
  down.host = root->path() + "/no-server";
  down.port = 5999;
  down.user = "nikoj";
  server::Setting badSetting = down;
  badSetting.prefix = "Los prefiks";
  struct Case {
    const char* name;
    server::Setting setting;
    QString message;  // the beginning of the message
    bool atTheListing;
  };
  std::vector<Case> cases = {
      {"down", down, QString(server::kMsgServerDown).arg(down.host + ":5999"), true},
      {"setting", badSetting, server::settingProblem(badSetting), true},
  };
  if (dxtest::onServer()) {
    server::Setting refused = usable;
    refused.user = "dx_nikoj";
    const QString where = usable.host + ":" + QString::number(usable.port);
    cases.push_back({"refused", refused, QString(server::kMsgServerRefused).arg(where, "dx_nikoj"), true});
    cases.push_back({"no database", usable,
                     QString(server::kMsgNoServerDatabase).arg(where, server::companyDatabase(2013, "abc")), false});
  }
  const QString title = main->windowTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server::writeSetting(c.setting);
    msgs.clear();
    FrmFirma* w = firmaWindow();
    w->txtAktivnaGodina->setText("2013");
    w->onZapisi();
    EXPECT_EQ(w->filDatoteki->count(), 0);
    if (c.atTheListing) {
      ASSERT_FALSE(msgs.shown.empty());
      EXPECT_TRUE(msgs.lastText().startsWith(c.message)) << msgs.lastText().toStdString();
    }
    msgs.clear();
    w->txtIzbor->setText(yearFolder(2013) + "/abc.db");
    w->txtLozinka->setText("pw");
    w->onOk();
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_TRUE(msgs.lastText().startsWith(c.message)) << msgs.lastText().toStdString();
    EXPECT_EQ(msgs.shown.back().icon, MsgIcon::Critical);
    EXPECT_TRUE(firma().PatekaFirma.isEmpty());
    EXPECT_FALSE(bazaFirma().isOpen());
    EXPECT_FALSE(bazaPristap().isOpen());
    EXPECT_EQ(findWindow("frmFirma"), w);
    EXPECT_EQ(main->windowTitle(), title);
    if (c.atTheListing) {
      // "nova firma" is told the same and makes nothing.
      msgs.clear();
      msgs.inputs.push_back(QString("nova"));
      w->onNovaFirma();
      ASSERT_FALSE(msgs.shown.empty());
      EXPECT_TRUE(msgs.lastText().startsWith(c.message)) << msgs.lastText().toStdString();
      EXPECT_EQ(w->filDatoteki->count(), 0);
      EXPECT_TRUE(w->txtIzbor->text().endsWith("/abc.db"));
    }
    closeAllWindows();
    QApplication::processEvents();
  }
  server::writeSetting(usable);
}

}  // namespace

namespace {

TEST_F(ShellTest, EnterInThePasswordBoxIsOkAndANewCompanyIsTheChosenOne) {
  addAna();
  FrmFirma* w = firmaWindow();
  w->txtAktivnaGodina->setText("2013");
  w->onZapisi();
  makeCompany(2013, "abc");
  msgs.inputs.push_back(QString("nova"));
  msgs.answers.push_back(MsgAnswer::No);  // no common code lists: no template either
  w->onNovaFirma();
  const QString created = yearFolder(2013) + "/nova.db";
  ASSERT_TRUE(databaseExists(created));
  ASSERT_EQ(w->filDatoteki->count(), 2);
  ASSERT_NE(w->filDatoteki->currentItem(), nullptr);
  EXPECT_EQ(w->filDatoteki->currentItem()->text(), listedAs("nova"));
  EXPECT_TRUE(w->filDatoteki->currentItem()->isSelected());
  EXPECT_EQ(w->chosenPath(), created);

  // A wrong password by Enter is refused as OK refuses it; the right one logs in.
  w->txtLozinka->setText("pogresno");
  QTest::keyClick(w->txtLozinka, Qt::Key_Return);
  EXPECT_EQ(msgs.lastText(), "Nemate prijaveno takva Lozinka");
  w->txtLozinka->setText("pw");
  QTest::keyClick(w->txtLozinka, Qt::Key_Return);
  EXPECT_EQ(firma().PatekaFirma, created);
  EXPECT_EQ(main->windowTitle(), screenName(created) + "  korisnik: ANA");
}

}  // namespace
