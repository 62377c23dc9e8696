// The windows of the code-list copy and of the distribution as a user goes
// through them: the opening state of the boxes and the two options, the
// source or template picked from the list, the run with its messages, the
// exit, the company window told about the run, and the console's guard.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "app/ui/frmfirma.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "look.h"
#include "test_rights.h"
#include "testenv.h"
#include "transfer/core/codelist_copy.h"
#include "transfer/core/copy_console.h"
#include "transfer/core/distribution.h"
#include "transfer/ui/copy_console_ui.h"
#include "transfer/ui/frmprevzemi.h"
#include "transfer/ui/frmvcitajkplan.h"
#include "transfer/ui/transfer_windows.h"

using namespace dx::transfer;

class TransferWindows : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    source = makeCompany(2013, "stara");
    target = makeCompany(2014, "nova");
    ASSERT_TRUE(dx::openDatabase("tw_src", source).ok);
    {
      QSqlQuery q = dx::exec(QSqlDatabase::database("tw_src", false),
                             "INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('100', 'Ziro smetka'), ('120', 'Kupuvaci')");
      ASSERT_FALSE(q.lastError().isValid());
    }
    dx::closeDatabase("tw_src");
    openSession(target);
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r = transfertest::rightsWith("dozSifrarnici", 3);
    r.levels[dx::rightsFieldIndex("dozDDV")] = 4;
    registerTransferWindows();
    dx::registerWindow("frmFirma", [] { return new dx::app::FrmFirma; }, dx::WindowScope::Independent);
  }
  void TearDown() override {
    setPasswordPromptForTests({});
    dx::closeAllWindows();
    QApplication::processEvents();
    dx::unregisterWindow("frmFirma");
    DxTest::TearDown();
  }
  template <class W>
  static W* open(const char* name) {
    auto* w = dynamic_cast<W*>(dx::showWindow(name));
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  static void click(QWidget* w, const char* name) {
    auto* b = w->findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
    QApplication::processEvents();
  }
  static void pickFile(QWidget* w, const QString& name) {
    auto* files = w->findChild<QListWidget*>("filDatoteki");
    ASSERT_NE(files, nullptr);
    const auto found = files->findItems(dxtest::listedCompany(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
  }
  static QStringList files(QWidget* w) {
    QStringList out;
    auto* l = w->findChild<QListWidget*>("filDatoteki");
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  QString source, target;
};

TEST_F(TransferWindows, TheCopyWindowCopiesFromLastYearAndStaysOpen) {
  auto* w = open<FrmPrevzemi>(kCopyWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QString(kCopyCaption) + QDir::toNativeSeparators(dxtest::shownCompany(target)));
  EXPECT_EQ(files(w), QStringList{dxtest::listedCompany("stara.db")});
  int ticked = 0;
  for (const CopyBox& b : copyBoxes()) ticked += w->box(b.name)->isChecked() ? 1 : 0;
  EXPECT_EQ(ticked, 34);
  EXPECT_TRUE(w->findChild<QRadioButton*>("optSite")->isChecked());
  // Untick all, then tick all: the forty change, the consolidated chart keeps its state.
  w->box(kBoxConsolidated)->setChecked(true);
  click(w, "optNieden");
  for (const CopyBox& b : copyBoxes()) EXPECT_FALSE(w->box(b.name)->isChecked()) << b.name;
  EXPECT_TRUE(w->box(kBoxConsolidated)->isChecked());
  click(w, "optSite");
  for (const CopyBox& b : copyBoxes()) EXPECT_TRUE(w->box(b.name)->isChecked()) << b.name;
  w->box(kBoxConsolidated)->setChecked(false);

  // No source chosen.
  msgs.clear();
  click(w, "cmdPrevzemi");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgNotCopied);
  EXPECT_EQ(msgs.shown[0].title, kTitleCopy);

  // The company window open behind: the run refreshes its list and focuses its password.
  auto* company = dynamic_cast<dx::app::FrmFirma*>(dx::showWindow("frmFirma"));
  ASSERT_NE(company, nullptr);
  company->listFolder(dx::yearFolder(2014));
  makeCompany(2014, "dodadena");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  pickFile(w, "stara.db");
  EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(w->findChild<QLineEdit*>("txtFirma")->text())),
            QDir::cleanPath(dxtest::shownCompany(source)));
  dxtest::shoot(w, "frmPrevzemi");
  msgs.clear();
  click(w, "cmdPrevzemi");
  // One closing box, which names each list the source holds nothing of once.
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("|").toStdString();
  EXPECT_TRUE(msgs.shown.back().text.startsWith(QString(kMsgCopied) + "\n\nKonten plan (dKplan): dodadeni 2"))
      << msgs.shown.back().text.toStdString();
  const QStringList closing = msgs.shown.back().text.split("\n");
  ASSERT_TRUE(closing.contains(kMsgEmptyHead));
  for (const char* empty : {"Opisi na isplati", "Patni Nalozi", "Nomenklatura za Amort."})
    EXPECT_EQ(closing.count(empty), 1) << empty;
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kplKonto FROM dKplan ORDER BY kplKonto"), (QStringList{"100", "120"}));
  EXPECT_TRUE(files(company).contains(dxtest::listedCompany("dodadena.db")));
  EXPECT_EQ(QApplication::focusWidget(), company->txtLozinka);
  EXPECT_NE(dx::findWindow(kCopyWindow), nullptr);

  // Again: nothing new, and the report says so.
  msgs.clear();
  click(w, "cmdPrevzemi");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_TRUE(msgs.shown.back().text.startsWith(kCopyClosing.nothing)) << msgs.shown.back().text.toStdString();
  EXPECT_TRUE(msgs.shown.back().text.split("\n").contains(kMsgAllCodesPresent)) << msgs.shown.back().text.toStdString();

  // Exit after a source was chosen: no message.
  msgs.clear();
  click(w, "cmdIzlez");
  EXPECT_TRUE(msgs.shown.empty());
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow(kCopyWindow), nullptr);
}

