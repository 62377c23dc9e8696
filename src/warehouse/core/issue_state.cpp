#include "warehouse/core/issue_state.h"

#include "common/core/captions.h"

namespace dx::warehouse {

namespace {
enum { kHead, kLines, kChosen, kPosted, kFinished };
}

IssueState::IssueState() : controls_("cmdIzlez") {
  controls_.define(kHead, {.enable = {"cmdBrisi", "cmdSnimi"}, .exitCaption = kCaptionIzleziDoc});
  controls_.define(kLines, {.enable = {"cmdZapisi"}, .disable = {"cmdBrisi", "cmdSnimi"}, .exitCaption = kCaptionZavrsi});
  controls_.define(kChosen, {.enable = {"cmdBrisi", "cmdSnimi"}, .exitCaption = kCaptionIzleziDoc});
  controls_.define(kPosted, {.disable = {"cmdBrisi", "cmdSnimi", "cmdZapisi"}});
  controls_.define(kFinished,
                   {.disable = {"cmdBrisi", "cmdSnimi", "cmdPecati", "cmdIspratn"}, .exitCaption = kCaptionIzleziDoc});
  controls_.apply(kHead);
  for (const char* c : {"cmdPecati", "cmdIspratn", "cmdBrisi", "cmdSnimi"}) controls_.setEnabled(c, false);
}

void IssueState::apply(IssueWindowState s) {
  state_ = s;
  controls_.apply(s == IssueWindowState::HeaderEntry ? kHead : s == IssueWindowState::LineEntry ? kLines : kChosen);
  if (kontirano_) controls_.apply(kPosted);
}

void IssueState::numberLeft(bool posted, int highestStavka, Money total) {
  rezim_ = 1;
  kontirano_ = posted;
  if (posted) {
    controls_.apply(kPosted);
    return;
  }
  nov_ = highestStavka == 0;
  stavka_ = sledna_ = highestStavka + 1;
  vkupno_ = total;
}

bool IssueState::articleEntered() {
  const bool clear = rezim_ == 1;
  if (rezim_ == 0 || rezim_ == 1) {
    headLocked_ = true;
    if (state_ != IssueWindowState::LineEntry) apply(IssueWindowState::LineEntry);
  }
  if (rezim_ == 0) rezim_ = 1;
  if (stavka_ > 1)
    for (const char* c : {"cmdPecati", "cmdIspratn"}) controls_.setEnabled(c, true);
  return clear;
}

void IssueState::lineSaved(Money amount) {
  vkupno_ += amount;
  ++stavka_;
  sledna_ = stavka_;
  ispecateno_ = false;
}

bool IssueState::pick() {
  if (kontirano_) return false;
  rezim_ = 2;
  sledna_ = stavka_;
  apply(IssueWindowState::LineChosen);
  return true;
}

void IssueState::changed(Money total) {
  vkupno_ = total;
  rezim_ = 1;
  stavka_ = sledna_;
  apply(IssueWindowState::LineEntry);
}

void IssueState::deleted(int left, Money total) {
  vkupno_ = total;
  rezim_ = 1;
  stavka_ = sledna_;
  if (left == 0) headLocked_ = false;  // the head opens again; the buttons stay
}

IssueState::Exit IssueState::exitClicked(bool documentHasLines) {
  if (exitCaption() != kCaptionZavrsi) return Exit::Close;
  if (!ispecateno_ && documentHasLines) return Exit::AskToPrint;
  // The document is finished: back to the head, nothing open.
  state_ = IssueWindowState::HeaderEntry;
  controls_.apply(kHead);
  controls_.apply(kFinished);
  headLocked_ = false;
  kontirano_ = false;
  nov_ = false;
  rezim_ = 0;
  vkupno_ = Money();
  stavka_ = sledna_ = 1;
  return Exit::Finish;
}

}  // namespace dx::warehouse
