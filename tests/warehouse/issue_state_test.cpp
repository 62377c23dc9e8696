// The issue window's machine: the states and their controls, the line
// mode, the total, counter and printed mark moving only on a write, and
// the exit button finishing a document only after its invoice was printed.
#include <gtest/gtest.h>

#include "warehouse/core/issue_state.h"

namespace {

using dx::Money;
using dx::warehouse::IssueState;
using dx::warehouse::IssueWindowState;
using Exit = IssueState::Exit;

TEST(IssueState, ANewDocumentThroughLinesPrintAndFinish) {
  IssueState s;
  EXPECT_EQ(s.state(), IssueWindowState::HeaderEntry);
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_FALSE(s.controls().isEnabled("cmdPecati"));
  EXPECT_FALSE(s.controls().isEnabled("cmdSnimi"));

  s.numberEntered();
  s.numberLeft(false, 0, Money());
  EXPECT_TRUE(s.novDokument());
  EXPECT_EQ(s.rezimStavka(), 1);
  EXPECT_TRUE(s.articleEntered());  // line mode 1 clears the line boxes
  EXPECT_EQ(s.state(), IssueWindowState::LineEntry);
  EXPECT_TRUE(s.headLocked());
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_FALSE(s.controls().isEnabled("cmdBrisi"));

  // An article button's answer returns the focus without clearing.
  s.articleButton();
  EXPECT_FALSE(s.articleEntered());
  EXPECT_EQ(s.rezimStavka(), 1);

  s.lineSaved(Money::fromDouble(212.4));
  s.lineSaved(Money::fromDouble(10));
  EXPECT_EQ(s.iznosVkupno(), Money::fromDouble(222.4));
  EXPECT_EQ(s.stavka(), 3);
  EXPECT_EQ(s.exitClicked(), Exit::AskToPrint);  // not printed since the last line
  EXPECT_EQ(s.state(), IssueWindowState::LineEntry);
  s.invoicePrinted();
  s.lineSaved(Money::fromDouble(1));
  EXPECT_FALSE(s.ispecateno());  // a new line wants a new print
  s.invoicePrinted();
  EXPECT_EQ(s.exitClicked(), Exit::Finish);
  EXPECT_EQ(s.state(), IssueWindowState::HeaderEntry);
  EXPECT_EQ(s.iznosVkupno(), Money());
  EXPECT_FALSE(s.headLocked());
  for (const char* c : {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratn"}) EXPECT_FALSE(s.controls().isEnabled(c)) << c;
  EXPECT_EQ(s.exitClicked(), Exit::Close);

  // A document left without a line finishes without a print.
  s.numberLeft(false, 0, Money());
  s.articleEntered();
  EXPECT_EQ(s.exitClicked(false), Exit::Finish);
  EXPECT_EQ(s.state(), IssueWindowState::HeaderEntry);
}

TEST(IssueState, AStoredDocumentPickChangeAndDelete) {
  IssueState s;
  s.numberLeft(false, 4, Money::fromDenars(100));
  EXPECT_FALSE(s.novDokument());
  EXPECT_EQ(s.stavka(), 5);
  EXPECT_EQ(s.iznosVkupno(), Money::fromDenars(100));
  s.articleEntered();
  s.lineSaved(Money::fromDenars(5));
  ASSERT_TRUE(s.pick());
  EXPECT_EQ(s.state(), IssueWindowState::LineChosen);
  EXPECT_EQ(s.rezimStavka(), 2);
  EXPECT_TRUE(s.controls().isEnabled("cmdSnimi"));
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_FALSE(s.articleEntered());  // line mode 2 keeps the picked line's boxes
  s.changed(Money::fromDenars(110));
  EXPECT_EQ(s.state(), IssueWindowState::LineEntry);
  EXPECT_EQ(s.stavka(), 6);
  EXPECT_EQ(s.iznosVkupno(), Money::fromDenars(110));  // what the stored lines come to
  s.pick();
  s.deleted(0, Money());
  EXPECT_EQ(s.rezimStavka(), 1);
  EXPECT_FALSE(s.headLocked());  // the last line gone: the head opens again
}

TEST(IssueState, APostedDocumentTakesNoWrites) {
  IssueState s;
  s.numberLeft(true, 3, Money());
  EXPECT_TRUE(s.kontirano());
  for (const char* c : {"cmdBrisi", "cmdSnimi", "cmdZapisi"}) EXPECT_FALSE(s.controls().isEnabled(c)) << c;
  EXPECT_FALSE(s.pick());
  s.numberEntered();
  s.numberLeft(false, 0, Money());  // another number: writes again
  s.articleEntered();
  EXPECT_TRUE(s.controls().isEnabled("cmdZapisi"));
}

}  // namespace
