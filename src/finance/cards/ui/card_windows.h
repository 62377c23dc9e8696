#pragma once
// The windows of the account cards, the card summaries and the
// receivables and payables, registered under their names; the right every
// analytic window and every road into one needs.
#include <QWidget>

#include "common/core/messages.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/core/card_summaries.h"

namespace dx::cards {

void registerCardWindows();

// Registers the analytic window `W` under its name.  Every road into it,
// the menu's and another window's, needs the analytics level: without it
// the window does not open, and a request posted for it is dropped.
template <class W>
void registerAnalytic() {
  registerWindow(W::kName, []() -> QWidget* {
    if (!mayViewAnalytics()) {
      takeRequest(W::kName);
      msgBox(kMsgNoAnalitika, MsgIcon::Information);
      return nullptr;
    }
    return new W;
  });
}

// Opens `window` on the road `r` from `opener` (the window it closes back
// to): the request posted for it, the window shown.  False, nothing posted,
// when that window is not built.
bool openOnRoad(const QString& window, CardRequest r, QObject* opener);

// The window that opened a card (`opener`, when it is still open) comes
// forward with the focus in its box `box`.
void bringBack(QObject* opener, const char* box);
// A card opened from the journal entry window closes back to it: the
// journal is told the card closed (its card caller code 10) and comes
// forward with the focus in its document box.
void backToJournal(QObject* journal);

// A road from a window into an analytic one needs the view level; without
// it the user is told so and the road is not taken.
inline bool analyticsAllowed() {
  if (mayViewAnalytics()) return true;
  msgBox(kMsgNoAnalitika, MsgIcon::Information);
  return false;
}

}  // namespace dx::cards
