#include "finance/cards/ui/card_windows.h"

#include "common/core/messages.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/core/card_summaries.h"
#include "finance/cards/ui/frmfinkartica.h"
#include "finance/cards/ui/frmkartpatnik.h"
#include "finance/cards/ui/frmpobobvrski.h"
#include "finance/cards/ui/frmspeckartici.h"
#include "finance/cards/ui/frmspeckartpatnik.h"

namespace dx::cards {

namespace {

// Every road into an analytic window, the menu's and another window's,
// needs the analytics level: without it the window does not open, and a
// request posted for it is dropped.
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

}  // namespace

void registerCardWindows() {
  registerAccountCard();
  registerUnitCardWindow();
  registerAnalytic<FrmSpecKartici>();
  registerAnalytic<FrmSpecKartPatnik>();
  registerAnalytic<FrmPobObvrski>();
}

}  // namespace dx::cards
