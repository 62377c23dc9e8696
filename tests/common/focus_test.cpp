// Focus callbacks and waiting focus moves, in shown windows: popups and
// window switches are no entry or leave, callbacks cannot re-enter or set
// off their neighbours, and moves wait for the callbacks and for their window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <functional>

#include "common/core/messages.h"
#include "common/ui/focus.h"
#include "testenv.h"

namespace focus_test {

namespace focus = dx::focus;

// Shows each message in a real message box that takes the focus and gives it
// back, as the program's own boxes do, and records its text.
class PopupMessages : public dx::MessageService {
 public:
  QStringList texts;
  dx::MsgAnswer show(const QString& text, dx::MsgIcon, const QString&, dx::MsgButtons) override {
    QWidget* owner = QApplication::activeWindow();
    texts << text;
    QMessageBox box(owner);
    box.setText(text);
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    box.close();
    if (owner) {
      owner->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
    }
    return dx::MsgAnswer::Ok;
  }
  std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
  void beep() override {}
};

class FocusTest : public dxtest::DxTest {
 public:
  void SetUp() override {
    DxTest::SetUp();
    a = box("A", 0);
    b = box("B", 30);
    c = box("C", 60);
    window.resize(200, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    a->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(a->hasFocus()); }));
    settle();
    log.clear();
  }
  QLineEdit* box(const QString& name, int y) {
    auto* e = new QLineEdit(&window);
    e->setObjectName(name);
    e->move(0, y);
    focus::onEnter(e, [this, name] { log << "enter " + name; });
    focus::onLeave(e, [this, name] { log << "leave " + name; });
    return e;
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // Tab from the focused box to the next one, as the user does.
  static void tab(QWidget* from) {
    QTest::keyClick(from, Qt::Key_Tab);
    settle();
  }

  QWidget window;
  QLineEdit *a = nullptr, *b = nullptr, *c = nullptr;
  QStringList log;
};

TEST_F(FocusTest, UserMovesEnterAndLeaveOnceEach) {
  tab(a);
  EXPECT_TRUE(b->hasFocus());
  c->setFocus(Qt::MouseFocusReason);
  settle();
  EXPECT_EQ(log, (QStringList{"leave A", "enter B", "leave B", "enter C"}));
}

TEST_F(FocusTest, PopupsAndWindowSwitchesAreNoEntryOrLeave) {
  // A context menu takes the focus and gives it back.
  QMenu menu(&window);
  menu.addAction("jedno");
  menu.popup(window.mapToGlobal(QPoint(10, 10)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(menu.isVisible()); }));
  menu.close();
  settle();

  // A completer list opens and closes over the box.
  auto* completer = new QCompleter(QStringList{"abc", "abd"}, a);
  a->setCompleter(completer);
  QTest::keyClicks(a, "a");
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(completer->popup()->isVisible()); }));
  QTest::keyClick(completer->popup(), Qt::Key_Escape);
  settle();

  // Another window is activated and left again.
  QWidget other;
  auto* elsewhere = new QLineEdit(&other);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  elsewhere->setFocus();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  settle();

  // A message box shown outside any callback.
  PopupMessages popups;
  dx::setMessageService(&popups);
  dx::msgBox("poraka");
  dx::setMessageService(&msgs);
  settle();

  EXPECT_TRUE(a->hasFocus());
  EXPECT_EQ(log, QStringList());
  tab(a);  // the box was never left until now
  EXPECT_EQ(log, (QStringList{"leave A", "enter B"}));
}

// What the leave callback of A does when the user tabs from A to B, and what
// runs then.
struct LeaveCase {
  const char* name;
  std::function<void(FocusTest&)> onLeaveA;
  QStringList expected;
  char focusAt;  // 'A', 'B' or 'C'
};

