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

void registerCardWindows() {
  registerAnalytic<FrmFinKartica>();
  registerAnalytic<FrmKartPatnik>();
  registerAnalytic<FrmSpecKartici>();
  registerAnalytic<FrmSpecKartPatnik>();
  registerAnalytic<FrmPobObvrski>();
}

}  // namespace dx::cards
