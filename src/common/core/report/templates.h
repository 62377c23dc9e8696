#pragma once
// Report templates travel inside the program and are installed beside it
// (share/dumarix/J); at start-up the ones missing under <root>/J are laid
// out there, so that a site may keep its own edited copies.
#include <QString>

namespace dx::report {
// Copies every template of the program that <root>/J lacks, each from the
// first of programDataFolders() (paths.h) that holds it.  Returns how many.
int installTemplates();
}  // namespace dx::report
