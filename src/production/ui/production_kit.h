#pragma once
// What production's windows share: the refusals of a save shown box by box,
// then the one message that nothing was written; the article of a line
// looked up into its boxes.
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <cstdint>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/ui/picker.h"
#include "materials/ui/form_kit.h"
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

// The article typed in the window's "txtArtikal": its name, unit, group,
// tariff and VAT rate into their boxes.  An article not in the list asks
// the article list under `pick`; false then, and on a failed read
// (reported).
inline bool showLineArticle(QWidget* window, std::uint8_t pick) {
  const auto box = [window](const char* n) { return window->findChild<QLineEdit*>(n); };
  QSqlQuery q(bazaFirma());
  if (!reportResult(run(q,
                        "SELECT a.artOpis, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent "
                        "FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE a.artKluc = ?",
                        {box("txtArtikal")->text()}, kTitleGreskaCitanje)))
    return false;
  if (!q.next()) {
    requestPick(Caller::Proizvodstvo, pick, "frmArtikal1", window);
    return false;
  }
  materials::kit::setText(box("txtImeArtikal"), q.value(0).toString());
  box("txtEdm")->setText(q.value(1).toString());
  box("txtGrupa")->setText(q.value(2).toString());
  box("txtTarifa")->setText(q.value(3).toString());
  box("txtProcent")->setText(q.value(4).isNull() ? "0" : q.value(4).toString());
  return true;
}

}  // namespace dx::production
