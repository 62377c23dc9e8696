#include "common/ui/placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMargins>
#include <QMetaMethod>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/core/cyrillic.h"
#include "common/ui/box_width.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_system.h"
#include "common/ui/windows.h"

namespace dx {

namespace placement_detail {

const QScreen* placementScreen(const QWidget* w) {
  const QScreen* s = w ? w->screen() : nullptr;
  return s ? s : QGuiApplication::primaryScreen();
}

double twipsPerPixelFor(double dpi) { return dpi > 0 ? kTwipsPerInch / dpi : 15.0; }

QFont fontOf(const QWidget* w) { return w ? w->font() : QApplication::font(); }

}  // namespace placement_detail

using namespace placement_detail;

double twipsPerPixelX(const QWidget* w) {
  const QScreen* s = placementScreen(w);
  return twipsPerPixelFor(s ? s->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY(const QWidget* w) {
  const QScreen* s = placementScreen(w);
  return twipsPerPixelFor(s ? s->logicalDotsPerInchY() : 96.0);
}

double textScaleX(const QWidget* w) {
  static const QString letters =
      cyr::toDisplay(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  const QFontMetricsF fm(fontOf(w));
  const double letterTw = fm.horizontalAdvance(letters) / letters.size() * twipsPerPixelX(w);
  return std::max(1.0, letterTw / kDesignLetterWidthTw);
}

double textScaleY(const QWidget* w) {
  const QFontMetricsF fm(fontOf(w));
  return std::max(1.0, fm.height() * twipsPerPixelY(w) / kDesignLineHeightTw);
}

int twipsToPixelsX(int twips, const QWidget* w) {
  return static_cast<int>(std::lround(twips * textScaleX(w) / twipsPerPixelX(w)));
}
int twipsToPixelsY(int twips, const QWidget* w) {
  return static_cast<int>(std::lround(twips * textScaleY(w) / twipsPerPixelY(w)));
}

QPoint centeredPositionTw(QSize screenTw, QSize windowTw) {
  return {(screenTw.width() - windowTw.width()) / 2, (screenTw.height() - windowTw.height()) / 2};
}

QPoint listPositionTw(QSize screenTw, QSize windowTw) {
  return {screenTw.width() - windowTw.width() - kListRightMarginTw,
          screenTw.height() - windowTw.height() - kListBottomMarginTw};
}

namespace placement_detail {

// `r` moved (not resized) to lie inside `area` as far as it can.
QRect inside(QRect r, const QRect& area) {
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

// The frame the desktop draws around a window (its title bar above): as the
// window manager told it, where it tells it (common/ui/window_system.h), else
// as Qt knows it; none while the desktop has not framed the window yet.  A
// window manager that tells its frames has framed a window only once it has
// told its frame: what Qt believes of it before is no measure (the window
// taken into its frame stands in the frame's corner until the frame is laid
// out, no title bar above it and the whole frame below, and a window placed
// by that belief stands a title bar too high).  Elsewhere Qt learns of a
// frame only with the window's next move, and knows none while the desktop
// is taking the window into its frame: the window then stands in a frame not
// sized yet, which gives margins below 0 (a window manager reparents a
// window into a frame of one pixel and sizes the frame after).
QMargins knownFrameMargins(const QWidget* w) {
  if (w->isWindow()) {
    if (const std::optional<QMargins> drawn = drawnFrameMargins(w)) return *drawn;
    if (desktopTellsFrames()) return {};
  }
  const QRect f = w->frameGeometry(), g = w->geometry();
  const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return {};
  return m;
}

// Whether the desktop frames `w` as a window of a fixed size: without the
// handle of a window the user may resize (which a desktop draws below it).
bool framedAsFixed(const QWidget* w);

// The frame the desktop last gave a window of ours in its normal state, one
// for windows of a fixed size and one for the others: a maximized main
// window may wear a thinner one, or none, while a window beside it gets the
// whole title bar, and a window the user may resize a handle below.
QMargins& desktopFrame(bool fixed) {
  static QMargins m[2];
  return m[fixed ? 1 : 0];
}

// Notes the frame the desktop gave `w`, where it is known and `w` stands in
// its normal state.
void noteDesktopFrame(const QWidget* w) {
  if (!w->isWindow() || w->isMaximized() || w->isFullScreen() || w->isMinimized()) return;
  const QMargins m = knownFrameMargins(w);
  if (!m.isNull()) desktopFrame(framedAsFixed(w)) = m;
}

// The frame a window has, or, before the desktop has framed it, the frame
// it will get: the one the desktop gave our last window of its kind, else
// that of our last window of the other kind, else that of the main window,
// framed by the same desktop.
QMargins expectedFrameMargins(const QWidget* w) {
  QMargins m = knownFrameMargins(w);
  if (!m.isNull()) return m;
  const bool fixed = framedAsFixed(w);
  if (!desktopFrame(fixed).isNull()) return desktopFrame(fixed);
  if (!desktopFrame(!fixed).isNull()) return desktopFrame(!fixed);
  const QWidget* main = mainWindow();
  if (main && main != w && main->isVisible()) m = knownFrameMargins(main);
  return m;
}

// The window's frame as it stands, or will stand once the desktop has framed
// the window.
QRect expectedFrame(const QWidget* w) { return w->geometry().marginsAdded(expectedFrameMargins(w)); }

// A place asked of the desktop for a window: its inner part's rectangle,
// or, for a window not made yet, that of its frame (whose size the desktop
// learns only as it frames it).
struct AskedPlace {
  QRect at;
  bool ofFrame = false;
};

// Moves the window so that its frame, title bar included, stands at `pos`.
// A window not made yet takes the place as that of its frame; one made
// stands its inner part where the frame it has, or will have, leaves it
// (what Qt believes of a frame the desktop is still making is no measure).
// What was asked of the desktop.
AskedPlace moveFrameTo(QWidget* w, QPoint pos) {
  if (!w->testAttribute(Qt::WA_WState_Created)) {
    w->move(pos);
    return {QRect(pos, w->size()), true};
  }
  const QMargins m = expectedFrameMargins(w);
  const QRect inner(pos + QPoint(m.left(), m.top()), w->size());
  if (w->geometry() != inner) w->setGeometry(inner);
  return {inner, false};
}

enum class Where { Centred, List, TopLeft, TopCentred };

// The position of the window's frame for a window of `size`, in pixels:
// centred on the screen, as a list, at the top left of the free area, one
// twip in, or centred across at the top of the free area.
QPoint positionFor(const QWidget* window, QSize size, Where where) {
  const QScreen* s = placementScreen(window);
  if (!s) return window->pos();
  if (where == Where::TopCentred) {
    QPoint at = positionFor(window, size, Where::Centred);
    at.setY(positionFor(window, size, Where::TopLeft).y());
    return at;
  }
  if (where == Where::TopLeft) {
    const QRect a = freeScreenArea(window);
    return {a.x() + static_cast<int>(std::lround(1 / twipsPerPixelX(window))),
            a.y() + static_cast<int>(std::lround(1 / twipsPerPixelY(window)))};
  }
  const bool asList = where == Where::List;
  const double tx = twipsPerPixelX(window), ty = twipsPerPixelY(window);
  const QRect g = s->geometry();
  const QSize screenTw(static_cast<int>(std::lround(g.width() * tx)), static_cast<int>(std::lround(g.height() * ty)));
  const QSize windowTw(static_cast<int>(std::lround(size.width() * tx)), static_cast<int>(std::lround(size.height() * ty)));
  // The margins of a list scale with the window's texts, as its size does.
  const double sx = asList ? textScaleX(window) : 1.0, sy = asList ? textScaleY(window) : 1.0;
  const QPoint posTw = asList ? QPoint(screenTw.width() - windowTw.width() - static_cast<int>(kListRightMarginTw * sx),
                                       screenTw.height() - windowTw.height() - static_cast<int>(kListBottomMarginTw * sy))
                              : centeredPositionTw(screenTw, windowTw);
  return {g.x() + static_cast<int>(std::lround(posTw.x() / tx)), g.y() + static_cast<int>(std::lround(posTw.y() / ty))};
}

// Sizes and places a window at once, and again when it is first shown: then
// its texts are made to fit and it grows to what its contents need.  While
// it stands where it was placed, it is placed again by its rule whenever it
// grows.
class Placer : public QObject {
 public:
  Placer(QWidget* window, QSize sizeTw, Where where, QWidget* opener)
      : QObject(window), window_(window), sizeTw_(sizeTw), where_(where), opener_(opener) {
    setObjectName("dxPlacer");
  }
  void set(QSize sizeTw, Where where, QWidget* opener) {
    sizeTw_ = sizeTw;
    where_ = where;
    opener_ = opener;
  }
  Where where() const { return where_; }
  // The window's size: from its twips, scaled as its texts are; or, for a
  // window sized in the pixels of a screen of 96 dots per inch, those pixels
  // at the screen's density.
  QSize designedSize() const {
    if (inPixels_) {
      const double tx = twipsPerPixelX(window_), ty = twipsPerPixelY(window_);
      return {static_cast<int>(std::lround(sizeTw_.width() * 15.0 / tx)),
              static_cast<int>(std::lround(sizeTw_.height() * 15.0 / ty))};
    }
    return {twipsToPixelsX(sizeTw_.width(), window_), twipsToPixelsY(sizeTw_.height(), window_)};
  }
  // Sizes from the twips, within the screen, and places.
  void place() {
    const QSize size = designedSize();
    window_->resize(size);
    wanted_ = size;
    if (shown_) {
      keepPlace();  // placed anew while it is shown
    } else {
      const QPoint at = positionFor(window_, size, where_);
      window_->move(at);
      noteAsked({QRect(at, size), !window_->testAttribute(Qt::WA_WState_Created)});
    }
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && e->type() == QEvent::Show && !shown_) {
      shown_ = true;
      finish();
    }
    return false;
  }

  // Whether the window stands where the placement put it: its frame where
  // it was last placed, or its inner part where one of the places asked of
  // the desktop since it opened stands it.  A desktop that answers late
  // answers each request in turn, the last one after the others: a window
  // seen at an earlier one of them is on its way, not moved by the user.
  bool holdsPlace() const {
    if (!placed_) return false;
    if (near(expectedFrame(window_).topLeft(), placedAt_)) return true;
    return wasAsked(window_->geometry(), false);
  }
  // Whether the window's inner part stands where a frame of `m` around it
  // stood it when it was last placed: the desktop changed its frame, not
  // its place.
  bool heldPlaceWith(const QMargins& m) const {
    return placed_ && near(window_->geometry().topLeft() - QPoint(m.left(), m.top()), placedAt_);
  }
  // Whether the desktop shows the window as the placement asked it to at
  // some time since it opened (its place and size): an answer, maybe a late
  // one, rather than the user's move or resize.
  bool answersAsked() const { return wasAsked(window_->geometry(), true); }
  // Whether the desktop is still to show the window where the placement
  // last put it, its frame known: until it has, wherever it shows the
  // window is its answer, not the user's move, and the window is placed
  // again (a few times at most, against a desktop that will not have it
  // there).
  bool awaitsDesktop() const { return !confirmed_ && retries_ < kRetries; }
  // Notes what the desktop shows (the window's geometry after its answer):
  // the window where it was last placed, its frame known.
  void noteShown() {
    if (confirmed_ || !placed_ || knownFrameMargins(window_).isNull()) return;
    if (near(expectedFrame(window_).topLeft(), placedAt_)) confirmed_ = true;
  }
  // Notes a place the desktop gave the window's frame, as the window system
  // tells it in the order the desktop gave them (before the window learns
  // of it, maybe much later): the window where it was last placed.  Every
  // place after that is the user's, or the desktop's answer to a later
  // request.
  void noteDesktopShows(QPoint frameAt) {
    if (!confirmed_ && placed_ && near(frameAt, placedAt_)) confirmed_ = true;
  }
  // Whether the desktop has shown the window where it was placed.
  bool shownAsPlaced() const { return confirmed_; }

  // Places the window again by its rule, for the size the program last gave
  // it (the desktop's late answers to earlier requests show sizes the
  // program has since changed).
  void keepPlace() {
    if (busy_) return;
    busy_ = true;
    const QMargins m = expectedFrameMargins(window_);
    const QSize need = window_->minimumSize().expandedTo(window_->minimumSizeHint()).grownBy(m);
    const QSize size = wanted_.isValid() ? wanted_.expandedTo(window_->minimumSize()) : window_->size();
    const QRect before = window_->geometry();
    apply(frameFor(size, m, need), m);
    // Framed, and already where its rule puts it: the desktop shows the
    // window as placed.  Else one more try asked of the desktop.
    if (window_->geometry() == before && !knownFrameMargins(window_).isNull()) confirmed_ = true;
    else if (!confirmed_ && shown_) ++retries_;
    busy_ = false;
  }
  // The window was resized by the program or the user: the size it keeps.
  void takeSize() { wanted_ = window_->size(); }
  // Notes what the screen keeper asked of the desktop for the window.
  void noteAsked(const AskedPlace& a) {
    constexpr std::size_t kKept = 16;
    if (asked_.size() == kKept) asked_.erase(asked_.begin());
    asked_.push_back(a);
  }

 private:
  static bool near(QPoint a, QPoint b) {
    const QPoint d = a - b;
    return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
  }
  // Whether `inner` stands where one of the places asked stands the
  // window's inner part (and, with `bySize`, is of its size).
  bool wasAsked(const QRect& inner, bool bySize) const {
    const QMargins m = knownFrameMargins(window_);
    for (const AskedPlace& a : asked_) {
      if (a.ofFrame && m.isNull()) continue;
      const QPoint at = a.ofFrame ? a.at.topLeft() + QPoint(m.left(), m.top()) : a.at.topLeft();
      if (!near(inner.topLeft(), at)) continue;
      if (!bySize || a.ofFrame || inner.size() == a.at.size()) return true;
    }
    return false;
  }

  void finish() {
    fitTexts(window_);
    if (QLayout* l = window_->layout()) l->activate();
    QSize need = window_->minimumSizeHint();
    if (!window_->layout() && need.isValid()) window_->setMinimumSize(window_->minimumSize().expandedTo(need));
    need = need.expandedTo(window_->minimumSize());
    QSize size = designedSize();
    const QMargins m = expectedFrameMargins(window_);
    const QRect area = freeScreenArea(window_);
    const QSize room = area.isValid() ? area.size().shrunkBy(m) : size;
    size = size.boundedTo(room).expandedTo(need);
    window_->resize(size);
    busy_ = true;
    apply(frameFor(size, m, need.grownBy(m)), m);
    busy_ = false;
    keepOnScreen(window_);
    if (fixed_) window_->setFixedSize(window_->size());
  }

  // The window's frame for a window of `size` with the frame `m`: where its
  // rule stands it, within the free area, and for a list clear of the
  // window it was opened from.  `need` is the least frame it may shrink to.
  QRect frameFor(QSize size, const QMargins& m, QSize need) const {
    const QRect area = freeScreenArea(window_);
    QRect r(positionFor(window_, size, where_), size.grownBy(m));
    if (!area.isValid()) return r;
    r.setSize(r.size().boundedTo(area.size()).expandedTo(need));
    r = inside(r, area);
    if (where_ == Where::List && opener_ && opener_ != window_ && opener_->isVisible() && !opener_->isMaximized() &&
        !opener_->isFullScreen()) {
      // Clear of the whole window it was opened from where the screen has
      // room, else at least of its exit button.
      // Its frame as the placement knows it: the one Qt reports is no frame
      // while the desktop is still making it (a speck at the window's corner).
      const QRect opener = expectedFrame(opener_);
      QRect clear = clearOf(r, opener, area, need);
      if (clear.intersects(opener)) clear = clearOf(r, exitButtonsRect(opener_), area, need);
      r = clear;
    }
    return r;
  }

  // Gives the window the frame `frame`: the place is that of the frame, its
  // title bar included.
  void apply(const QRect& frame, const QMargins& m) {
    const QSize size = frame.size().shrunkBy(m);
    if (size != window_->size()) window_->resize(size);
    wanted_ = size;
    noteAsked(moveFrameTo(window_, frame.topLeft()));
    placedAt_ = frame.topLeft();
    placed_ = true;
  }

  QWidget* window_;
  QSize sizeTw_;
  Where where_;
  QPointer<QWidget> opener_;
  QPoint placedAt_;
  QSize wanted_;                   // the size the program last gave the window
  std::vector<AskedPlace> asked_;  // the places asked of the desktop, the last one last
  bool placed_ = false;
  bool busy_ = false;

 public:
  bool fixed_ = false;
  bool inPixels_ = false;  // sizeTw_ holds pixels at 96 dots per inch

 private:
  bool shown_ = false;
  bool confirmed_ = false;  // the desktop has shown the window where it was placed
  int retries_ = 0;         // placed again before that
  static constexpr int kRetries = 8;
};

Placer* placerOf(const QWidget* window) {
  return window ? window->findChild<Placer*>("dxPlacer", Qt::FindDirectChildrenOnly) : nullptr;
}

bool framedAsFixed(const QWidget* w) {
  if (w->minimumSize() == w->maximumSize()) return true;
  const Placer* p = placerOf(w);
  return p && p->fixed_;
}

void placeWindowTw(QWidget* window, int widthTw, int heightTw, Where where) {
  if (!window) return;
  QWidget* opener = nullptr;
  if (where == Where::List) {
    // The window the list is opened from: the one that asks it, else the
    // one the user works in, also when a message of it (a refused code) has
    // just been answered.
    opener = openingWindow();
    if (opener == window) opener = nullptr;
  }
  auto* placer = placerOf(window);
  if (placer) {
    placer->set({widthTw, heightTw}, where, opener);
  } else {
    placer = new Placer(window, {widthTw, heightTw}, where, opener);
    window->installEventFilter(placer);
  }
  placer->place();
}

// The grids of a window fitted again, for the frame the desktop gave it.
void fitGridsToFrame(QWidget* window);

// Keeps its window within the free area of the screen whenever the window
// is shown or grows, and a placed window where its placement put it while
// the desktop answers, late or anew, what was asked of it.
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* window)
      : QObject(window), window_(window), frame_(knownFrameMargins(window)) {
    setObjectName("dxScreenKeeper");
    settled_.setSingleShot(true);
    settled_.setInterval(kSettleMs);
    connect(&settled_, &QTimer::timeout, this, [this] { settle(); });
    // What the desktop did, as the window system tells it: each place it
    // gave the window, in order, and then the window looked at again, also
    // where the desktop framed it without moving it (the window then hears
    // nothing of it).
    QPointer<QWidget> w = window;
    watchDesktopFraming(
        window,
        [w](QPoint frameAt) {
          if (Placer* placer = w ? placerOf(w) : nullptr) placer->noteDesktopShows(frameAt);
        },
        [this] { desktopAnswered(); });
  }

  // The desktop framed the window, placed it or framed it anew: looked at
  // as when the window hears of it.
  void desktopAnswered() {
    if (busy_ || !window_->isVisible()) return;
    settled_.start();
    noteDesktopFrame(window_);
    const QMargins m = knownFrameMargins(window_);
    if (window_->isMaximized() || window_->isFullScreen() || window_->isMinimized()) return;
    if (m.isNull() || m == frame_) return;
    busy_ = true;
    framedAnew(m, placerOf(window_));
    busy_ = false;
  }

  // The desktop framed the window after it was shown (its title bar known
  // only now, taller than the one it was placed for, or a handle below
  // it), or framed it anew: its grids are fitted for that frame and it is
  // placed again as when it opened, so that the frame lies within the free
  // area (a list at the bottom right stays on the screen).  One the user
  // moved keeps its place, on the screen: once the desktop has shown the
  // window where it was placed, a window elsewhere was moved there by the
  // user.
  // Back from full screen or maximized, the window is placed again as well.
  void framedAnew(const QMargins& m, Placer* placer) {
    const bool heldPlace =
        placer && (placer->holdsPlace() || placer->heldPlaceWith(frame_) || backToNormal_ ||
                   (!placer->shownAsPlaced() && (frame_.isNull() || placer->awaitsDesktop())));
    backToNormal_ = false;
    frame_ = m;
    fitGridsToFrame(window_);
    if (heldPlace) placer->keepPlace();
    else bringOnScreen(window_, true, placer);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_ || busy_ || !window_->isVisible()) return false;
    const QEvent::Type t = e->type();
    if (t != QEvent::Show && t != QEvent::Resize && t != QEvent::Move && t != QEvent::WindowActivate) return false;
    // Once the desktop has been quiet for a moment, the window is looked at
    // again as it then stands (settle).
    settled_.start();
    Placer* placer = placerOf(window_);
    noteDesktopFrame(window_);
    const QMargins m = knownFrameMargins(window_);
    const bool normal = !window_->isMaximized() && !window_->isFullScreen() && !window_->isMinimized();
    // What the desktop shows, before anything is asked of it again.
    if (placer && normal && e->spontaneous()) placer->noteShown();
    busy_ = true;
    if (t == QEvent::Show || !normal) {
      frame_ = normal ? m : QMargins();
      if (!normal) backToNormal_ = true;
      if (t == QEvent::Show) bringOnScreen(window_, true, placer);
    } else if (!m.isNull() && m != frame_) {
      framedAnew(m, placer);
    } else if (e->spontaneous() && m.isNull()) {
      // The desktop is taking the window into its frame: where it stands
      // meanwhile is no place of its own.
    } else if (e->spontaneous() && (t == QEvent::Move || t == QEvent::Resize)) {
      // The desktop answered a request, maybe late and after later ones:
      // the window is placed again where its placement puts it (which asks
      // nothing when it stands there).  Moved or resized by the user, it
      // keeps its place and size, on the screen.
      if (placer && (placer->answersAsked() || placer->awaitsDesktop())) {
        placer->keepPlace();
      } else {
        if (placer && t == QEvent::Resize) placer->takeSize();
        bringOnScreen(window_, false, placer);
      }
    } else if (t == QEvent::Resize) {
      // Grown by the program (its texts, its rows) where it was placed, it
      // is placed again; elsewhere it is only kept on the screen.
      if (placer) placer->takeSize();
      if (placer && placer->holdsPlace()) placer->keepPlace();
      else bringOnScreen(window_, false, placer);
    } else if (t == QEvent::Move || (t == QEvent::WindowActivate && !activated_)) {
      // Where the desktop frames the window only after it is shown, its
      // title bar may end above the screen, or over the main window's menu
      // when it first becomes active: it is brought down (a placed window
      // placed again, now that its frame is known).  Any other place the
      // window is moved to is left as it is.
      const bool first = t == QEvent::WindowActivate;
      if (first) activated_ = true;
      const QScreen* s = placementScreen(window_);
      const int top = first ? freeScreenArea(window_).top() : s ? s->availableGeometry().top() : 0;
      if (s && expectedFrame(window_).top() < top) {
        if (first && placer) placer->keepPlace();
        else bringOnScreen(window_, first, placer);
      }
    }
    busy_ = false;
    return false;
  }

  // The window as it stands once the desktop has answered everything asked
  // of it: a placed window that holds its place (or that the desktop has
  // not yet shown where it was put) is placed again by its rule for its
  // frame as drawn, which asks nothing where it already stands there; any
  // other is kept on the screen.  Whatever order the desktop's answers came
  // in, the window ends where its rule puts it.
  void settle() {
    if (!window_->isVisible() || window_->isMaximized() || window_->isFullScreen() || window_->isMinimized()) return;
    if (knownFrameMargins(window_).isNull()) return;
    Placer* placer = placerOf(window_);
    if (placer) placer->noteShown();
    busy_ = true;
    if (placer && (placer->holdsPlace() || placer->awaitsDesktop())) placer->keepPlace();
    else bringOnScreen(window_, false, placer);
    busy_ = false;
  }

  // The window moved (and where it must, made smaller) so that its frame
  // lies within the free area of its screen: always when `opening`, else
  // while it stands there (one the user moved above it, over the main
  // window's menu, is kept on the screen only).  What is asked of the
  // desktop is noted by the window's placer, where it has one.
  static void bringOnScreen(QWidget* window, bool opening, Placer* placer = nullptr) {
    if (!window->isWindow() || window->isMaximized() || window->isFullScreen()) return;
    const QScreen* s = placementScreen(window);
    if (!s) return;
    const QRect free = freeScreenArea(window);
    QRect frame = expectedFrame(window);
    const QRect avail = opening || frame.top() >= free.top() ? free : s->availableGeometry();
    if (avail.contains(frame)) return;
    const QMargins margins = expectedFrameMargins(window);
    if (frame.width() > avail.width() || frame.height() > avail.height()) {
      const QSize size = window->size().boundedTo(avail.size().shrunkBy(margins)).expandedTo(window->minimumSize());
      if (size != window->size()) window->resize(size);
      if (placer) placer->takeSize();
      frame = expectedFrame(window);
    }
    const QRect placed = inside(frame, avail);
    if (placed.topLeft() != frame.topLeft()) {
      const AskedPlace asked = moveFrameTo(window, placed.topLeft());
      if (placer) placer->noteAsked(asked);
    }
  }

 private:
  QWidget* window_;
  bool busy_ = false;
  bool activated_ = false;
  bool backToNormal_ = false;  // full screen, maximized or minimized since the frame was last seen
  QMargins frame_;  // the frame the desktop gave the window, as last seen
  QTimer settled_;  // runs settle() once the window's events have stopped
  static constexpr int kSettleMs = 50;
};

constexpr const char* kColumnWidthsProperty = "dxColumnWidths";

class ListGridFitter : public QObject {
 public:
  ListGridFitter(QWidget* window, QWidget* grid) : QObject(window), window_(window), grid_(grid) {
    setObjectName("dxListGridFitter");
  }
  void fit() {
    if (!grid_) return;
    const int h = std::max(0, window_->height() - twipsToPixelsY(kListGridShortfallTw, window_));
    grid_->resize(grid_->width(), h);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) fit();
    return false;
  }

 private:
  QWidget* window_;
  QPointer<QWidget> grid_;
};

// The widths the values of a grid's columns need in the rows in sight
// (before the grid is laid out, the first fifty): the rows, the cells'
// option and the grid's lines taken once for all the columns.
class ValuesMeasure {
 public:
  explicit ValuesMeasure(const QTableView* grid) : grid_(grid), model_(grid ? grid->model() : nullptr) {
    if (!model_ || model_->rowCount() == 0) {
      model_ = nullptr;
      return;
    }
    first_ = std::max(0, grid->rowAt(0));
    last_ = grid->rowAt(grid->viewport()->height() - 1);
    if (last_ < 0) last_ = std::min(model_->rowCount(), first_ + 50) - 1;
    opt_.initFrom(grid);
    opt_.font = grid->font();
    opt_.fontMetrics = grid->fontMetrics();
    opt_.showDecorationSelected = true;
    lines_ = grid->showGrid() || CyrItemDelegate::drawsCellLines(grid) ? 1 : 0;
  }
  // 0 without rows.
  int width(int column) const {
    if (!model_) return 0;
    int widest = 0;
    for (int r = first_; r <= last_; ++r) {
      const QModelIndex i = model_->index(r, column);
      QAbstractItemDelegate* d = grid_->itemDelegateForIndex(i);
      if (!d) continue;
      // A cell of plain text is measured from its value; any other as the
      // delegate sizes it.
      const auto* cyr = qobject_cast<const CyrItemDelegate*>(d);
      int w = cyr ? cyr->plainCellWidth(opt_, i) : -1;
      if (w < 0) w = d->sizeHint(opt_, i).width();
      widest = std::max(widest, w);
    }
    return widest + lines_;
  }

