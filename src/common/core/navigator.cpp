#include "common/core/navigator.h"

#include <algorithm>

#include "common/core/messages.h"

namespace dx {

void IndexCursor::setPosition(int pos) { pos_ = std::clamp(pos, -1, std::max(count(), 0)); }

RecordCursor::Place IndexCursor::place() const {
  if (pos_ < 0) return Place::BeforeFirst;
  if (pos_ >= count()) return Place::PastLast;
  return Place::OnRow;
}

NavMove Navigator::first() { return cursor_.toFirstRow() ? NavMove::Row : NavMove::None; }

NavMove Navigator::last() { return cursor_.toLastRow() ? NavMove::Row : NavMove::None; }

NavMove Navigator::end(const QString& message, bool atFirst) {
  msgBox(message, MsgIcon::Information);
  if (rules_.backOntoEndRow) {
    if (atFirst) cursor_.toFirstRow();
    else cursor_.toLastRow();
  }
  return NavMove::EndMessage;
}

// From a row with a row beyond it every rule makes the step; only at an end
// or off the rows do they differ.
NavMove Navigator::previous() {
  if (cursor_.onRow() && cursor_.toPrecedingRow()) return NavMove::Row;
  const RecordCursor::Place p = cursor_.place();
  bool atEnd = false;
  if (cursor_.isEmpty()) {
    atEnd = true;
  } else if (rules_.ends == NavRules::Ends::MessageAtOnce) {
    atEnd = p == RecordCursor::Place::BeforeFirst || cursor_.onFirstRow();
  } else {
    atEnd = p == RecordCursor::Place::BeforeFirst || (rules_.messageWhenOffRow && p != RecordCursor::Place::OnRow);
  }
  if (atEnd) return end(rules_.firstMessage, true);
  cursor_.toPrevious();
  return cursor_.onRow() ? NavMove::Row : NavMove::OffRow;
}

NavMove Navigator::next() {
  if (cursor_.onRow() && cursor_.toFollowingRow()) return NavMove::Row;
  const RecordCursor::Place p = cursor_.place();
  bool atEnd = false;
  if (cursor_.isEmpty()) {
    atEnd = true;
  } else if (rules_.ends == NavRules::Ends::MessageAtOnce) {
    atEnd = p == RecordCursor::Place::PastLast || cursor_.onLastRow();
  } else {
    atEnd = p == RecordCursor::Place::PastLast || (rules_.messageWhenOffRow && p != RecordCursor::Place::OnRow);
  }
  if (atEnd) return end(rules_.lastMessage, false);
  cursor_.toNext();
  return cursor_.onRow() ? NavMove::Row : NavMove::OffRow;
}

}  // namespace dx
