// The order of the windows on a real desktop: the program's windows stay in
// front of the main window when its background is clicked, and a window that
// closes brings back the one it covered.
#include <QPushButton>

#include "common/ui/windows.h"
#include "desktop_fixture.h"

namespace window_order_test {

using namespace dxdesk;

class WindowOrderTest : public DesktopTest {
 protected:
  // A point of the main window's background that no other window covers.
  QPoint freeBackgroundPoint() const {
    const QRect inner = realGeometry(main.get());
    QList<QRect> covered;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w != main.get() && w->isVisible()) covered << realFrame(w);
    for (int y = inner.bottom() - 10; y > freeArea().top() + 10; y -= 20)
      for (int x = inner.left() + 10; x < inner.right() - 10; x += 20) {
        bool free = true;
        for (const QRect& r : covered) free = free && !r.contains(x, y);
        if (free) return {x, y};
      }
    return {};
  }
};

// Two working windows open; a click on the main window's background leaves
// both in front of it, as the desktop stacks them.
TEST_F(WindowOrderTest, AClickOnTheMainWindowsBackgroundLeavesTheWindowsInFront) {
  QWidget* a = openAsMenu("frmKplan", false);
  QWidget* b = openAsMenu("frmDelEdinici", false);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(standsAbove(a, main.get()) && standsAbove(b, main.get()));
  const QPoint p = freeBackgroundPoint();
  ASSERT_FALSE(p.isNull()) << "no free background to click";
  clickAt(p);
  runFor(300);
  settleAll();
  EXPECT_TRUE(standsAbove(a, main.get())) << "frmKplan dropped behind the main window";
  EXPECT_TRUE(standsAbove(b, main.get())) << "frmDelEdinici dropped behind the main window";
  EXPECT_TRUE(a->isVisible() && b->isVisible());
}

// A window opened from the menu over another, closed by its exit button or
// by the program, brings back the one it covered: active, and in front of
// the main window.  So for a list over its entry window, and for the code-list copy
// window over the open-items carry-over.
TEST_F(WindowOrderTest, AWindowThatClosesBringsBackTheOneItCovered) {
  QStringList faults;
  for (const auto& [underName, overName] : {std::pair{"frmKplan", "frmDelPar1"}, {"frmPSios", "frmPrevzemi"},
                                            {"frmDelEdinici", "frmDelEdinici1"}}) {
    for (bool byButton : {true, false}) {
      const QString what = QString("%1 over %2, closed %3").arg(overName, underName, byButton ? "by its exit button" : "by the program");
      QWidget* under = openAsMenu(underName, false);
      // The user goes to the main window's menu (here its background) for
      // the next window, which opens over the first.
      clickAt(freeBackgroundPoint());
      runFor(200);
      QWidget* over = openAsMenu(overName, false);
      if (!under || !over) {
        faults << what + ": not opened";
        closeAllAndSettle();
        continue;
      }
      if (!waitActive(over)) faults << what + ": the window opened over is not active";
      QPushButton* exit = nullptr;
      for (QPushButton* b : over->findChildren<QPushButton*>())
        if (b->isVisible() && b->objectName().startsWith("cmdIzlez", Qt::CaseInsensitive)) exit = b;
      if (byButton && !exit) faults << what + ": no exit button";
      if (byButton && exit) exit->click();
      else dx::closeWindow(over);
      if (!waitActive(under)) faults << what + ": the one it covered is not active";
      settleAll();
      if (!standsAbove(under, main.get())) faults << what + ": the one it covered stands behind the main window";
      closeAllAndSettle();
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A list the user drags by its title bar stays where the user put it, when
// it opened with the window manager answering at once and late.
TEST_F(WindowOrderTest, AWindowTheUserDragsStaysWhereTheUserPutsIt) {
  for (bool held : {false, true}) {
    QWidget* l = openAsMenu("frmDelEdinici1", held);
    ASSERT_NE(l, nullptr);
    const QRect before = realFrame(l);
    const QRect inner = realGeometry(l);
    const QPoint grip((before.left() + before.right()) / 2, before.top() + (inner.top() - before.top()) / 2);
    const QPoint by(-120, -80);
    dragFromTo(grip, grip + by);
    settleAll();
    runFor(300);
    settleAll();
    const QRect after = realFrame(l);
    EXPECT_LE((after.topLeft() - (before.topLeft() + by)).manhattanLength(), 4)
        << (held ? "opened late" : "opened") << ": dragged from " << rectText(before).toStdString() << " by -120,-80, it stands at "
        << rectText(after).toStdString();
    closeAllAndSettle();
  }
}

}  // namespace window_order_test