 private:
  const QTableView* grid_;
  const QAbstractItemModel* model_;
  int first_ = 0, last_ = -1;
  QStyleOptionViewItem opt_;
  int lines_ = 0;
};

// The header's signal of a resized section and the view's slot that
// answers it, looked up once.
const QMetaMethod& sectionResizedSignal() {
  static const QMetaMethod m = QMetaMethod::fromSignal(&QHeaderView::sectionResized);
  return m;
}
const QMetaMethod& columnResizedSlot() {
  static const QMetaMethod m =
      QTableView::staticMetaObject.method(QTableView::staticMetaObject.indexOfSlot("columnResized(int,int,int)"));
  return m;
}

// Keeps a grid's header sections as wide as their captions and the values
// of the rows in sight, at least the widths the window gave them, and the
// grid as wide as its columns.
class GridFitter : public QObject {
 public:
  explicit GridFitter(QTableView* grid) : QObject(grid), grid_(grid), header_(grid->horizontalHeader()) {
    setObjectName("dxGridFitter");
    QHeaderView* h = grid->horizontalHeader();
    connect(h, &QHeaderView::sectionCountChanged, this, [this] { fit(); });
    if (QAbstractItemModel* m = grid->model()) {
      connect(m, &QAbstractItemModel::modelReset, this, [this] {
        // Laid out once, with the rows, below.
        fit(false);
        layOutRowsNow();
      });
      connect(m, &QAbstractItemModel::layoutChanged, this, [this] { fit(); });
      connect(m, &QAbstractItemModel::headerDataChanged, this, [this] {
        captions_.clear();
        fit();
      });
      connect(m, &QAbstractItemModel::columnsInserted, this, [this] { fit(); });
    }
  }

