#include "common/ui/app_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <list>
#include <vector>

#include "common/ui/paint_target.h"

namespace dx {

namespace {

// A rectangle's outline as four one-pixel fills.
void outline(QPainter* p, const QRect& r, const QColor& c) {
  if (r.width() <= 0 || r.height() <= 0) return;
  p->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
  p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
  p->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
  p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

bool g_keepFrames = true;

// The frames of line boxes and the bevels of push buttons as the base style
// painted them, each with the pixels it was painted on.  Painting a box's rounded frame costs the base
// style as much as the rest of the box; a box painted again where it stood,
// with the same size, state, colours and painter, on the same pixels, gets
// the very pixels it got the first time, copied.  A frame is kept only
// when it was painted whole (no clip cut it); a repaint of part of it (the
// text cursor) is copied within that part alone when the pixels there
// match.  Anything else (a painter that scales, a translucent one, another
// device than an image, a brush other than a plain colour) is painted by
// the style as it is.
class KeptFrames {
 public:
  bool paint(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
             const QWidget* widget, const std::function<void()>& draw) {
    // A frame the style paints within a kept one's painting is kept with it.
    if (!option || !painter || painting_) return false;
    const QImage* target = plainPaintTarget(painter);
    if (!target || target->depth() != 32) return false;
    const QImage& image = *target;
    QPaintEngine* engine = painter->paintEngine();
    const QTransform& t = painter->deviceTransform();
    const QPoint offset(qRound(t.dx()), qRound(t.dy()));
    const QRect at = option->rect.translated(offset);
    if (at.isEmpty() || !image.rect().contains(at)) return false;

    Key key;
    if (!keyOf(element, *option, *painter, widget, at, image.format(), &key)) return false;
    // The part of the frame this paint reaches: the painter's clip and the
    // device's (the region being repainted).
    QRegion reach(at);
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) reach &= system;
    if (painter->hasClipping()) reach &= painter->clipRegion().translated(offset);
    if (reach.isEmpty()) return true;  // nothing of it is painted
    const bool whole = reach == QRegion(at);

    for (auto it = shots_.begin(); it != shots_.end(); ++it) {
      if (!(it->key == key) || !sameUnder(image, *it, reach)) continue;
      painter->drawImage(option->rect.topLeft(), it->drawn);
      ++copied_;
      if (it != shots_.begin()) shots_.splice(shots_.begin(), shots_, it);  // the latest first, nothing moved
      return true;
    }
    if (!whole) return false;
    Shot shot{key, image.copy(at), {}};
    painting_ = true;
    draw();
    painting_ = false;
    shot.drawn = image.copy(at);
    if (shots_.size() >= kShots) shots_.pop_back();
    shots_.push_front(std::move(shot));
    return true;
  }

  void clear() { shots_.clear(); }
  int copied() const { return copied_; }

 private:
  static constexpr size_t kShots = 96;

  struct Key {
    int element = 0;
    int optionType = 0;
    QRect at;  // on the device
    QImage::Format format = QImage::Format_Invalid;
    int state = 0;
    int direction = 0;
    int lineWidth = 0, midLineWidth = 0, features = 0, shape = 0;
    int group = 0;
    std::array<QRgb, QPalette::NColorRoles> colours{};
    int hints = 0;
    QRgb pen = 0, brush = 0;
    int penStyle = 0, brushStyle = 0;
    qreal penWidth = 0;
    QString text;  // a button's
    qint64 icon = 0;
    QSize iconSize;
    const QMetaObject* widgetClass = nullptr;
    const QMetaObject* parentClass = nullptr;
    bool operator==(const Key&) const = default;
  };
  struct Shot {
    Key key;
    QImage under;  // the pixels before the frame was painted
    QImage drawn;  // and after
  };

  // What the style paints a frame or a bevel from: its option's kind (a
  // box's frame or a button's), every value of it, the painter's and the
  // widget's class; an option of another kind is painted as it is.
  static bool keyOf(QStyle::PrimitiveElement element, const QStyleOption& o, const QPainter& p,
                    const QWidget* widget, const QRect& at, QImage::Format format, Key* k) {
    k->element = element;
    k->at = at;
    k->format = format;
    k->state = static_cast<int>(o.state);
    k->direction = o.direction;
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&o)) {
      k->optionType = QStyleOption::SO_Frame;
      k->lineWidth = frame->lineWidth;
      k->midLineWidth = frame->midLineWidth;
      k->features = static_cast<int>(frame->features);
      k->shape = frame->frameShape;
    } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&o)) {
      k->optionType = QStyleOption::SO_Button;
      k->features = static_cast<int>(button->features);
      k->text = button->text;
      k->icon = button->icon.cacheKey();
      k->iconSize = button->iconSize;
    } else {
      return false;
    }
    const QPalette::ColorGroup group = o.palette.currentColorGroup();
    k->group = group;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const QBrush& b = o.palette.brush(group, static_cast<QPalette::ColorRole>(r));
      if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush) return false;
      k->colours[r] = b.color().rgba();
    }
    k->hints = static_cast<int>(p.renderHints());
    const QPen& pen = p.pen();
    const QBrush& brush = p.brush();
    if ((brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) ||
        (pen.brush().style() != Qt::SolidPattern && pen.brush().style() != Qt::NoBrush))
      return false;
    k->pen = pen.color().rgba();
    k->penStyle = pen.style();
    k->penWidth = pen.widthF();
    k->brush = brush.color().rgba();
    k->brushStyle = brush.style();
    k->widgetClass = widget ? widget->metaObject() : nullptr;
    k->parentClass = widget && widget->parentWidget() ? widget->parentWidget()->metaObject() : nullptr;
    return true;
  }

  // The pixels within `reach` as they stood under the kept frame.
  static bool sameUnder(const QImage& image, const Shot& shot, const QRegion& reach) {
    const QPoint origin = shot.key.at.topLeft();
    for (const QRect& r : reach) {
      const size_t bytes = static_cast<size_t>(r.width()) * 4;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* now = image.constScanLine(y) + static_cast<size_t>(r.left()) * 4;
        const uchar* then = shot.under.constScanLine(y - origin.y()) + static_cast<size_t>(r.left() - origin.x()) * 4;
        if (std::memcmp(now, then, bytes) != 0) return false;
      }
    }
    return true;
  }

  std::list<Shot> shots_;  // the latest first
  bool painting_ = false;
  int copied_ = 0;
};

