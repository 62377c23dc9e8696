#pragma once
// What a save of a document's lines writes, and the document right it needs:
// the lines it writes (added and changed, in the grid's order), the dates
// it touches (an added line's date; a changed line's stored date, then its
// new one; then each removed line's), and the right: 2 adding, 3 changing,
// 4 removing, the highest of them; 0 when nothing is written.
//
//   const LineChanges c = lineChanges(d, d.removedLines(), dateOf);
//   if (c.need == 0) return Result::ok();
//   if (Result r = checkDocRight(rules.rights, area, c.need); !r) return r;
#include <QDate>
#include <vector>

#include "common/core/doc/document.h"

namespace dx::materials {

struct LineChanges {
  int need = 0;
  bool adds = false;       // lines added
  bool takesBack = false;  // lines removed or changed
  std::vector<QDate> dates;
  std::vector<const doc::Line*> written;
};

// `removed` is d.removedLines(); `dateOf` the date of a line.
LineChanges lineChanges(const doc::Document& d, const std::vector<doc::Line>& removed,
                        QDate (*dateOf)(const doc::Line&));

}  // namespace dx::materials
