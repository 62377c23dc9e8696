#pragma once
// Boxes a window clears to blanks (one blank, three blanks) so that they
// show empty what a text column stores as empty.  What the user types into
// such a box takes the place of those blanks, wherever a click left the
// cursor: "TF" typed after a click into a box cleared to " " is "TF", never
// " TF" (trailing blanks compare equal, leading ones do not).  A blank the
// user types is kept; the blanks go only while the box holds nothing but
// blanks the program put there (it is not modified by the user).  One
// filter of the application does it for every box, however the window put
// the blanks in (setText, a stored value, an answer of a list).
//
//   QApplication app(argc, argv);
//   dx::installBlankTyping();          // once, before the first window
//
// For the window's checks such a box holds nothing, as the save reads it:
//
//   if (dx::holdsNothing(box->text())) ...   // "", " ", "   "
#include <QString>

namespace dx {

// Installs the application's filter (once; later calls do nothing).
void installBlankTyping();

// Whether a box's text is empty or blanks alone.
bool holdsNothing(const QString& text);

}  // namespace dx
