#include "finance/cards/ui/card_windows.h"

namespace dx::cards {

void registerCardWindows() {}

}  // namespace dx::cards
