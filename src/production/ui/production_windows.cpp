#include "production/ui/production_windows.h"

#include "common/ui/windows.h"
#include "production/ui/frmnormativi.h"
#include "production/ui/frmnormprikaz.h"
#include "production/ui/frmrabnalozi.h"
#include "production/ui/frmtrebpregl.h"
#include "production/ui/frmtrebuvanje.h"

namespace dx::production {

void registerProductionWindows() {
  registerWindow(FrmNormativi::kName, [] { return new FrmNormativi; });
  registerWindow(FrmRabNalozi::kName, [] { return new FrmRabNalozi; });
  registerWindow(FrmNormPrikaz::kName, [] { return new FrmNormPrikaz; });
  registerRequisitionWindow();
  registerRequisitionReviewWindow();
}

}  // namespace dx::production
