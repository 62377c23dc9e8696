#include "common/ui/key_filter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "common/core/messages.h"
#include "common/ui/widgets/select_text.h"

namespace dx {

void onEscape(QWidget* window, std::function<void()> action, Qt::ShortcutContext context) {
  auto* esc = new QAction(window);
  esc->setShortcut(Qt::Key_Escape);
  esc->setShortcutContext(context);
  QObject::connect(esc, &QAction::triggered, window, std::move(action));
  window->addAction(esc);
}

void escPresses(QWidget* window, QAbstractButton* exit, Qt::ShortcutContext context) {
  onEscape(window, [exit] { exit->click(); }, context);
}


namespace {

bool keyInAllowedSet(int key, const char* allowed) {
  for (const char* p = allowed; *p; ++p)
    if (static_cast<unsigned char>(*p) == key) return true;
  return false;
}

}  // namespace

void FiltrirajZnak(int& key, const char* allowed, DecimalConversion conversion, QWidget* successor, bool silent) {
  if (conversion == DecimalConversion::CommaToPoint && key == ',') key = '.';
  else if (conversion == DecimalConversion::PointToComma && key == '.') key = ',';

  if (key == 13 && successor) successor->setFocus();

  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';

  // Backspace, Enter and the control keys pass; Escape (27) does not.
  if (key < 27) return;

  if (allowed && !keyInAllowedSet(key, allowed)) {
    key = 0;
    if (!silent) beep();
  }
}

void SamoIznosi(int& key) { FiltrirajZnak(key, kSetAmount); }
void SamoBrojki(int& key) { FiltrirajZnak(key, kSetDigits); }

int keyCodeOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  const bool alt = mods.testFlag(Qt::AltModifier);
  const bool meta = mods.testFlag(Qt::MetaModifier);
  // Ctrl+Alt is AltGr on many keyboards and types a character; Ctrl, Alt or
  // Meta alone make a shortcut.
  if ((ctrl || alt || meta) && !(ctrl && alt)) return -1;
  if (text.size() != 1) return -1;
  const int c = text.at(0).unicode();
  if (c < 32 || c == 127) return -1;
  return c;
}

namespace {

constexpr const char* kKeyRuleFilterName = "dxKeyRuleFilter";

class KeyRuleFilter : public QObject {
 public:
  KeyRuleFilter(QLineEdit* box, const KeyRule& rule) : QObject(box), box_(box) {
    setObjectName(kKeyRuleFilterName);
    setRule(rule);
  }

  void setRule(const KeyRule& rule) {
    rule_ = rule;
    successor_ = rule.successor;
  }
  const KeyRule& rule() const { return rule_; }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_) return false;
    if (e->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      if (rule_.selectOnFocus && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        OznaciTekst(box_);
        // The press of a click that brings the focus places the cursor
        // where it struck, after this: the text is selected again when the
        // click ends, so that what is typed next replaces it.
        selectAfterClick_ = reason == Qt::MouseFocusReason;
      }
      return false;
    }
    if (e->type() == QEvent::FocusOut) selectAfterClick_ = false;
    if (e->type() == QEvent::MouseButtonRelease && selectAfterClick_) {
      selectAfterClick_ = false;
      // A part of the text the mouse dragged over stays the selection.
      if (box_->hasFocus() && !box_->hasSelectedText()) OznaciTekst(box_);
      return false;
    }
    if (e->type() != QEvent::KeyPress || redelivering_) return false;

    auto* ke = static_cast<QKeyEvent*>(e);
    int key = keyCodeOf(ke->key(), ke->modifiers(), ke->text());
    if (key < 0) return false;  // not a character: navigation keys, shortcuts
    if (key == 13 && successor_ && rule_.enablesSuccessor) successor_->setEnabled(true);

    if (!rule_.filter) {
      if (key == 13 && successor_) successor_->setFocus();
      return false;
    }

    const int typed = key;
    FiltrirajZnak(key, rule_.allowed, rule_.conversion, successor_.data(), rule_.silent);
    if (key == 0) {
      ke->accept();
      return true;
    }
    if (key == typed) return false;

    // The character changed (upper case, decimal sign): the box gets the new one.
    const int qtKey = (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
    QKeyEvent changed(QEvent::KeyPress, qtKey, ke->modifiers(), QString(QChar(key)), ke->isAutoRepeat(),
                      ke->count());
    redelivering_ = true;
    QCoreApplication::sendEvent(box_, &changed);
    redelivering_ = false;
    ke->accept();
    return true;
  }

 private:
  QLineEdit* box_;
  KeyRule rule_;
  QPointer<QWidget> successor_;
  bool redelivering_ = false;
  bool selectAfterClick_ = false;  // the focus came with a mouse press not yet released
};

KeyRuleFilter* findKeyRuleFilter(const QLineEdit* box) {
  if (!box) return nullptr;
  auto* o = box->findChild<QObject*>(kKeyRuleFilterName, Qt::FindDirectChildrenOnly);
  return static_cast<KeyRuleFilter*>(o);
}

}  // namespace

void setKeyRule(QLineEdit* box, const KeyRule& rule) {
  if (!box) return;
  if (KeyRuleFilter* f = findKeyRuleFilter(box)) {
    f->setRule(rule);
    return;
  }
  box->installEventFilter(new KeyRuleFilter(box, rule));
}

const KeyRule* keyRule(const QLineEdit* box) {
  const KeyRuleFilter* f = findKeyRuleFilter(box);
  return f ? &f->rule() : nullptr;
}

void enterPath(const std::vector<QWidget*>& path, const std::vector<const QWidget*>& digits) {
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (auto* box = qobject_cast<QLineEdit*>(path[i])) {
      KeyRule rule = KeyRule::enterOnly(path[i + 1]);
      if (std::find(digits.begin(), digits.end(), box) != digits.end()) {
        rule.allowed = kSetDigits;
        rule.filter = true;
      }
      setKeyRule(box, rule);
    }
    QWidget::setTabOrder(path[i], path[i + 1]);
  }
}

void keyRuleChain(KeyRule rule, const std::vector<QLineEdit*>& boxes, QWidget* last) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    rule.successor = i + 1 < boxes.size() ? boxes[i + 1] : last;
    setKeyRule(boxes[i], rule);
  }
}

}  // namespace dx
