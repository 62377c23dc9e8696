// The test program of the real desktop: on the X server and window manager
// the test command started (desktop.h), or, while the tests are only listed
// or no desktop was started, on the offscreen screen, where they skip.
#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include "common/ui/app_style.h"
#include "common/ui/blank_typing.h"
#include "common/ui/qt_translation.h"
#include "desktop.h"
#include "screen.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
  const dxdesk::Desktop desktop = dxdesk::currentDesktop();
  if (listing || desktop.display.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", dxtest::offscreenPlatform());
  } else {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", desktop.display.toLocal8Bit());
    // The desktop's own size: the screen the windows are placed on.
    qputenv("DX_TEST_SCREEN", QByteArray::number(desktop.size.width()) + "x" + QByteArray::number(desktop.size.height()));
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
  }
  QApplication app(argc, argv);
  dx::installAppStyle();
  dx::installQtTranslation();
  dx::installBlankTyping();
  ::testing::InitGoogleTest(&argc, argv);
  // The desktop of a laptop: its task bar takes the bottom of the screen.
  if (!listing && !desktop.display.isEmpty() && !dxdesk::showTaskBar()) {
    std::fprintf(stderr, "the desktop left no room for the task bar\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
