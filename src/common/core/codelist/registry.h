#pragma once
// The code lists of the program, as descriptions: each entry window with its
// list window.  Registering a code list also registers its list window's
// answer table (see answer_registry.h).  The windows themselves are
// registered by common/ui/codelist/register_windows.h.
#include <functional>
#include <vector>

#include "common/core/codelist/definition.h"

namespace dx::codelist {

struct CodeListDefs {
  std::function<EntryDef()> entry;  // null for a list without an entry window
  std::function<ListDef()> list;    // null for an entry window without a list
};

// A second registration with the same entry or list window replaces the first.
void registerCodeList(std::function<EntryDef()> entry, std::function<ListDef()> list);
std::vector<CodeListDefs> registeredCodeLists();

}  // namespace dx::codelist
