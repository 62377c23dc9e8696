// Every registered window, opened as the program opens it over its
// maximized main window, is a window of its own that belongs to the main
// window (the desktop keeps it in front of the main window while its menu
// is used) and opens with its frame, title bar included, on the screen and
// below the main window's menu: when it opens, and after its main action
// has filled it.  A list window stands where its rule puts it (at the
// bottom right, clear of its margins) after it has grown with its texts.
// On an office screen of 1920 x 1080 and on a laptop's of 1366 x 768.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "all_windows_fixture.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_preview.h"
#include "look.h"
#include "screen.h"

using namespace dx;

namespace window_placement_test {

class WindowPlacementTest : public dxtest::AllWindowsTest {
 protected:
  void SetUp() override {
    AllWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    // The program's main window, as it shows it; the company window it
    // opens first is not part of this test.
    main->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    settle();
    closeAll();
  }

  // The frame of the menu bar, in screen coordinates.
  QRect menuRect() const {
    const QMenuBar* bar = main->menuBar();
    return {bar->mapToGlobal(QPoint(0, 0)), bar->size()};
  }

  // What is wrong with where `w` stands and whom it belongs to.
  QStringList faultsOf(const QString& name, QWidget* w, const char* when) const {
    QStringList faults;
    auto fault = [&](const QString& what) { faults << QString("%1 (%2): %3").arg(name, when, what); };
    const QRect frame = w->frameGeometry(), avail = w->screen()->availableGeometry(), menu = menuRect();
    const QString at = QString("frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    if (!avail.contains(frame))
      fault(QString("%1 leaves the screen %2x%3").arg(at).arg(avail.width()).arg(avail.height()));
    if (frame.top() <= menu.bottom()) fault(QString("%1 covers the menu, which ends at %2").arg(at).arg(menu.bottom()));
    if (frame.top() == w->geometry().top()) fault("has no title bar");
    // It belongs to the main window: as a window of its own (not inside
    // the main window), the desktop keeps it in front of the window it
    // belongs to, and that one in front of the main window.
    if (!w->isWindow()) fault("is not a window of its own");
    const QWindow* owner = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    while (owner && owner != main->windowHandle()) owner = owner->transientParent();
    if (!owner) fault("does not belong to the main window");
    return faults;
  }

  // What is wrong with where the list `w` stands.
  static QStringList listFaults(const QString& name, const QWidget* w, const char* when) {
    const QPoint rule = listRulePosition(w);
    if ((w->frameGeometry().topLeft() - rule).manhattanLength() <= 2) return {};
    return {QString("%1 (%2): a list at %3,%4, its rule puts it at %5,%6")
                .arg(name, when)
                .arg(w->frameGeometry().x())
                .arg(w->frameGeometry().y())
                .arg(rule.x())
                .arg(rule.y())};
  }

  // The frame position a list's rule gives for the size it has now.
  static QPoint listRulePosition(const QWidget* w) {
    const QRect screen = w->screen()->geometry();
    const QSize frame = w->frameGeometry().size();
    QRect r(QPoint(screen.right() + 1 - w->width() - twipsToPixelsX(kListRightMarginTw, w),
                   screen.bottom() + 1 - w->height() - twipsToPixelsY(kListBottomMarginTw, w)),
            frame);
    const QRect area = freeScreenArea(w);
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r.topLeft();
  }
};

// The button of a window's main action: the one that fills its list.
QPushButton* mainAction(QWidget* w) {
  for (const char* name : {"cmdIzvrsi", "cmdPrikazi"})
    if (auto* b = w->findChild<QPushButton*>(name); b && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}

TEST_F(WindowPlacementTest, EveryWindowOpensBelowTheMenuAndBelongsToTheMainWindow) {
  const QSize screen = dxtest::testScreenSize();
  ASSERT_EQ(main->screen()->geometry().size() * main->screen()->devicePixelRatio(), screen);
  ASSERT_TRUE(main->isMaximized());
  const QStringList names = windows();
  ASSERT_GE(names.size(), 20);
  QStringList faults;
  int lists = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr);
    dxtest::shoot(w, QString("%1-%2x%3").arg(name).arg(screen.width()).arg(screen.height()));
    faults << faultsOf(name, w, "opened");
    if (dynamic_cast<codelist::ListWindow*>(w)) {
      ++lists;
      faults << listFaults(name, w, "opened");
      // Grown with its texts, it stands where its rule puts it for its new
      // size; moved by the user, it stays where the user put it.
      w->resize(w->size() + QSize(120, 40));
      settle();
      faults << listFaults(name, w, "grown");
      const QRect frame = w->frameGeometry(), area = freeScreenArea(w);
      const QPoint moved =
          frame.topLeft() - QPoint(std::min(40, frame.left() - area.left()), std::min(40, frame.top() - area.top()));
      w->move(moved);
      settle();
      w->resize(w->size() - QSize(60, 20));
      settle();
      if (w->frameGeometry().topLeft() != moved) faults << QString("%1: moved by the user, it did not stay").arg(name);
    }
    if (QPushButton* show = mainAction(w)) {
      show->click();
      settle();
      faults << faultsOf(name, w, "filled");
    }
    closeAll();
  }
  EXPECT_GE(lists, 10);
  EXPECT_TRUE(faults.isEmpty()) << screen.width() << "x" << screen.height() << ":\n"
                                << faults.join("\n").toStdString();
}

// The main window's menu used while a working window is open: the window
// stays open, in front of the main window, and keeps its place.
TEST_F(WindowPlacementTest, AWindowStaysInFrontWhileTheMenuIsUsed) {
  QWidget* w = open("frmKplan");
  ASSERT_NE(w, nullptr);
  const QRect before = w->frameGeometry();
  QMenuBar* bar = main->menuBar();
  QAction* first = bar->actions().value(0);
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first).center());
  settle();
  ASSERT_NE(first->menu(), nullptr);
  EXPECT_TRUE(first->menu()->isVisible());
  first->menu()->close();
  main->activateWindow();
  settle();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isMinimized());
  EXPECT_EQ(w->frameGeometry(), before);
  EXPECT_EQ(w->windowHandle()->transientParent(), main->windowHandle());
}

