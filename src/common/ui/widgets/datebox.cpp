#include "common/ui/widgets/datebox.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "common/ui/key_filter.h"
#include "common/ui/date_check.h"
#include "common/core/format.h"
#include "common/core/session.h"

namespace dx {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) { setInputMask(kMask); }

QDate DateBox::date() const { return fmt::parseDate(displayText()); }

void DateBox::setDate(const QDate& d) {
  if (d.isValid()) setText(fmt::date(d));
  else clear();
}

void DateBox::focusInEvent(QFocusEvent* e) {
  if (!entered_ && (!checking_ || checking_ == this)) {
    entered_ = true;
    if (keepOnReturn_) {
      // Back after a refused date: the text stays for correcting.
      keepOnReturn_ = false;
    } else {
      setInputMask(QString());
      clear();
      setInputMask(kMask);
    }
  }
  QLineEdit::focusInEvent(e);
  if (e->reason() != Qt::MouseFocusReason && displayText() == QStringLiteral("__-__-____")) setCursorPosition(0);
}

void DateBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  const auto reason = e->reason();
  // Another window or a popup taking the focus does not leave the box.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (!entered_ || (checking_ && checking_ != this)) return;
  entered_ = false;

  Firma& f = firma();
  f.RezimDatum = mode_;
  f.TekstDatum = displayText();
  DopolniDatum();
  setText(f.TekstDatum);

  keepOnReturn_ = true;
  DateBox* const outer = checking_;
  checking_ = this;
  const bool ok = ProveriDatum(displayText(), prefix_, this);
  checking_ = outer;
  if (ok) keepOnReturn_ = false;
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

}  // namespace dx
