#include "posting/ui/listing_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "posting/core/posting_list.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

ListingWindow::ListingWindow(const ListingWindowDef& def, QWidget* parent) : QWidget(parent), def_(def) {
  setObjectName(def.name);
  setWindowTitle(def.title);
  setAttribute(Qt::WA_DeleteOnClose);

  sel_ = selectionBoxes(this);
  QLineEdit* txtKonto = nullptr;
  if (def.accountBox) {
    txtKonto = postingBox(this, "txtKonto", 10);
    txtKonto->setMaxLength(6);
    holdsColumn(txtKonto, "dKplan", "kplKonto");
  }
  QLineEdit* txtRazlika = postingBox(this, "txtRazlika", 14);
  holdsValues(txtRazlika, schema::ColType::Money);

  auto* top = new QGridLayout;
  top->addWidget(postingLabel(this, "lblMag", "magacin "), 0, 0);
  top->addWidget(sel_.store, 0, 1);
  top->addWidget(sel_.storePick, 0, 2);
  top->addWidget(sel_.storeName, 0, 3);
  top->addWidget(postingLabel(this, "lblVid", "vid dokument"), 1, 0);
  top->addWidget(sel_.kind, 1, 1);
  top->addWidget(sel_.kindPick, 1, 2);
  top->addWidget(sel_.kindName, 1, 3);
  top->addWidget(postingLabel(this, "lblPeriod", "period "), 0, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(sel_.od);
  if (def.periodDo) period->addWidget(postingLabel(this, "lblDo", "do"));
  period->addWidget(sel_.doDatum);
  top->addLayout(period, 0, 5);
  if (txtKonto) {
    top->addWidget(postingLabel(this, "lblKonto", "konto"), 1, 4);
    top->addWidget(txtKonto, 1, 5, Qt::AlignLeft);
  }

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  if (def.optionsCaption) cyr::setCaption(frame, def.optionsCaption);
  QBoxLayout* fl = def.optionsSideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(frame)) : new QVBoxLayout(frame);
  for (int i = 0; i < 2; ++i) {
    options_[i] = new QRadioButton(frame);
    options_[i]->setObjectName(def.options[i].name);
    cyr::setCaption(options_[i], def.options[i].caption);
    fl->addWidget(options_[i]);
  }
  top->addWidget(frame, 0, 6, 2, 1);

  auto* razlika = new QHBoxLayout;
  razlika->addWidget(postingLabel(this, "lblRazlika", "prika`i gi samo razlikite > od :"));
  razlika->addWidget(txtRazlika);
  razlika->addStretch();
  QPushButton* cmdPregled = cyr::button(this, "cmdPregled", "prika`i");
  razlika->addWidget(cmdPregled);
  for (int i = 0; i < 2; ++i) {
    if (!def.runs[i].name) continue;
    runs_[i] = cyr::button(this, def.runs[i].name, def.runs[i].caption);
    razlika->addWidget(runs_[i]);
  }
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "izlezi");
  razlika->addWidget(cmdIzlez);
  top->addLayout(razlika, 2, 0, 1, 7);
  if (def.sourceCaption) {
    auto* baza = new QHBoxLayout;
    baza->addWidget(postingLabel(this, "lblBaza", def.sourceCaption));
    QLabel* lblImeBaza = new QLabel(this);
    lblImeBaza->setObjectName("lblImeBaza");
    baza->addWidget(lblImeBaza, 1);
    top->addLayout(baza, 3, 0, 1, 7);
  }
  top->setColumnStretch(3, 1);

  grid_ = new QTableView(this);
  grid_->setObjectName("Grid1");
  model_ = new ComparisonModel(def.columns, this);
  grid_->setModel(model_);
  setUpComparisonGrid(grid_, def.columns, 8);

  auto* headings = new QHBoxLayout;
  for (const NamedControl& h : def.headings) {
    QLabel* l = postingLabel(this, h.name, h.caption);
    l->setAlignment(Qt::AlignCenter);
    headings->addWidget(l, 1);
  }
  auto* totals = new QHBoxLayout;
  totals->addWidget(totalBox(this, "txtIzlez"));
  totals->addStretch();
  totals->addWidget(totalBox(this, "txtSaldo"));
  totals->addStretch();
  totals->addWidget(totalBox(this, "txtVlez"));

  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addLayout(headings);
  v->addWidget(grid_, 1);
  v->addLayout(totals);

  setUpSelectionKeys(sel_, cmdPregled);
  if (txtKonto) setKeyRule(txtKonto, KeyRule::enterOnly(cmdPregled));
  const std::uint8_t caller = def.callerValue;
  connect(sel_.storePick, &QPushButton::clicked, this,
          [this, caller] { requestPick(Caller::Izvestaj, caller, "frmDelobj1", this); });
  connect(sel_.kindPick, &QPushButton::clicked, this,
          [this, caller] { requestPick(Caller::Izvestaj, caller, "frmViddok1", this); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  escPresses(this, cmdIzlez);

  // Store 3, kind 41, from 2 January to the work date.
  startSelection(sel_, "3", "41");
  sel_.od->setText(value::date(QDate(firma().AktivnaGodina, 1, 2)));
  sel_.doDatum->setText(value::date(firma().RabotenDatum));
  txtRazlika->setText("1");
  for (QPushButton* r : runs_)
    if (r) r->setEnabled(false);
  placeCentered(this, 11955, 7950);
}

ListingWindow::~ListingWindow() {
  if (firma().caller(Caller::Izvestaj) == def_.callerValue) firma().caller(Caller::Izvestaj) = 0;
}

QLineEdit* ListingWindow::box(const char* name) const { return findChild<QLineEdit*>(name); }

bool ListingWindow::readBoxes(ListedBoxes& b) {
  auto refuse = [](const QString& text, const QString& title, QLineEdit* box, MsgIcon icon = MsgIcon::Information) {
    msgBox(text, icon, title);
    focus::moveFocus(box);
    return false;
  };
  const auto store = value::readWhole(sel_.store->text().trimmed());
  if (!store || *store < 0 || *store > 99999) return refuse(def_.msgBadStore, kTitleBadStore, sel_.store);
  const auto kind = value::readWhole(sel_.kind->text().trimmed());
  if (!kind || *kind < 0 || *kind > 99999) return refuse(def_.msgBadKind, kTitleBadKind, sel_.kind);
  b.od = value::readDate(sel_.od->text());
  if (!b.od.isValid()) return ProveriDatum(sel_.od->text(), kPrefixPocetenDatum, sel_.od);
  b.doDatum = value::readDate(sel_.doDatum->text());
  if (!b.doDatum.isValid()) return ProveriDatum(sel_.doDatum->text(), kPrefixKraenDatum, sel_.doDatum);
  QLineEdit* txtRazlika = box("txtRazlika");
  const auto prag = value::readNumber(txtRazlika->text().trimmed());
  if (!prag || Money::fromDouble(*prag).isOverflow())
    return refuse(kMsgBadThreshold + txtRazlika->text(), QString(), txtRazlika, MsgIcon::Question);
  b.magacin = int(*store);
  b.vidDok = int(*kind);
  b.prag = Money::fromDouble(*prag);
  return true;
}

void ListingWindow::clearGrid() { model_->show(0, {}, QString()); }

void ListingWindow::noteListed(int store, int kind) {
  listedStore_ = store;
  listedKind_ = kind;
  listedKindText_ = sel_.kind->text();
  listed_ = true;
  fresh_ = true;
}

void ListingWindow::showListed(std::size_t rows, ComparisonModel::RowAt rowAt, Money izlez, Money vlez, Money saldo) {
  model_->show(rows, std::move(rowAt), listedKindText_);
  grid_->setColumnWidth(0, std::max(grid_->columnWidth(0), numberWidth(grid_, int(rows))));
  box("txtIzlez")->setText(value::amount(izlez));
  box("txtVlez")->setText(value::amount(vlez));
  box("txtSaldo")->setText(value::amount(saldo));
}

bool ListingWindow::listingStands() {
  if (!listed_) {
    msgBox(kMsgRunNotListed, MsgIcon::Information, kTitleRunRefused);
    return false;
  }
  if (def_.oneRunPerListing && !fresh_) {
    msgBox(kMsgRunAlreadyRun, MsgIcon::Information, kTitleRunRefused);
    return false;
  }
  const auto store = value::readWhole(sel_.store->text().trimmed());
  const auto kind = value::readWhole(sel_.kind->text().trimmed());
  if (!store || !kind || *store != listedStore_ || *kind != listedKind_) {
    msgBox(kMsgRunBoxesChanged, MsgIcon::Information, kTitleRunRefused);
    return false;
  }
  return true;
}

void ListingWindow::runListed(const std::function<ResultOf<RunOutcome>(Progress&)>& run) {
  ProgressDialog progress(this, kTitleRunProgress);
  ResultOf<RunOutcome> r = underBusyCursor([&] { return run(progress); });
  progress.finish();
  // A run that began (also one a database failure stopped) has used up the
  // listing; one refused before it began has not.
  if (!r.isRefused()) fresh_ = false;
  if (!reportResult(r)) return;
  showClosingMessage(r.value);
}

}  // namespace dx::posting
