#pragma once
// The windows of the account cards, the card summaries and the
// receivables and payables, registered under their names.
namespace dx::cards {

void registerCardWindows();

}  // namespace dx::cards
