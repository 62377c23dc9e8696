#pragma once
// The room an entry box needs for the widest value it shows.  Every box of
// a window says what it holds: a column of the schema (its type and the
// width the description gives it), values of a type and format, or a text
// of so many letters.  When its window is first shown the box is made at
// least as wide as that value (fitTexts, common/ui/placement.h); the
// window-fit test refuses a box that says nothing.
//
//   holdsColumn(txtOpis, "dNalog", "nalOpis");               // its 50 letters
//   holdsColumn(txtDolzi, "dNalog", "nalDolzi");             // "-888,888,888,888.88"
//   holdsValues(txtDatPoc, schema::ColType::Date);           // "88-88-8888"
//   holdsText(txtLozinka, 20);
//
// Letters are measured at the average width of the letters a box shows (the
// display font's Cyrillic in a Cyrillic box), digits at the widest digit of
// its font.
#include <QString>

#include "common/core/db/schema.h"
#include "common/core/value.h"

class QLineEdit;

namespace dx {

// The box shows values of the column: TEXT as many letters as the column's
// width, numbers of as many whole digits in format `f`.  A TEXT column
// without a width leaves the box saying nothing.
void holdsColumn(QLineEdit* box, const QString& table, const QString& column,
                 value::Format f = value::Format::Default);
// The box shows values of `type` in format `f` with up to `wholeDigits`
// whole digits (0: as many as money has).
void holdsValues(QLineEdit* box, schema::ColType type, value::Format f = value::Format::Default,
                 int wholeDigits = 0);
// The box shows a text of up to `letters` letters.
void holdsText(QLineEdit* box, int letters);

// Whether the box has said what it holds.
bool declaresWidest(const QLineEdit* box);
// What the box holds, for messages ("50 letters", "-888,888.88").
QString widestDescription(const QLineEdit* box);
// The width the box needs to show its widest value whole; 0 when it has
// said nothing.
int widestValueWidth(const QLineEdit* box);
// The width `box` needs to show `text` whole, with its frame and margins.
int boxWidthFor(const QLineEdit* box, const QString& text);
// The same for text `textWidth` pixels wide.
int boxWidthForText(const QLineEdit* box, int textWidth);

}  // namespace dx
