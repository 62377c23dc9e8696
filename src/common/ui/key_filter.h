#pragma once
// The key filter of entry boxes: which typed characters a box takes, the
// decimal-sign conversion, upper case, and Enter moving the focus on; and
// Esc doing what a window's exit does.
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

#include "common/core/key_sets.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace dx {

// Esc in `window` (or, with WidgetWithChildrenShortcut, in the part of it
// that has the focus) runs `action`.
void onEscape(QWidget* window, std::function<void()> action, Qt::ShortcutContext context = Qt::WindowShortcut);
// Esc presses `exit` (a disabled button does nothing).
void escPresses(QWidget* window, QAbstractButton* exit, Qt::ShortcutContext context = Qt::WindowShortcut);

// Filters one typed character code in place: the decimal conversion, Enter
// moving the focus to `successor`, upper-casing of a-z, control codes below
// 27 passing, and a character outside `allowed` (nullptr: any) becoming 0
// with a beep unless `silent`.
void FiltrirajZnak(int& key, const char* allowed, DecimalConversion conversion = DecimalConversion::None,
                   QWidget* successor = nullptr, bool silent = false);
// kSetAmount, no conversion, no successor.
void SamoIznosi(int& key);
// kSetDigits, no conversion, no successor.
void SamoBrojki(int& key);

// How an entry box treats typed keys.
struct KeyRule {
  const char* allowed = nullptr;  // one of the kSet constants (kept, not copied); nullptr: any key
  DecimalConversion conversion = DecimalConversion::None;
  QWidget* successor = nullptr;   // where Enter moves the focus
  bool silent = false;            // refuse keys without the beep
  bool filter = true;             // false: only Enter moves on; keys pass as typed
  bool selectOnFocus = true;      // OznaciTekst when the box gets the focus (by a click too)
  bool enablesSuccessor = false;  // Enter enables the successor before moving there

  // A free-text box that only moves on with Enter.
  static KeyRule enterOnly(QWidget* successor) {
    KeyRule r;
    r.successor = successor;
    r.filter = false;
    return r;
  }
};

// Gives `box` its key rule (replacing an earlier one).  Each typed character
// goes through FiltrirajZnak before it reaches the box; shortcuts such as
// Ctrl+V reach the box unfiltered.
void setKeyRule(QLineEdit* box, const KeyRule& rule);
// The box's rule, or nullptr when it has none.
const KeyRule* keyRule(const QLineEdit* box);

// The keyboard path of a head: each box in `path` sends Enter on to the
// next (a box among `digits` takes digits only), and Tab goes through
// `path` in its order.  Buttons in the path are passed by Tab only.
//
//   enterPath({txtMagacin, txtDatPoc, txtDatZav, cmdPregled}, {txtMagacin});
void enterPath(const std::vector<QWidget*>& path, const std::vector<const QWidget*>& digits = {});

// The Enter chain of boxes under one rule: each box of `boxes` gets `rule`
// with Enter moving on to the next box, the last box to `last` (nullptr:
// nowhere).  Tab order is left as it is.
//
//   KeyRule digits;
//   digits.allowed = kSetDigits;
//   keyRuleChain(digits, {txtMesec, txtGodina, txtBroj}, cmdPrikazi);
void keyRuleChain(KeyRule rule, const std::vector<QLineEdit*>& boxes, QWidget* last);

// The character code a key press stands for (Enter 13, Backspace 8, Escape
// 27, a typed character its code); -1 when the key types no character or is
// a shortcut.
int keyCodeOf(int qtKey, Qt::KeyboardModifiers mods, const QString& text);

}  // namespace dx
