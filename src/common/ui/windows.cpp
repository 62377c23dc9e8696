#include "common/ui/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/placement.h"
#include "common/ui/window_system.h"

namespace dx {

namespace windows_detail {

int& activationRequests();

class TopLevelHost : public WindowHost {
 public:
  void present(QWidget* w) override {
    ++activationRequests();
    belongToMainWindow(w);
    if (!w->isWindow()) w->setWindowFlag(Qt::Window, true);
    w->show();
    w->raise();
    w->activateWindow();
  }
  void activate(QWidget* w) override {
    ++activationRequests();
    if (w->isMinimized()) w->showNormal();
    else w->show();
    w->raise();
    w->activateWindow();
  }
  bool close(QWidget* w) override { return w->close(); }
};

struct OpenWindow {
  QString name;  // as it was registered
  QPointer<QWidget> w;
  WindowScope scope = WindowScope::Session;
};

struct Factory {
  QString name;  // as it was registered
  WindowFactory make;
  WindowScope scope = WindowScope::Session;
};

struct Registry {
  QHash<QString, Factory> factories;
  QHash<QString, OpenWindow> open;
  QSet<QString> creating;
  WindowHost* host = nullptr;
  QPointer<QWidget> main;
  bool closingForSession = false;
  int closingMany = 0;  // closeAllWindows or closeSessionWindows at work
  // The open windows, the one active last first.
  QList<QPointer<QWidget>> activated;
  // How many times a window was shown or brought to the front.
  int activationRequests = 0;
  // The window showWindowFrom shows a window from, while it does.
  QPointer<QWidget> opening;
  // Each list shown, with the window it belongs to now.
  QHash<const QWidget*, QPointer<QWidget>> listOwners;
};

Registry& registry() {
  static Registry r;
  return r;
}

int& activationRequests() { return registry().activationRequests; }

TopLevelHost& topLevelHost() {
  static TopLevelHost h;
  return h;
}

QString keyOf(const QString& name) { return name.trimmed().toLower(); }

// A window that accepted its close event has been hidden and handed to
// deleteLater, which also takes back its delete-on-close attribute; until the
// deferred delete runs it still exists but is no longer open.
bool isClosed(const QWidget* w) { return !w || (w->isHidden() && !w->testAttribute(Qt::WA_DeleteOnClose)); }

void purgeClosed() {
  auto& open = registry().open;
  for (auto it = open.begin(); it != open.end();) {
    if (isClosed(it.value().w.data())) it = open.erase(it);
    else ++it;
  }
  registry().activated.removeAll(QPointer<QWidget>());
}

// The window that was active before `closed`, where it is still open and in
// sight; nullptr when there is none.
QWidget* previousWindow(const QWidget* closed) {
  for (const QPointer<QWidget>& w : std::as_const(registry().activated))
    if (w && w != closed && !isClosed(w) && w->isVisible() && !w->isMinimized()) return w.data();
  return nullptr;
}

// Keeps the order in which the registry's windows were last active, and
// brings back to the front the window that was active before one closes:
// a window left open under another comes back when that one closes, rather
// than the main window behind them both.
class ActivationWatch : public QObject {
 public:
  explicit ActivationWatch(QWidget* w) : QObject(w), window_(w) { setObjectName("dxActivationWatch"); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_) return false;
    Registry& r = registry();
    if (e->type() == QEvent::WindowActivate) {
      r.activated.removeAll(window_);
      r.activated.prepend(window_);
    } else if (e->type() == QEvent::Hide && r.closingMany == 0 && r.activated.value(0) == window_) {
      // Once the desktop has handed the activation on (to the main window,
      // as the closed one's owner, or to nobody) and the window system's
      // answers to the requests made meanwhile are in (a pass of the event
      // loop for each), unless a window was shown or brought to the front
      // since: a list that answered brings back the window that asked it.
      QPointer<QWidget> closed = window_;
      const int requests = r.activationRequests;
      auto bringBack = [closed, requests] {
        Registry& reg = registry();
        if (reg.closingMany > 0 || reg.activationRequests != requests) return;
        QWidget* active = QApplication::activeWindow();
        if (active && active != reg.main && active != closed) return;
        if (closed && closed->isVisible()) return;  // hidden and shown again
        if (QWidget* back = previousWindow(closed)) windowHost().activate(back);
      };
      QTimer::singleShot(0, qApp, [bringBack] { QTimer::singleShot(0, qApp, bringBack); });
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

void ownList(QWidget* list, QWidget* owner);

// Watches a window that lists belong to: as it closes, every list of it
// left open belongs to the main window again.
class ListsOwner : public QObject {
 public:
  explicit ListsOwner(QWidget* owner) : QObject(owner), owner_(owner) {
    setObjectName("dxListsOwner");
    owner->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Hidden by the program (closed), not by the desktop (minimized).
    if (watched == owner_ && e->type() == QEvent::Hide && !e->spontaneous()) {
      for (auto it = registry().listOwners.cbegin(); it != registry().listOwners.cend(); ++it) {
        if (it.value() != owner_) continue;
        auto* list = const_cast<QWidget*>(it.key());
        if (!list->isVisible()) continue;
        QPointer<QWidget> owner = owner_;
        QTimer::singleShot(0, list, [list, owner] {
          if (!owner || !owner->isVisible()) ownList(list, mainWindow());
        });
      }
    }
    return false;
  }

 private:
  QWidget* owner_;
};

// Makes `list` belong to `owner`, or to the main window where `owner` is
// none, the main window or a window not shown.
void ownList(QWidget* list, QWidget* owner) {
  Registry& r = registry();
  if (!list) return;
  if (owner) owner = owner->window();
  if (!owner || owner == list || !owner->isVisible() || isClosed(owner)) owner = r.main.data();
  if (!r.listOwners.contains(list))
    QObject::connect(list, &QObject::destroyed, [list] { registry().listOwners.remove(list); });
  r.listOwners.insert(list, owner);
  if (!owner) return;
  if (owner != r.main && !owner->findChild<ListsOwner*>("dxListsOwner", Qt::FindDirectChildrenOnly))
    new ListsOwner(owner);
  tellDesktopOwner(list, owner);
}

}  // namespace windows_detail


void setWindowHost(WindowHost* host) { windows_detail::registry().host = host; }

WindowHost& windowHost() {
  WindowHost* h = windows_detail::registry().host;
  return h ? *h : static_cast<WindowHost&>(windows_detail::topLevelHost());
}

void setMainWindow(QWidget* main) { windows_detail::registry().main = main; }

QWidget* mainWindow() { return windows_detail::registry().main.data(); }

Qt::WindowFlags ownedWindowFlags(Qt::WindowFlags flags) {
  // A desktop keeps a window in front of the one it belongs to only when it
  // is told so (WM_TRANSIENT_FOR on X), which Qt tells of a dialog's kind,
  // not of a plain window: the window becomes one of that kind, with the
  // title bar and buttons of a plain window.
  flags &= ~Qt::WindowType_Mask;
  return flags | Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
         Qt::WindowCloseButtonHint;
}

void belongToMainWindow(QWidget* w) {
  QWidget* main = mainWindow();
  if (!w || !main || w == main || w->isVisible()) return;
  // A window with a parent is a window of its own that the desktop keeps in
  // front of its parent (a transient window): it never drops behind the
  // main window, whose menu stays within reach above it, nor behind the
  // window it was opened from.  Its font and colours stay its own: a window
  // does not inherit them from its parent.
  if (!w->parentWidget()) {
    w->setParent(main, ownedWindowFlags(w->windowFlags()));
  } else if (w->isWindow() && w->windowType() == Qt::Window) {
    w->setWindowFlags(ownedWindowFlags(w->windowFlags()));
  }
}

void registerWindow(const QString& name, WindowFactory factory, WindowScope scope) {
  windows_detail::registry().factories.insert(windows_detail::keyOf(name),
                                              windows_detail::Factory{name, std::move(factory), scope});
  if (!hasSessionChangeGuard()) installSessionWindowGuard();
}

void unregisterWindow(const QString& name) { windows_detail::registry().factories.remove(windows_detail::keyOf(name)); }

bool hasWindowFactory(const QString& name) {
  const auto it = windows_detail::registry().factories.constFind(windows_detail::keyOf(name));
  return it != windows_detail::registry().factories.constEnd() && static_cast<bool>(it.value().make);
}

bool windowBuilt(const QString& name) { return hasWindowFactory(name); }

namespace windows_detail {

// Turns its button off again whenever it is turned on while the window it
// opens is not built.
class UnbuiltGuard : public QObject {
 public:
  UnbuiltGuard(QAbstractButton* b, QString window) : QObject(b), button_(b), window_(std::move(window)) {
    setObjectName("dxUnbuiltGuard");
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == button_ && e->type() == QEvent::EnabledChange) hold();
    return false;
  }
  void hold() {
    if (button_->isEnabled() && !windowBuilt(window_)) button_->setEnabled(false);
  }

