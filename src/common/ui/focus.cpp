#include "common/ui/focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace dx::focus {

namespace focus_detail {

int g_depth = 0;  // focus callbacks (and quiet stretches) running

struct Depth {
  Depth() { ++g_depth; }
  ~Depth() { --g_depth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;
};

constexpr const char* kWatchName = "dxFocusWatch";
constexpr const char* kMovesName = "dxFocusMoves";

// Focus that a popup or another window takes and gives back.
bool isWindowReason(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }

// The focus move waiting in one window.
class WindowMoves : public QObject {
 public:
  explicit WindowMoves(QWidget* window) : QObject(window), window_(window) {
    setObjectName(kMovesName);
    window->installEventFilter(this);
  }

  bool pending() const { return pending_; }

  void request(QWidget* target, bool quiet) {
    target_ = target;
    quiet_ = quiet;
    pending_ = true;
    schedule(++generation_);
  }

  void cancel() {
    pending_ = false;
    ++generation_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_) return false;
    switch (e->type()) {
      case QEvent::Hide:
        cancel();  // closed or hidden: the move is dropped
        break;
      case QEvent::UpdateRequest:
        // The window about to be painted while a move waits its turn, no
        // callback running: the move is made first, so that the window is
        // painted once, with the focus where it goes and what the
        // callbacks of the move show (else the move's changes were a
        // second paint right after the first).
        if (pending_ && g_depth == 0) {
          beforePaint_ = true;
          fire(generation_);
          beforePaint_ = false;
        }
        break;
      case QEvent::WindowBlocked:
        // A box those callbacks show: the window is painted before it, as
        // it would have been without the move made first.
        if (beforePaint_) window_->repaint();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void schedule(int generation) {
    QTimer::singleShot(0, this, [this, generation] { fire(generation); });
  }
  void fire(int generation);

  QWidget* window_;
  QPointer<QWidget> target_;
  bool quiet_ = false;
  bool pending_ = false;
  int generation_ = 0;
  bool beforePaint_ = false;  // the move made as the window is about to be painted
};

WindowMoves* movesOf(const QWidget* w, bool create) {
  if (!w) return nullptr;
  QWidget* window = w->window();
  auto* m = window->findChild<WindowMoves*>(kMovesName, Qt::FindDirectChildrenOnly);
  if (!m && create) m = new WindowMoves(window);
  return m;
}

bool pendingIn(const QWidget* w) {
  const WindowMoves* m = movesOf(w, false);
  return m && m->pending();
}

// The callbacks of one box and whether the box counts as entered.
class BoxWatch : public QObject {
 public:
  explicit BoxWatch(QWidget* box) : QObject(box), box_(box) {
    setObjectName(kWatchName);
    box->installEventFilter(this);
  }

  std::vector<Callback> enter, leave;
  bool entered = false;

  // The box is entered; no other box of its window is.
  void markEntered() {
    for (BoxWatch* other : box_->window()->findChildren<BoxWatch*>(kWatchName))
      if (other != this) other->entered = false;
    entered = true;
  }

  void runEnter() { run(enter); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_) return false;
    if (e->type() == QEvent::FocusIn) focusIn(static_cast<QFocusEvent*>(e)->reason());
    else if (e->type() == QEvent::FocusOut) focusOut(static_cast<QFocusEvent*>(e)->reason());
    return false;
  }

 private:
  void focusIn(Qt::FocusReason reason) {
    if (isWindowReason(reason) && entered) return;  // back after a popup or a window switch
    if (pendingIn(box_)) {
      // Passed through on the way to a waiting move.
      for (BoxWatch* other : box_->window()->findChildren<BoxWatch*>(kWatchName)) other->entered = false;
      return;
    }
    markEntered();
    if (g_depth > 0) return;  // moved by a running callback: quiet
    runEnter();
  }

  void focusOut(Qt::FocusReason reason) {
    if (isWindowReason(reason) || !entered) return;
    entered = false;
    if (g_depth > 0 || pendingIn(box_)) return;
    run(leave);
  }

  void run(const std::vector<Callback>& callbacks) {
    const std::vector<Callback> copy = callbacks;  // a callback may add callbacks
    QPointer<BoxWatch> self = this;
    Depth d;
    for (const Callback& cb : copy) {
      if (!self) break;  // the box went away
      if (cb) cb();
    }
  }

  QWidget* box_;
};

BoxWatch* watchOf(const QWidget* box, bool create) {
  if (!box) return nullptr;
  auto* w = box->findChild<BoxWatch*>(kWatchName, Qt::FindDirectChildrenOnly);
  if (!w && create) w = new BoxWatch(const_cast<QWidget*>(box));
  return w;
}

// Moves the focus now, the callbacks of the move included.
void moveNow(QWidget* target) {
  BoxWatch* w = watchOf(target, false);
  if (!target->window()->isActiveWindow()) {
    // Not entered yet: the focus it gets when its window becomes active is
    // the entry.
    if (w) w->entered = false;
    target->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (target->hasFocus()) {
    // Already there (passed through while the move waited): no focus event
    // comes, so the entry is made here.
    if (w && !w->entered) {
      w->markEntered();
      w->runEnter();
    }
    return;
  }
  target->setFocus(Qt::OtherFocusReason);
}

void WindowMoves::fire(int generation) {
  if (generation != generation_ || !pending_) return;
  if (g_depth > 0) {
    schedule(generation);  // a callback (or its message box) is still running
    return;
  }
  pending_ = false;
  QWidget* target = target_;
  if (!target || target->window() != window_) return;
  if (quiet_) {
    Depth d;
    target->setFocus(Qt::OtherFocusReason);
    if (BoxWatch* w = watchOf(target, false)) w->markEntered();
    return;
  }
  moveNow(target);
}

}  // namespace focus_detail

using namespace focus_detail;

void onEnter(QWidget* box, Callback entered) {
  if (box) watchOf(box, true)->enter.push_back(std::move(entered));
}

void onLeave(QWidget* box, Callback left) {
  if (box) watchOf(box, true)->leave.push_back(std::move(left));
}

bool inCallback() { return g_depth > 0; }

void quietly(const std::function<void()>& f) {
  Depth d;
  if (f) f();
}

void moveFocus(QWidget* target) {
  if (!target) return;
  if (g_depth > 0) {
    moveFocusLater(target);
    return;
  }
  if (WindowMoves* m = movesOf(target, false)) m->cancel();
  moveNow(target);
}

void moveFocusLater(QWidget* target) {
  if (target) movesOf(target, true)->request(target, false);
}

void keepFocus(QWidget* box) {
  if (box) movesOf(box, true)->request(box, true);
}

bool movePending(const QWidget* w) { return pendingIn(w); }

}  // namespace dx::focus
