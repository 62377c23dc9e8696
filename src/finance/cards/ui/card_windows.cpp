#include "finance/cards/ui/card_windows.h"

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/focus.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/core/card_summaries.h"
#include "finance/cards/ui/frmfinkartica.h"
#include "finance/cards/ui/frmkartpatnik.h"
#include "finance/cards/ui/frmpobobvrski.h"
#include "finance/cards/ui/frmspeckartici.h"
#include "finance/cards/ui/frmspeckartpatnik.h"

namespace dx::cards {

bool openOnRoad(const QString& window, CardRequest r, QObject* opener) {
  if (!windowBuilt(window)) return false;
  r.opener = opener;
  postRequest(window, r);
  showWindow(window);
  return true;
}

void bringBack(QObject* opener, const char* box) {
  auto* w = qobject_cast<QWidget*>(opener);
  if (!w) return;
  dx::activateWindow(w);
  if (auto* b = w->findChild<QWidget*>(box)) focus::moveFocus(b);
}

void backToJournal(QObject* journal) {
  firma().caller(Caller::Nalog) = 0;
  firma().caller(Caller::Kartica) = 10;
  bringBack(journal, "txtDokument");
}

void registerCardWindows() {
  registerAnalytic<FrmFinKartica>();
  registerAnalytic<FrmKartPatnik>();
  registerAnalytic<FrmSpecKartici>();
  registerAnalytic<FrmSpecKartPatnik>();
  registerAnalytic<FrmPobObvrski>();
}

}  // namespace dx::cards
