#pragma once
// The windows of users, access rights and period locks, registered by name
// with the window registry: "frmPristap", "frmPristap1", "frmZabrana",
// "frmZabrana1".  The menu items reach them through these names.
namespace dx::access {
void registerAccessWindows();
}  // namespace dx::access

namespace dx {
using access::registerAccessWindows;
}  // namespace dx
