#pragma once
// What an entry window of a code list does, apart from its widgets: its
// place in the table (a TableCursor, which reads the rows by key as it moves),
// the browse and entry states, add mode, navigation, search, the key test,
// the key proposal, save and delete with their checks and rights.  The window
// gives it a view onto its boxes and buttons.
#include <QString>
#include <QVariant>

#include "common/core/codelist/table_cursor.h"
#include "common/core/codelist/record_cursor.h"
#include "common/core/codelist/definition.h"
#include "common/core/db/db.h"
#include "common/core/doc/change_watch.h"
#include "common/core/navigator.h"
#include "common/core/value.h"
#include "common/core/window_states.h"

namespace dx::codelist {

// The boxes and buttons of an entry window, as the logic sees them.
class EntryView {
 public:
  virtual ~EntryView() = default;
  // A text box's stored (7-bit) text as a QString, a check box's state as a bool.
  virtual QVariant boxValue(const QString& column) const = 0;
  virtual void setBoxValue(const QString& column, const QVariant& value) = 0;
  virtual void focusControl(const QString& control) = 0;
  // Sets the caller code and shows a list window as a picker.
  virtual void askList(Caller caller, std::uint8_t value, const QString& listWindow) {
    (void)caller, (void)value, (void)listWindow;
  }
  // Shows another window (a list without a caller code, an entry window).
  virtual void openWindow(const QString& window) { (void)window; }
  // Draws the window again at once.
  virtual void redraw() {}
  // The row shown was read again after a save or delete refused over
  // another station's change (`typedSetAside`: a save's, whose typed row
  // is set aside), said in the window's status line.
  virtual void rowReadAgain(bool typedSetAside) { (void)typedSetAside; }
};

enum class State { Entry, Browse };

// The message of a save or delete refused because another station changed
// or deleted the row since the window read it: the window has read it again.
inline constexpr const char* kMsgRowReadAgain =
    "Zapisot e promenet ili izbrisan od drug korisnik. Zapisot e procitan povtorno, a vnesenoto ne e zapisano.";
// The status line's text when the row shown was read again before the user
// acted (common/ui/doc/change_notice.h).
inline constexpr const char* kMsgRowChangedElsewhere = "Zapisot e promenet ili izbrisan od drug korisnik. Procitan e povtorno.";

// The row the window shows is kept as stored (doc::Watched): another
// station's or window's change of it is read again before the user acts on
// it (a change watch on the window, common/ui/doc/change_notice.h), its
// delete shows the row after it; nothing while a new row is typed or the
// boxes hold something typed.  A save or delete the table refuses because
// the row changed since (TableRows: written only while it holds what was
// read) reads it again and shows it, with kMsgRowReadAgain.
class Entry : public doc::Watched {
 public:
  Entry(const EntryDef& def, EntryView& view);

  const EntryDef& def() const { return def_; }
  const TableCursor& rows() const { return rows_; }
  State state() const { return state_; }
  bool addMode() const { return addMode_; }
  const QString& lastCriterion() const { return criterion_; }
  const ExitContext& visit() const { return visit_; }
  // The buttons per state.  Browse: navigation, search, new, delete and list
  // enabled, exit "Izlezi"; entry: those disabled (search per setting), exit
  // "Otka`i se".  States are the values of State.
  const WindowStates& states() const { return states_; }
  WindowStates& states() { return states_; }

  // Procedures of every entry window.
  bool Getdata();     // opens the table when it is not open yet (always, for lists that re-read)
  void PopulateForm();
  void ClearForm();
  void RefreshForm();
  void ResetButtons();
  void DataBeingEntered();

  // Opening: opens the table on its first row, then an empty new row in
  // entry state; the next free key where the list proposes keys.
  void open();
  // Shows the stored row with the key `key` in browse state, as a search
  // that found it; false (nothing changed) when there is none.
  bool showKey(const QVariant& key);

  // Buttons.
  void first();
  void previous();
  void next();
  void last();
  void search();
  void newRecord();
  // True when a row was written.
  bool save();
  // True when a row was deleted.
  bool remove();
  // The exit button: cancels an entry (false), or asks to close (true).
  bool exitOrCancel();

  // The box after the key box gets the focus.
  void nameBoxEntered();
  // A box got the focus: the key test for the name box, and the rules of
  // the box (requiredBefore, fillWhenEntered).
  void boxEntered(const QString& column);
  // A box was left.
  void boxLeft(const QString& column);
  // A button beside a box (EntryDef::sideButtons) was pressed.
  void sideButton(const QString& name);

