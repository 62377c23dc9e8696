#include "codelists/ui/org_windows.h"

#include "codelists/core/orglists.h"
#include "common/core/answer_registry.h"
#include "common/ui/codelist/register_windows.h"

namespace dx::codelists {

void registerOrgListWindows() {
  using codelist::registerCodeListPair;
  registerCodeListPair(&patnikEntry, &patnikList);
  registerCodeListPair(&profCentarEntry, &profCentarList);
  registerCodeListPair(&delobjEntry, &delobjList);
  registerCodeListPair(&viddokEntry, &viddokList);
  registerCodeListPair(&prodavaciEntry, &prodavaciList);
  registerAnswerTable("frmViddok", "exit", &viddokHandBack);
}

}  // namespace dx::codelists
