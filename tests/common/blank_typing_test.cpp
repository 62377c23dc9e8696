// Boxes a window clears to blanks take what is typed in place of the
// blanks, wherever the click left the cursor; a blank the user types stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>

#include "common/core/key_sets.h"
#include "common/ui/blank_typing.h"
#include "common/ui/key_filter.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "testenv.h"

namespace {

class BlankTypingTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    window = std::make_unique<QWidget>();
    plain = new QLineEdit(window.get());
    cyrillic = new dx::CyrLineEdit(window.get());
    cyrillic->move(0, 40);
    other = new QLineEdit(window.get());
    other->move(0, 80);
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    DxTest::TearDown();
  }
  // A click into the box as a user makes it: at its right end, past the blanks.
  static void clickInto(QLineEdit* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QApplication::processEvents();
  }
  static QString stored(QLineEdit* box) {
    if (auto* c = qobject_cast<dx::CyrLineEdit*>(box)) return c->value();
    return box->text();
  }
  dx::ScopedRecordingMessages msgs;
  std::unique_ptr<QWidget> window;
  QLineEdit* plain = nullptr;
  dx::CyrLineEdit* cyrillic = nullptr;
  QLineEdit* other = nullptr;
};

}  // namespace

TEST_F(BlankTypingTest, WhatIsTypedTakesThePlaceOfTheBlanksTheWindowPutIn) {
  struct Case {
    const char* what;
    bool cyr;
    const char* cleared;  // what the window put in
    bool byTab;           // reached by Tab (the text selected) rather than a click
    const char* typed;
    const char* stored;
  } cases[] = {
      {"one blank, a click after it", false, " ", false, "TF", "TF"},
      {"three blanks, a click after them", false, "   ", false, "220-101", "220-101"},
      {"one blank reached by Tab", false, " ", true, "TF", "TF"},
      {"a box in the display font", true, " ", false, "Plakanje po F-101", "Plakanje po F-101"},
      {"a blank the user types first stays", false, " ", false, " A", " A"},
      {"a box that holds a text keeps it", false, "AB", false, "C", "ABC"},
      {"an empty box", false, "", false, "X", "X"},
  };
  for (const Case& c : cases) {
    QLineEdit* box = c.cyr ? static_cast<QLineEdit*>(cyrillic) : plain;
    other->setFocus();
    QApplication::processEvents();
    box->setText(QString::fromLatin1(c.cleared));
    if (c.byTab) {
      box->setFocus(Qt::TabFocusReason);
      box->selectAll();
    } else {
      clickInto(box);
    }
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    EXPECT_EQ(stored(box), QString::fromLatin1(c.stored)) << c.what;
    EXPECT_TRUE(box->isModified()) << c.what;
  }
}

TEST_F(BlankTypingTest, ARefusedKeyAPasteAndABackspaceOverTheBlanks) {
  dx::setKeyRule(plain, dx::KeyRule{dx::kSetDigits});
  plain->setText(" ");
  clickInto(plain);
  QTest::keyClicks(plain, "x");  // refused: the blank stays the window's
  EXPECT_EQ(plain->text(), " ");
  QTest::keyClicks(plain, "12");
  EXPECT_EQ(plain->text(), "12");

  // A paste takes the blanks' place too.
  other->setText("   ");
  clickInto(other);
  QGuiApplication::clipboard()->setText("F-101");
  QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(other->text(), "F-101");

  // A backspace is no typing: it takes one blank as it would.
  other->setText("   ");
  clickInto(other);
  QTest::keyClick(other, Qt::Key_Backspace);
  EXPECT_EQ(other->text(), "  ");
  // A read-only box shows what it shows.
  other->setText(" ");
  other->setReadOnly(true);
  clickInto(other);
  QTest::keyClicks(other, "A");
  EXPECT_EQ(other->text(), " ");
}
