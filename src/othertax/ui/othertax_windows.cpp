#include "othertax/ui/othertax_windows.h"

#include "common/ui/codelist/register_windows.h"
#include "othertax/core/taxpayers.h"

namespace dx::othertax {

void registerOtherTaxWindows() {
  // The taxpayer register and its list, the picker of a taxpayer.
  codelist::registerCodeListPair(&taxpayerEntry, &taxpayerList);
}

}  // namespace dx::othertax