  // `layOut`: the view laid out at once with the widths changed here (else
  // the caller lays it out next, as a shown grid's reset does).
  void fit(bool layOut = true) {
    // A grid being destroyed (its header gone before the model that still
    // signals) is left alone.
    if (!grid_ || !header_ || header_ != grid_->horizontalHeader()) return;
    QHeaderView* h = header_;
    const int n = h->count();
    for (int i = static_cast<int>(designed_.size()); i < n; ++i) designed_.push_back(h->sectionSize(i));
    const std::vector<int> given = designedColumnWidths(grid_);
    // The captions' widths, measured again when the captions (cleared by a
    // change of their texts), their count or the font change.
    if (static_cast<int>(captions_.size()) != n || !(captionsFont_ == h->font())) {
      captions_.assign(n, -1);
      captionsFont_ = h->font();
    }
    const ValuesMeasure values(grid_);
    int total = 0;
    bool viewQuieted = false;  // the view's own handling of a resize held back
    for (int i = 0; i < n; ++i) {
      if (h->isSectionHidden(i)) continue;
      const int designed = i < static_cast<int>(given.size()) && given[i] > 0 ? given[i] : designed_[i];
      if (captions_[i] < 0) captions_[i] = h->sectionSizeHint(i);
      // As wide as its caption and as the values its rows in sight show.
      const int want = std::max({designed, captions_[i], values.width(i)});
      if (h->sectionSize(i) != want) {
        // The view repaints the columns right of a resized one on a timer
        // of its own, after the paint the change has already asked for (a
        // second paint of most of the grid): here the view learns of the
        // new widths at once below, laid out and painted whole.
        if (!viewQuieted)
          viewQuieted = QObject::disconnect(h, sectionResizedSignal(), grid_, columnResizedSlot());
        h->resizeSection(i, want);
      }
      total += want;
    }
    if (viewQuieted) {
      QObject::connect(h, sectionResizedSignal(), grid_, columnResizedSlot());
      if (layOut || !grid_->isVisible()) grid_->doItemsLayout();
    }
    if (grid_->verticalHeader()->isVisible()) total += grid_->verticalHeader()->sizeHint().width();
    total += 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    // As wide as its columns, as far as the screen (and the smallest screen
    // the windows are laid out for) leaves room beside the rest of the
    // window; beyond that the grid scrolls.
    QWidget* window = grid_->window();
    if (window && window != grid_ && window->isVisible()) {
      const QScreen* s = placementScreen(window);
      // The rest of the window, its frame included, measured with the
      // window laid out as it stands (a column just made wider has not yet
      // reached the window).
      if (window->layout()) window->layout()->activate();
      const int rest = std::max(0, expectedFrame(window).width() - grid_->width());
      if (s)
        total = std::min(total,
                         std::max(0, std::min(s->availableGeometry().width(), smallestScreen(window).width()) - rest));
    }
    if (grid_->minimumWidth() == setWidth_ || grid_->minimumWidth() < total) {
      grid_->setMinimumWidth(total);
      setWidth_ = total;
    }
    // A window without a layout of its own learns its minimum from the
    // window itself (its minimumSizeHint).
    if (window && !window->layout() && window->isVisible()) {
      const QSize need = window->minimumSizeHint();
      if (need.isValid()) {
        window->setMinimumSize(window->minimumSize().expandedTo(need));
        if (window->width() < need.width() || window->height() < need.height())
          window->resize(window->size().expandedTo(need));
      }
    }
  }

