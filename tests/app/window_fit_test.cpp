// Every registered window, opened as the program opens it, shows everything
// whole and on the screen: every text (labels, buttons, check boxes and
// options, group titles, tabs, grid headers, read-only caption boxes)
// measured with the widget's own font against the room it has; every box
// as wide as the widest value it holds (its column's letters, its codec's
// widest number or date); no label, option or check box over another
// control; grid columns at least as wide as the window's layout gives them;
// the window's frame within the available screen, when it opens and after
// its main action has filled it ("prika`i"), and at its first size within a
// laptop's screen, 1366 x 768 less a task bar.  A list window opened from a
// window leaves that window's exit button uncovered.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/placement.h"

using namespace dx;

namespace window_fit_test {

QString nameOf(const QWidget* w) {
  QString n = w->objectName();
  return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

// Whether `w` lies in the viewport of a scroll area (a cell editor, a page
// of a scrolled panel): its room is the area's business.
bool inScrolledArea(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (p->objectName() == QLatin1String("qt_scrollarea_viewport")) return true;
  return false;
}

// The smallest screen a window must open within: 1366 x 768 less a task
// bar of 40 pixels.
constexpr int kLaptopWidth = 1366, kLaptopHeight = 728;

class Checker {
 public:
  explicit Checker(QWidget* window) : window_(window) {}
  QStringList cuts;

  void checkAll() {
    checkOnScreen();
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window_) || inScrolledArea(w, window_)) continue;
      if (auto* l = qobject_cast<QLabel*>(w)) checkLabel(l);
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) checkButton(b);
      else if (auto* g = qobject_cast<QGroupBox*>(w)) checkGroup(g);
      else if (auto* t = qobject_cast<QTabBar*>(w)) checkTabs(t);
      else if (auto* h = qobject_cast<QHeaderView*>(w)) checkHeader(h);
      else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        checkCaptionBox(e);
        checkBoxWidth(e);
      }
      if (auto* v = qobject_cast<QTableView*>(w)) checkDesignedColumns(v);
    }
    checkOverlaps();
  }

 private:
  void cut(const QWidget* w, const QString& text, const QString& why) {
    cuts << QString("%1/%2 \"%3\": %4").arg(nameOf(window_), nameOf(w), text, why);
  }
  // The whole widget lies inside the window.
  bool inWindow(const QWidget* w, const QString& text) {
    const QRect r(w->mapTo(window_, QPoint(0, 0)), w->size());
    if (window_->rect().contains(r)) return true;
    cut(w, text, QString("outside the window (%1,%2 %3x%4 in %5x%6)")
                     .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                     .arg(window_->width()).arg(window_->height()));
    return false;
  }
  void fits(const QWidget* w, const QString& text, QSize need, QSize room) {
    if (need.width() <= room.width() && need.height() <= room.height()) return;
    cut(w, text, QString("needs %1x%2, has %3x%4").arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height()));
  }

  void checkLabel(const QLabel* l) {
    if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return;
    if (!inWindow(l, l->text())) return;
    const QSize need = l->fontMetrics()
                           .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                                         l->text())
                           .size();
    QRect room = l->contentsRect();
    if (l->indent() > 0) room.setWidth(room.width() - l->indent());
    fits(l, l->text(), need, room.size());
  }

  void checkButton(const QAbstractButton* b) {
    if (b->text().isEmpty() || !inWindow(b, b->text())) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(b)) return;
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    fits(b, b->text(), b->fontMetrics().size(Qt::TextShowMnemonic, b->text()), room.size());
  }

  void checkGroup(const QGroupBox* g) {
    if (g->title().isEmpty() || !inWindow(g, g->title())) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int need = g->fontMetrics().horizontalAdvance(g->title());
    if (label.width() < need || !g->rect().contains(label))
      cut(g, g->title(), QString("title needs %1 in a box of %2").arg(need).arg(g->width()));
  }

  void checkTabs(const QTabBar* t) {
    if (!inWindow(t, "tabs")) return;
    const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
      const QRect r = t->tabRect(i);
      const int need = t->fontMetrics().size(Qt::TextShowMnemonic, t->tabText(i)).width() + space;
      if (!t->rect().contains(r)) cut(t, t->tabText(i), "tab outside its bar");
      else if (r.width() < need) cut(t, t->tabText(i), QString("tab needs %1, has %2").arg(need).arg(r.width()));
    }
  }

  void checkHeader(const QHeaderView* h) {
    if (h->orientation() != Qt::Horizontal || !h->model() || !inWindow(h, "header")) return;
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i)) continue;
      const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      const int need = h->fontMetrics().horizontalAdvance(text) + margin;
      if (h->sectionSize(i) < need) cut(h, text, QString("column needs %1, has %2").arg(need).arg(h->sectionSize(i)));
      // A column past the grid's edge is cut unless the window already
      // spans the screen (a laptop's, on a larger one) and the grid scrolls.
      const int right = h->sectionViewportPosition(i) + h->sectionSize(i);
      if (right > h->viewport()->width() && window_->frameGeometry().width() < std::min(screenWidth(), kLaptopWidth))
        cut(h, text, QString("column ends at %1 past the grid's %2").arg(right).arg(h->viewport()->width()));
    }
  }

  // A read-only box that shows a caption.
  void checkCaptionBox(const QLineEdit* e) {
    if (!e->isReadOnly() || e->text().isEmpty() || !inWindow(e, e->text())) return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    room = room.marginsRemoved(e->textMargins());
    const int need = e->fontMetrics().horizontalAdvance(e->text()) + 2 * 2;
    if (room.width() < need) cut(e, e->text(), QString("needs %1, has %2").arg(need).arg(room.width()));
  }

  int screenWidth() const { return window_->screen()->availableGeometry().width(); }

  // The window's frame, its title bar included, lies on the screen.
  void checkOnScreen() {
    const QRect frame = window_->frameGeometry(), avail = window_->screen()->availableGeometry();
    if (!avail.contains(frame))
      cuts << QString("%1: frame %2,%3 %4x%5 leaves the screen %6x%7")
                  .arg(nameOf(window_)).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                  .arg(avail.width()).arg(avail.height());
  }

  // A box is as wide as the widest value it says it holds, and says it.
  void checkBoxWidth(const QLineEdit* e) {
    if (inCompound(e)) return;
    if (!declaresWidest(e)) {
      cut(e, e->text(), "says nothing of the widest value it holds (common/ui/box_width.h)");
      return;
    }
    const int need = widestValueWidth(e);
    if (e->width() < need)
      cut(e, widestDescription(e), QString("box needs %1, has %2").arg(need).arg(e->width()));
  }
  // A line edit that is part of a spin box or a combo box.
  static bool inCompound(const QWidget* e) {
    return qobject_cast<const QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<const QComboBox*>(e->parentWidget());
  }

  // The columns keep at least the widths the window's layout gives them,
  // and show the values of the rows in sight whole.
  void checkDesignedColumns(const QTableView* v) {
    const std::vector<int> designed = designedColumnWidths(v);
    const QHeaderView* h = v->horizontalHeader();
    if (v->model() && v->model()->rowCount() > 0)
      for (int i = 0; i < h->count(); ++i) {
        const int need = columnValuesWidth(v, i);
        if (!h->isSectionHidden(i) && h->sectionSize(i) < need)
          cut(v, v->model()->headerData(i, Qt::Horizontal).toString(),
              QString("cells need %1, the column has %2").arg(need).arg(h->sectionSize(i)));
      }
    for (int i = 0; i < static_cast<int>(designed.size()) && i < h->count(); ++i) {
      if (h->isSectionHidden(i) || designed[i] <= 0 || h->sectionSize(i) >= designed[i]) continue;
      const QString text = v->model() ? v->model()->headerData(i, Qt::Horizontal).toString() : QString::number(i);
      cut(v, text, QString("column %1 is %2 wide, the layout gives %3").arg(i).arg(h->sectionSize(i)).arg(designed[i]));
    }
  }

  // Where a widget draws in the window: a label its text, an option or a
  // check box its mark and caption, any other control its whole rectangle.
  QRect drawnRect(const QWidget* w) const {
    QRect r(QPoint(0, 0), w->size());
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (!l->wordWrap() && l->pixmap().isNull()) {
        QRect room = l->contentsRect();
        if (l->indent() > 0) room.adjust(l->indent(), 0, 0, 0);
        const QSize text = l->fontMetrics().size(Qt::TextShowMnemonic, l->text());
        r = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                text.boundedTo(room.size()), room);
      }
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
      r = QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, w->sizeHint().boundedTo(w->size()),
                              r);
    }
    return QRect(w->mapTo(window_, r.topLeft()), r.size());
  }
  static bool isControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QTabWidget*>(w);
  }
  static bool related(const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); }

  // No control lies over another: no label, option or check box (where it
  // draws) and no box, button, grid or frame.
  void checkOverlaps() {
    std::vector<std::pair<const QWidget*, QRect>> controls;
    for (const QWidget* w : window_->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window_) || inScrolledArea(w, window_) || inCompound(w) || !isControl(w)) continue;
      if (auto* l = qobject_cast<const QLabel*>(w); l && l->text().isEmpty() && l->pixmap().isNull()) continue;
      controls.emplace_back(w, drawnRect(w));
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const auto& [w, r] = controls[i];
        const auto& [o, q] = controls[j];
        // Frames that meet (a pixel or two of their borders, as the twips
        // of a layout round) do not cover one another.
        const QRect both = r.intersected(q);
        if (!related(w, o) && both.width() > 2 && both.height() > 2)
          cut(w, nameOf(o), QString("lies over %1").arg(nameOf(o)));
      }
  }

  QWidget* window_;
};

