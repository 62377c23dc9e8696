#pragma once
// Every window of the program on a real desktop (desktop.h): the program's
// main window maximized as it starts, a company of the longest values and a
// user with every right (the fixture of every window), and what is wrong
// with where a window stands, read from the X server.
#include <QMenuBar>
#include <QStringList>
#include <functional>

#include "all_windows_fixture.h"
#include "desktop.h"

namespace dxdesk {

class DesktopTest : public dxtest::AllWindowsTest {
 protected:
  void SetUp() override {
    if (!onDesktop()) GTEST_SKIP() << "no desktop: the test command starts one (DX_TEST_DESKTOPS)";
    AllWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    main->showMaximized();
    ASSERT_TRUE(waitFramedAndSettled(main.get())) << "the main window was not framed";
    closeAll();
  }
  void TearDown() override {
    if (!onDesktop()) return;
    AllWindowsTest::TearDown();
  }

  // The screen as the desktop leaves it to windows, below the main window's
  // menu: where every working window's frame must lie.
  QRect freeArea() const;
  // What is wrong with where `w` stands, its frame as the window manager
  // drew it: off the free area, over the menu, not framed, not in front of
  // the main window.
  QStringList faultsOf(const QString& name, const QWidget* w, const QString& when) const;

  // Shows the named window as its menu item does and waits until it is
  // framed and settled; with `held`, the window manager is held for a
  // moment while it opens.
  QWidget* openAsMenu(const QString& name, bool held);
  // Runs `open` (which shows a window) with the window manager held for a
  // moment, or not, then waits until every window is framed and settled.
  static void opening(bool held, const std::function<void()>& open);
  static void closeAllAndSettle();
};

// A rectangle as text: "x,y wxh".
QString rectText(const QRect& r);

}  // namespace dxdesk
