#include <QApplication>
#include <QImage>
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

}  // namespace app_style_test
