#include "cashdesk/ui/cashdesk_windows.h"

#include "cashdesk/core/cash_lists.h"
#include "cashdesk/ui/frmblagdnevnik.h"
#include "cashdesk/ui/frmkasa.h"
#include "cashdesk/ui/frmkpipregled.h"
#include "common/ui/codelist/register_windows.h"
#include "common/ui/windows.h"

namespace dx::cashdesk {

void registerCashDeskWindows() {
  codelist::registerCodeListPair(&vidBlagajnaEntry, &vidBlagajnaList);
  codelist::registerCodeListPair(&vidDokBlagEntry, &vidDokBlagList);
  registerWindow("frmKasaPrimi", [] { return new FrmKasa(CashSide::Receipts); });
  registerWindow("frmKasaIsplati", [] { return new FrmKasa(CashSide::Payments); });
  registerWindow(FrmBlagDnevnik::kName, [] { return new FrmBlagDnevnik; });
  registerWindow(FrmKPIpregled::kName, [] { return new FrmKPIpregled; });
}

}  // namespace dx::cashdesk
