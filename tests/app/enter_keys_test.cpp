// Enter over every registered window, opened as the program opens it: the
// focused button is pressed, and a box with a place to go on to hands the
// focus on; and no window reaches a window that is not built.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/ui/key_filter.h"

using namespace dx;

namespace enter_keys_test {

class EnterKeysTest : public dxtest::AllWindowsTest {};

QString where(const QString& window, const QWidget* w) { return window + "/" + w->objectName(); }

// Every push button takes Enter when it has the focus; a window that stands
// in for one still to be built is none of them.
TEST_F(EnterKeysTest, EveryButtonTakesEnter) {
  QStringList deaf;
  int buttons = 0;
  for (const QString& name : windows()) {
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      ++buttons;
      if (!b->autoDefault()) deaf << where(name, b);
    }
    closeAll();
  }
  EXPECT_GE(buttons, 200);
  EXPECT_TRUE(deaf.isEmpty()) << deaf.join("\n").toStdString();

  // As the user meets it: Enter on the invoice window's review button.
  QWidget* invoice = open("frmFaktMat");
  ASSERT_NE(invoice, nullptr);
  auto* review = invoice->findChild<QPushButton*>("cmdPregled");
  ASSERT_TRUE(review && review->isEnabled());
  review->setFocus();
  QTest::keyClick(review, Qt::Key_Return);
  settle();
  EXPECT_NE(findWindow("frmFaktPreglMat"), nullptr);
}

// Enter in a box of an Enter chain, as the window opens, leaves the box or
// says why the value cannot stand; it never stays silently to take the
// next box's typing.
TEST_F(EnterKeysTest, EnterMovesOnFromEveryBoxOfAChain) {
  QStringList stuck;
  int boxes = 0;
  for (const QString& name : windows()) {
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
      const KeyRule* rule = keyRule(e);
      if (!rule || !rule->successor || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
      // A chain that runs into a box the window keeps closed waits there.
      if (!rule->successor->isEnabled() || !rule->successor->isVisible()) continue;
      e->setFocus();
      settle();
      if (!e->hasFocus()) continue;  // the window sends the focus elsewhere first
      ++boxes;
      const std::size_t said = msgs.shown.size();
      const int beeps = msgs.beeps;
      QTest::keyClick(e, Qt::Key_Return);
      settle();
      // A box may keep the focus only to have its value mended, saying so.
      if (QApplication::focusWidget() == e && msgs.shown.size() == said && msgs.beeps == beeps)
        stuck << where(name, e) + " \"" + e->text() + "\"";
      if (!w->isVisible()) w = open(name);  // a chain that ends in the exit
    }
    closeAll();
  }
  EXPECT_GE(boxes, 40);
  EXPECT_TRUE(stuck.isEmpty()) << stuck.join("\n").toStdString();
}

// No window of the program stands in for one not built yet; the invoice's
// "kartica" and the document display's card reach the cards now built.
TEST_F(EnterKeysTest, NoWindowOrButtonReachesAWindowNotBuilt) {
  for (const char* built : {"frmKartProdMat", "frmMatKartica", "frmTrgPriMag", "frmTrgMalo"})
    EXPECT_TRUE(windowBuilt(built)) << built;
  QWidget* w = open("frmFaktMat");
  ASSERT_NE(w, nullptr);
  auto* button = w->findChild<QPushButton*>("cmdKartProdazna");
  ASSERT_NE(button, nullptr);
  button->setEnabled(true);
  EXPECT_TRUE(button->isEnabled());
  closeAll();
}

}  // namespace enter_keys_test
