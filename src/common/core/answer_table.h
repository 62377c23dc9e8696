#pragma once
// The answer tables of the picker protocol (see common/ui/picker.h): which
// columns of a picked row go into which controls of the asking window, for
// which caller code, and what the codes become after the answer.  Plain data;
// the picker in the ui layer writes the answers into the windows.
#include <QList>
#include <QObject>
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

#include "common/core/session.h"

class QModelIndex;
class QSqlRecord;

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

// When an entry that resets its code does so: after its writes (the rule),
// before them, or after its focus move.
enum class ResetAt { AfterWrites, BeforeWrites, AfterFocus };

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
  ResetAt resetAt = ResetAt::AfterWrites;
  // The entry answers only the window that asked through requestPick, for a
  // code that windows without an entry of their own set as well: a pick for
  // any other asker passes it by and the code keeps its value.
  bool askerOnly = false;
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

// Sets caller codes back to 0, as asking windows do on their exit button.
void resetCallers(std::initializer_list<Caller> callers);

// Which keys pick in a list's grid: Enter and F1, or F1 alone.
enum class PickKeys { EnterAndF1, F1Only };

namespace picker_detail {
// Which window instance asked for each caller code (see requestPick).  The
// asker is only kept as an object: when it is destroyed while its code is
// still pending, the code is cleared.
void recordAsker(Caller c, std::uint8_t value, QObject* asker);
void forgetAsked(Caller c);
// True when the code was asked for by another instance than `window`.
bool askedByAnother(Caller c, const QObject* window);
// The name of the window that asked for the code's present value, while it
// is open; empty when none was recorded.
QString askerName(Caller c);
// The window that asked for the code's present value, while it is open.
QObject* askerOf(Caller c);
}  // namespace picker_detail

}  // namespace dx
