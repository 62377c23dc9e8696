// The order of the windows on a real desktop: the program's windows stay in
// front of the main window when its background is clicked, and a window that
// closes brings back the one it covered.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "common/ui/windows.h"
#include "desktop_fixture.h"

namespace window_order_test {

using namespace dxdesk;

class WindowOrderTest : public DesktopTest {
 protected:
  // A point of the main window's background that no other window covers.
  QPoint freeBackgroundPoint() const {
    const QRect inner = realGeometry(main.get());
    QList<QRect> covered;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w != main.get() && w->isVisible()) covered << realFrame(w);
    for (int y = inner.bottom() - 10; y > freeArea().top() + 10; y -= 20)
      for (int x = inner.left() + 10; x < inner.right() - 10; x += 20) {
        bool free = true;
        for (const QRect& r : covered) free = free && !r.contains(x, y);
        if (free) return {x, y};
      }
    return {};
  }
};

// Two working windows open; a click on the main window's background leaves
// both in front of it, as the desktop stacks them.
TEST_F(WindowOrderTest, AClickOnTheMainWindowsBackgroundLeavesTheWindowsInFront) {
  QWidget* a = openAsMenu("frmKplan", false);
  QWidget* b = openAsMenu("frmDelEdinici", false);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(standsAbove(a, main.get()) && standsAbove(b, main.get()));
  const QPoint p = freeBackgroundPoint();
  ASSERT_FALSE(p.isNull()) << "no free background to click";
  clickAt(p);
  waitActive(main.get());
  settleAll();
  EXPECT_TRUE(standsAbove(a, main.get())) << "frmKplan dropped behind the main window";
  EXPECT_TRUE(standsAbove(b, main.get())) << "frmDelEdinici dropped behind the main window";
  EXPECT_TRUE(a->isVisible() && b->isVisible());
}

