#include "codelists/ui/codelist_windows.h"

#include "codelists/core/codelists.h"
#include "codelists/ui/org_windows.h"
#include "codelists/ui/frmdelpar.h"
#include "codelists/ui/article_windows.h"
#include "common/core/answer_registry.h"
#include "common/ui/codelist/register_windows.h"

namespace dx::codelists {

void registerCodeListWindows() {
  using codelist::registerCodeListPair;
  registerCodeListPair(&kplanEntry, &kplanList);
  registerCodeListPair(&vidNalogEntry, &vidNalogList);
  registerCodeListPair(&devizaEntry, &devizaList);
  registerCodeListPair(&vidTrosEntry, &vidTrosList);
  registerCodeListPair(&vidBilansEntry, &vidBilansList);
  registerAnswerTable("frmKplan", "exit", &kplanHandBack);
  registerAnswerTable("frmDeviza", "exit", &devizaHandBackNalog);
  registerAnswerTable("frmDeviza", "exit, without a journal", &devizaHandBackPriem);
  registerOrgListWindows();
  registerPartnerWindows();
  registerArticleWindows();
}

}  // namespace dx::codelists
