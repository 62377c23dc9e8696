// The receipt window's state machine: modes, posted flag, header lock, exit
// caption and the line number the next line gets.
#include <gtest/gtest.h>

#include "materials/core/receipt_state.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

// A new document: the article box locks the header and the exit reads
// "zavr{i"; saves move the line number; finishing opens everything again.
TEST(ReceiptState, NewDocumentLinesAndFinish) {
  ReceiptState s;
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_FALSE(s.canPrint());
  s.enterNumber(1);
  s.openDocument(0, false);
  EXPECT_TRUE(s.enterArticle(false));
  EXPECT_TRUE(s.headerLocked());
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_FALSE(s.canPost());
  s.lineSaved(1);
  EXPECT_TRUE(s.canPost());  // a stored line: posting is offered while lines are still entered
  s.lineSaved(2);
  EXPECT_EQ(s.nextStavka(), 3);
  EXPECT_TRUE(s.canPrint());
  EXPECT_TRUE(s.canCosts());
  EXPECT_FALSE(s.canCustoms());  // a domestic receipt
  s.finished();
  EXPECT_FALSE(s.headerLocked());
  EXPECT_EQ(s.nextStavka(), 1);
  EXPECT_EQ(s.exitCaption(), "izlezi");
}

// Lines 1 to 4, a pick and a change, then a new line: line 6.
TEST(ReceiptState, ChangeSkipsALineNumber) {
  ReceiptState s;
  s.enterNumber(1);
  s.openDocument(4, false);
  EXPECT_EQ(s.nextStavka(), 5);
  ASSERT_TRUE(s.pick());
  EXPECT_EQ(s.mode(), LineMode::Change);
  EXPECT_TRUE(s.canChange());
  EXPECT_FALSE(s.canSaveLine());
  EXPECT_FALSE(s.enterArticle(false));  // change mode keeps the boxes
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_TRUE(s.canPost());
  s.changed();
  EXPECT_EQ(s.mode(), LineMode::New);
  EXPECT_TRUE(s.enterArticle(false));
  s.lineSaved(6);
  EXPECT_EQ(s.nextStavka(), 7);
  // No pick on a document without lines.
  ReceiptState empty;
  EXPECT_FALSE(empty.pick());
}

// Deleting: a middle line proposes the highest left plus one; the last line
// opens the header and proposes line 1.
TEST(ReceiptState, DeleteLines) {
  ReceiptState s;
  s.enterNumber(1);
  s.openDocument(3, false);
  s.enterArticle(false);
  s.pick();
  s.deleted(3);
  EXPECT_EQ(s.nextStavka(), 4);
  EXPECT_TRUE(s.headerLocked());
  s.deleted(0);
  EXPECT_EQ(s.nextStavka(), 1);
  EXPECT_FALSE(s.headerLocked());
}

// An import without currency or rate blocks until the box is left; a posted
// document can do nothing but print.
TEST(ReceiptState, BlockedAndPosted) {
  ReceiptState s;
  s.enterNumber(2);
  s.openDocument(0, false);
  EXPECT_FALSE(s.enterArticle(true));
  EXPECT_EQ(s.mode(), LineMode::Blocked);
  EXPECT_FALSE(s.canSaveLine());
  EXPECT_FALSE(s.enterArticle(false));  // still blocked until the box is left
  s.currencyLeft();
  EXPECT_TRUE(s.enterArticle(false));

  ReceiptState p;
  p.enterNumber(2);
  p.openDocument(5, true);
  EXPECT_TRUE(p.canPrint());
  for (bool b : {p.canSaveLine(), p.canPost(), p.canCosts(), p.canCustoms()}) EXPECT_FALSE(b);
  p.pick();
  EXPECT_FALSE(p.canChange());
  EXPECT_FALSE(p.canDelete());
  // Entering the number box again clears the flag.
  p.enterNumber(2);
  EXPECT_FALSE(p.posted());

  // Posted while its lines are entered: nothing more is written, and
  // "zavr{i" still finishes the document.
  ReceiptState e;
  e.enterNumber(1);
  e.openDocument(0, false);
  e.enterArticle(false);
  e.lineSaved(1);
  e.postedNow();
  for (bool b : {e.canSaveLine(), e.canPost(), e.canCosts()}) EXPECT_FALSE(b);
  EXPECT_EQ(e.exitCaption(), "zavr{i");
  EXPECT_TRUE(e.headerLocked());
  e.finished();
  EXPECT_FALSE(e.posted());
}

}  // namespace materials_test
