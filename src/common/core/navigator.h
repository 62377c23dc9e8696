#pragma once
// Moving through a table row by row, as the record windows do with their
// first / previous / next / last buttons: the position can stand before the
// first row and past the last, and reaching an end gives the end message.
//
// The rows come from a RecordCursor: a row source with a position.  A window
// that holds its rows in a vector uses IndexCursor; a source that reads its
// rows by key as it moves puts its own cursor behind the interface (the code
// lists' TableCursor through codelist::CursorRecords).
//
//   IndexCursor cursor([this] { return int(rows_.size()); });
//   Navigator nav(cursor, NavRules::stepOffThenMessage());
//   if (nav.next() == NavMove::Row) PopulateForm();   // the row cursor.position()
#include <QString>
#include <functional>

namespace dx {

inline constexpr const char* kMsgFirstRecord = "Toa e prviot zapis vo Sifrarnikot";
inline constexpr const char* kMsgLastRecord = "Toa e posledniot zapis vo Sifrarnikot";

// A row source with a position.
class RecordCursor {
 public:
  enum class Place { BeforeFirst, OnRow, PastLast };

  virtual ~RecordCursor() = default;
  virtual bool isEmpty() const = 0;
  // Empty: BeforeFirst or PastLast, as the cursor was last put.
  virtual Place place() const = 0;
  virtual bool onFirstRow() const = 0;
  virtual bool onLastRow() const = 0;
  virtual void toFirst() = 0;         // empty: BeforeFirst
  virtual void toLast() = 0;          // empty: PastLast
  virtual void toBeforeFirst() = 0;
  virtual void toPastLast() = 0;
  // From a row one row on (past the last row from the last); from before
  // the first row the first row.  Past the last it stays.
  virtual void toNext() = 0;
  // From a row one row back (before the first row from the first); from past
  // the last row the last row.  Before the first it stays.
  virtual void toPrevious() = 0;
  // First (last) row made current; false, the place as it was, when there is
  // none.  A source that reads its rows does it in one read.
  virtual bool toFirstRow() {
    if (isEmpty()) return false;
    toFirst();
    return true;
  }
  virtual bool toLastRow() {
    if (isEmpty()) return false;
    toLast();
    return true;
  }
  // On a row with a row after (before) it: that row made current, true;
  // else false, the place as it was (and the caller takes the long way).
  virtual bool toFollowingRow() { return false; }
  virtual bool toPrecedingRow() { return false; }

  bool onRow() const { return place() == Place::OnRow; }
};

// A cursor over rows 0 .. count-1 held by the caller: position -1 before the
// first row, count past the last.
class IndexCursor : public RecordCursor {
 public:
  explicit IndexCursor(std::function<int()> count) : count_(std::move(count)) {}

  int position() const { return pos_; }
  // Any position; below -1 counts as -1, above count as count.
  void setPosition(int pos);
  int count() const { return count_(); }

  bool isEmpty() const override { return count() == 0; }
  Place place() const override;
  bool onFirstRow() const override { return onRow() && pos_ == 0; }
  bool onLastRow() const override { return onRow() && pos_ == count() - 1; }
  void toFirst() override { pos_ = isEmpty() ? -1 : 0; }
  void toLast() override { pos_ = count() - 1 < 0 ? 0 : count() - 1; }
  void toBeforeFirst() override { pos_ = -1; }
  void toPastLast() override { pos_ = count(); }
  void toNext() override { setPosition(pos_ + 1); }
  void toPrevious() override { setPosition(pos_ - 1); }

 private:
  std::function<int()> count_;
  int pos_ = -1;
};

// How previous and next behave at the ends.
struct NavRules {
  enum class Ends {
    // On the first row previous (on the last row next) gives the message at
    // once.
    MessageAtOnce,
    // Previous steps off the first row before it (next past the last row)
    // without a word, leaving the boxes as they are; the next press gives
    // the message.
    StepOffThenMessage,
  };
  Ends ends = Ends::MessageAtOnce;
  // With StepOffThenMessage: false, previous gives its message only before
  // the first row (next only past the last); true, either gives its message
  // whenever no row is current.
  bool messageWhenOffRow = false;
  // After the message the end row becomes current (the window shows it or
  // not, as its own rule says); false: the position stays where it was.
  bool backOntoEndRow = true;
  QString firstMessage = kMsgFirstRecord;
  QString lastMessage = kMsgLastRecord;

  static NavRules messageAtOnce() { return {}; }
  static NavRules stepOffThenMessage() {
    NavRules r;
    r.ends = Ends::StepOffThenMessage;
    return r;
  }
};

// What a move did.
enum class NavMove {
  None,        // nothing (first or last on an empty source)
  Row,         // a row became current: show it
  OffRow,      // the position went off the rows; the boxes stay as they are
  EndMessage,  // the end message was shown (and the end row made current when the rules say so)
};

class Navigator {
 public:
  explicit Navigator(RecordCursor& cursor, NavRules rules = {}) : cursor_(cursor), rules_(std::move(rules)) {}

  const NavRules& rules() const { return rules_; }
  RecordCursor& cursor() { return cursor_; }

  NavMove first();
  NavMove last();
  NavMove previous();
  NavMove next();

 private:
  NavMove end(const QString& message, bool atFirst);
  // Previous (forward false) or next: one rule for both ends.
  NavMove step(bool forward);

  RecordCursor& cursor_;
  NavRules rules_;
};

}  // namespace dx
