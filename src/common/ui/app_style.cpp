#include "common/ui/app_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>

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

QStyle* installAppStyle() {
  static QStyle* installed = [] {
    auto* style = new AppStyle;
    QApplication::setStyle(style);  // the application owns it
    return static_cast<QStyle*>(style);
  }();
  return installed;
}

}  // namespace dx
