#include "common/core/closing_text.h"

namespace dx {

QString closingText(const ClosingTexts& t, int done, const QStringList& notes, const QString& afterOpening) {
  const int left = int(notes.size());
  QString text;
  if (done > 0 && left == 0)
    text = t.all;
  else if (done > 0)
    text = t.some.arg(done).arg(done + left);
  else if (left > 0)
    text = t.none;
  else
    text = t.nothing;
  if (!afterOpening.isEmpty()) text += "\n" + afterOpening;
  if (left > 0) text += "\n\n" + t.leftOut + "\n" + notes.join("\n");
  return text;
}

}  // namespace dx
