// The shared pieces that keep windows from outliving their session: the
// registry closes the windows of the session before it changes, and a row
// set read in one opening of a connection writes nothing into the next.
#include <QApplication>
#include <QCloseEvent>
#include <QSqlQuery>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx;

namespace session_guard_test {

// A window of the session with an entry that may be unsaved, and that may
// refuse to close as a window with its own question does.
class FakeWindow : public QWidget, public SessionWindow {
 public:
  bool unsaved = false;
  bool refuseClose = false;
  bool askedOnClose = false;
  bool hasUnsavedEntry() const override { return unsaved; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window's own question is not asked again while the session
    // change closes it.
    if (!closingForSessionChange()) askedOnClose = true;
    if (refuseClose) e->ignore();
    else e->accept();
  }
};

class SessionGuardTest : public dxtest::DxTest {
 protected:
  void TearDown() override {
    for (const QString& n : {"w1", "w2", "help"}) unregisterWindow(n);
    closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }
  FakeWindow* open(const QString& name, WindowScope scope = WindowScope::Session) {
    registerWindow(name, [name] {
      auto* w = new FakeWindow;
      w->setWindowTitle(name);
      return w;
    }, scope);
    return dynamic_cast<FakeWindow*>(showWindow(name));
  }
};

TEST_F(SessionGuardTest, TheRegistryClosesTheWindowsOfTheSession) {
  struct Case {
    const char* what;
    bool unsaved;
    MsgAnswer answer;
    bool refuseClose;
    bool changes;       // prepareSessionChange's answer
    bool sessionOpen;   // the windows of the session are still open
  };
  const Case cases[] = {
      {"clean windows", false, MsgAnswer::Yes, false, true, false},
      {"unsaved, given up", true, MsgAnswer::Yes, false, true, false},
      {"unsaved, kept", true, MsgAnswer::No, false, false, true},
      {"a window refusing to close", false, MsgAnswer::Yes, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWindow* w1 = open("w1");
    FakeWindow* w2 = open("w2");
    FakeWindow* help = open("help", WindowScope::Independent);
    ASSERT_TRUE(w1 && w2 && help);
    ASSERT_TRUE(hasSessionChangeGuard());  // installed with the first registration
    w2->unsaved = c.unsaved;
    w2->refuseClose = c.refuseClose;
    msgs.clear();
    msgs.answers = {c.answer};
    EXPECT_EQ(prepareSessionChange(), c.changes);
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts(), c.unsaved ? QStringList{QString(kMsgUnsavedEntry).arg("w2")} : QStringList{});
    EXPECT_EQ(findWindow("w2") != nullptr, c.sessionOpen);
    if (c.unsaved && !c.changes) EXPECT_EQ(findWindow("w1"), w1);  // nothing closes when one is kept
    EXPECT_EQ(findWindow("help"), help);                            // independent windows stay
    if (auto* left = findWindow<FakeWindow>("w2")) {
      EXPECT_FALSE(left->askedOnClose);
      left->refuseClose = false;
    }
    closeAllWindows();
    QApplication::processEvents();
  }
}

TEST_F(SessionGuardTest, ARowSetWritesOnlyIntoTheOpeningItWasReadFrom) {
  const QString a = makeCompany(2013, "aaa");
  const QString b = makeCompany(2013, "bbb");
  auto count = [](const QString& path) {
    openDatabase("t_count", path);
    const int n = scalar(QSqlDatabase::database("t_count"), "SELECT count(*) FROM dVidTros").toInt();
    closeDatabase("t_count");
    return n;
  };
  using Write = std::function<bool(codelist::TableRows&, const codelist::Row&, DbError*)>;
  const std::pair<const char*, Write> writes[] = {
      {"insert", [](codelist::TableRows& t, const codelist::Row&, DbError* e) {
         return t.insert({{"vtrKluc", 7}, {"vtrOpis", "nov"}}, nullptr, e);
       }},
      {"update", [](codelist::TableRows& t, const codelist::Row& r, DbError* e) {
         return t.update(r, {{"vtrOpis", "izmenet"}}, nullptr, e);
       }},
      {"delete", [](codelist::TableRows& t, const codelist::Row& r, DbError* e) { return t.remove(r, e); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    for (const QString& p : {a, b}) {
      openDatabase("t_fill", p);
      exec(QSqlDatabase::database("t_fill"), "DELETE FROM dVidTros");
      exec(QSqlDatabase::database("t_fill"), "INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (1, 'prv')");
      closeDatabase("t_fill");
    }
    ASSERT_TRUE(openDatabase(kBazaFirma, a).ok);
    codelist::TableRows rows;
    ASSERT_TRUE(rows.open(bazaFirma(), "dVidTros", codelist::KeyOrder("vtrKluc")));
    const std::optional<codelist::Row> read = rows.first();
    ASSERT_TRUE(read.has_value());

    // Another company logged into: the same connection name, another file.
    ASSERT_TRUE(openDatabase(kBazaFirma, b).ok);
    DbError err;
    EXPECT_FALSE(write(rows, *read, &err));
    EXPECT_EQ(err.description, kMsgOtherSession);
    EXPECT_FALSE(rows.first().has_value());  // nor is the other company read
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(count(b), 1);
    openDatabase("t_check", b);
    EXPECT_EQ(scalar(QSqlDatabase::database("t_check"), "SELECT vtrOpis FROM dVidTros").toString(), "prv");
    closeDatabase("t_check");

    // Opened again on the new opening, the same write goes through.
    ASSERT_TRUE(rows.open(bazaFirma(), "dVidTros", codelist::KeyOrder("vtrKluc")));
    const std::optional<codelist::Row> again = rows.first();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(write(rows, *again, &err)) << err.description.toStdString();
    closeDatabase(kBazaFirma);
  }
}

}  // namespace session_guard_test
