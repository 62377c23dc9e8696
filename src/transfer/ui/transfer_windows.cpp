#include "transfer/ui/transfer_windows.h"

#include "common/ui/windows.h"

namespace dx::transfer {

void registerTransferWindows() {
}

}  // namespace dx::transfer