// Checks a window with each page of each of its tab widgets in front.
QStringList cutsOf(QWidget* window) {
  QStringList cuts;
  const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
  const int pages = tabs.isEmpty() ? 1 : tabs.first()->count();
  for (int p = 0; p < pages; ++p) {
    for (QTabWidget* t : tabs) t->setCurrentIndex(std::min(p, t->count() - 1));
    QApplication::processEvents();
    Checker c(window);
    c.checkAll();
    for (const QString& s : std::as_const(c.cuts))
      if (!cuts.contains(s)) cuts << s;
  }
  return cuts;
}

class WindowFitTest : public dxtest::AllWindowsTest {};

// The button of a window's main action: the one that fills its list.
QPushButton* mainAction(QWidget* w) {
  for (const char* name : {"cmdIzvrsi", "cmdPrikazi"})
    if (auto* b = w->findChild<QPushButton*>(name); b && b->isVisible() && b->isEnabled()) return b;
  return nullptr;
}

TEST_F(WindowFitTest, EveryWindowShowsEverythingWholeOnTheScreen) {
  const QStringList names = windows();
  ASSERT_GE(names.size(), 20);  // the shell, maintenance, access and code-list windows
  QStringList cuts;
  auto add = [&cuts](const QStringList& more) {
    for (const QString& c : more)
      if (!cuts.contains(c)) cuts << c;
  };
  int filled = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    const QSize first = w->frameGeometry().size();
    if (first.width() > kLaptopWidth || first.height() > kLaptopHeight)
      cuts << QString("%1: opens %2x%3, larger than a laptop's screen of %4x%5")
                  .arg(name).arg(first.width()).arg(first.height()).arg(kLaptopWidth).arg(kLaptopHeight);
    add(cutsOf(w));
    // Filled by its main action, it keeps its columns and stays on the
    // screen.
    if (QPushButton* show = mainAction(w)) {
      show->click();
      settle();
      add(cutsOf(w));
      ++filled;
    }
    closeAll();
  }
  EXPECT_GE(filled, 10);  // the lists and the reviews
  EXPECT_TRUE(cuts.isEmpty()) << cuts.join("\n").toStdString();
}

