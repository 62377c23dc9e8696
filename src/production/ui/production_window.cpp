#include "production/ui/production_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/ui/doc/lines_grid.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/window_states_ui.h"
#include "materials/ui/form_kit.h"
#include "production/core/articles.h"
#include "production/ui/production_kit.h"

namespace dx::production {

ProductionWindow::ProductionWindow(const char* name, const char* title, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
}

ProductionWindow::~ProductionWindow() { firma().caller(Caller::Proizvodstvo) = 0; }

void ProductionWindow::addControls(QVBoxLayout* v, std::span<const materials::controls::Control> table,
                                   materials::controls::Controls& made) {
  auto* g = new QGridLayout;
  materials::controls::place(this, g, table, 0, made);
  v->addLayout(g);
}

void ProductionWindow::take(materials::controls::Controls&& made) {
  boxes_ = std::move(made.boxes);
  labels_ = std::move(made.labels);
  buttons_ = std::move(made.buttons);
}

std::optional<ArticleNames> ProductionWindow::articleIn(const char* codeBox, std::uint8_t pick) {
  const ResultOf<std::optional<ArticleNames>> a = articleNames(bazaFirma(), txt(codeBox));
  if (!reportResult(a)) return std::nullopt;
  if (!a.value && pick != 0) requestPick(Caller::Proizvodstvo, pick, "frmArtikal1", this);
  return a.value;
}

QString ProductionWindow::txt(const char* n) const { return materials::kit::text(box(n)); }
void ProductionWindow::put(const char* n, const QString& t) { materials::kit::setText(box(n), t); }

void LinesWindow::setStates(StateDef d) {
  states_.define(0, std::move(d));
  bindStates(this, states_);
}

void LinesWindow::applyState() {
  states_.apply(0);
  states_.setExitCaption(entering_ ? kCaptionZavrsi : kCaptionIzleziDoc);
}

QVBoxLayout* LinesWindow::layOut(std::span<const materials::controls::Control> head,
                                 std::span<const materials::controls::Control> line, doc::Document& d,
                                 std::vector<doc::GridColumn> columns, int stretch,
                                 materials::controls::Controls& made) {
  auto* v = new QVBoxLayout(this);
  addControls(v, head, made);
  addControls(v, line, made);
  addLinesGrid(v, d, std::move(columns), stretch);
  return v;
}

void LinesWindow::addLinesGrid(QVBoxLayout* v, doc::Document& d, std::vector<doc::GridColumn> columns, int stretch) {
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  model_ = new doc::LinesModel(d, std::move(columns), this);
  doc::setUpLinesGrid(grid_, model_, [this](int line) { pickLine(line); });
  v->addWidget(grid_, stretch);
}

bool LinesWindow::pickIn(const doc::Document& d, int line) {
  if (mode_ == Mode::Empty || line < 0 || line >= d.lineCount()) return false;
  mode_ = Mode::Changing;
  saveOn_ = false;
  changeOn_ = true;
  picked_ = d.lineNumber(line);
  put("txtStavka", QString::number(picked_));
  return true;
}

void LinesWindow::exitPressed() {
  if (entering_)
    startOver();
  else
    close();
}

void LinesWindow::startOver() {
  mode_ = Mode::Empty;
  entering_ = saveOn_ = changeOn_ = false;
  headOpen_ = true;
}

void LinesWindow::startLine(const doc::Document& d) {
  clearLine();
  headOpen_ = false;
  changeOn_ = false;
  entering_ = true;
  put("txtStavka", QString::number(d.proposedLineNumber()));
}

bool LinesWindow::lookUpArticle(const char* codeBox, const char* nameBox, std::uint8_t pick) {
  const std::optional<ArticleNames> a = articleIn(codeBox, pick);
  if (!a) return false;
  put(nameBox, a->opis);
  labels_["lblImeArtikal"]->setText(a->opis1);
  put("txtEdm", a->edm);
  return true;
}

Result LinesWindow::write(doc::Document& d) {
  const Result r = d.save(bazaFirma());
  if (!reportResult(r) && d.isDirty()) d.revert();
  return r;
}

bool LinesWindow::deletePicked(doc::Document& d) {
  mode_ = Mode::Adding;
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) return false;
  const int i = d.findLine(picked_);
  if (i >= 0) {
    d.removeLine(i);
    const Result r = d.save(bazaFirma());
    if (reportResult(r))
      msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
    else if (d.isDirty())
      d.revert();
  }
  return true;
}

bool LinesWindow::linesLeft(const doc::Document& d, const char* allDeleted, const char* title) {
  changeOn_ = false;
  if (d.lineCount() > 0) return true;
  msgBox(allDeleted, MsgIcon::Warning, title);
  headOpen_ = true;
  put("txtStavka", "1");
  return false;
}

void ListReview::addGrids(QVBoxLayout* v, std::vector<SqlGridColumn> list, std::vector<SqlGridColumn> lines,
                          bool captioned) {
  // A grid and its model (and the caption above it) named by the grid's number.
  auto grid = [&](int n, std::vector<SqlGridColumn> columns, QLabel** caption, QTableView** view,
                  SqlGridModel** model, int stretch) {
    if (caption) {
      *caption = new QLabel(this);
      (*caption)->setObjectName(QString("lblDbGrid%1").arg(n));
      v->addWidget(*caption);
    }
    *view = new QTableView(this);
    (*view)->setObjectName(QString("DbGrid%1").arg(n));
    *model = new SqlGridModel(std::move(columns), this);
    setUpGrid(*view, *model);
    v->addWidget(*view, stretch);
  };
  grid(1, std::move(list), captioned ? &listCaption_ : nullptr, &list_, &listModel_, 3);
  grid(2, std::move(lines), &linesCaption_, &lines_, &linesModel_, 2);
}

int ListReview::currentRow() const { return list_->currentIndex().isValid() ? list_->currentIndex().row() : 0; }

}  // namespace dx::production
