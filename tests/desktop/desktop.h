#pragma once
// The tests of this program run on a real desktop: an X server (Xvfb) with a
// window manager (openbox) that frames, places and stacks the windows as a
// user's desktop does, late when it is busy.  The test command starts one of
// each screen size and names them in DX_TEST_DESKTOPS, blank-separated:
//
//   DX_TEST_DESKTOPS="1366x768=:91,4711 1024x768=:92,4712"
//
// (the size, the display, the window manager's process id).  The program
// runs on the first of them, or on the one DX_TEST_DESKTOP names by its size;
// without any, the tests skip.
//
// What the desktop did is read from the X server itself: the frame the
// window manager drew around a window, the order of the windows on the
// screen, the active window.  Never from what Qt believes of them.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

class QWidget;

namespace dxdesk {

struct Desktop {
  QSize size;
  QString display;  // ":91"
  qint64 wmPid = 0;
};

// Every desktop the test command started, in the order it named them.
QList<Desktop> desktops();
// The desktop this program runs on; an empty display when there is none.
Desktop currentDesktop();
// Whether this program runs on a desktop (false: the tests skip).
bool onDesktop();

// A laptop's task bar: a panel `height` pixels high along the bottom of the
// screen, which the window manager keeps free of windows (its strut), shown
// for the life of the program.  True once the screen the program places its
// windows on leaves that strip out of its available area.
inline constexpr int kTaskBarHeight = 40;
bool showTaskBar(int height = kTaskBarHeight);

// The frame of `w` as the window manager drew it, title bar and borders
// included, in screen coordinates; an invalid rectangle while the window is
// not framed (not mapped, or the window manager has not reparented it yet).
QRect realFrame(const QWidget* w);
// The inner part of `w` as the X server has it, in screen coordinates.
QRect realGeometry(const QWidget* w);
// The client windows from the bottom of the stack to the top, as the window
// manager keeps them (_NET_CLIENT_LIST_STACKING).
QList<std::uint32_t> stacking();
// The X window of `w` (0 when it has none).
std::uint32_t xWindow(const QWidget* w);
// Whether `over` stands above `under` on the screen.
bool standsAbove(const QWidget* over, const QWidget* under);
// The client window the window manager made active (_NET_ACTIVE_WINDOW).
std::uint32_t activeXWindow();
// The window `w` belongs to as the window manager is told (WM_TRANSIENT_FOR):
// the one it keeps `w` in front of; 0 for none.
std::uint32_t transientFor(const QWidget* w);

// Holds the window manager (SIGSTOP) until release() or the end of the
// object: what the program asks of it meanwhile (map, place, frame) it
// answers late, as a loaded desktop does.
class HeldWindowManager {
 public:
  HeldWindowManager();
  ~HeldWindowManager();
  HeldWindowManager(const HeldWindowManager&) = delete;
  HeldWindowManager& operator=(const HeldWindowManager&) = delete;
  void release();

 private:
  bool held_ = false;
};

// Lets the program run for `ms` milliseconds, answering its events.
void runFor(int ms);
// Waits until the window manager has framed `w`, the program has taken in
// what the X server did with it (Qt's geometry of it is the server's) and
// neither the frame nor the window has moved for a while; false when that
// did not come within `timeoutMs`.
bool waitFramedAndSettled(const QWidget* w, int timeoutMs = 5000);
// Waits until every shown window of the program is framed and nothing moved
// for a while.
bool settleAll(int timeoutMs = 5000);

// Waits until `w` is the active window of the program; false when it did
// not become so within `timeoutMs`.
bool waitActive(const QWidget* w, int timeoutMs = 3000);

// A real click of the left button at `global` (screen coordinates), through
// the X server, as a mouse makes it: the window manager sees it.
void clickAt(QPoint global);

// A real drag with the left button from `from` to `to` (screen
// coordinates), in steps, as a hand moves a mouse.
void dragFromTo(QPoint from, QPoint to);

// Waits until the frame of `w` stands with its top-left corner at `at` (the
// window manager has handled the drag's last motion); false when it did not
// within `timeoutMs`.
bool waitFrameAt(const QWidget* w, QPoint at, int timeoutMs = 5000);

}  // namespace dxdesk
