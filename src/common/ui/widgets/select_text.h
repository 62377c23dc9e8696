#pragma once
// Selecting the whole text of an entry box, as boxes do when they get the
// focus.
class QLineEdit;

namespace dx {

void OznaciTekst(QLineEdit* box);

}  // namespace dx
