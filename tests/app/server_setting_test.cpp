// The window "Server na bazite": this workstation's server setting, written
// only by the administrator of the rights and only when it reaches its
// server; never a password.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "app/core/menu.h"
#include "app/core/menu_setting.h"
#include "app/core/server_setting.h"
#include "app/ui/maintenance_windows.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx;

namespace server_setting_test {

class ServerSettingWindowTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    app::registerMaintenanceWindows();
    firma().DozvoliKorisnik.open = true;
    firma().DozvoliKorisnik.hasRow = true;
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozPristap")] = 4;
  }
  void TearDown() override {
    closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DxTest::TearDown();
  }
  QWidget* open() {
    closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return showWindow("frmServer");
  }
  static void type(QWidget* w, const char* box, const QString& text) {
    auto* e = w->findChild<QLineEdit*>(box);
    ASSERT_NE(e, nullptr) << box;
    e->setText(text);
  }
  static void save(QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("cmdZapisi"), Qt::LeftButton); }
  static QByteArray fileText() {
    QFile f(server::settingsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(ServerSettingWindowTest, ASettingThatCannotServeIsToldAndNothingIsWritten) {
  const QByteArray before = fileText();
  struct Case {
    const char* name;
    QString host, service, sslmode;
    int level;
    QString message;
  };
  server::Setting unknown;
  unknown.host = "dx-nema-takov.invalid";
  const std::vector<Case> cases = {
      {"unknown host", unknown.host, {}, "prefer", 4,
       QString(server::kMsgUnknownHost).arg(server::where(unknown), unknown.host)},
      {"no such service", {}, "dxnema", "prefer", 4,
       QString(server::kMsgNoService).arg("dxnema", root->path() + "/services.conf")},
      {"no right", "localhost", {}, "prefer", 3, app::kMsgMenuSettingNoRight},
  };
  QFile services(root->path() + "/services.conf");
  ASSERT_TRUE(services.open(QIODevice::WriteOnly));
  services.write("[drug]\nhost=localhost\n");
  services.close();
  qputenv("PGSERVICEFILE", QFile::encodeName(services.fileName()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozPristap")] = c.level;
    QWidget* w = open();
    ASSERT_NE(w, nullptr);
    type(w, "txtHost", c.host);
    type(w, "txtService", c.service);
    w->findChild<QComboBox*>("cboSslmode")->setCurrentText(c.sslmode);
    msgs.clear();
    save(w);
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.lastText(), c.message);
    EXPECT_EQ(fileText(), before);
    EXPECT_TRUE(w->isVisible());
  }
  qunsetenv("PGSERVICEFILE");
  // A port that is no number.
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozPristap")] = 4;
  QWidget* w = open();
  type(w, "txtHost", "localhost");
  type(w, "txtPort", "54x");
  msgs.clear();
  save(w);
  EXPECT_TRUE(msgs.lastText().contains("pogresna porta")) << msgs.lastText().toStdString();
  EXPECT_EQ(fileText(), before);
}

// A password an earlier hand left in the group is told, never used, and
// gone once the setting is written; a setting that reaches its server ends
// the session and, at the message's OK, the program.
TEST_F(ServerSettingWindowTest, APasswordInTheFileIsToldAndDroppedAtTheWrite) {
  const server::Setting usable = server::setting();
  int exits = 0;
  app::DispatchHost host;
  host.exitProgram = [&exits] { ++exits; };
  app::setDispatchHost(host);
  const auto restore = qScopeGuard([] { app::setDispatchHost({}); });
  {
    QSettings ini(server::settingsFile(), QSettings::IniFormat);
    ini.setValue("server/password", "tajna");
  }
  QWidget* w = open();
  ASSERT_NE(w, nullptr);
  auto* told = w->findChild<QLabel*>("lblLozinkaZanemarena");
  ASSERT_NE(told, nullptr);
  EXPECT_TRUE(told->isVisible());
  EXPECT_EQ(told->text(), QString(server::kMsgPasswordNotKept).arg(server::settingsFile()));
  EXPECT_TRUE(w->findChild<QLabel*>("lblLozinka")->text().contains("~/.pgpass"));
  EXPECT_TRUE(w->findChild<QLabel*>("lblHost")->text().endsWith("(host)"));
  w->grab().save("/tmp/frmServer.png");
  if (!dxtest::onServer()) {
    // On files: emptied host and service put the databases back in files.
    type(w, "txtHost", "");
    msgs.clear();
    save(w);
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.lastText(), QString(app::kMsgServerSettingFiles).arg(server::settingsFile()));
    EXPECT_FALSE(fileText().contains("tajna"));
    EXPECT_FALSE(server::isConfigured());
    EXPECT_EQ(exits, 1);
    return;
  }
  // The test server under another sslmode, as the boxes show it.
  EXPECT_EQ(w->findChild<QLineEdit*>("txtHost")->text(), usable.host);
  EXPECT_EQ(w->findChild<QLineEdit*>("txtPrefix")->text(), usable.prefix);
  EXPECT_EQ(w->findChild<QComboBox*>("cboSslmode")->currentText(), "prefer");
  w->findChild<QComboBox*>("cboSslmode")->setCurrentText("disable");
  msgs.clear();
  save(w);
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.lastText(), QString(app::kMsgServerSettingSaved).arg(server::settingsFile()));
  const server::Setting written = server::setting();
  EXPECT_EQ(written.host, usable.host);
  EXPECT_EQ(written.port, usable.port);
  EXPECT_EQ(written.prefix, usable.prefix);
  EXPECT_EQ(written.sslmode, "disable");
  EXPECT_FALSE(written.passwordIgnored);
  EXPECT_FALSE(fileText().contains("tajna"));
  EXPECT_FALSE(bazaFirma().isOpen());
  EXPECT_EQ(firma().DozvoliKorisnik.level("dozPristap"), 0);  // the session ended
  EXPECT_EQ(exits, 1);
  server::writeSetting(usable);
}

}  // namespace server_setting_test
