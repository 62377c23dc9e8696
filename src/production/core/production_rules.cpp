#include "production/core/production_rules.h"

#include "finance/core/journal_writer.h"
#include "materials/core/journal_number.h"

namespace dx::production {

int levelNeeded(const doc::Document& d) {
  if (!d.removedLines().empty()) return 4;
  for (int i : d.unsavedLines())
    if (d.lineState(i) == doc::LineState::Changed) return 3;
  return 2;
}

ResultOf<bool> isWorkOrderPosted(const QSqlDatabase& db, const QString& broj) {
  return finance::isPosted(db, kJournalKindTreb, materials::journalNumberValue(broj));
}

Result refuseIfWorkOrderPosted(const QSqlDatabase& db, const QString& broj) {
  const ResultOf<bool> p = isWorkOrderPosted(db, broj);
  if (!p) return p;
  if (p.value) return Result::refused(materials::postedMessage()).shownAs(MsgIcon::Information);
  return Result::ok();
}

}  // namespace dx::production
