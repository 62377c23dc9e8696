#pragma once
// The registry of open windows.  Every window of the program exists at most
// once and is shown modeless: showing a window that is open only brings it to
// the front, with its contents as they are; otherwise it is created by the
// factory registered under its name ("frmKplan1", "frmNalog", ...) and shown.
// Closing a window (its close box, its exit button, closeWindow) ends it; the
// next show creates it anew.  The window that was active before it comes
// back to the front (rather than the main window behind them), unless the
// closing window brought up another; closing many at once (closeAllWindows,
// a change of session) brings none back.
//
// Where windows live is up to a host: by default they are top-level windows;
// the main window may install a host that puts them into its workspace.
// The default host makes every window it shows belong to the main window
// (setMainWindow): a window of its own on the desktop, with its own title
// bar, that stays in front of the main window when the main window's menu
// is used or its background clicked, and opens below that menu
// (common/ui/placement.h).  A list or picker (a window placed as a list, or
// one a window asks to pick, showWindowFrom) belongs to the window it was
// opened from instead, and stays in front of that window while both are
// open; a list left open after that window closed belongs to the main
// window again.
//
// Every window belongs to the open session unless it is registered as
// WindowScope::Independent (the company window, the help window): it reads
// or writes the data of the company and year logged into.  Before the
// session changes company or year, or ends, every window of the session is
// closed (closeSessionWindows, run by the session's change guard, which the
// registry installs as soon as a window is registered).  A window that can
// hold a typed entry not yet saved implements SessionWindow; the user is
// asked about it first, and keeping it calls the change off.
#include <QString>
#include <QtCore/qnamespace.h>
#include <QStringList>
#include <functional>
#include <type_traits>

class QAbstractButton;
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

// The main window, which the registry's windows belong to; nullptr (the
// default, and once it is destroyed) leaves them on their own.  A window
// that already has a parent keeps it: it belongs to that window, which
// belongs to the main window in turn.
void setMainWindow(QWidget* main);
QWidget* mainWindow();
// Makes `w`, not yet shown, a window of its own that belongs to the main
// window, or to the window that is its parent (nothing when there is no
// main window, or `w` is the main window): the desktop keeps it in front of
// that window.  The default host does this for every window it shows, the
// print preview for itself.
void belongToMainWindow(QWidget* w);
// The flags of a window that belongs to another: `flags` of the kind the
// desktop keeps in front of its owner, with a plain window's title bar and
// buttons.
Qt::WindowFlags ownedWindowFlags(Qt::WindowFlags flags);

using WindowFactory = std::function<QWidget*()>;

enum class WindowScope {
  Session,      // reads or writes company data: closed when the session changes
  Independent,  // needs no company, or reads nothing before it acts: stays open
};

// A window of the session that can hold an entry not yet saved.
class SessionWindow {
 public:
  virtual ~SessionWindow() = default;
  // True when something typed into the window is not saved.
  virtual bool hasUnsavedEntry() const = 0;
  // Asked before the session changes when hasUnsavedEntry(): true to give
  // the entry up.  The default asks kMsgUnsavedEntry (Yes / No) with the
  // window's title; a window whose exit asks its own question asks it here.
  virtual bool confirmLeavingEntry(QWidget* self);
};

// The question about an unsaved entry; %1 is the window's title.
inline constexpr const char* kMsgUnsavedEntry =
    "Vo prozorecot \"%1\" ima vneseni podatoci koi ne se zapisani.\n"
    "Ako prodolzite, tie ke se izgubat. Dali prodolzuvate ?";

// Whether the named window is part of the program: a factory is
// registered under its name.  A window of an area not built yet is not, and
// no menu item, button or other window reaches it.
bool windowBuilt(const QString& name);
// Keeps `button`, which opens the named window, disabled for as long as
// that window is not built, whatever else would enable it (a state table,
// the window's own code).
void opensWindow(QAbstractButton* button, const QString& window);

// Names compare without regard to case.  A second registration under one
// name replaces the first; it does not touch an open instance.
void registerWindow(const QString& name, WindowFactory factory, WindowScope scope = WindowScope::Session);
void unregisterWindow(const QString& name);
bool hasWindowFactory(const QString& name);
// The names of every registered factory, as registered.
QStringList registeredWindowNames();
WindowScope registeredScope(const QString& name);

// The open instance of the named window, or nullptr when it is not open
// (never opened, closed, or closed and waiting to be deleted).
QWidget* findWindow(const QString& name);
template <class W>
W* findWindow(const QString& name) {
  return dynamic_cast<W*>(findWindow(name));
}

// The window a window shown now is opened from: the one showWindowFrom
// names while it shows its window, else the window the user works in
// (workingWindow); nullptr when there is none.
QWidget* openingWindow();
// The window a list or picker belongs to now (the desktop keeps it in front
// of it): the window it was opened from while that is open, else the main
// window; nullptr for a window of no list, or one not shown by the registry.
QWidget* listOwner(const QWidget* list);

// Shows the named window: brings the open instance to the front unchanged,
// or creates it with its factory and shows it, its texts made to fit their
// places (common/ui/placement.h).  nullptr when the window is
// not open and no factory is registered (or the factory made nothing); the
// first of these is a fault of the asking code and is logged as a warning
// ("dx: the window ... is not built").
QWidget* showWindow(const QString& name);

// The same, the window asked by `opener` to pick (common/ui/picker.h): it
// belongs to `opener`, also when it was open already, as every list
// belongs to the window it is opened from.
QWidget* showWindowFrom(const QString& name, QWidget* opener);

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
// registered under the name is replaced in the registry.  Its scope is the
// one its name was registered with, else `scope`.
void trackWindow(QWidget* w, const QString& name = {}, WindowScope scope = WindowScope::Session);

// Brings an open window to the front through the host.
void activateWindow(QWidget* w);

// The window of the registry the user works in: the active one, or, while a
// message box or question of it is up or has just been answered (or no
// window is active), the one active last; nullptr when none is open.
QWidget* workingWindow();

// Closes the named window if it is open; false when it refused to close.
bool closeWindow(const QString& name);
bool closeWindow(QWidget* w);
// Closes every open window of the registry; false when any refused.
bool closeAllWindows();

// The names of the open windows, in no particular order.
QStringList openWindowNames();

// Before the session changes: asks about every window of the session with an
// unsaved entry (nothing is closed when one is kept), then closes every
// window of the session.  False when the user kept a window or one refused
// to close; the session must then stay as it is.
bool closeSessionWindows();
// True while closeSessionWindows closes the windows: a window's close event
// does not ask again about what the user has just given up.
bool closingForSessionChange();
// Makes closeSessionWindows the session's change guard (done on the first
// registration; again after a test removed it).
void installSessionWindowGuard();

}  // namespace dx
