#include "finance/openitems/ui/openitem_windows.h"

#include "common/core/answer_registry.h"
#include "common/ui/windows.h"
#include "finance/openitems/core/unit_items.h"
#include "finance/openitems/ui/frmdospeanost.h"
#include "finance/openitems/ui/frmios.h"
#include "finance/openitems/ui/frmiospatnik.h"

namespace dx::openitems {

void registerOpenItemWindows() {
  registerStatementWindow();
  registerWindow(FrmDospeanost::kName, [] { return new FrmDospeanost; });
  registerWindow(FrmIOSPatnik::kName, [] { return new FrmIOSPatnik; });
  registerAnswerTable(FrmIOSPatnik::kName, "pick", journalHandBack);
}

}  // namespace dx::openitems
