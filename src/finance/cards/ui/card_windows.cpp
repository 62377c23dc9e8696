#include "finance/cards/ui/card_windows.h"

#include "finance/cards/ui/frmfinkartica.h"

namespace dx::cards {

void registerCardWindows() { registerAccountCard(); }

}  // namespace dx::cards
