#include "common/ui/window_system.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace dx {

namespace window_system_detail {

xcb_connection_t* connection() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
  static xcb_atom_t atom = [c] {
    static const char name[] = "_NET_FRAME_EXTENTS";
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }();
  return atom;
}

xcb_window_t xWindowOf(const QWidget* w) {
  if (!w || !w->isWindow() || !w->testAttribute(Qt::WA_WState_Created)) return 0;
  return static_cast<xcb_window_t>(w->internalWinId());
}

// The extents the window manager set on `x`; nullopt while it has set none.
std::optional<QMargins> readExtents(xcb_connection_t* c, xcb_window_t x) {
  const xcb_atom_t a = frameExtentsAtom(c);
  if (a == XCB_ATOM_NONE) return std::nullopt;
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, x, a, XCB_ATOM_CARDINAL, 0, 4), nullptr), &std::free);
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 16) return std::nullopt;
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  // Left, right, top, bottom.
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

// Whether the window manager names `atom` among what it supports
// (_NET_SUPPORTED of the root window).
bool supported(xcb_connection_t* c, xcb_atom_t atom) {
  static const char name[] = "_NET_SUPPORTED";
  Reply<xcb_intern_atom_reply_t> a(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  if (!a || a->atom == XCB_ATOM_NONE || atom == XCB_ATOM_NONE) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, a->atom, XCB_ATOM_ATOM, 0, 4096), nullptr), &std::free);
  if (!r || r->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get()) / 4;
  return std::find(atoms, atoms + n, atom) != atoms + n;
}

// A window whose framing is watched, with what the window manager last told
// of its frame.
struct Watched {
  QPointer<QWidget> w;
  bool read = false;   // `extents` holds what the window manager told
  std::optional<QMargins> extents;
  bool roundDue = false;
  std::function<void(QPoint)> shown;
  std::function<void()> framedRound;
};

QList<Watched>& watched() {
  static QList<Watched> list;
  return list;
}

Watched* watchedOf(xcb_window_t x) {
  if (!x) return nullptr;
  for (Watched& e : watched())
    if (e.w && xWindowOf(e.w) == x) return &e;
  return nullptr;
}

Watched* watchedOf(const QWidget* w) {
  if (!w) return nullptr;
  for (Watched& e : watched())
    if (e.w == w) return &e;
  return nullptr;
}

// Hands the window its round once Qt has handed on the events read with
// the ones that made it due.
void roundLater(Watched& e) {
  if (e.roundDue || !e.framedRound || !e.w) return;
  e.roundDue = true;
  QPointer<QWidget> w = e.w;
  QTimer::singleShot(0, w, [w] {
    Watched* again = watchedOf(w.data());
    if (!again) return;
    again->roundDue = false;
    if (again->framedRound) again->framedRound();
  });
}

// Reads the window manager's answers as the X server sends them.
class FramingFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    const bool sent = ev->response_type & 0x80;  // by the window manager (a synthetic event)
    switch (ev->response_type & ~0x80) {
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
        xcb_connection_t* c = connection();
        if (!c || p->atom != frameExtentsAtom(c)) break;
        if (Watched* e = watchedOf(p->window)) {
          e->extents = p->state == XCB_PROPERTY_DELETE ? std::nullopt : readExtents(c, p->window);
          e->read = true;
          roundLater(*e);
        }
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
        // Taken into a frame, or given back at its end.
        if (Watched* e = watchedOf(r->window)) roundLater(*e);
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        // The window manager tells the place it gave a framed window with
        // an event of its own, in the screen's coordinates.
        const auto* n = reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
        if (!sent) break;
        Watched* e = watchedOf(n->window);
        if (!e) break;
        if (!e->read) {
          if (xcb_connection_t* c = connection()) e->extents = readExtents(c, n->window);
          e->read = true;
        }
        if (e->extents && e->shown) e->shown(QPoint(n->x - e->extents->left(), n->y - e->extents->top()));
        roundLater(*e);
        break;
      }
      default:
        break;
    }
    return false;
  }
};

void installFilter() {
  static bool installed = false;
  if (installed || !connection()) return;
  installed = true;
  QCoreApplication::instance()->installNativeEventFilter(new FramingFilter);
}

}  // namespace window_system_detail

using namespace window_system_detail;

std::optional<QMargins> drawnFrameMargins(const QWidget* w) {
  xcb_connection_t* c = connection();
  const xcb_window_t x = xWindowOf(w);
  if (!c || !x) return std::nullopt;
  if (Watched* e = watchedOf(w)) {
    if (!e->read) {
      e->extents = readExtents(c, x);
      e->read = true;
    }
    return e->extents;
  }
  return readExtents(c, x);
}

bool desktopTellsFrames() {
  xcb_connection_t* c = connection();
  if (!c) return false;
  // Asked of the window manager once it says yes; until then each time (a
  // window manager started after the program).
  static bool tells = false;
  if (!tells) tells = supported(c, frameExtentsAtom(c));
  return tells;
}

void watchDesktopFraming(QWidget* w, std::function<void(QPoint)> shown, std::function<void()> framed) {
  if (!w || !connection()) return;
  installFilter();
  watched().removeIf([](const Watched& e) { return !e.w; });
  Watched* e = watchedOf(w);
  if (!e) {
    watched().append(Watched{});
    e = &watched().last();
    e->w = w;
  }
  e->shown = std::move(shown);
  e->framedRound = std::move(framed);
}

void tellDesktopOwner(QWidget* w, QWidget* owner) {
  if (!w || !owner || w == owner) return;
  // Only the window manager is told: what Qt keeps as the window's owner
  // (whom it activates as the window closes) stays as it was.
  owner = owner->window();
  xcb_connection_t* c = connection();
  const xcb_window_t x = xWindowOf(w), ownerX = xWindowOf(owner);
  if (!c || !x || !ownerX) return;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, x, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerX);
  xcb_flush(c);
}

}  // namespace dx