  // The rows laid out and the scroll bars shown or hidden now rather than
  // after the paint the change has already asked for: Qt lays the rows out
  // on a timer and shows a scroll bar through a queued call, so a grid
  // given many rows at once was painted twice, the second time narrower by
  // the scroll bar.  The second layout sees the ranges the first one set
  // and shows the scroll bars they need.  The grid's own answers to that
  // (the layout request of a scroll bar shown, the queued look at the
  // scroll bars after their ranges changed) are taken now as well: each
  // lays the scroll bars out again and marks them for painting, which
  // after the paint was a second one of the grid's frame and scroll bars.
  // So is the request a scroll bar just shown posts to be painted (to
  // itself and to the box that holds it): taken now, it joins the paint
  // already asked for.
  void layOutRowsNow() {
    if (!grid_ || !grid_->isVisible()) return;
    grid_->doItemsLayout();
    grid_->doItemsLayout();
    QCoreApplication::sendPostedEvents(grid_, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(grid_, QEvent::MetaCall);
    for (QScrollBar* bar : {grid_->verticalScrollBar(), grid_->horizontalScrollBar()}) {
      QCoreApplication::sendPostedEvents(bar, QEvent::UpdateLater);
      if (QWidget* box = bar->parentWidget(); box && box != grid_)
        QCoreApplication::sendPostedEvents(box, QEvent::UpdateLater);
    }
  }

 private:
  QPointer<QTableView> grid_;
  QPointer<QHeaderView> header_;
  std::vector<int> designed_;
  std::vector<int> captions_;  // each section's caption width; -1: not measured
  QFont captionsFont_;
  int setWidth_ = -1;
};

void fitGridsToFrame(QWidget* window) {
  for (QTableView* v : window->findChildren<QTableView*>())
    if (auto* f = v->findChild<GridFitter*>("dxGridFitter", Qt::FindDirectChildrenOnly)) f->fit();
  // The window's least size as its grids leave it now.
  if (QLayout* l = window->layout()) l->activate();
}

}  // namespace placement_detail

QSize smallestScreen(const QWidget* w) {
  return {static_cast<int>(std::lround(kSmallestScreen.width() * 15.0 / twipsPerPixelX(w))),
          static_cast<int>(std::lround(kSmallestScreen.height() * 15.0 / twipsPerPixelY(w)))};
}

QRect freeScreenArea(const QWidget* window) {
  const QScreen* s = placementScreen(window);
  if (!s) return {};
  QRect area = s->availableGeometry();
  const auto* main = qobject_cast<const QMainWindow*>(mainWindow());
  if (!main || main == window || !main->isVisible() || main->isMinimized()) return area;
  const QWidget* bar = main->menuWidget();
  if (!bar || !bar->isVisible()) return area;
  const QRect menu(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  // The main window on another screen leaves this one whole.
  if (!area.intersects(menu) || menu.bottom() >= area.bottom()) return area;
  area.setTop(std::max(area.top(), menu.bottom() + 1));
  return area;
}

QRect clearOf(const QRect& preferred, const QRect& keep, const QRect& screen, QSize minimum) {
  const QRect start = inside(preferred, screen);
  if (!keep.isValid() || !start.intersects(keep)) return start;
  constexpr int gap = 4;
  // Without a minimum it keeps its size.
  const int minW = minimum.width() > 0 ? minimum.width() : start.width();
  const int minH = minimum.height() > 0 ? minimum.height() : start.height();
  QRect below = start, above = start, right = start, left = start;
  below.moveTop(keep.bottom() + 1 + gap);
  if (below.bottom() > screen.bottom() && screen.bottom() - below.top() + 1 >= minH) below.setBottom(screen.bottom());
  above.moveBottom(keep.top() - 1 - gap);
  if (above.top() < screen.top() && above.bottom() - screen.top() + 1 >= minH) above.setTop(screen.top());
  right.moveLeft(keep.right() + 1 + gap);
  if (right.right() > screen.right() && screen.right() - right.left() + 1 >= minW) right.setRight(screen.right());
  left.moveRight(keep.left() - 1 - gap);
  if (left.left() < screen.left() && left.right() - screen.left() + 1 >= minW) left.setLeft(screen.left());
  for (const QRect& c : {below, above, right, left}) {
    const QRect r = inside(c, screen);
    if (!r.intersects(keep)) return r;
  }
  return start;
}

QRect exitButtonsRect(const QWidget* window) {
  QRect r;
  if (!window) return r;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->objectName().startsWith("cmdIzlez", Qt::CaseInsensitive))
      r |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
  return r;
}

void placeCentered(QWidget* window, int widthTw, int heightTw, WindowSizing sizing) {
  placeWindowTw(window, widthTw, heightTw, Where::Centred);
  if (auto* placer = placerOf(window))
    placer->fixed_ = sizing == WindowSizing::Fixed;
}
void placeCenteredPx(QWidget* window, QSize size96) {
  placeWindowTw(window, size96.width(), size96.height(), Where::Centred);
  if (auto* placer = placerOf(window)) {
    placer->inPixels_ = true;
    placer->place();
  }
}
void placeAsList(QWidget* window, int widthTw, int heightTw) { placeWindowTw(window, widthTw, heightTw, Where::List); }
bool placedAsList(const QWidget* window) {
  const Placer* p = placerOf(window);
  return p && p->where() == Where::List;
}
void placeTopLeft(QWidget* window, int widthTw, int heightTw) {
  placeWindowTw(window, widthTw, heightTw, Where::TopLeft);
}
void placeTopCentred(QWidget* window, int widthTw, int heightTw) {
  placeWindowTw(window, widthTw, heightTw, Where::TopCentred);
}

void fitListGrid(QWidget* window, QWidget* grid) {
  if (!window || !grid) return;
  auto* fitter = new ListGridFitter(window, grid);
  window->installEventFilter(fitter);
  fitter->fit();
}

void keepOnScreen(QWidget* window) {
  if (!window) return;
  if (!window->findChild<ScreenKeeper*>("dxScreenKeeper", Qt::FindDirectChildrenOnly))
    window->installEventFilter(new ScreenKeeper(window));
  if (window->isVisible()) ScreenKeeper::bringOnScreen(window, false);
}

void setColumnWidthsTw(QTableView* grid, const std::vector<int>& twips) {
  if (!grid) return;
  QList<int> px;
  for (std::size_t i = 0; i < twips.size(); ++i) {
    const int w = twips[i] > 0 ? twipsToPixelsX(twips[i], grid) : 0;
    px << w;
    if (w > 0) grid->setColumnWidth(static_cast<int>(i), w);
  }
  grid->setProperty(kColumnWidthsProperty, QVariant::fromValue(px));
  if (grid->findChild<QObject*>("dxGridFitter", Qt::FindDirectChildrenOnly)) fitGridColumns(grid);
}

std::vector<int> designedColumnWidths(const QTableView* grid) {
  std::vector<int> out;
  if (!grid) return out;
  for (int w : grid->property(kColumnWidthsProperty).value<QList<int>>()) out.push_back(w);
  return out;
}

int columnValuesWidth(const QTableView* grid, int column) {
  return placement_detail::ValuesMeasure(grid).width(column);
}

void fitGridColumns(QTableView* grid) {
  if (!grid) return;
  auto* fitter = grid->findChild<GridFitter*>("dxGridFitter", Qt::FindDirectChildrenOnly);
  if (!fitter) fitter = new GridFitter(grid);
  fitter->fit();
}

void fitTexts(QWidget* window) {
  if (!window) return;
  for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
    t->setUsesScrollButtons(false);
    t->setElideMode(Qt::ElideNone);
  }
  for (QTableView* v : window->findChildren<QTableView*>()) fitGridColumns(v);
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
    int need = widestValueWidth(e);
    if (e->isReadOnly() && !e->text().isEmpty()) need = std::max(need, boxWidthFor(e, e->text()));
    if (e->minimumWidth() < need) e->setMinimumWidth(need);
    if (e->maximumWidth() < need) e->setMaximumWidth(need);
    // A box placed by hand (no layout above it) grows to the right.
    if (!e->parentWidget() || !e->parentWidget()->layout()) {
      if (e->width() < need) e->resize(need, e->height());
    }
  }
  // A caption never stands in less room than its text needs.
  for (QWidget* c : window->findChildren<QWidget*>()) {
    const bool captioned = qobject_cast<QAbstractButton*>(c) || qobject_cast<QGroupBox*>(c) ||
                           (qobject_cast<QLabel*>(c) && !static_cast<QLabel*>(c)->wordWrap());
    if (!captioned) continue;
    const QSize need = c->minimumSizeHint();
    if (!need.isValid()) continue;
    if (c->maximumWidth() < need.width()) c->setMaximumWidth(need.width());
    if (c->maximumHeight() < need.height()) c->setMaximumHeight(need.height());
  }
}

}  // namespace dx
