#pragma once
// The windows of the open items, the statements and the ageing, registered
// under their names.
namespace dx::openitems {

void registerOpenItemWindows();

}  // namespace dx::openitems