TEST_F(FocusTest, LeaveCallbacksCannotReEnterOrSetOffTheirNeighbours) {
  PopupMessages popups;
  const std::vector<LeaveCase> cases = {
      {"message box, then plain setFocus back", [](FocusTest& t) {
         dx::msgBox("Pogresno");
         t.a->setFocus();
       },
       {"leave A"}, 'A'},
      {"keepFocus", [](FocusTest& t) { focus::keepFocus(t.a); }, {"leave A"}, 'A'},
      {"message box, then keepFocus", [](FocusTest& t) {
         dx::msgBox("Pogresno");
         focus::keepFocus(t.a);
       },
       {"leave A"}, 'A'},
      {"moveFocus elsewhere", [](FocusTest& t) { focus::moveFocus(t.c); }, {"leave A", "enter C"}, 'C'},
      {"moveFocus back", [](FocusTest& t) { focus::moveFocus(t.a); }, {"leave A", "enter A"}, 'A'},
      {"moveFocus to where the user went", [](FocusTest& t) { focus::moveFocus(t.b); }, {"leave A", "enter B"},
       'B'},
  };
  for (const LeaveCase& k : cases) {
    SCOPED_TRACE(k.name);
    QWidget w;
    a = new QLineEdit(&w);
    b = new QLineEdit(&w);
    c = new QLineEdit(&w);
    b->move(0, 30);
    c->move(0, 60);
    QStringList got;
    auto record = [&got](QLineEdit* e, const QString& n) {
      focus::onEnter(e, [&got, n] { got << "enter " + n; });
      focus::onLeave(e, [&got, n] { got << "leave " + n; });
    };
    record(a, "A");
    record(b, "B");
    record(c, "C");
    int leavesOfA = 0;
    focus::onLeave(a, [&, this] {
      if (++leavesOfA > 1) return;  // only the first leave refuses
      k.onLeaveA(*this);
    });
    // B refuses to be left as well: a loop between two checking boxes must not start.
    focus::onLeave(b, [this] { focus::keepFocus(b); });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    a->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(a->hasFocus()); }));
    settle();
    got.clear();

    dx::setMessageService(&popups);
    tab(a);
    dx::setMessageService(&msgs);
    settle();
    EXPECT_EQ(got, k.expected);
    QLineEdit* const expectedFocus = k.focusAt == 'A' ? a : k.focusAt == 'B' ? b : c;
    EXPECT_TRUE(expectedFocus->hasFocus());
    EXPECT_FALSE(focus::inCallback());
    EXPECT_FALSE(focus::movePending(&w));
  }
}

TEST_F(FocusTest, EnterCallbackMovingOnRunsTheMoveAfterItselfOrQuietly) {
  // B sends the focus straight on to C, as a box that is skipped: through
  // moveFocus the move waits for the callback and runs its own callbacks; a
  // plain setFocus inside the callback is quiet, C counts as entered.
  bool plain = false;
  focus::onEnter(b, [this, &plain] {
    EXPECT_TRUE(focus::inCallback());
    if (plain) {
      c->setFocus();
      return;
    }
    focus::moveFocus(c);
    EXPECT_TRUE(b->hasFocus());  // not yet: the move waits for the callback
  });
  tab(a);
  EXPECT_TRUE(c->hasFocus());
  EXPECT_EQ(log, (QStringList{"leave A", "enter B", "leave B", "enter C"}));

  plain = true;
  a->setFocus();
  settle();
  log.clear();
  tab(a);
  EXPECT_TRUE(c->hasFocus());
  EXPECT_EQ(log, (QStringList{"leave A", "enter B"}));
  tab(c);
  EXPECT_EQ(log, (QStringList{"leave A", "enter B", "leave C", "enter A"}));
}

TEST_F(FocusTest, WaitingMoveGoesOnTheNextTurnAndIsDroppedWithItsWindow) {
  // The move waits for the next turn of the event loop; the last request wins.
  focus::moveFocusLater(b);
  focus::moveFocusLater(c);
  EXPECT_TRUE(a->hasFocus());
  EXPECT_TRUE(focus::movePending(c));
  settle();
  EXPECT_TRUE(c->hasFocus());
  EXPECT_EQ(log, (QStringList{"leave A", "enter C"}));

  // A direct move supersedes a waiting one.
  log.clear();
  focus::moveFocusLater(a);
  focus::moveFocus(b);
  settle();
  EXPECT_TRUE(b->hasFocus());
  EXPECT_EQ(log, (QStringList{"leave C", "enter B"}));

  // The window closes before the move: nothing happens when it is shown again.
  log.clear();
  focus::moveFocusLater(c);
  window.close();
  settle();
  EXPECT_FALSE(focus::movePending(&window));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  settle();
  EXPECT_FALSE(c->hasFocus());
  EXPECT_FALSE(log.contains("enter C"));

  // The target goes away before the move.
  QPointer<QLineEdit> gone = new QLineEdit(&window);
  focus::moveFocusLater(gone);
  delete gone;
  settle();
  EXPECT_FALSE(focus::movePending(&window));
}

TEST_F(FocusTest, BoxOfAnInactiveWindowIsEnteredWhenItsWindowBecomesActive) {
  QWidget list;
  list.show();
  list.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  settle();
  ASSERT_TRUE(log.isEmpty());

  // A list window answers into this window and sends the focus to A, the box
  // that had it: that is an entry into A, once the window is active again.
  focus::moveFocus(a);
  EXPECT_TRUE(log.isEmpty());
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  settle();
  EXPECT_EQ(log, QStringList{"enter A"});

  // Coming back without such a move is no entry.
  log.clear();
  list.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  settle();
  EXPECT_EQ(log, QStringList());
}

}  // namespace focus_test
