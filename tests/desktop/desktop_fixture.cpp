#include "desktop_fixture.h"

#include <QScreen>
#include <QWindow>

#include "common/ui/windows.h"

namespace dxdesk {

QString rectText(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect DesktopTest::freeArea() const {
  QRect area = main->screen()->availableGeometry();
  const QMenuBar* bar = main->menuBar();
  const QRect inner = realGeometry(main.get());
  const int menuBottom = inner.top() + bar->mapTo(main.get(), QPoint(0, bar->height())).y() - 1;
  area.setTop(std::max(area.top(), menuBottom + 1));
  return area;
}

QStringList DesktopTest::faultsOf(const QString& name, const QWidget* w, const QString& when) const {
  QStringList faults;
  auto fault = [&](const QString& what) { faults << QString("%1 (%2): %3").arg(name, when, what); };
  const QRect frame = realFrame(w);
  if (!frame.isValid()) {
    fault("not framed by the window manager");
    return faults;
  }
  const QRect area = freeArea();
  if (!area.contains(frame))
    fault(QString("frame %1 leaves the free area %2").arg(rectText(frame), rectText(area)));
  if (frame.top() == realGeometry(w).top()) fault("has no title bar");
  if (!standsAbove(w, main.get())) fault("stands behind the main window");
  // What Qt believes beside it, where the two differ.
  if (!faults.isEmpty() && w->frameGeometry() != frame)
    faults << QString("    (Qt believes its frame at %1)").arg(rectText(w->frameGeometry()));
  return faults;
}

void DesktopTest::opening(bool held, const std::function<void()>& open) {
  if (held) {
    HeldWindowManager hold;
    open();
    // The desktop answers once the program has opened the window, placed
    // it and gone idle: late, as a loaded desktop does.
    runFor(150);
  } else {
    open();
  }
  settleAll();
}

QWidget* DesktopTest::openAsMenu(const QString& name, bool held) {
  QWidget* w = nullptr;
  opening(held, [&] { w = dx::showWindow(name); });
  return w;
}

void DesktopTest::closeAllAndSettle() {
  dx::closeAllWindows();
  runFor(50);
}

}  // namespace dxdesk