KeptFrames& keptFrames() {
  static KeptFrames frames;
  return frames;
}

class AppStyle : public QProxyStyle {
 public:
  AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  // A row's panel in an item view is filled only for a selection or an
  // alternate row; every other cell leaves the view's background as it is,
  // which is told here before the style works out its colours for each cell.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelItemViewRow) {
      const auto* row = qstyleoption_cast<const QStyleOptionViewItem*>(option);
      if (row && !(row->state & State_Selected) && !(row->features & QStyleOptionViewItem::Alternate)) return;
    }
    if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit || element == PE_PanelButtonCommand) &&
        g_keepFrames &&
        keptFrames().paint(element, option, painter, widget,
                           [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); }))
      return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    drawScrollBar(*bar, painter, widget);
  }

 private:
  void drawScrollBar(const QStyleOptionSlider& bar, QPainter* p, const QWidget* widget) const {
    const QPalette& pal = bar.palette;
    const bool enabled = bar.state & State_Enabled;
    const QColor window = pal.color(QPalette::Window);
    const QColor groove = window.darker(108);
    const QColor edge = window.darker(140);
    const QColor button = pal.color(QPalette::Button);
    p->fillRect(bar.rect, groove);

    // The arrows at both ends.
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const struct {
      SubControl part;
      PrimitiveElement arrow;
    } ends[] = {{SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
                {SC_ScrollBarAddLine, horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown}};
    for (const auto& end : ends) {
      const QRect r = subControlRect(CC_ScrollBar, &bar, end.part, widget);
      if (!r.isValid()) continue;
      const bool down = (bar.activeSubControls & end.part) && (bar.state & State_Sunken);
      p->fillRect(r, down ? button.darker(115) : button);
      outline(p, r, edge);
      QStyleOption arrow = bar;
      arrow.rect = r.adjusted(2, 2, -2, -2);
      arrow.state = enabled ? State_Enabled : State_None;
      proxy()->drawPrimitive(end.arrow, &arrow, p, widget);
    }

    // The grip, when the bar has anything to scroll.
    if (bar.minimum == bar.maximum) return;
    const QRect grip = subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
    if (!grip.isValid()) return;
    const bool held = (bar.activeSubControls & SC_ScrollBarSlider) && (bar.state & State_Sunken);
    p->fillRect(grip, held ? button.darker(115) : button.lighter(104));
    outline(p, grip, edge);
  }
};

}  // namespace

void keepBoxFrames(bool keep) {
  g_keepFrames = keep;
  if (!keep) keptFrames().clear();
}

int boxFramesCopied() { return keptFrames().copied(); }

QStyle* installAppStyle() {
  static QStyle* installed = [] {
    auto* style = new AppStyle;
    QApplication::setStyle(style);  // the application owns it
    return static_cast<QStyle*>(style);
  }();
  return installed;
}

}  // namespace dx