// A window opened from the menu over another, closed by its exit button or
// by the program, brings back the one it covered: active, and in front of
// the main window.  So for a list over its entry window, and for the code-list copy
// window over the open-items carry-over.
TEST_F(WindowOrderTest, AWindowThatClosesBringsBackTheOneItCovered) {
  QStringList faults;
  for (const auto& [underName, overName] : {std::pair{"frmKplan", "frmDelPar1"}, {"frmPSios", "frmPrevzemi"},
                                            {"frmDelEdinici", "frmDelEdinici1"}}) {
    for (bool byButton : {true, false}) {
      const QString what = QString("%1 over %2, closed %3").arg(overName, underName, byButton ? "by its exit button" : "by the program");
      QWidget* under = openAsMenu(underName, false);
      // The user goes to the main window's menu (here its background) for
      // the next window, which opens over the first.
      clickAt(freeBackgroundPoint());
      waitActive(main.get());
      QWidget* over = openAsMenu(overName, false);
      if (!under || !over) {
        faults << what + ": not opened";
        closeAllAndSettle();
        continue;
      }
      if (!waitActive(over)) faults << what + ": the window opened over is not active";
      QPushButton* exit = nullptr;
      for (QPushButton* b : over->findChildren<QPushButton*>())
        if (b->isVisible() && b->objectName().startsWith("cmdIzlez", Qt::CaseInsensitive)) exit = b;
      if (byButton && !exit) faults << what + ": no exit button";
      if (byButton && exit) exit->click();
      else dx::closeWindow(over);
      if (!waitActive(under)) faults << what + ": the one it covered is not active";
      settleAll();
      if (!standsAbove(under, main.get())) faults << what + ": the one it covered stands behind the main window";
      closeAllAndSettle();
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A list the user drags by its title bar stays where the user put it, when
// it opened with the window manager answering at once and late.
TEST_F(WindowOrderTest, AWindowTheUserDragsStaysWhereTheUserPutsIt) {
  for (bool held : {false, true}) {
    QWidget* l = openAsMenu("frmDelEdinici1", held);
    ASSERT_NE(l, nullptr);
    const QRect before = realFrame(l);
    const QRect inner = realGeometry(l);
    const QPoint grip((before.left() + before.right()) / 2, before.top() + (inner.top() - before.top()) / 2);
    const QPoint by(-120, -80);
    dragFromTo(grip, grip + by);
    // The window manager has moved the frame as far as the hand did, and
    // the program has taken in all that the desktop did.
    EXPECT_TRUE(waitFrameAt(l, before.topLeft() + by))
        << (held ? "opened late" : "opened") << ": the window manager left the frame at "
        << rectText(realFrame(l)).toStdString();
    settleAll();
    const QRect after = realFrame(l);
    EXPECT_LE((after.topLeft() - (before.topLeft() + by)).manhattanLength(), 4)
        << (held ? "opened late" : "opened") << ": dragged from " << rectText(before).toStdString() << " by -120,-80, it stands at "
        << rectText(after).toStdString();
    closeAllAndSettle();
  }
}

// A point of `w` that no other window of the program covers: the centre of
// the first of `boxes` (named children of `w`) that lies free, else of any
// of its line boxes.
QPoint freePointOf(QWidget* w, const QStringList& boxes) {
  QList<QRect> covered;
  for (const QWidget* t : QApplication::topLevelWidgets())
    if (t != w && t != w->window() && t->isVisible() && standsAbove(t, w)) covered << realFrame(t);
  auto free = [&](QPoint p) {
    for (const QRect& r : covered)
      if (r.contains(p)) return false;
    return true;
  };
  QList<QWidget*> candidates;
  for (const QString& name : boxes)
    if (auto* b = w->findChild<QWidget*>(name)) candidates << b;
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) candidates << e;
  for (QWidget* b : candidates)
    if (b->isVisible() && free(b->mapToGlobal(b->rect().center()))) return b->mapToGlobal(b->rect().center());
  return {};
}

// A list or picker opened from a window stays in front of that window when
// the clerk clicks into it (into the box the list answers, where it lies
// free), the window manager answering at once and late: the bank and the
// place lists of the partner window, the list of the business units over
// its entry window.  The list belongs to that window as the desktop is told.
TEST_F(WindowOrderTest, AListStaysInFrontOfTheWindowThatOpenedIt) {
  struct Case {
    const char* window;
    const char* button;
    const char* list;
    const char* box;
  };
  const Case cases[] = {{"frmDelPar", "cmdBanka1", "frmBanka1", "txtBanka"},
                        {"frmDelPar", "cmdMesto1", "frmMesto1", "txtMesto"},
                        {"frmDelEdinici", "cmdPregled", "frmDelEdinici1", ""}};
  QStringList faults;
  for (const Case& c : cases) {
    for (bool held : {false, true}) {
      const QString what = QString("%1 from %2's %3 (%4)").arg(c.list, c.window, c.button, held ? "opened late" : "opened");
      QWidget* w = openAsMenu(c.window, false);
      ASSERT_NE(w, nullptr) << c.window;
      auto* button = w->findChild<QPushButton*>(c.button);
      ASSERT_NE(button, nullptr) << what.toStdString();
      // An entry window opens on a new row, its list closed until the entry
      // is called off (its exit button's first press).
      if (!button->isEnabled())
        for (QPushButton* b : w->findChildren<QPushButton*>())
          if (b->isVisible() && b->objectName().startsWith("cmdIzlez", Qt::CaseInsensitive)) b->click();
      ASSERT_TRUE(button->isEnabled()) << what.toStdString();
      ASSERT_TRUE(waitActive(w)) << what.toStdString();
      opening(held, [&] { button->click(); });
      QWidget* list = dx::findWindow(c.list);
      ASSERT_NE(list, nullptr) << what.toStdString();
      if (transientFor(list) != xWindow(w)) faults << what + ": does not belong to the window that opened it";
      const QPoint into = freePointOf(w, {c.box});
      if (into.isNull()) {
        faults << what + ": the list covers every box of its window";
      } else {
        clickAt(into);
        if (!waitActive(w)) faults << what + ": a click into its window did not make that window active";
        settleAll();
        if (!standsAbove(list, w))
          faults << what + QString(": went behind its window after a click into it at %1,%2").arg(into.x()).arg(into.y());
      }
      closeAllAndSettle();
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The partner list opened by the partner window's "Pregled" stays open when
// the window is left by "Izlezi", and belongs to the main window again: in
// front of it after a click on its background.
TEST_F(WindowOrderTest, AListLeftOpenAfterItsWindowClosedBelongsToTheMainWindow) {
  QWidget* w = openAsMenu("frmDelPar", false);
  ASSERT_NE(w, nullptr);
  auto* pregled = w->findChild<QPushButton*>("cmdPregled");
  auto* exit = w->findChild<QPushButton*>("cmdIzlez");
  ASSERT_TRUE(pregled && exit);
  if (!pregled->isEnabled()) exit->click();
  ASSERT_TRUE(pregled->isEnabled());
  opening(false, [&] { pregled->click(); });
  QPointer<QWidget> list = dx::findWindow("frmDelPar1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(transientFor(list), xWindow(w));
  exit->click();
  settleAll();
  ASSERT_EQ(dx::findWindow("frmDelPar"), nullptr) << "the partner window stayed open";
  ASSERT_TRUE(list && list->isVisible()) << "the list closed with its window";
  EXPECT_EQ(transientFor(list), xWindow(main.get()));
  const QPoint p = freeBackgroundPoint();
  ASSERT_FALSE(p.isNull()) << "no free background to click";
  clickAt(p);
  waitActive(main.get());
  settleAll();
  EXPECT_TRUE(standsAbove(list, main.get())) << "the list dropped behind the main window";
}

}  // namespace window_order_test
