#include "materials/ui/invoice_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "access/core/locks.h"
#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/doc/lines_grid.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/window_states_ui.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

InvoiceWindow::InvoiceWindow(const InvoiceWindowDef& def, doc::DocumentDef documentDef, QWidget* parent)
    : QWidget(parent), def_(def), doc_(std::move(documentDef)) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void InvoiceWindow::closeEvent(QCloseEvent* e) {
  unsetCursor();
  QWidget::closeEvent(e);
}

// ---- the controls -------------------------------------------------------------------

QGridLayout* InvoiceWindow::placeRow(QBoxLayout* v, std::span<const controls::Control> table,
                                     controls::Controls& made) {
  auto* g = new QGridLayout;
  v->addLayout(g);
  controls::place(this, g, table, 0, made);
  return g;
}

void InvoiceWindow::makeLinesGrid(std::vector<doc::GridColumn> columns) {
  grid_ = new QTableView(this);
  grid_->setObjectName("DbGrid1");
  model_ = new doc::LinesModel(doc_, std::move(columns), this);
  doc::setUpLinesGrid(grid_, model_, [this](int line) { pickLine(line); });
}

void InvoiceWindow::pickLine(int line) {
  if (line < 0 || line >= doc_.lineCount()) return;
  if (!mayPick()) return;
  showPicked(line);
  applyState();
  focus::moveFocus(box("txtArtikal"));
}

void InvoiceWindow::takeControls(controls::Controls& made) {
  boxes_ = std::move(made.boxes);
  labels_ = std::move(made.labels);
  buttons_ = std::move(made.buttons);
}

QString InvoiceWindow::txt(const char* name) const { return kit::text(box(name)); }

void InvoiceWindow::put(const char* name, const QString& text) { kit::setText(box(name), text); }

void InvoiceWindow::askList(const char* list) { requestPick(def_.ask.caller, def_.ask.code, list, this); }

void InvoiceWindow::asksList(const char* button, const char* list) {
  connect(buttons_.at(button), &QPushButton::clicked, this, [this, list] { askList(list); });
}

void InvoiceWindow::connectLineButtons() {
  connect(buttons_.at("cmdZapisi"), &QPushButton::clicked, this, [this] { saveLine(); });
  connect(buttons_.at("cmdSnimi"), &QPushButton::clicked, this, [this] { changeLine(); });
  connect(buttons_.at("cmdBrisi"), &QPushButton::clicked, this, [this] { deleteLine(); });
  connect(buttons_.at("cmdIzlez"), &QPushButton::clicked, this, [this] { exitPressed(); });
}

void InvoiceWindow::showReview(const char* review) {
  if (QWidget* w = showWindow(review))
    if (auto* b = w->findChild<QWidget*>("txtSifMag")) focus::moveFocus(b);
}

// ---- the state table ---------------------------------------------------------------

void InvoiceWindow::enableIf(StateDef& d, const char* control, std::function<bool()> on) {
  d.enableIf.push_back({control, std::move(on)});
}

void InvoiceWindow::defineStates(StateDef d) {
  states_.define(0, std::move(d));
  bindStates(this, states_);
}

void InvoiceWindow::showState(const QString& exitCaption, bool changing, qint64 nextStavka) {
  states_.apply(0);
  states_.setExitCaption(exitCaption);
  if (!changing) put("txtStavka", QString::number(nextStavka));
}

// ---- the head -----------------------------------------------------------------------

void InvoiceWindow::leaveDate() {
  if (!ProveriDatum(txt("txtDatum"), kPrefixDatum, box("txtDatum"))) return;
  if (access::ProveriZabrana(bazaFirma(), value::readDate(txt("txtDatum")))) {
    msgBox(access::kMsgPeriodLocked, MsgIcon::Information);
    put("txtDatum", QString());
    focus::moveFocus(box("txtSifMag"));
  }
}

// ---- the line -----------------------------------------------------------------------

bool InvoiceWindow::articleNamed() {
  if (!txt("txtImeArtikal").trimmed().isEmpty()) return true;
  msgBox("Molam vnesete artikal", MsgIcon::Question, "POGRESEN ARTIKAL !!!");
  focus::moveFocus(box("txtArtikal"));
  return false;
}

void InvoiceWindow::articleZeroWhenLeftEmpty() {
  focus::onLeave(box("txtArtikal"), [this] {
    if (txt("txtArtikal").trimmed().isEmpty()) put("txtArtikal", "0");
  });
}

void InvoiceWindow::focusArticle() {
  if (box("txtArtikal")->hasFocus())
    enterArticle();
  else
    focus::moveFocus(box("txtArtikal"));
}

void InvoiceWindow::startLineChecks() {
  lineValid_ = true;
  lineFocus_ = nullptr;
}

void InvoiceWindow::failLine(const QString& text, const char* title, const char* focus, MsgIcon icon) {
  msgBox(text, icon, title);
  lineValid_ = false;
  if (focus) lineFocus_ = focus;
}

bool InvoiceWindow::lineFailed(const char* focusElse) {
  if (lineValid_) return false;
  kit::warnIncompleteLine();
  if (const char* to = lineFocus_ ? lineFocus_ : focusElse) focus::moveFocus(box(to));
  return true;
}

qint64 InvoiceWindow::highestLine() const { return doc_.lineCount() > 0 ? doc_.lineNumber(0) : 0; }

// ---- the buttons --------------------------------------------------------------------

Result InvoiceWindow::saveDocument() {
  takeRules();
  const Result r = doc_.save(bazaFirma());
  if (!r && doc_.isDirty()) doc_.revert();
  return r;
}

void InvoiceWindow::deleteLine() {
  if (!mayDelete()) return;
  if (askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    const int i = doc_.findLine(pickedStavka_);
    if (i >= 0) {
      doc_.removeLine(i);
      if (reportResult(saveDocument())) msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
    }
  }
  lineDeleted();
  showTotals();
  clearForm1();
  applyState();
  if (doc_.lineCount() == 0) {
    msgBox("Izbrisani se site stavki vo toj dokument", MsgIcon::Warning, "CELOSNI IZBRISAN DOKUMENT !!!");
    focus::moveFocus(box(def_.firstBox));
  } else {
    toNextLine();
  }
}

// ---- the stock's frame ---------------------------------------------------------

StockDateFrame stockDateFrame(QWidget* parent, const char* name) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  frame->setTitle(cyr::toDisplay("koli~ina na zaliha:"));
  auto* fl = new QHBoxLayout(frame);
  auto* upToDate = new QRadioButton(frame);
  upToDate->setObjectName("optDatum");
  cyr::setCaption(upToDate, "do datum na Dokument");
  auto* unlimited = new QRadioButton(frame);
  unlimited->setObjectName("optDenes");
  cyr::setCaption(unlimited, "bez ograni~uvawe");
  upToDate->setChecked(true);
  fl->addWidget(upToDate);
  fl->addWidget(unlimited);
  return {frame, upToDate, unlimited};
}

}  // namespace dx::materials
