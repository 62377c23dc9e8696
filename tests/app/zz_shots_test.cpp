// THROWAWAY: screenshots, never committed.
#include <QPushButton>
#include "all_windows_fixture.h"
namespace {
class ZzShots : public dxtest::AllWindowsTest {};
TEST_F(ZzShots, Grab) {
  const QString dir = qEnvironmentVariable("SHOT_DIR", "/tmp/winkit/after");
  QStringList names = qEnvironmentVariable("SHOTS").split(',', Qt::SkipEmptyParts);
  if (names.isEmpty()) names = windows();
  for (const QString& name : names) {
    QWidget* w = open(name);
    if (!w) continue;
    w->grab().save(dir + "/" + name + ".png");
    printf("%s frame %d,%d %dx%d\n", qPrintable(name), w->frameGeometry().x(), w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height());
    for (const char* n : {"cmdIzvrsi", "cmdPrikazi"})
      if (auto* b = w->findChild<QPushButton*>(n); b && b->isVisible() && b->isEnabled()) {
        b->click(); settle();
        w->grab().save(dir + "/" + name + "-shown.png");
        printf("%s shown frame %d,%d %dx%d\n", qPrintable(name), w->frameGeometry().x(), w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height());
        break;
      }
    closeAll();
  }
}
}
