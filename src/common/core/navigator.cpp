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
NavMove Navigator::step(bool forward) {
  if (cursor_.onRow() && (forward ? cursor_.toFollowingRow() : cursor_.toPrecedingRow())) return NavMove::Row;
  const RecordCursor::Place p = cursor_.place();
  const RecordCursor::Place beyond = forward ? RecordCursor::Place::PastLast : RecordCursor::Place::BeforeFirst;
  bool atEnd = false;
  if (cursor_.isEmpty()) {
    atEnd = true;
  } else if (rules_.ends == NavRules::Ends::MessageAtOnce) {
    atEnd = p == beyond || (forward ? cursor_.onLastRow() : cursor_.onFirstRow());
  } else {
    atEnd = p == beyond || (rules_.messageWhenOffRow && p != RecordCursor::Place::OnRow);
  }
  if (atEnd) return end(forward ? rules_.lastMessage : rules_.firstMessage, !forward);
  if (forward)
    cursor_.toNext();
  else
    cursor_.toPrevious();
  return cursor_.onRow() ? NavMove::Row : NavMove::OffRow;
}

NavMove Navigator::previous() { return step(false); }

NavMove Navigator::next() { return step(true); }

}  // namespace dx
