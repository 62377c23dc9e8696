#include "vat/ui/vat_windows.h"

#include "common/ui/windows.h"

namespace dx::vat {

void registerVatWindows() {}

}  // namespace dx::vat
