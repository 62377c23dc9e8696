#include "desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace dxdesk {

namespace {

xcb_connection_t* connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow() {
  xcb_connection_t* c = connection();
  if (!c) return 0;
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(const char* name) {
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr), &std::free);
  return r ? r->atom : XCB_ATOM_NONE;
}

// The windows of a WINDOW-list property of the root window.
QList<std::uint32_t> rootWindows(const char* property) {
  QList<std::uint32_t> out;
  xcb_connection_t* c = connection();
  if (!c) return out;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, rootWindow(), atom(property), XCB_ATOM_WINDOW, 0, 4096),
                             nullptr),
      &std::free);
  if (!r || r->format != 32) return out;
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
  for (int i = 0; i < xcb_get_property_value_length(r.get()) / 4; ++i) out << ids[i];
  return out;
}

// The top-level window of the desktop that holds `w`: the window manager's
// frame, or `w` itself while it is not framed.
xcb_window_t topOf(xcb_window_t w, bool* framed) {
  xcb_connection_t* c = connection();
  const xcb_window_t root = rootWindow();
  *framed = false;
  xcb_window_t cur = w;
  for (int depth = 0; depth < 16; ++depth) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
        xcb_query_tree_reply(c, xcb_query_tree(c, cur), nullptr), &std::free);
    if (!t) return cur;
    if (t->parent == root || t->parent == XCB_WINDOW_NONE) return cur;
    *framed = true;
    cur = t->parent;
  }
  return cur;
}

// `w`'s rectangle in root coordinates, its border included.
QRect rootRect(xcb_window_t w) {
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
  if (!g) return {};
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> p(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, rootWindow(), 0, 0), nullptr), &std::free);
  if (!p) return {};
  const int b = g->border_width;
  return {p->dst_x - b, p->dst_y - b, g->width + 2 * b, g->height + 2 * b};
}

// A round trip to the X server: what the program asked of it is done.
void sync() {
  if (xcb_connection_t* c = connection()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool mapped(xcb_window_t w) {
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

QList<Desktop> desktops() {
  QList<Desktop> out;
  static const QRegularExpression one("^(\\d+)x(\\d+)=([^,]+),(\\d+)$");
  for (const QString& item : QString::fromLocal8Bit(qgetenv("DX_TEST_DESKTOPS")).split(' ', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = one.match(item);
    if (!m.hasMatch()) continue;
    out << Desktop{QSize(m.captured(1).toInt(), m.captured(2).toInt()), m.captured(3), m.captured(4).toLongLong()};
  }
  return out;
}

Desktop currentDesktop() {
  const QList<Desktop> all = desktops();
  const QString wanted = QString::fromLocal8Bit(qgetenv("DX_TEST_DESKTOP"));
  for (const Desktop& d : all)
    if (wanted.isEmpty() || wanted == QString("%1x%2").arg(d.size.width()).arg(d.size.height())) return d;
  return {};
}

bool onDesktop() { return !currentDesktop().display.isEmpty() && connection(); }

bool showTaskBar(int height) {
  xcb_connection_t* c = connection();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!c || !screen) return false;
  const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const int width = root->width_in_pixels, bottom = root->height_in_pixels;
  const xcb_window_t panel = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, root->root, 0, static_cast<int16_t>(bottom - height),
                    static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    root->root_visual, 0, nullptr);
  const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
  // left, right, top, bottom; then the partial strut's start and end of each.
  const uint32_t strut[12] = {0, 0, 0, static_cast<uint32_t>(height), 0, 0, 0, 0, 0, 0, 0,
                              static_cast<uint32_t>(width - 1)};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                      strut);
  xcb_map_window(c, panel);
  xcb_flush(c);
  // The window manager answers with the work area, which the screen takes in.
  QElapsedTimer waited;
  waited.start();
  while (screen->availableGeometry().bottom() >= bottom - height && waited.elapsed() < 5000) runFor(20);
  return screen->availableGeometry().bottom() < bottom - height + 1;
}

std::uint32_t xWindow(const QWidget* w) {
  if (!w || !w->window()->testAttribute(Qt::WA_WState_Created)) return 0;
  return static_cast<std::uint32_t>(w->window()->internalWinId());
}

QRect realFrame(const QWidget* w) {
  const xcb_window_t x = xWindow(w);
  if (!x || !connection() || !mapped(x)) return {};
  bool framed = false;
  const xcb_window_t top = topOf(x, &framed);
  return framed ? rootRect(top) : QRect();
}

QRect realGeometry(const QWidget* w) {
  const xcb_window_t x = xWindow(w);
  if (!x || !connection()) return {};
  QRect r = rootRect(x);
  return r;
}

QList<std::uint32_t> stacking() { return rootWindows("_NET_CLIENT_LIST_STACKING"); }

bool standsAbove(const QWidget* over, const QWidget* under) {
  const QList<std::uint32_t> s = stacking();
  const qsizetype a = s.indexOf(xWindow(over)), b = s.indexOf(xWindow(under));
  return a >= 0 && b >= 0 && a > b;
}

std::uint32_t activeXWindow() {
  const QList<std::uint32_t> a = rootWindows("_NET_ACTIVE_WINDOW");
  return a.isEmpty() ? 0 : a.first();
}

std::uint32_t transientFor(const QWidget* w) {
  xcb_connection_t* c = connection();
  const xcb_window_t x = xWindow(w);
  if (!c || !x) return 0;
  sync();
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, x, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr),
      &std::free);
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

