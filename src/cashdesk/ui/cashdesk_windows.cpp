#include "cashdesk/ui/cashdesk_windows.h"

#include "cashdesk/core/cash_lists.h"
#include "cashdesk/ui/frmblagdnevnik.h"
#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"

namespace dx::cashdesk {

void registerCashDeskWindows() {
  codelist::registerCodeListPair(&vidBlagajnaEntry, &vidBlagajnaList);
  codelist::registerCodeListPair(&vidDokBlagEntry, &vidDokBlagList);
  registerWindow(FrmBlagDnevnik::kName, [] { return new FrmBlagDnevnik; });
}

}  // namespace dx::cashdesk
