// The transfer windows' state: header, line entry, line review and the
// posted flag over them; the exit caption and the next line number.
#include <gtest/gtest.h>

#include "materials/core/transfer_state.h"

namespace {

using namespace dx::materials;

TEST(TransferStateTest, PathsThroughANote) {
  TransferState s;
  EXPECT_EQ(s.mode(), TransferMode::Header);
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_FALSE(s.canSaveLine());

  // A new note: the header locks with the date; the first article starts
  // the entry ("zavr{i"); each save raises the line number.
  s.enterNumber();
  s.openNote(0, false);
  EXPECT_TRUE(s.isNew());
  EXPECT_FALSE(s.headerLocked());
  s.acceptDate();
  EXPECT_TRUE(s.enterArticle(false));
  EXPECT_FALSE(s.enterArticle(true));  // a picker answer pending keeps the boxes
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_TRUE(s.canSaveLine());
  s.lineSaved(1);
  s.lineSaved(2);
  EXPECT_EQ(s.nextStavka(), 3);
  EXPECT_FALSE(s.isNew());
  EXPECT_TRUE(s.canPrint());

  // A pick: only the delete; the exit button closes the window.
  EXPECT_TRUE(s.pick());
  EXPECT_FALSE(s.canSaveLine());
  EXPECT_TRUE(s.canDelete());
  EXPECT_EQ(s.exitCaption(), "izlezi");
  s.deleted(1);
  EXPECT_EQ(s.mode(), TransferMode::Entry);
  EXPECT_EQ(s.nextStavka(), 2);
  // The last line deleted: the header opens, the number stays.
  s.pick();
  s.deleted(0);
  EXPECT_FALSE(s.headerLocked());
  EXPECT_EQ(s.nextStavka(), 2);
  s.finished();
  EXPECT_EQ(s.mode(), TransferMode::Header);
  EXPECT_EQ(s.nextStavka(), 1);

  // An existing posted note: locked at once, read-only, no pick.
  s.enterNumber();
  s.openNote(3, true);
  EXPECT_TRUE(s.headerLocked());
  EXPECT_EQ(s.nextStavka(), 4);
  EXPECT_FALSE(s.canSaveLine());
  EXPECT_FALSE(s.pick());
  EXPECT_FALSE(s.canPost());
  EXPECT_TRUE(s.canPrint());
  s.enterNumber();
  EXPECT_FALSE(s.posted());
}

}  // namespace