// A list opened from its entry window stands on the screen and below the
// menu, at the bottom right or clear of the entry window where the screen
// leaves room; so does the preview of its print.
TEST_F(WindowPlacementTest, ListsOpenedFromTheirEntryWindowsAndTheirPrintsStayOnTheScreen) {
  dx::report::setReportSinkForTests({});
  QStringList faults;
  for (const auto& [entry, list] : {std::pair{"frmDelEdinici", "frmDelEdinici1"},
                                    {"frmMatPridonesi", "frmMatPridonesi1"},
                                    {"frmNacin", "frmNacin1"},
                                    {"frmKplan", "frmKplan1"}}) {
    SCOPED_TRACE(list);
    QWidget* e = open(entry);
    ASSERT_NE(e, nullptr);
    // As the entry's list button shows it.
    QWidget* l = open(list);
    ASSERT_NE(l, nullptr);
    faults << faultsOf(list, l, "from its entry window");
    const QWidgetList tops = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(tops.begin(), tops.end());
    l->findChild<QPushButton*>("cmdPecati")->click();
    settle();
    QWidget* preview = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (!before.contains(t) && t->isVisible() && qobject_cast<dx::report::ReportPreviewWindow*>(t)) preview = t;
    ASSERT_NE(preview, nullptr);
    faults << faultsOf(QString("the preview of %1").arg(list), preview, "printed");
    preview->close();
    closeAll();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A window the desktop frames anew after it has opened (as a desktop that
// draws the title bar only once the window is up, or one back from full
// screen) is placed again for its frame: a list by its rule, on the screen.
TEST_F(WindowPlacementTest, AWindowFramedAnewIsPlacedAgainForItsFrame) {
  QWidget* l = open("frmMatPridonesi1");
  ASSERT_NE(l, nullptr);
  l->showFullScreen();
  settle();
  l->showNormal();
  settle();
  const QStringList faults = faultsOf("frmMatPridonesi1", l, "framed anew") + listFaults("frmMatPridonesi1", l, "framed anew");
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A window left open under another comes back in front when that one
// closes, by its exit button or by closeWindow; the main window behind them
// does not take the focus.
TEST_F(WindowPlacementTest, AWindowLeftOpenUnderAnotherComesBackWhenThatOneCloses) {
  QWidget* under = open("frmKplan");
  ASSERT_NE(under, nullptr);
  for (bool byButton : {true, false}) {
    QWidget* over = open("frmDelPar1");
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), over);
    if (byButton) over->findChild<QPushButton*>("cmdIzlez")->click();
    else closeWindow(over);
    settle();
    EXPECT_EQ(findWindow("frmDelPar1"), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), under) << byButton;
  }
  // Closing many at once brings none back.
  open("frmDelPar1");
  closeAll();
  EXPECT_TRUE(openWindowNames().isEmpty());
}

// The tests above on a laptop's screen, and on one of three times its dots
// (288 dots per inch) as Qt scales it and as it comes unscaled, each in a
// test program of its own started on it.
TEST(WindowPlacementOnALaptop, EveryWindowOpensBelowTheMenuAndStaysInFront) {
  const QSize laptop(1366, 768);
  if (dxtest::testScreenSize() == laptop) GTEST_SKIP() << "this program runs on the laptop's screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(laptop, "WindowPlacementTest.*", &output)) << output.toStdString();
}

TEST(WindowPlacementOnALaptop, AndOnAScreenOfThreeTimesItsDots) {
  if (dxtest::testScreenDpi() != 96) GTEST_SKIP() << "this program runs on the dense screen already";
  for (bool scaled : {true, false}) {
    QString output;
    EXPECT_TRUE(dxtest::runOnScreen(QSize(4098, 2304), "WindowPlacementTest.*", &output, 288, scaled))
        << (scaled ? "scaled" : "unscaled") << "\n" << output.toStdString();
  }
}

}  // namespace window_placement_test
