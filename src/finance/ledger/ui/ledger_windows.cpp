#include "finance/ledger/ui/ledger_windows.h"

#include "common/ui/windows.h"

namespace dx::ledger {

void registerLedgerWindows() {}

}  // namespace dx::ledger
