#include "access/ui/access_windows.h"

#include "access/ui/frmpristap.h"
#include "access/ui/frmpristap1.h"
#include "access/ui/frmzabrana.h"
#include "access/ui/frmzabrana1.h"
#include "common/core/answer_registry.h"
#include "common/ui/windows.h"

namespace dx::access {

void registerAccessWindows() {
  registerAnswerTable(FrmPristap1::kName, "pick", [] { return FrmPristap1::answers(); });
  registerWindow(FrmPristap::kName, [] { return new FrmPristap; });
  registerWindow(FrmPristap1::kName, [] { return new FrmPristap1; });
  registerWindow(FrmZabrana::kName, [] { return new FrmZabrana; });
  registerWindow(FrmZabrana1::kName, [] { return new FrmZabrana1; });
}

}  // namespace dx::access
