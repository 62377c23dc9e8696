#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <memory>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "common/ui/app_style.h"

namespace app_style_test {

// A scroll bar in the program's style: the grip stands where the style
// places it, in another colour than the groove, moved with the value, and a
// click in the groove below it pages as before.
TEST(AppStyle, ScrollBarDrawsItsPartsWhereTheyAct) {
  QStyle* style = dx::installAppStyle();
  ASSERT_EQ(QApplication::style(), style);
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 5000);
  bar.setPageStep(20);
  bar.resize(16, 400);
  bar.show();
  QApplication::processEvents();

  auto partOf = [&](QStyle::SubControl part) {
    QStyleOptionSlider o;
    o.initFrom(&bar);
    o.orientation = bar.orientation();
    o.minimum = bar.minimum();
    o.maximum = bar.maximum();
    o.sliderPosition = o.sliderValue = bar.value();
    o.pageStep = bar.pageStep();
    o.singleStep = bar.singleStep();
    o.subControls = QStyle::SC_All;
    return style->subControlRect(QStyle::CC_ScrollBar, &o, part, &bar);
  };
  auto colourAt = [&](QPoint p) { return bar.grab().toImage().pixelColor(p); };

  const QRect grip = partOf(QStyle::SC_ScrollBarSlider);
  const QRect below = partOf(QStyle::SC_ScrollBarAddPage);
  ASSERT_TRUE(grip.isValid() && below.isValid());
  const QColor gripColour = colourAt(grip.center()), grooveColour = colourAt(below.center());
  EXPECT_NE(gripColour, grooveColour);
  EXPECT_NE(colourAt(partOf(QStyle::SC_ScrollBarAddLine).center()), grooveColour) << "the arrow's button";

  QTest::mouseClick(&bar, Qt::LeftButton, {}, below.center());
  EXPECT_EQ(bar.value(), 20) << "a click below the grip pages down";
  bar.setValue(4000);
  QApplication::processEvents();
  const QRect moved = partOf(QStyle::SC_ScrollBarSlider);
  EXPECT_GT(moved.top(), grip.bottom());
  EXPECT_EQ(colourAt(moved.center()), gripColour);
  EXPECT_EQ(colourAt(grip.center()), grooveColour) << "the grip's old place is groove again";
}

// The rows of a grid in the program's style paint as in the style it
// builds on: plain, alternate and selected rows, enabled and disabled.
TEST(AppStyle, GridRowsPaintAsTheBaseStyle) {
  QStyle* style = dx::installAppStyle();
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_TRUE(fusion);
  QStandardItemModel model(6, 3);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) model.setItem(r, c, new QStandardItem(QString("%1.%2").arg(r).arg(c)));
  auto paint = [&](QStyle* s, bool alternate, bool enabled) {
    QTableView view;
    view.setStyle(s);
    view.setModel(&model);
    view.setAlternatingRowColors(alternate);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.selectRow(2);
    view.setEnabled(enabled);
    view.resize(320, 200);
    view.show();
    QApplication::processEvents();
    return view.grab().toImage();
  };
  for (bool alternate : {false, true})
    for (bool enabled : {true, false})
      EXPECT_EQ(paint(style, alternate, enabled), paint(fusion.get(), alternate, enabled))
          << "alternate " << alternate << ", enabled " << enabled;
}

