#include "finance/cards/ui/card_windows.h"

#include "finance/cards/ui/frmfinkartica.h"
#include "finance/cards/ui/frmkartpatnik.h"

namespace dx::cards {

void registerCardWindows() {
  registerAccountCard();
  registerUnitCardWindow();
}

}  // namespace dx::cards
