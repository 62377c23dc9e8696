#include "materials/core/line_changes.h"

#include <algorithm>

namespace dx::materials {

LineChanges lineChanges(const doc::Document& d, const std::vector<doc::Line>& removed,
                        QDate (*dateOf)(const doc::Line&)) {
  LineChanges c;
  c.need = removed.empty() ? 0 : 4;
  for (int i : d.unsavedLines()) {
    switch (d.lineState(i)) {
      case doc::LineState::Added:
        c.need = std::max(c.need, 2);
        c.adds = true;
        c.dates.push_back(dateOf(d.line(i)));
        c.written.push_back(&d.line(i));
        break;
      case doc::LineState::Changed:
        c.need = std::max(c.need, 3);
        c.takesBack = true;
        c.dates.push_back(dateOf(d.storedLine(i)));
        c.dates.push_back(dateOf(d.line(i)));
        c.written.push_back(&d.line(i));
        break;
      case doc::LineState::Stored:
        break;
    }
  }
  for (const doc::Line& l : removed) c.dates.push_back(dateOf(l));
  if (!removed.empty()) c.takesBack = true;
  return c;
}

}  // namespace dx::materials
