#include "finance/cards/ui/card_windows.h"

#include "finance/cards/ui/frmkartpatnik.h"

namespace dx::cards {

void registerCardWindows() { registerUnitCardWindow(); }

}  // namespace dx::cards
