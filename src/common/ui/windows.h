#pragma once
// The registry of open windows.  Every window of the program exists at most
// once and is shown modeless: showing a window that is open only brings it to
// the front, with its contents as they are; otherwise it is created by the
// factory registered under its name ("frmKplan1", "frmNalog", ...) and shown.
// Closing a window (its close box, its exit button, closeWindow) ends it; the
// next show creates it anew.
//
// Where windows live is up to a host: by default they are top-level windows;
// the main window may install a host that puts them into its workspace.
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

class QWidget;

namespace dx {

// Where the registry's windows are shown.  The default host makes them
// top-level windows.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Shows a window that has just been created.
  virtual void present(QWidget* w) = 0;
  // Brings an open window to the front and makes it the active window.
  virtual void activate(QWidget* w) = 0;
  // Closes an open window; false when the window refused to close.
  virtual bool close(QWidget* w) = 0;
};

// Installs `host` (not owned); nullptr restores top-level windows.
void setWindowHost(WindowHost* host);
WindowHost& windowHost();

using WindowFactory = std::function<QWidget*()>;

// Names compare without regard to case.  A second registration under one
// name replaces the first; it does not touch an open instance.
void registerWindow(const QString& name, WindowFactory factory);
void unregisterWindow(const QString& name);
bool hasWindowFactory(const QString& name);

// The open instance of the named window, or nullptr when it is not open
// (never opened, closed, or closed and waiting to be deleted).
QWidget* findWindow(const QString& name);
template <class W>
W* findWindow(const QString& name) {
  return dynamic_cast<W*>(findWindow(name));
}

// Shows the named window: brings the open instance to the front unchanged,
// or creates it with its factory and shows it.  nullptr when the window is
// not open and no factory is registered (or the factory made nothing).
QWidget* showWindow(const QString& name);

// The same for a window class: without a registered factory a default-
// constructible W is created with `new W`.
template <class W>
W* showWindow(const QString& name) {
  if constexpr (std::is_default_constructible_v<W>) {
    if (!hasWindowFactory(name) && !findWindow(name)) registerWindow(name, [] { return new W; });
  }
  return dynamic_cast<W*>(showWindow(name));
}

// Takes a window created elsewhere into the registry under `name` (its
// objectName when `name` is empty; the objectName is set to the name when it
// has none).  The window is deleted when it is closed.  An instance already
// registered under the name is replaced in the registry.
void trackWindow(QWidget* w, const QString& name = {});

// Brings an open window to the front through the host.
void activateWindow(QWidget* w);

// Closes the named window if it is open; false when it refused to close.
bool closeWindow(const QString& name);
bool closeWindow(QWidget* w);
// Closes every open window of the registry; false when any refused.
bool closeAllWindows();

// The names of the open windows, in no particular order.
QStringList openWindowNames();

}  // namespace dx
