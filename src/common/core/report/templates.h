#pragma once
// Report templates travel inside the program; at start-up the ones missing
// under <root>/J are laid out there, so that a site may keep its own edited
// copies.
#include <QString>

namespace dx::report {
// Copies every bundled template that <root>/J lacks.  Returns how many.
int installTemplates();
}  // namespace dx::report