  // The boxes, for the definition's own checks and look-ups.
  QString box(const QString& column) const;
  void setBox(const QString& column, const QString& text);
  void focus(const QString& control) { view_.focusControl(control); }
  void askList(Caller caller, std::uint8_t value, const QString& listWindow) {
    view_.askList(caller, value, listWindow);
  }

  // The boxes by column, as a row.
  PickRow boxesAsRow() const;
  // Something typed into the boxes is not saved: they differ from what the
  // logic last put into them (the row shown, the cleared boxes, a new row).
  bool hasUnsavedEntry() const;

  // doc::Watched: the row shown, of the list's table (any row's notice asks
  // it to compare), named in notices by the key column.
  QString watchedTable() const override { return def_.table; }
  QStringList noticeColumns() const override;
  bool namedBy(const QString& payload) const override;
  const void* writer() const override { return this; }
  bool holdsUnsaved() const override { return addMode_ || hasUnsavedEntry(); }
  bool noWriterSinceRead(const QSqlDatabase& db) const override;
  // Reads the row shown again (on a file only when the file changed since):
  // a row changed is shown as stored, a row deleted gives its place to the
  // row after it (before it, or none) in browse state.  Nothing in add mode
  // or with something typed.
  Result readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                            const std::function<void(const QSqlDatabase&)>& alongside) override;

 private:
  QString keyText() const;
  QVariant keyValue(bool* ok) const;   // the key box as the key column's value
  bool keyIsEmpty() const;
  bool hasRight(int level, const QString& refusal) const;
  bool hasRights(bool adding) const;  // a save's rights, every gate
  bool lookUp(const FieldLookup& l, bool quiet);
  void showLookedUpNames();
  void startNewRecord(bool opening);
  void proposeKey(bool opening);
  // The key the table's last row is followed by (the opening's rule where it
  // has one of its own).
  qint64 proposedKey(bool opening) const;
  // The boxes as stored values; on a box whose text is no value of its
  // column, *ok is false and *bad names it.
  QVariantMap boxesForWrite(bool withKey, bool* ok, const Field** bad) const;
  const value::Codec& codecOf(const Field& f) const;
  static QString boxText(const value::Codec& c, const QVariant& stored);
  bool rowHasValue(const QString& column, const QString& text) const;
  // A stored row other than the one being changed holds the key.
  bool keyTakenByAnother(const QVariant& key, bool adding) const;
  // The key is stored already: said as the key test says it, the focus in
  // the key box.
  void refuseTakenKey();
  void showRowOrClear();
  // Who names the code (EntryDef::referencedBy), as the refusal of its
  // delete; nullopt when nothing does.
  std::optional<QString> referenceTo(const QVariant& key) const;
  // Shows the row a navigator's move made current.
  void moved(NavMove m);
  // The boxes as the logic leaves them, for hasUnsavedEntry; where the
  // table stood when they were filled, for readAgainIfChanged.
  void markShown();
  // Reads the current row again and shows it as stored; false, after the
  // read's error message, when it cannot be read.
  bool showStoredRow();
  // The row read as `was` shown as it is stored now (`now`), in browse
  // state; a row gone gives its place to the row after it, before it, or
  // the cleared boxes.
  void showAsStored(const Row& was, const std::optional<Row>& now);
  // A write refused because the row was changed or deleted since it was
  // read: the row read again and shown, said once under `title`.
  // `typed`: the refusal was of a save, whose typed row is set aside.
  void readAgainAfterRefusal(const QString& title, bool typed);

  const EntryDef& def_;
  EntryView& view_;
  TableCursor rows_;
  CursorRecords records_{rows_};
  Navigator nav_;
  State state_ = State::Browse;
  bool addMode_ = false;
  bool unread_ = false;  // the list could not be read when last opened
  QString criterion_;
  ExitContext visit_;
  PickRow shown_;
  WindowStates states_;
  QVariant lastAdded_;  // the key of the row this window added last, while it stands
  // Where the table stood when the boxes were last filled from it.
  QString readOn_;
  quint64 readOpening_ = 0;
  FileVersion readVersion_;
  quint64 readWriters_ = 0;
};

}  // namespace dx::codelist
