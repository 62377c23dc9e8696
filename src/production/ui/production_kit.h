#pragma once
// What production's windows share: the refusals of a save shown box by box,
// then the one message that nothing was written; a read-only grid; and the
// frame of the windows whose lines are products made by their bill of
// materials (BillLineWindow).
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <optional>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/move_window.h"
#include "production/core/articles.h"
#include "production/core/finished_goods.h"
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

// The unit box entered while the article has no name: "Molam vnesete
// artikal" and the focus back to the article.
void articleBeforeUnit(QLineEdit* unit, QLineEdit* name, QLineEdit* article);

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

// The lines of a product document as its grids read them (the store, kind
// and number kept, not shown); the boxes a product line is typed in; what
// "zavr{i" sets to 0.
inline constexpr const char* kProductLineColumns =
    "m.matStavka, m.matArtikal, m.matEdm, m.matKolicina, m.matRabatProc, m.matFaktCena, a.artOpis AS Naziv, "
    "%1 AS Iznos, m.matMagacin, m.matVidDok, m.matBrojDok";
inline constexpr std::pair<const char*, materials::CellFormat> kProductColumns[] = {
    {"  #", materials::CellFormat::Code},           {"  artikal", materials::CellFormat::AsTyped},
    {"edm", materials::CellFormat::Plain},          {"   koli~ina", materials::CellFormat::Quantity},
    {"norm.", materials::CellFormat::Whole},        {"   nabavna cena", materials::CellFormat::Price},
    {"  naziv", materials::CellFormat::Plain},      {"          iznos", materials::CellFormat::Amount}};
inline constexpr const char* kEntryBoxes[] = {"txtArtikal", "txtImeArtikal", "txtEdm", "txtKolicina"};
inline constexpr const char* kProductLineBoxes[] = {"txtArtikal", "cmdArtikal",    "txtKolicina", "txtNormativ", "cmdNormativ",
                                                    "txtImeArtikal", "txtEdm", "txtNabavna", "txtIznos"};
inline constexpr const char* kZeroedOnFinish[] = {"txtGrupa", "txtTarifa", "txtProcent", "txtDanok"};

// The entry window of a product line whose components come from its bill:
// the variant box left explodes the bill into the components the line
// takes (each shortage or missing cost said and the save kept closed), the
// save writes the product with its components.  The window gives its
// explosion and what a stopped one opens.
class BillLineWindow : public materials::MoveWindow {
  Q_OBJECT
 public:
  const std::optional<Explosion>& explosion() const { return explosion_; }

 protected:
  using MoveWindow::MoveWindow;

  // What the variant box hands to the explosion, each box checked.
  struct BillInput {
    double kolicina = 0;
    int variant = 0;
    int store = 0;
  };
  // The quantity, the variant and the store of `storeBox`, each refused
  // with its message and the focus on its box; the variant 1 when empty.
  std::optional<BillInput> billInput(const char* storeBox);
  // A refusal of the line's boxes: the message, the box opened and given
  // the focus.
  bool refuseBox(const QString& text, const char* focusBox);
  // The explosion shown: its last component, its message; false when it
  // stopped (the save stays closed).
  bool showExplosion(const Explosion& e);
  // The explosion ran through: the price it gives (`pricedAlways`: also for
  // a quantity not above 0), the price box opened, the focus on the save.
  void explosionDone(const Explosion& e, double kolicina, bool pricedAlways);
  // The quantity box entered: the product looked up (an empty article is
  // "0"), the variant box opened.
  bool productEntered(bool zeroQuantityTypedAfresh);
  // The save's checks of the boxes, each failed one said; the quantity and
  // the price, or nullopt with the focus on the variant.
  std::optional<std::pair<double, Money>> pricedLine();
  // The boxes of the last component: what each shows at its widest.
  void holdOwnColumns() override;
  bool lineReady() const override { return explosion_ && !explosion_->stopped(); }
  void lineCleared() override { explosion_.reset(); }

  std::optional<Explosion> explosion_;
};

}  // namespace dx::production