HeldWindowManager::HeldWindowManager() {
  const qint64 pid = currentDesktop().wmPid;
  if (pid > 0 && ::kill(static_cast<pid_t>(pid), SIGSTOP) == 0) held_ = true;
}

HeldWindowManager::~HeldWindowManager() { release(); }

void HeldWindowManager::release() {
  if (!held_) return;
  sync();
  ::kill(static_cast<pid_t>(currentDesktop().wmPid), SIGCONT);
  held_ = false;
}

void runFor(int ms) {
  QElapsedTimer t;
  t.start();
  sync();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

namespace {

// What is read of the windows each round of a wait.
struct Seen {
  QList<QRect> rects;
  bool framed = true;
  bool caughtUp = true;  // the program's geometry of each window is the X server's
  bool operator==(const Seen& o) const { return rects == o.rects && framed == o.framed && caughtUp == o.caughtUp; }
};

Seen seen(const QList<const QWidget*>& windows) {
  Seen s;
  for (const QWidget* w : windows) {
    const QRect frame = realFrame(w), inner = realGeometry(w);
    s.framed = s.framed && frame.isValid();
    s.caughtUp = s.caughtUp && inner == w->geometry();
    s.rects << frame << inner << w->geometry();
  }
  return s;
}

// Waits until every window of `windows` is framed and none has moved for
// a tenth of a second (twice the pause after which the program looks at a
// window again once its desktop is quiet).
bool waitSettled(const std::function<QList<const QWidget*>()>& windows, int timeoutMs) {
  QElapsedTimer t, still;
  t.start();
  still.start();
  Seen last;
  last.framed = false;
  while (t.elapsed() < timeoutMs) {
    runFor(20);
    const Seen now = seen(windows());
    if (!(now == last)) {
      last = now;
      still.restart();
    } else if (now.framed && now.caughtUp && still.elapsed() >= 100) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool waitFramedAndSettled(const QWidget* w, int timeoutMs) {
  return waitSettled([w] { return QList<const QWidget*>{w}; }, timeoutMs);
}

bool settleAll(int timeoutMs) {
  return waitSettled(
      [] {
        QList<const QWidget*> shown;
        for (const QWidget* w : QApplication::topLevelWidgets())
          // Windows the window manager frames (not popups nor tips).
          if (w->isVisible() && w->testAttribute(Qt::WA_WState_Created) &&
              (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            shown << w;
        return shown;
      },
      timeoutMs);
}

bool waitActive(const QWidget* w, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    if (QApplication::activeWindow() == w && activeXWindow() == xWindow(w)) return true;
    runFor(10);
  }
  return false;
}

void clickAt(QPoint global) {
  xcb_connection_t* c = connection();
  if (!c) return;
  const xcb_window_t root = rootWindow();
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(global.x()),
                      static_cast<int16_t>(global.y()), 0);
  xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(c);
}

void dragFromTo(QPoint from, QPoint to) {
  xcb_connection_t* c = connection();
  if (!c) return;
  const xcb_window_t root = rootWindow();
  auto motion = [&](QPoint p) {
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(p.x()),
                        static_cast<int16_t>(p.y()), 0);
    xcb_flush(c);
    runFor(15);
  };
  motion(from);
  xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(c);
  runFor(30);
  constexpr int kSteps = 10;
  for (int i = 1; i <= kSteps; ++i) motion(from + (to - from) * i / kSteps);
  xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(c);
  sync();
}

bool waitFrameAt(const QWidget* w, QPoint at, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    if (realFrame(w).topLeft() == at) return true;
    runFor(10);
  }
  return false;
}

}  // namespace dxdesk
