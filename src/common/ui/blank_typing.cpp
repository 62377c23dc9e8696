#include "common/ui/blank_typing.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace dx {

namespace {

// The count of the program's blanks a box keeps after the edit the user is
// about to make (those a selection replaces are gone already); the edit's
// textEdited takes them out again.
constexpr const char* kUntypedBlanks = "dxUntypedBlanks";
constexpr const char* kWatched = "dxBlankTypingWatched";

bool onlyBlanks(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

// After the user's edit: the text is the blanks kept with what was typed
// at the cursor; the box keeps what was typed alone.
void dropUntypedBlanks(QLineEdit* box) {
  const QVariant kept = box->property(kUntypedBlanks);
  box->setProperty(kUntypedBlanks, QVariant());
  if (!kept.isValid()) return;
  const QString now = box->text();
  const int blanks = kept.toInt();
  const int typed = int(now.size()) - blanks;
  const int end = box->cursorPosition();
  if (typed <= 0 || end < typed) return;
  const QString rest = now.left(end - typed) + now.mid(end);
  if (rest.size() != blanks || (blanks > 0 && !onlyBlanks(rest))) return;
  const QString text = now.mid(end - typed, typed);
  box->setText(text);
  box->setCursorPosition(int(text.size()));
  box->setModified(true);
}

class BlankTyping : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::InputMethod) return false;
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    box->setProperty(kUntypedBlanks, QVariant());
    if (box->isReadOnly() || box->isModified() || !onlyBlanks(box->text())) return false;
    if (t == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      const bool paste = k->matches(QKeySequence::Paste);
      if (!paste && (k->text().isEmpty() || k->text().at(0).unicode() < 32)) return false;
    }
    const int replaced = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    box->setProperty(kUntypedBlanks, int(box->text().size()) - replaced);
    if (!box->property(kWatched).toBool()) {
      box->setProperty(kWatched, true);
      QPointer<QLineEdit> guard(box);
      QObject::connect(box, &QLineEdit::textEdited, box, [guard] {
        if (guard) dropUntypedBlanks(guard);
      });
    }
    return false;
  }
};

}  // namespace

void installBlankTyping() {
  static BlankTyping* filter = nullptr;
  if (filter || !qApp) return;
  filter = new BlankTyping(qApp);
  qApp->installEventFilter(filter);
}

bool holdsNothing(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace dx
