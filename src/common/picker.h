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
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/session.h"

class QAbstractItemView;
class QModelIndex;
class QSqlRecord;
class QWidget;

namespace dx {

// The picked row: column name -> value.  Column names compare without regard
// to case, as the database compares them.
class PickRow {
 public:
  PickRow() = default;
  explicit PickRow(const QSqlRecord& record);
  explicit PickRow(const QVariantMap& values);
  // The row of a grid's index: through proxy models down to the source; a
  // query model gives its record, any other model its header names and cells.
  static PickRow fromIndex(const QModelIndex& index);

  bool isEmpty() const { return cols_.isEmpty(); }
  bool contains(const QString& column) const;
  // Invalid when the row has no such column.
  QVariant value(const QString& column) const;
  QStringList columns() const;

 private:
  QList<QPair<QString, QVariant>> cols_;
};

// One value written into a control of the asking window: a column of the row,
// or a value computed from the row.
struct PickWrite {
  QString control;  // objectName of the control
  QString column;   // column of the picked row
  std::function<QVariant(const PickRow&)> compute = {};  // instead of the column
  QString window = {};  // another window than the entry's; empty: the entry's
};

// A further caller-code variable an entry sets (a marker, or a clear).
struct PickMarker {
  Caller caller;
  std::uint8_t value;
};

// One entry of an answer table.
struct PickAnswer {
  Caller caller;        // the caller-code variable tested
  std::uint8_t value;   // the value that names the asking window and box
  QString window;       // the asking window
  std::vector<PickWrite> writes = {};  // in this order
  // What the code becomes after the answer: 0 as a rule; nullopt for the
  // windows that keep the code as their own state and clear it themselves.
  std::optional<std::uint8_t> codeAfter = std::uint8_t{0};
  std::vector<PickMarker> markers = {};  // set after the code, in this order
  QString focus = {};   // control of the asking window that gets the focus; empty: none
};

struct AnswerTable {
  std::vector<PickAnswer> entries;
  // The answer writes nothing when the list holds no row at all.  A list
  // that leaves out this test still writes nothing without a row, but its
  // entries reset their codes, set their markers and move the focus.
  bool rowTest = true;
};

// Shorthands for table rows.
inline PickWrite into(const QString& control, const QString& column) { return PickWrite{control, column}; }
inline PickWrite intoComputed(const QString& control, std::function<QVariant(const PickRow&)> f) {
  return PickWrite{control, QString(), std::move(f)};
}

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
// disabled, is dropped: nothing is written and its code is reset.  The list
// window is closed in every case.  No message is shown, no window is opened.
void VratiIzbor(const AnswerTable& table, const PickRow& row, bool listHasRows, QWidget* listWindow);

// The hand-back of a code list's entry window on its exit button: the same
// table rules, writing `added` (the record added during the visit) when there
// is one; without it only the codes, markers and focus of matching entries
// apply.  The entry window closes itself.  True when any entry matched.
bool answerFromEntryWindow(const AnswerTable& table, const PickRow* added);

// Asks: sets the caller code and shows the list window (modeless, single
// instance).  Returns the list window, nullptr when it cannot be shown.
// `asker` is the asking window (the active window when not given): the answer
// goes only into that instance, and the code is cleared when it closes.
QWidget* requestPick(Caller caller, std::uint8_t value, const QString& listWindow, QWidget* asker = nullptr);

// Sets caller codes back to 0, as asking windows do on their exit button.
void resetCallers(std::initializer_list<Caller> callers);

// Which keys pick in a list's grid: Enter and F1, or F1 alone.
enum class PickKeys { EnterAndF1, F1Only };

// Makes a grid pick: a double click in it, or Enter / F1 pressed while it
// has the focus, calls `onPick`.  The keys do nothing else in the grid.
void installPickKeys(QAbstractItemView* grid, std::function<void()> onPick, PickKeys keys = PickKeys::EnterAndF1);

// installPickKeys with VratiIzbor on the grid's current row (the first row
// when none is current) and `table`, closing `listWindow`.
void attachPicker(QAbstractItemView* grid, QWidget* listWindow, AnswerTable table,
                  PickKeys keys = PickKeys::EnterAndF1);

}  // namespace dx
