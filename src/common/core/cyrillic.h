#pragma once
// Display layer for the Cyrillic screen font.
//
// Texts are stored exactly as typed on the 7-bit keyboard layout; they are
// only *shown* in Cyrillic. toDisplay maps a stored 7-bit text to what the
// user sees, fromDisplay maps it back. Digits, blanks and every sign that has
// no Cyrillic letter on the layout pass unchanged in both directions.

#include <QChar>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace dx::cyr {

// One stored (7-bit) character to its display character.
QChar toDisplay(QChar ascii7);
// One display character back to its stored 7-bit character; characters that
// are not part of the layout come back unchanged.
QChar fromDisplay(QChar shown);

// Whole texts, character by character; toDisplay leaves each word that is
// an e-mail, a web address or a file name (shownAsTyped) as typed.
QString toDisplay(const QString& ascii7);
bool shownAsTyped(QStringView word);
QString fromDisplay(const QString& shown);

// A stored (7-bit) Cyrillic text in the Latin letters of Macedonian: š, č,
// ž, ǵ, ḱ, lj, nj, dž, dz for the letters that have no Latin key of their
// own ("Fri`ider" -> "Frižider"); the other letters and signs unchanged.
QString toLatin(const QString& ascii7);

// A text that shows as typed, never in the display font: a code (an
// article's) that its box shows in Latin letters.  A grid model gives such a
// cell as asTyped(code); the grids' delegate then shows its text as it is,
// and the value reads back as its text (QVariant::toString).
struct AsTyped {
  QString text;
};
QVariant asTyped(const QString& text);

}  // namespace dx::cyr

Q_DECLARE_METATYPE(dx::cyr::AsTyped)