// Line boxes whose frames are kept paint the very pixels Fusion paints:
// plain, focused, disabled, read-only, with a style sheet and without a
// frame, painted whole and in part, a box whose state changes where it
// stands, and the same boxes on another background (a kept frame is copied
// only onto the pixels it was painted on).
TEST(AppStyle, KeptBoxFramesPaintAsFusionPaints) {
  dx::installAppStyle();
  struct Panel {
    QWidget w;
    QLineEdit* focused = nullptr;
    explicit Panel(QColor background) {
      auto* row = new QHBoxLayout(&w);
      auto add = [&](const char* text) {
        auto* b = new QLineEdit(text, &w);
        row->addWidget(b);
        return b;
      };
      add("plain");
      focused = add("focused");
      add("disabled")->setEnabled(false);
      add("read-only")->setReadOnly(true);
      add("sheet")->setStyleSheet("background-color: rgb(192,255,192);");
      add("frameless")->setFrame(false);
      QPalette p = w.palette();
      p.setColor(QPalette::Window, background);
      w.setPalette(p);
      w.setAutoFillBackground(true);
      w.resize(720, 40);
      w.show();
      w.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
      focus(true);
    }
    void focus(bool on) {
      if (on) focused->setFocus();
      else focused->clearFocus();
      QApplication::processEvents();
      EXPECT_EQ(focused->hasFocus(), on);
    }
    // Painted whole, or within `part` onto an image filled alike.
    QImage paint(const QRegion& part = {}) {
      QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::magenta);
      w.render(&image, QPoint(), part);
      return image;
    }
  };
  const QRegion part = QRegion(0, 0, 720, 14) + QRegion(200, 0, 30, 40);
  Panel panel(QColor(239, 239, 239));
  dx::keepBoxFrames(false);
  const QImage whole = panel.paint(), inPart = panel.paint(part);
  panel.focus(false);
  const QImage unfocused = panel.paint();
  panel.focus(true);
  ASSERT_NE(unfocused, whole);

  dx::keepBoxFrames(true);
  const int before = dx::boxFramesCopied();
  EXPECT_EQ(panel.paint(), whole) << "the frames painted and kept";
  EXPECT_EQ(panel.paint(), whole) << "the kept frames copied";
  EXPECT_EQ(panel.paint(part), inPart) << "copied in part";
  EXPECT_GE(dx::boxFramesCopied() - before, 5 * 2);
  const QImage grabbed = panel.w.grab().toImage();
  EXPECT_EQ(grabbed, whole.convertToFormat(grabbed.format()));
  panel.focus(false);
  EXPECT_EQ(panel.paint(), unfocused);
  EXPECT_EQ(panel.paint(), unfocused);
  panel.focus(true);
  EXPECT_EQ(panel.paint(), whole);

  // The same boxes in the same places on another background.
  panel.w.hide();
  Panel other(QColor(200, 180, 140));
  dx::keepBoxFrames(false);
  const QImage otherWhole = other.paint();
  ASSERT_NE(otherWhole, whole);
  dx::keepBoxFrames(true);
  panel.w.show();
  panel.focus(true);
  EXPECT_EQ(panel.paint(), whole);
  other.w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other.w));
  other.focus(true);
  EXPECT_EQ(other.paint(), otherWhole);
  EXPECT_EQ(other.paint(), otherWhole);
}

// Buttons' bevels kept and copied paint as Fusion paints them, in each of
// their states, and a button whose state changes is painted anew.
TEST(AppStyle, KeptButtonBevelsPaintAsFusionPaints) {
  dx::installAppStyle();
  QWidget w;
  auto* row = new QHBoxLayout(&w);
  auto add = [&](const char* text) {
    auto* b = new QPushButton(text, &w);
    row->addWidget(b);
    return b;
  };
  add("plain");
  QPushButton* focused = add("focused");
  add("default")->setDefault(true);
  add("disabled")->setEnabled(false);
  add("flat")->setFlat(true);
  QPushButton* down = add("down");
  down->setCheckable(true);
  add("");
  w.resize(720, 40);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  focused->setFocus();
  QApplication::processEvents();
  auto paint = [&w] {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    w.render(&image);
    return image;
  };
  dx::keepBoxFrames(false);
  const QImage up = paint();
  down->setChecked(true);
  const QImage checked = paint();
  down->setChecked(false);
  ASSERT_NE(up, checked);

  dx::keepBoxFrames(true);
  const int before = dx::boxFramesCopied();
  EXPECT_EQ(paint(), up) << "the bevels painted and kept";
  EXPECT_EQ(paint(), up) << "the kept bevels copied";
  EXPECT_GE(dx::boxFramesCopied() - before, 5);
  down->setChecked(true);
  EXPECT_EQ(paint(), checked);
  EXPECT_EQ(paint(), checked);
  down->setChecked(false);
  EXPECT_EQ(paint(), up);
}

}  // namespace app_style_test