// Every window's status line (its change notice's) shows its longest text
// whole: another station's change read again over a change typed into the
// window.  Wrapped within the window, as high as the text needs, and over
// no other control.
TEST_F(WindowFitTest, EveryStatusLineShowsItsLongestTextWhole) {
  QStringList cuts;
  int lines = 0;
  for (const QString& name : windows()) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    doc::ChangeNotice* notice = doc::ChangeNotice::of(w);
    if (!notice) {
      closeAll();
      continue;
    }
    const QStringList before = cutsOf(w);
    notice->sayReadAgain(true);
    settle();
    const QLabel* status = notice->statusLine();
    ++lines;
    if (!status->isVisible()) {
      cuts << name + ": the status line is not shown";
    } else {
      const QRect r(status->mapTo(w, QPoint(0, 0)), status->size());
      if (!w->rect().contains(r))
        cuts << QString("%1: the status line %2,%3 %4x%5 leaves the window of %6x%7")
                    .arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(w->width()).arg(w->height());
      const int need = status->wordWrap() ? status->heightForWidth(status->width()) : status->sizeHint().height();
      const int needWidth = status->wordWrap() ? 0 : status->sizeHint().width();
      if (need > status->height() || needWidth > status->width())
        cuts << QString("%1: the status line needs %2x%3, has %4x%5 (\"%6\")")
                    .arg(name).arg(needWidth).arg(need).arg(status->width()).arg(status->height()).arg(status->text());
      // Over no other control, and the window still whole on the screen.
      for (const QString& c : cutsOf(w))
        if (!before.contains(c)) cuts << c;
    }
    closeAll();
  }
  EXPECT_GE(lines, 30);
  EXPECT_TRUE(cuts.isEmpty()) << cuts.join("\n").toStdString();
}

