// Changing company or year, or leaving the program, with windows of the
// session open: they close first, an unsaved entry is asked about, and no
// window writes into a company other than the one it read from.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "access/core/password.h"
#include "app/core/login.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/frmfirma.h"
#include "app/ui/mainwindow.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx;
using namespace dx::app;

namespace session_switch_test {

class SessionSwitchTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    first = makeCompany(2013, "abc");
    second = makeCompany(2014, "xyz");
    openDatabase("t_r", rightsDbPath());
    QStringList cols{"dozVraboten", "dozLozinka"};
    QVariantList values{"ANA", access::makeVerifier("pw", 1000)};
    for (const char* f : kRightsFields) {
      cols << f;
      values << 4;
    }
    exec(QSqlDatabase::database("t_r"),
         QString("INSERT INTO datPristap (%1) VALUES (?%2)").arg(cols.join(", "), QString(", ?").repeated(cols.size() - 1)),
         values);
    closeDatabase("t_r");
    main = std::make_unique<MainWindow>();
    installShell(main.get());
  }
  void TearDown() override {
    msgs.answers.clear();
    closeAllWindows();
    QApplication::processEvents();
    main.reset();
    setDispatchHost({});
    unregisterWindow("frmFirma");
    DxTest::TearDown();
  }

  // Logs in through the company window, as OK does.
  void loginTo(const QString& path) {
    dispatch("mnuGodina");
    auto* w = findWindow<FrmFirma>("frmFirma");
    ASSERT_NE(w, nullptr);
    w->txtIzbor->setText(path);
    w->txtLozinka->setText("pw");
    w->onOk();
    QApplication::processEvents();
  }
  // The database of the session's company connection, as the place of
  // `path` names it (the file, or the database on the server).
  static QString companyOfSession() { return bazaFirma().databaseName(); }
  static QString databaseOf(const QString& path) {
    const DbPlace p = placeOf(path);
    return p.onServer() ? p.database : path;
  }
  static codelist::EntryWindow* kplan() {
    auto* w = dynamic_cast<codelist::EntryWindow*>(dx::showWindow("frmKplan"));
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void type(codelist::EntryWindow* w, const QString& column, const QString& text) {
    static_cast<CyrLineEdit*>(w->textBox(column))->setValue(text);
  }
  static int rows(const QString& path, const QString& table) {
    openDatabase("t_count", path);
    const int n = scalar(QSqlDatabase::database("t_count"), QString("SELECT count(*) FROM %1").arg(table)).toInt();
    closeDatabase("t_count");
    return n;
  }

  QString first, second;
  std::unique_ptr<MainWindow> main;
};

TEST_F(SessionSwitchTest, WindowsOfTheSessionCloseWhenAnotherCompanyIsChosen) {
  loginTo(first);
  ASSERT_EQ(firma().PatekaFirma, first);
  for (const char* name : {"frmKplan", "frmKplan1", "frmZabrana", "frmZabrana1", "frmPristap", "frmPomos", "frmAvtor"})
    ASSERT_NE(dx::showWindow(name), nullptr) << name;
  msgs.clear();

  loginTo(second);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(firma().PatekaFirma, second);
  EXPECT_EQ(companyOfSession(), databaseOf(second));
  QStringList open = openWindowNames();
  open.sort();
  // Only the windows that stand apart from the session stay.
  EXPECT_EQ(open, (QStringList{"frmAvtor", "frmPomos"}));
}

