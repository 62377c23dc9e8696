#include "finance/openitems/ui/openitem_windows.h"

#include "common/core/answer_registry.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/openitems/core/unit_items.h"
#include "finance/openitems/ui/frmdospeanost.h"
#include "finance/openitems/ui/frmios.h"
#include "finance/openitems/ui/frmiospatnik.h"

namespace dx::openitems {

void registerOpenItemWindows() {
  // The statement is an analytic window: every road into it needs the right.
  cards::registerAnalytic<FrmIOS>();
  registerWindow(FrmDospeanost::kName, [] { return new FrmDospeanost; });
  registerWindow(FrmIOSPatnik::kName, [] { return new FrmIOSPatnik; });
  registerAnswerTable(FrmIOSPatnik::kName, "pick", journalHandBack);
}

}  // namespace dx::openitems
