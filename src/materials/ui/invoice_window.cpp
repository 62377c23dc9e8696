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
    : EntryWindow(def.ask, parent, CallerOnClose::WindowsOwn), def_(def), doc_(std::move(documentDef)) {}

void InvoiceWindow::closeEvent(QCloseEvent* e) {
  unsetCursor();
  EntryWindow::closeEvent(e);
}

// ---- the controls -------------------------------------------------------------------

void InvoiceWindow::placeLinesGrid(QBoxLayout* v, std::vector<doc::GridColumn> columns) {
  placeLines(v, doc_, std::move(columns), [this](int line) { pickLine(line); });
}

void InvoiceWindow::pickLine(int line) {
  if (line < 0 || line >= doc_.lineCount()) return;
  if (!mayPick()) return;
  showPicked(line);
  linePicked(doc_.lineNumber(line));
  applyState();
  focus::moveFocus(box("txtArtikal"));
}

void InvoiceWindow::followPicked(bool changing) {
  followPickedLine(
      doc_, changing,
      [this](int i) {
        if (!mayPick()) return false;
        showPicked(i);
        return true;
      },
      [this] {
        clearForm1();
        for (const char* n : {"txtArtikal", "txtImeArtikal"})
          if (boxes_.count(n)) put(n, QString());
      });
}

QString InvoiceWindow::txt(const char* name) const { return kit::text(box(name)); }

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
  dateLocked(value::readDate(txt("txtDatum")));
}

// ---- the line -----------------------------------------------------------------------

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

// ---- the buttons --------------------------------------------------------------------

Result InvoiceWindow::saveDocument() {
  takeRules();
  const Result r = doc_.save(bazaFirma());
  if (!r && doc_.isDirty()) doc_.revert();
  return r;
}

void InvoiceWindow::deleteLine() {
  if (!mayDelete()) return;
  bool overChange = false;
  const LineDelete d = deleteLineOf(doc_, pickedStavka_, [this, &overChange] {
    const Result r = saveDocument();
    overChange = refusedOverChange(r);
    return reportResult(r);
  });
  // Refused over another station's change: the line shows as stored, still
  // picked.
  if (d == LineDelete::Failed && overChange) {
    applyState();
    return;
  }
  lineDeleted();
  showTotals();
  clearForm1();
  applyState();
  if (!emptiedTold(doc_, "CELOSNI IZBRISAN DOKUMENT !!!", def_.firstBox)) toNextLine();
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
