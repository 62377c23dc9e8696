#include "common/ui/widgets/datebox.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/date_check.h"
#include "common/core/value.h"
#include "common/core/session.h"

namespace dx {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
  setInputMask(kMask);
  focus::onEnter(this, [this] { entered(); });
  focus::onLeave(this, [this] { left(); });
}

QDate DateBox::date() const { return value::readDate(displayText()); }

void DateBox::setDate(const QDate& d) {
  if (d.isValid()) setText(value::date(d));
  else clear();
}

void DateBox::entered() {
  if (!clearOnEntry_) return;
  setInputMask(QString());
  clear();
  setInputMask(kMask);
}

void DateBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (e->reason() != Qt::MouseFocusReason && displayText() == QStringLiteral("__-__-____")) setCursorPosition(0);
}

void DateBox::left() {
  Firma& f = firma();
  f.RezimDatum = mode_;
  f.TekstDatum = displayText();
  DopolniDatum();
  setText(f.TekstDatum);
  // A refused date puts the focus back here; inside this callback that is
  // quiet, so the box keeps its text.
  const bool ok = ProveriDatum(displayText(), prefix_, this);
  emit dateLeft(ok);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
  const int key = keyCodeOf(e->key(), e->modifiers(), e->text());
  if (key == 13) {
    if (successor_) successor_->setFocus();
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (key >= 32 && (key < '0' || key > '9')) {
    e->accept();  // the mask takes digits only
    return;
  }
  QLineEdit::keyPressEvent(e);
}

DateBox* periodBox(QWidget* parent, const char* name, int mode, const QString& prefix) {
  auto* b = new DateBox(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMode(static_cast<std::uint8_t>(mode));
  b->setPrefix(prefix);
  holdsValues(b, schema::ColType::Date);
  return b;
}

}  // namespace dx
