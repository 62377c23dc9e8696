#include "production/ui/production_windows.h"

#include "common/ui/windows.h"
#include "production/ui/frmnormativi.h"
#include "production/ui/frmnormatpregl.h"
#include "production/ui/frmnormprikaz.h"
#include "production/ui/frmproizpregl.h"
#include "production/ui/frmproizvodstvo.h"
#include "production/ui/frmproizvsecenje.h"
#include "production/ui/frmrabnalozi.h"
#include "production/ui/frmrabnalozipregl.h"
#include "production/ui/frmtrebpregl.h"
#include "production/ui/frmtrebuvanje.h"

namespace dx::production {

void registerProductionWindows() {
  registerWindow(FrmNormativi::kName, [] { return new FrmNormativi; });
  registerWindow(FrmRabNalozi::kName, [] { return new FrmRabNalozi; });
  registerWindow(FrmNormatPregl::kName, [] { return new FrmNormatPregl; });
  registerWindow(FrmRabNaloziPregl::kName, [] { return new FrmRabNaloziPregl; });
  registerWindow(FrmNormPrikaz::kName, [] { return new FrmNormPrikaz; });
  registerRequisitionWindow();
  registerRequisitionReviewWindow();
  registerProductionDocumentWindow();
  registerProductionReviewWindow();
  registerCuttingWindows();
}

}  // namespace dx::production
