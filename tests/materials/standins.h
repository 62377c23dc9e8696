#pragma once
// Stand-ins, for the tests only, of the windows of later areas that the
// materials windows open: they take the hand-over as those windows will.
namespace dx::materials {

void registerStandIns();
void unregisterStandIns();

}  // namespace dx::materials
