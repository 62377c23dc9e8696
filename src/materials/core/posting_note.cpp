#include "materials/core/posting_note.h"

#include "common/core/messages.h"

namespace dx::materials {

void showPostingNote() { msgBox(kMsgPostInPostingWindow, MsgIcon::Information); }

}  // namespace dx::materials
