#pragma once
// What production's windows share: the refusals of a save shown box by box,
// then the one message that nothing was written.
#include <QHeaderView>
#include <QTableView>
#include <vector>

#include "common/core/messages.h"
#include "production/core/articles.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "production/core/production_rules.h"
#include "production/core/sql_grid.h"

namespace dx::production {

// Shows each refusal in its own box (critical icon, its title) and then
// kMsgIncomplete; true when there was none.
inline bool showRefusals(const std::vector<BoxRefusal>& refusals) {
  if (refusals.empty()) return true;
  for (const BoxRefusal& r : refusals) msgBox(r.text, MsgIcon::Critical, r.title);
  msgBox(kMsgIncomplete, MsgIcon::Warning, kTitleIncomplete);
  return false;
}

// A read-only grid over `model`: texts in the display font, whole rows
// picked one at a time, the columns' widths.
inline void setUpGrid(QTableView* view, QAbstractItemModel* model, const std::vector<int>& widthsTw) {
  view->setModel(model);
  view->setItemDelegate(new CyrItemDelegate(view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->verticalHeader()->hide();
  setColumnWidthsTw(view, widthsTw);
}

inline void setUpGrid(QTableView* view, SqlGridModel* model) {
  std::vector<int> widths;
  for (const SqlGridColumn& c : model->columns()) widths.push_back(c.widthTw);
  setUpGrid(view, model, widths);
}

}  // namespace dx::production