TEST_F(SessionSwitchTest, AnUnsavedEntryIsAskedAboutAndKeepingItKeepsTheSession) {
  struct Case {
    const char* how;
    std::function<void()> change;
    bool sessionEnds;  // the change closes the session instead of switching it
  };
  const Case cases[] = {
      {"another company", [this] { loginTo(second); }, false},
      {"the exit item", [] { dispatch("mnuIzlez"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    loginTo(first);
    codelist::EntryWindow* w = kplan();
    ASSERT_NE(dx::showWindow("frmKplan1"), nullptr);
    type(w, "kplKonto", "100");
    type(w, "kplNaziv", "Blagajna");
    ASSERT_TRUE(w->hasUnsavedEntry());

    // "Ne": nothing closes, nothing switches.
    msgs.clear();
    msgs.answers = {MsgAnswer::No};
    c.change();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QString(kMsgUnsavedEntry).arg(w->windowTitle()));
    EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(findWindow("frmKplan"), w);
    EXPECT_NE(findWindow("frmKplan1"), nullptr);
    EXPECT_EQ(static_cast<CyrLineEdit*>(w->textBox("kplNaziv"))->value(), "Blagajna");
    EXPECT_EQ(firma().PatekaFirma, first);
    EXPECT_EQ(firma().Korisnik, "ANA");
    EXPECT_TRUE(bazaFirma().isOpen());
    EXPECT_EQ(companyOfSession(), databaseOf(first));

    // "Da": the entry is given up and the change goes through.
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};
    c.change();
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(findWindow("frmKplan"), nullptr);
    EXPECT_EQ(findWindow("frmKplan1"), nullptr);
    if (c.sessionEnds) EXPECT_FALSE(bazaFirma().isOpen());
    else EXPECT_EQ(companyOfSession(), databaseOf(second));
    EXPECT_EQ(rows(first, "dKplan"), 0);
    EXPECT_EQ(rows(second, "dKplan"), 0);
  }
}

TEST_F(SessionSwitchTest, AWindowShowingARowAsStoredClosesWithoutAQuestion) {
  loginTo(first);
  codelist::EntryWindow* w = kplan();
  type(w, "kplKonto", "100");
  type(w, "kplNaziv", "Blagajna");
  w->button("cmdSnimi")->click();
  ASSERT_EQ(rows(first, "dKplan"), 1);
  EXPECT_FALSE(w->hasUnsavedEntry());
  type(w, "kplNaziv", "Kasa");
  EXPECT_TRUE(w->hasUnsavedEntry());  // a change of the row shown counts too
  type(w, "kplNaziv", "Blagajna");
  EXPECT_FALSE(w->hasUnsavedEntry());
  msgs.clear();
  loginTo(second);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(findWindow("frmKplan"), nullptr);
}

// A window the registry does not know (so nothing closed it) still cannot
// write what it read in one company into another.
TEST_F(SessionSwitchTest, AWindowLeftOpenCannotWriteIntoTheNextCompany) {
  loginTo(first);
  codelist::EntryWindow* w = kplan();
  type(w, "kplKonto", "100");
  type(w, "kplNaziv", "Blagajna");
  w->button("cmdSnimi")->click();
  ASSERT_EQ(rows(first, "dKplan"), 1);
  auto stray = std::make_unique<codelist::EntryWindow>(w->def());  // outside the registry
  stray->button("cmdIzlez")->click();  // "Otka`i se": the first row, to browse
  ASSERT_EQ(static_cast<CyrLineEdit*>(stray->textBox("kplKonto"))->value(), "100");

  loginTo(second);
  ASSERT_EQ(companyOfSession(), databaseOf(second));
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"change", [&] {
         type(stray.get(), "kplNaziv", "Kasa");
         stray->button("cmdSnimi")->click();
       }},
      {"delete", [&] { stray->button("cmdBrisi")->click(); }},
      {"new row", [&] {
         stray->button("cmdNov")->click();
         type(stray.get(), "kplKonto", "200");
         type(stray.get(), "kplNaziv", "Banka");
         stray->button("cmdSnimi")->click();
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    msgs.clear();
    msgs.answers = {MsgAnswer::Yes};  // the delete question
    s.act();
    EXPECT_TRUE(msgs.texts().join("\n").contains(kMsgOtherSession)) << msgs.texts().join(" | ").toStdString();
    EXPECT_EQ(rows(second, "dKplan"), 0);
    EXPECT_EQ(rows(first, "dKplan"), 1);
  }
}

}  // namespace session_switch_test
