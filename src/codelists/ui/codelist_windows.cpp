#include "codelists/ui/codelist_windows.h"

#include "codelists/core/codelists.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/windows.h"

namespace dx::codelists {

namespace codelist_windows_detail {

void registerPair(codelist::EntryDef (*entry)(), codelist::ListDef (*list)()) {
  registerWindow(entry().window, [entry] { return new codelist::EntryWindow(entry()); });
  registerWindow(list().window, [list] { return new codelist::ListWindow(list()); });
}

}  // namespace codelist_windows_detail

void registerCodeListWindows() {
  using codelist_windows_detail::registerPair;
  registerPair(&kplanEntry, &kplanList);
  registerPair(&vidNalogEntry, &vidNalogList);
  registerPair(&devizaEntry, &devizaList);
  registerPair(&vidTrosEntry, &vidTrosList);
  registerPair(&vidBilansEntry, &vidBilansList);
}

}  // namespace dx::codelists
