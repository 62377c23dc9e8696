#pragma once
// Asking a code list for a key.
//
// A window that needs a key sets its caller code (a session variable, see
// session.h) to the value that names it and its box, and shows the list
// window, modeless.  When the user picks a row in the list, the list's answer
// table decides what is written where: every entry whose caller code holds
// its value at the moment it is reached writes columns of the picked row into
// controls of the asking window, resets the code, sets its markers and moves
// the focus.  The list then closes.  The asking window never waits for a
// result; what arrives in its boxes is the answer.
//
// The same tables serve a code list's entry window that hands a newly added
// record back to the window that opened it (answerFromEntryWindow).
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

#include "common/core/answer_table.h"

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace dx {

// Writes a value into a control of a window, as the picker and the entry
// windows do: a widget with a "dxValue" property (declared or dynamic) gets
// it there; otherwise a line edit its text, a label or a button its caption,
// a combo box the item with that text (or its edit text).  A null value
// writes an empty text.  False when the control is none of these.
bool setControlValue(QWidget* control, const QVariant& value);
// The value setControlValue would have written; invalid for other widgets.
QVariant controlValue(const QWidget* control);

// Further writers for widget kinds of their own, tried before the rules
// above, the last added first; a writer returns true when it handled the
// control.
using ControlWriter = std::function<bool(QWidget*, const QVariant&)>;
void addControlWriter(ControlWriter writer);

// The answer procedure of a list window.  When the list holds no row (and
// the table makes the row test), nothing is written.  Otherwise the entries
// are tested in table order, each against its variable's value at the moment
// it is reached; every entry that matches answers.  An entry whose asking
// window is not open any more, or whose focus control is missing, hidden or
// disabled, is dropped: nothing is written and its code is reset.  Where a
// table answers one code and value into several windows (windows of other
// areas that set a value of another window's row), only the entry of the
// window that asked through requestPick answers.  The list
// window is closed in every case.  No message is shown, no window is opened.
void VratiIzbor(const AnswerTable& table, const PickRow& row, bool listHasRows, QWidget* listWindow);

// The hand-back of a code list's entry window on its exit button: the same
// table rules, writing `added` (the record added during the visit) when there
// is one; without it only the codes, markers and focus of matching entries
// apply.  The entry window closes itself.  True when a matching entry's
// window took the answer; an entry dropped for a window closed since it
// asked does not count.
bool answerFromEntryWindow(const AnswerTable& table, const PickRow* added);

// Asks: sets the caller code and shows the list window (modeless, single
// instance).  Returns the list window, nullptr when it cannot be shown.
// `asker` is the asking window (the active window when not given): the answer
// goes only into that instance, and the code is cleared when it closes.
QWidget* requestPick(Caller caller, std::uint8_t value, const QString& listWindow, QWidget* asker = nullptr);

// Makes a grid pick: a double click in it, or Enter / F1 pressed while it
// has the focus, calls `onPick`.  The keys do nothing else in the grid.
void installPickKeys(QAbstractItemView* grid, std::function<void()> onPick, PickKeys keys = PickKeys::EnterAndF1);

// installPickKeys with VratiIzbor on the grid's current row (the first row
// when none is current) and `table`, closing `listWindow`.
void attachPicker(QAbstractItemView* grid, QWidget* listWindow, AnswerTable table,
                  PickKeys keys = PickKeys::EnterAndF1);

// A list button: it asks `listWindow` under `caller` with `value`, and
// stays closed while that window is not built (opensWindow).
void asksList(QAbstractButton* button, Caller caller, std::uint8_t value, const QString& listWindow, QWidget* asker);

// The exit button of a window that asks lists under `caller`: it lets go of
// the window's questions (an answer that arrives later is dropped) and
// closes the window; Esc presses it.
//
//   exitLettingGoOf(this, cmdIzlezi_, Caller::Opsto);
void exitLettingGoOf(QWidget* window, QAbstractButton* exit, Caller caller);

}  // namespace dx
