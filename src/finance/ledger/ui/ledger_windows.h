#pragma once
// The windows of the general ledger, the synthetic cards, the management
// reports, the bank balances and the valuation prices, registered under their
// names.
namespace dx::ledger {

void registerLedgerWindows();

}  // namespace dx::ledger
