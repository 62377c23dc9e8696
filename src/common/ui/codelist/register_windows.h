#pragma once
// A code list built on the frame, registered in one call: its description
// with the code-list registry (and so its list's answer table), its entry
// window and its list window with the window registry.
#include <functional>

#include "common/core/codelist/definition.h"

namespace dx::codelist {

void registerCodeListPair(std::function<EntryDef()> entry, std::function<ListDef()> list);

}  // namespace dx::codelist