TEST_F(TransferWindows, LeavingTheCopyWindowWithoutASourceSaysSo) {
  auto* w = open<FrmPrevzemi>(kCopyWindow);
  ASSERT_NE(w, nullptr);
  msgs.clear();
  click(w, "cmdIzlez");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgLeftWithoutCopy);
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::None);
}

TEST_F(TransferWindows, TheConsoleRefusesTheBookkeeperAndRunsForTheAdministrator) {
  auto* w = open<FrmPrevzemi>(kCopyWindow);
  ASSERT_NE(w, nullptr);
  msgs.clear();
  click(w, "cmdSQL");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgConsoleNoRight);

  QSqlQuery q = dx::exec(dx::bazaPristap(), "INSERT INTO datPristap (dozVraboten, dozLozinka, dozPristap) VALUES (?, ?, 4)",
                         {"ADMIN", dx::access::makeVerifier("tajna", 1000)});
  ASSERT_FALSE(q.lastError().isValid());
  dx::RightsRow& r = dx::firma().DozvoliKorisnik;
  r.levels[dx::rightsFieldIndex("dozPristap")] = 4;
  r.id = dx::scalar(dx::bazaPristap(), "SELECT MAX(dozId) FROM datPristap").toLongLong();
  setPasswordPromptForTests([](QWidget*) { return std::optional<QString>("pogresna"); });
  msgs.clear();
  click(w, "cmdSQL");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgConsoleWrongPassword);

  setPasswordPromptForTests([](QWidget*) { return std::optional<QString>("tajna"); });
  msgs.clear();
  msgs.inputs.push_back(QString("INSERT INTO dBanka (banKluc, banIme) VALUES (9, 'Od konzolata')"));
  msgs.answers.push_back(dx::MsgAnswer::Yes);
  click(w, "cmdSQL");
  ASSERT_EQ(msgs.prompts.size(), 1u);
  EXPECT_EQ(msgs.prompts[0], kMsgConsolePrompt);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, kMsgConsoleSure);
  EXPECT_EQ(msgs.shown[1].text, kMsgConsoleDone);
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT banIme FROM dBanka"), QStringList{"Od konzolata"});
}

TEST_F(TransferWindows, TheDistributionWindowHandsTheTemplateToItsKindAndCloses) {
  const QString tpl = makeCompany(2014, "_a");
  const QString other = makeCompany(2014, "zdruzenie");
  ASSERT_TRUE(dx::openDatabase("tw_tpl", tpl).ok);
  dx::exec(QSqlDatabase::database("tw_tpl", false), "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (81, 'Opsta', 18)");
  dx::closeDatabase("tw_tpl");
  ASSERT_TRUE(dx::openDatabase("tw_other", other).ok);
  dx::exec(QSqlDatabase::database("tw_other", false), "UPDATE dDobkup SET dobCena = 2 WHERE dobKluc = 1");
  dx::closeDatabase("tw_other");

  auto* w = open<FrmVcitajKPlan>(kDistributionWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(files(w), QStringList{dxtest::listedCompany("_a.db")});
  EXPECT_FALSE(w->box("chkReval")->isChecked());
  EXPECT_TRUE(w->box("chkTarifi")->isChecked());
  EXPECT_EQ(w->findChild<QLineEdit*>("txtKakvaFirma")->text(), "0");
  pickFile(w, "_a.db");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtKakvaFirma")->text(), "1");
  dxtest::shoot(w, "frmVcitajKPlan");
  msgs.clear();
  click(w, "cmdPrevzemi");
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, QString("nova.db\nzdruzenie.db\n\n") + kMsgContinue);
  EXPECT_TRUE(msgs.shown[1].text.startsWith(QString(kMsgDistributionDone) + "\n\n" + kMsgDistributedTo + " nova.db"))
      << msgs.shown[1].text.toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT danOpis FROM dDanok WHERE danKluc = 81"), QStringList{"Opsta"});
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow(kDistributionWindow), nullptr);
}

TEST_F(TransferWindows, TheDistributionWithoutATemplateCopiesNothingAndCloses) {
  auto* w = open<FrmVcitajKPlan>(kDistributionWindow);
  ASSERT_NE(w, nullptr);
  msgs.clear();
  click(w, "cmdPrevzemi");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgNotCopied);
  EXPECT_EQ(msgs.shown[0].title, kTitleDistribution);
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow(kDistributionWindow), nullptr);
}