 private:
  QAbstractButton* button_;
  QString window_;
};

}  // namespace windows_detail

void opensWindow(QAbstractButton* button, const QString& window) {
  if (!button) return;
  auto* guard = new windows_detail::UnbuiltGuard(button, window);
  button->installEventFilter(guard);
  guard->hold();
}

QStringList registeredWindowNames() {
  QStringList names;
  for (const windows_detail::Factory& f : std::as_const(windows_detail::registry().factories))
    if (f.make) names << f.name;
  return names;
}

WindowScope registeredScope(const QString& name) {
  return windows_detail::registry().factories.value(windows_detail::keyOf(name)).scope;
}

QWidget* findWindow(const QString& name) {
  auto& open = windows_detail::registry().open;
  const QString key = windows_detail::keyOf(name);
  const auto it = open.find(key);
  if (it == open.end()) return nullptr;
  QWidget* w = it.value().w.data();
  if (windows_detail::isClosed(w)) {
    open.erase(it);
    return nullptr;
  }
  return w;
}

QWidget* openingWindow() {
  QWidget* opening = windows_detail::registry().opening.data();
  return opening ? opening : workingWindow();
}

QWidget* listOwner(const QWidget* list) {
  const auto& owners = windows_detail::registry().listOwners;
  const auto it = owners.constFind(list);
  return it == owners.constEnd() ? nullptr : it.value().data();
}

QWidget* showWindowFrom(const QString& name, QWidget* opener) {
  windows_detail::Registry& r = windows_detail::registry();
  const QPointer<QWidget> before = r.opening;
  r.opening = opener;
  QWidget* w = showWindow(name);
  r.opening = before;
  return w;
}

QWidget* showWindow(const QString& name) {
  if (QWidget* w = findWindow(name)) {
    windowHost().activate(w);
    // A list or picker that another window opens now belongs to that window.
    if (placedAsList(w) || windows_detail::registry().opening) {
      QWidget* opener = openingWindow();
      if (opener && opener != w && opener->window() != listOwner(w)) windows_detail::ownList(w, opener);
    }
    return w;
  }
  windows_detail::Registry& r = windows_detail::registry();
  const QString key = windows_detail::keyOf(name);
  // A window whose construction asks for itself gets nothing rather than a
  // second instance.
  if (r.creating.contains(key)) return nullptr;
  const WindowFactory factory = r.factories.value(key).make;
  if (!factory) {
    // Nothing should ask for a window that is not part of the program: its
    // menu item and the buttons that open it stay disabled.
    qWarning("dx: the window %s is not built", qPrintable(name));
    return nullptr;
  }
  r.creating.insert(key);
  QWidget* w = factory();
  r.creating.remove(key);
  if (!w) return nullptr;
  // A window placed by the placement fits its texts and keeps on the screen
  // from when it is first shown; any other fits them now.
  if (!w->findChild<QObject*>("dxPlacer", Qt::FindDirectChildrenOnly)) {
    fitTexts(w);
    keepOnScreen(w);
  }
  QWidget* opener = openingWindow();
  trackWindow(w, name);
  windowHost().present(w);
  if (placedAsList(w) || r.opening) windows_detail::ownList(w, opener);
  return w;
}

void trackWindow(QWidget* w, const QString& name, WindowScope scope) {
  if (!w) return;
  const QString n = name.isEmpty() ? w->objectName() : name;
  if (n.isEmpty()) return;
  if (w->objectName().isEmpty()) w->setObjectName(n);
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  windows_detail::Registry& r = windows_detail::registry();
  const auto f = r.factories.constFind(windows_detail::keyOf(n));
  if (f != r.factories.constEnd()) scope = f.value().scope;
  r.open.insert(windows_detail::keyOf(n), windows_detail::OpenWindow{n, QPointer<QWidget>(w), scope});
  if (!w->findChild<QObject*>("dxActivationWatch", Qt::FindDirectChildrenOnly)) {
    w->installEventFilter(new windows_detail::ActivationWatch(w));
    if (w->isActiveWindow()) r.activated.prepend(w);
  }
  QObject::connect(w, &QObject::destroyed, [] { windows_detail::purgeClosed(); });
  if (!hasSessionChangeGuard()) installSessionWindowGuard();
}

QWidget* workingWindow() {
  QWidget* active = QApplication::activeWindow();
  const windows_detail::Registry& r = windows_detail::registry();
  for (const windows_detail::OpenWindow& o : r.open)
    if (o.w == active && !windows_detail::isClosed(active)) return active;
  // A message box or question just answered, or none active: the window
  // active last before it.
  return windows_detail::previousWindow(nullptr);
}

void activateWindow(QWidget* w) {
  if (w && !windows_detail::isClosed(w)) windowHost().activate(w);
}

bool closeWindow(const QString& name) {
  QWidget* w = findWindow(name);
  return w ? closeWindow(w) : true;
}

bool closeWindow(QWidget* w) {
  if (!w || windows_detail::isClosed(w)) return true;
  const bool closed = windowHost().close(w);
  windows_detail::purgeClosed();
  return closed;
}

bool closeAllWindows() {
  windows_detail::purgeClosed();
  QList<QPointer<QWidget>> all;
  for (const windows_detail::OpenWindow& o : std::as_const(windows_detail::registry().open)) all << o.w;
  bool ok = true;
  ++windows_detail::registry().closingMany;
  for (const QPointer<QWidget>& w : all)
    if (w && !closeWindow(w.data())) ok = false;
  --windows_detail::registry().closingMany;
  return ok;
}

bool SessionWindow::confirmLeavingEntry(QWidget* self) {
  const QString title = self ? self->windowTitle() : QString();
  return askYesNo(QString::fromLatin1(kMsgUnsavedEntry).arg(title), title, MsgIcon::Question);
}

bool closeSessionWindows() {
  windows_detail::Registry& r = windows_detail::registry();
  if (r.closingForSession) return true;  // asked from inside the closing
  windows_detail::purgeClosed();
  QList<QPointer<QWidget>> session;
  for (const windows_detail::OpenWindow& o : std::as_const(r.open))
    if (o.scope == WindowScope::Session) session << o.w;
  // Every question first: a kept window keeps every window open.
  for (const QPointer<QWidget>& w : std::as_const(session)) {
    auto* sw = dynamic_cast<SessionWindow*>(w.data());
    if (w && sw && sw->hasUnsavedEntry()) {
      activateWindow(w.data());
      if (w && !sw->confirmLeavingEntry(w.data())) return false;
    }
  }
  r.closingForSession = true;
  ++r.closingMany;
  bool ok = true;
  for (const QPointer<QWidget>& w : std::as_const(session))
    if (w && !closeWindow(w.data())) ok = false;
  --r.closingMany;
  r.closingForSession = false;
  return ok;
}

bool closingForSessionChange() { return windows_detail::registry().closingForSession; }

void installSessionWindowGuard() { setSessionChangeGuard([] { return closeSessionWindows(); }); }

QStringList openWindowNames() {
  windows_detail::purgeClosed();
  QStringList names;
  for (const windows_detail::OpenWindow& o : std::as_const(windows_detail::registry().open)) names << o.name;
  return names;
}

}  // namespace dx
