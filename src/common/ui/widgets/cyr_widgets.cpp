#include "common/ui/widgets/cyr_widgets.h"

#include <algorithm>

#include <QAbstractButton>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "common/ui/key_filter.h"
#include "common/core/cyrillic.h"

namespace dx::cyr {

namespace {

QPushButton* setUpButton(QPushButton* b, const QString& name, const QString& caption7) {
  b->setObjectName(name);
  setCaption(b, caption7);
  b->setAutoDefault(true);  // Enter on a button presses it
  return b;
}

// A push button whose least width is that of its sign and the style's
// margins, where the style gives every button with a text the width of a
// word or two.
class SignButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override {
    QSize s = QPushButton::sizeHint();
    s.setWidth(std::min(s.width(), std::max(s.height(), fontMetrics().horizontalAdvance(text()) + 16)));
    return s;
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

QPushButton* button(QWidget* parent, const QString& name, const QString& caption7) {
  return setUpButton(new QPushButton(parent), name, caption7);
}

QPushButton* signButton(QWidget* parent, const QString& name, const QString& caption7) {
  return setUpButton(new SignButton(parent), name, caption7);
}

void setCaption(QWidget* w, const QString& caption7) {
  if (!w) return;
  w->setProperty(kCaptionProperty, caption7);
  const QString shown = toDisplay(caption7);
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(shown);
    button->setShortcut(QKeySequence::mnemonic(caption7));
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(shown);
  }
}

QString caption(const QWidget* w) { return w ? w->property(kCaptionProperty).toString() : QString(); }

}  // namespace dx::cyr

namespace dx {

CyrLineEdit::CyrLineEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &CyrLineEdit::showEditedInDisplayForm);
}

QString CyrLineEdit::value() const { return cyrillic_ ? cyr::fromDisplay(text()) : text(); }

void CyrLineEdit::setValue(const QString& ascii7) { setText(cyrillic_ ? cyr::toDisplay(ascii7) : ascii7); }

void CyrLineEdit::keyPressEvent(QKeyEvent* e) {
  if (!cyrillic_) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) insert(cyr::toDisplay(QGuiApplication::clipboard()->text()));
    e->accept();
    return;
  }
  if (keyCodeOf(e->key(), e->modifiers(), e->text()) >= 32) {
    const QString shown = cyr::toDisplay(e->text());
    if (shown != e->text()) {
      QKeyEvent display(e->type(), e->key(), e->modifiers(), shown, e->isAutoRepeat(), e->count());
      QLineEdit::keyPressEvent(&display);
      e->setAccepted(display.isAccepted());
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void CyrLineEdit::showEditedInDisplayForm() {
  if (!cyrillic_) return;
  // Text dropped or pasted through the context menu arrives as typed.
  const QString shown = cyr::toDisplay(text());
  if (shown == text()) return;
  const int pos = cursorPosition();
  setText(shown);
  setCursorPosition(pos);
}

QString CyrItemDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  if (value.typeId() == QMetaType::QString) return cyr::toDisplay(value.toString());
  return QStyledItemDelegate::displayText(value, locale);
}

QWidget* CyrItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  if (index.data(Qt::EditRole).typeId() == QMetaType::QString) {
    auto* editor = new CyrLineEdit(parent);
    editor->setFrame(false);
    return editor;
  }
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void CyrItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<CyrLineEdit*>(editor)) {
    box->setValue(index.data(Qt::EditRole).toString());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void CyrItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* box = qobject_cast<CyrLineEdit*>(editor)) {
    model->setData(index, box->value(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace dx
