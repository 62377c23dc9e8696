#include "common/ui/codelist/register_windows.h"

#include "common/core/codelist/registry.h"
#include "common/ui/codelist/entry_window.h"
#include "common/ui/codelist/list_window.h"
#include "common/ui/windows.h"

namespace dx::codelist {

void registerCodeListPair(std::function<EntryDef()> entry, std::function<ListDef()> list) {
  if (entry) registerWindow(entry().window, [entry] { return new EntryWindow(entry()); });
  if (list) registerWindow(list().window, [list] { return new ListWindow(list()); });
  registerCodeList(std::move(entry), std::move(list));
}

}  // namespace dx::codelist
