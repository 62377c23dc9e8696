#pragma once
// The posting button of the stock-document windows whose documents are
// posted in the posting window (the goods invoice and both transfer
// windows): it posts nothing and tells the user where the posting is made.
//
//   connect(cmdKontiraj, &QPushButton::clicked, this, [] { materials::showPostingNote(); });
#include <QString>

namespace dx::materials {

inline constexpr const char* kMsgPostInPostingWindow =
    "Molam kontirajte preku: Prevzemanje, Kontiranje veke prevzemeni dokumenti !!!";

// Shows the note: information icon, OK, no title of its own.  Nothing else
// is tested or changed.
void showPostingNote();

}  // namespace dx::materials
