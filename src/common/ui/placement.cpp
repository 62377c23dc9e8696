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
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/core/cyrillic.h"
#include "common/ui/box_width.h"
#include "common/ui/widgets/cyr_widgets.h"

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

enum class Where { Centred, List, TopLeft };

// The window's position for its size, in pixels: centred, as a list, or at
// the top left of the available area, one twip in.
QPoint positionFor(const QWidget* window, QSize size, Where where) {
  const QScreen* s = placementScreen(window);
  if (!s) return window->pos();
  if (where == Where::TopLeft) {
    const QRect a = s->availableGeometry();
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
// its texts are made to fit and it grows to what its contents need.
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
  // Sizes from the twips, within the screen, and places.
  void place() {
    const QSize size(twipsToPixelsX(sizeTw_.width(), window_), twipsToPixelsY(sizeTw_.height(), window_));
    window_->resize(size);
    window_->move(positionFor(window_, size, where_));
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && e->type() == QEvent::Show && !shown_) {
      shown_ = true;
      finish();
    }
    return false;
  }

 private:
  void finish() {
    fitTexts(window_);
    if (QLayout* l = window_->layout()) l->activate();
    QSize need = window_->minimumSizeHint();
    if (!window_->layout() && need.isValid()) window_->setMinimumSize(window_->minimumSize().expandedTo(need));
    need = need.expandedTo(window_->minimumSize());
    QSize size(twipsToPixelsX(sizeTw_.width(), window_), twipsToPixelsY(sizeTw_.height(), window_));
    const QScreen* s = placementScreen(window_);
    const QRect avail = s ? s->availableGeometry() : QRect(QPoint(0, 0), size);
    size = size.boundedTo(avail.size()).expandedTo(need);
    window_->resize(size);
    QRect r(positionFor(window_, size, where_), size);
    r = inside(r, avail);
    if (where_ == Where::List && opener_ && opener_ != window_ && opener_->isVisible() && !opener_->isMaximized() &&
        !opener_->isFullScreen()) {
      // Clear of the whole window it was opened from where the screen has
      // room, else at least of its exit button.
      QRect clear = clearOf(r, opener_->frameGeometry(), avail, need);
      if (clear.intersects(opener_->frameGeometry())) clear = clearOf(r, exitButtonsRect(opener_), avail, need);
      r = clear;
    }
    // The window's frame (its title bar) stands where the window was meant
    // to: the place is that of the frame.
    window_->resize(r.size());
    window_->move(r.topLeft());
    keepOnScreen(window_);
    if (fixed_) window_->setFixedSize(window_->size());
  }

  QWidget* window_;
  QSize sizeTw_;
  Where where_;
  QPointer<QWidget> opener_;

 public:
  bool fixed_ = false;

 private:
  bool shown_ = false;
};

void placeWindowTw(QWidget* window, int widthTw, int heightTw, Where where) {
  if (!window) return;
  QWidget* opener = nullptr;
  if (where == Where::List) {
    opener = QApplication::activeWindow();
    if (opener == window) opener = nullptr;
  }
  auto* placer = window->findChild<Placer*>("dxPlacer", Qt::FindDirectChildrenOnly);
  if (placer) {
    placer->set({widthTw, heightTw}, where, opener);
  } else {
    placer = new Placer(window, {widthTw, heightTw}, where, opener);
    window->installEventFilter(placer);
  }
  placer->place();
}

