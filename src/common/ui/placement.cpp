#include "common/ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dx {

namespace {

const QScreen* placementScreen(const QWidget* w) {
  const QScreen* s = w ? w->screen() : nullptr;
  return s ? s : QGuiApplication::primaryScreen();
}

double twipsPerPixelFor(double dpi) { return dpi > 0 ? kTwipsPerInch / dpi : 15.0; }

}  // namespace

double twipsPerPixelX(const QWidget* w) {
  const QScreen* s = placementScreen(w);
  return twipsPerPixelFor(s ? s->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY(const QWidget* w) {
  const QScreen* s = placementScreen(w);
  return twipsPerPixelFor(s ? s->logicalDotsPerInchY() : 96.0);
}

int twipsToPixelsX(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips / twipsPerPixelX(w))); }
int twipsToPixelsY(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips / twipsPerPixelY(w))); }

QPoint centeredPositionTw(QSize screenTw, QSize windowTw) {
  return {(screenTw.width() - windowTw.width()) / 2, (screenTw.height() - windowTw.height()) / 2};
}

QPoint listPositionTw(QSize screenTw, QSize windowTw) {
  return {screenTw.width() - windowTw.width() - kListRightMarginTw,
          screenTw.height() - windowTw.height() - kListBottomMarginTw};
}

namespace {

void placeWindowTw(QWidget* window, int widthTw, int heightTw, bool asList) {
  if (!window) return;
  const double tx = twipsPerPixelX(window), ty = twipsPerPixelY(window);
  window->resize(static_cast<int>(std::lround(widthTw / tx)), static_cast<int>(std::lround(heightTw / ty)));
  const QScreen* s = placementScreen(window);
  if (!s) return;
  const QRect g = s->geometry();
  const QSize screenTw(static_cast<int>(std::lround(g.width() * tx)), static_cast<int>(std::lround(g.height() * ty)));
  const QSize windowTw(widthTw, heightTw);
  const QPoint posTw = asList ? listPositionTw(screenTw, windowTw) : centeredPositionTw(screenTw, windowTw);
  window->move(g.x() + static_cast<int>(std::lround(posTw.x() / tx)),
               g.y() + static_cast<int>(std::lround(posTw.y() / ty)));
}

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

}  // namespace

void placeCentered(QWidget* window, int widthTw, int heightTw) { placeWindowTw(window, widthTw, heightTw, false); }
void placeAsList(QWidget* window, int widthTw, int heightTw) { placeWindowTw(window, widthTw, heightTw, true); }

void fitListGrid(QWidget* window, QWidget* grid) {
  if (!window || !grid) return;
  auto* fitter = new ListGridFitter(window, grid);
  window->installEventFilter(fitter);
  fitter->fit();
}

}  // namespace dx