// The list button ("cmdVidi") of a window opens its list beside it; the list
// never covers the window's exit button.  In the company data window the
// button of that name prints.
TEST_F(WindowFitTest, AListLeavesTheExitButtonOfItsWindowUncovered) {
  const QStringList printsWithVidi{"frmOsnPodFirma"};
  int lists = 0;
  for (const QString& name : windows()) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr);
    auto* vidi = w->findChild<QPushButton*>("cmdVidi");
    if (!vidi || !vidi->isVisible() || printsWithVidi.contains(name, Qt::CaseInsensitive)) {
      closeAllWindows();
      continue;
    }
    if (!vidi->isEnabled()) {
      // An entry waiting when the window opens is given up first.
      if (auto* exit = w->findChild<QPushButton*>("cmdIzlez")) exit->click();
      QApplication::processEvents();
    }
    ASSERT_TRUE(vidi->isEnabled());
    const QStringList before = openWindowNames();
    vidi->click();
    QApplication::processEvents();
    QWidget* list = nullptr;
    for (const QString& n : openWindowNames())
      if (!before.contains(n)) list = findWindow(n);
    ASSERT_NE(list, nullptr);
    ++lists;
    const QRect exit = exitButtonsRect(w);
    ASSERT_TRUE(exit.isValid());
    EXPECT_FALSE(list->frameGeometry().intersects(exit))
        << nameOf(list).toStdString() << " covers the exit button of " << name.toStdString();
    closeAll();
  }
  EXPECT_GE(lists, 7);  // five code lists, the users and the locked months
}

TEST(ListPlacement, AListStandsClearOfWhatItMustNotCover) {
  const QRect screen(0, 0, 800, 600);
  struct Case {
    QRect preferred, keep, expected;
  };
  const Case cases[] = {
      // Nothing covered: where it was meant to stand, kept on the screen.
      {QRect(500, 300, 200, 200), QRect(0, 0, 100, 100), QRect(500, 300, 200, 200)},
      {QRect(700, 500, 200, 200), QRect(0, 0, 100, 100), QRect(600, 400, 200, 200)},
      // Covering: below the kept rectangle when there is room ...
      {QRect(500, 100, 200, 200), QRect(550, 50, 100, 100), QRect(500, 154, 200, 200)},
      // ... else above it, beside it ...
      {QRect(500, 300, 200, 200), QRect(550, 450, 100, 100), QRect(500, 246, 200, 200)},
      {QRect(300, 100, 200, 500), QRect(350, 200, 100, 100), QRect(454, 100, 200, 500)},
      // ... and where it cannot avoid it, where it was meant to stand.
      {QRect(0, 0, 800, 600), QRect(300, 200, 100, 100), QRect(0, 0, 800, 600)},
  };
  for (const Case& c : cases) EXPECT_EQ(clearOf(c.preferred, c.keep, screen), c.expected) << c.preferred.x();
  // Made lower (narrower) to fit, but not below its minimum.
  const QRect list(0, 0, 800, 500), exit(700, 150, 80, 20);
  EXPECT_EQ(clearOf(list, exit, screen, QSize(300, 300)), QRect(0, 174, 800, 426));
  EXPECT_EQ(clearOf(list, exit, screen, QSize(300, 500)), QRect(0, 0, 696, 500));
  EXPECT_EQ(clearOf(list, exit, screen, QSize(800, 500)), list);
}

}  // namespace window_fit_test