// Keeps its window on the screen whenever the window is shown or grows.
class ScreenKeeper : public QObject {
 public:
  explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) { setObjectName("dxScreenKeeper"); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != window_ || busy_ || !window_->isVisible()) return false;
    if (e->type() == QEvent::Show || e->type() == QEvent::Resize) {
      busy_ = true;
      bringOnScreen(window_);
      busy_ = false;
    } else if (e->type() == QEvent::Move) {
      // Where the desktop frames the window only after it is shown, its
      // title bar may end above the screen: it is brought down.  Any other
      // place the user moves the window to is left as it is.
      const QScreen* s = placementScreen(window_);
      if (s && window_->frameGeometry().top() < s->availableGeometry().top()) {
        busy_ = true;
        bringOnScreen(window_);
        busy_ = false;
      }
    }
    return false;
  }

  // The window moved (and where it must, made smaller) so that its frame
  // lies within the available geometry of its screen.
  static void bringOnScreen(QWidget* window) {
    if (!window->isWindow() || window->isMaximized() || window->isFullScreen()) return;
    const QScreen* s = placementScreen(window);
    if (!s) return;
    const QRect avail = s->availableGeometry();
    QRect frame = window->frameGeometry();
    if (avail.contains(frame)) return;
    const QSize margins = frame.size() - window->size();
    if (frame.width() > avail.width() || frame.height() > avail.height()) {
      const QSize size = window->size().boundedTo(avail.size() - margins).expandedTo(window->minimumSize());
      if (size != window->size()) window->resize(size);
      frame = window->frameGeometry();
    }
    const QRect placed = inside(frame, avail);
    if (placed.topLeft() != frame.topLeft()) window->move(placed.topLeft());
  }

 private:
  QWidget* window_;
  bool busy_ = false;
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
        fit();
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

  void fit() {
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
    int total = 0;
    bool viewQuieted = false;  // the view's own handling of a resize held back
    for (int i = 0; i < n; ++i) {
      if (h->isSectionHidden(i)) continue;
      const int designed = i < static_cast<int>(given.size()) && given[i] > 0 ? given[i] : designed_[i];
      if (captions_[i] < 0) captions_[i] = h->sectionSizeHint(i);
      // As wide as its caption and as the values its rows in sight show.
      const int want = std::max({designed, captions_[i], columnValuesWidth(grid_, i)});
      if (h->sectionSize(i) != want) {
        // The view repaints the columns right of a resized one on a timer
        // of its own, after the paint the change has already asked for (a
        // second paint of most of the grid): here the view learns of the
        // new widths at once below, laid out and painted whole.
        if (!viewQuieted)
          viewQuieted = QObject::disconnect(h, SIGNAL(sectionResized(int, int, int)), grid_,
                                        SLOT(columnResized(int, int, int)));
        h->resizeSection(i, want);
      }
      total += want;
    }
    if (viewQuieted) {
      QObject::connect(h, SIGNAL(sectionResized(int, int, int)), grid_, SLOT(columnResized(int, int, int)));
      grid_->doItemsLayout();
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
      const int rest = std::max(0, window->frameGeometry().width() - grid_->width());
      if (s)
        total = std::min(total,
                         std::max(0, std::min(s->availableGeometry().width(), kSmallestScreen.width()) - rest));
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
  // and shows the scroll bars they need.
  void layOutRowsNow() {
    if (!grid_ || !grid_->isVisible()) return;
    grid_->doItemsLayout();
    grid_->doItemsLayout();
  }

 private:
  QPointer<QTableView> grid_;
  QPointer<QHeaderView> header_;
  std::vector<int> designed_;
  std::vector<int> captions_;  // each section's caption width; -1: not measured
  QFont captionsFont_;
  int setWidth_ = -1;
};

}  // namespace placement_detail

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
  if (auto* placer = window ? window->findChild<Placer*>("dxPlacer", Qt::FindDirectChildrenOnly) : nullptr)
    placer->fixed_ = sizing == WindowSizing::Fixed;
}
void placeAsList(QWidget* window, int widthTw, int heightTw) { placeWindowTw(window, widthTw, heightTw, Where::List); }
void placeTopLeft(QWidget* window, int widthTw, int heightTw) {
  placeWindowTw(window, widthTw, heightTw, Where::TopLeft);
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
  if (window->isVisible()) ScreenKeeper::bringOnScreen(window);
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
  const QAbstractItemModel* m = grid ? grid->model() : nullptr;
  if (!m || m->rowCount() == 0) return 0;
  // The rows in sight; before the grid is laid out, the first fifty.
  const int first = std::max(0, grid->rowAt(0));
  int last = grid->rowAt(grid->viewport()->height() - 1);
  if (last < 0) last = std::min(m->rowCount(), first + 50) - 1;
  QStyleOptionViewItem opt;
  opt.initFrom(grid);
  opt.font = grid->font();
  opt.fontMetrics = grid->fontMetrics();
  opt.showDecorationSelected = true;
  int widest = 0;
  for (int r = first; r <= last; ++r) {
    const QModelIndex i = m->index(r, column);
    if (QAbstractItemDelegate* d = grid->itemDelegateForIndex(i)) widest = std::max(widest, d->sizeHint(opt, i).width());
  }
  return widest + (grid->showGrid() || CyrItemDelegate::drawsCellLines(grid) ? 1 : 0);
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
