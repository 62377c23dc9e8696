#include "access/ui/frmzabrana.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/db/db_error.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/core/captions.h"
#include "common/ui/placement.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"

namespace dx::access {

namespace zabrana_detail {

QPushButton* zabranaButton(const char* name, const char* caption7, QWidget* parent) {
  return cyr::button(parent, name, caption7);
}

QLabel* zabranaLabel(const char* caption7, QWidget* parent) {
  auto* l = new QLabel(parent);
  cyr::setCaption(l, caption7);
  return l;
}

// Shows each message in an information box; true when there was none.
bool noneShown(const QStringList& messages) {
  for (const QString& m : messages) msgBox(m, MsgIcon::Information);
  return messages.isEmpty();
}

}  // namespace zabrana_detail

using namespace zabrana_detail;

FrmZabrana::FrmZabrana(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);

  auto* main = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  txtMesec_ = new QLineEdit(this);
  txtMesec_->setObjectName("txtMesec");
  txtMesec_->setMaximumWidth(60);
  txtGodina_ = new QLineEdit(this);
  txtGodina_->setObjectName("txtGodina");
  txtGodina_->setMaximumWidth(80);
  holdsColumn(txtMesec_, "dZabrana", "zabMesec");
  holdsColumn(txtGodina_, "dZabrana", "zabGodina");
  boxes->addWidget(zabranaLabel("Mesec:", this), 0, 0);
  boxes->addWidget(txtMesec_, 0, 1);
  boxes->addWidget(zabranaLabel("Godina:", this), 1, 0);
  boxes->addWidget(txtGodina_, 1, 1);
  boxes->setColumnStretch(2, 1);
  main->addLayout(boxes);
  main->addStretch();

  auto* nav = new QHBoxLayout;
  cmdPrv_ = zabranaButton("cmdPrv", "Prv", this);
  cmdPred_ = zabranaButton("cmdPred", "Prethod.", this);
  cmdNared_ = zabranaButton("cmdNared", "Nareden", this);
  cmdKraen_ = zabranaButton("cmdKraen", "Posled.", this);
  for (QPushButton* b : {cmdPrv_, cmdPred_, cmdNared_, cmdKraen_}) nav->addWidget(b);
  main->addLayout(nav);
  auto* actions = new QHBoxLayout;
  cmdSnimi_ = zabranaButton("cmdSnimi", "Zabrani", this);
  cmdBrisi_ = zabranaButton("cmdBrisi", "Dozvoli", this);
  cmdVidi_ = zabranaButton("cmdVidi", "Pregled", this);
  cmdIzlez_ = zabranaButton("cmdIzlez", kCaptionIzlezi, this);
  for (QPushButton* b : {cmdSnimi_, cmdBrisi_, cmdVidi_, cmdIzlez_}) actions->addWidget(b);
  main->addLayout(actions);

  // Both boxes take digits only; Enter moves on to the year, then to "Zabrani".
  KeyRule month;
  month.allowed = kSetDigits;
  month.successor = txtGodina_;
  setKeyRule(txtMesec_, month);
  KeyRule yearRule;
  yearRule.allowed = kSetDigits;
  yearRule.successor = cmdSnimi_;
  setKeyRule(txtGodina_, yearRule);
  focus::onLeave(txtGodina_, [this] { yearLeft(); });

  connect(cmdPrv_, &QPushButton::clicked, this, [this] { moved(nav_.first()); });
  connect(cmdPred_, &QPushButton::clicked, this, [this] { moved(nav_.previous()); });
  connect(cmdNared_, &QPushButton::clicked, this, [this] { moved(nav_.next()); });
  connect(cmdKraen_, &QPushButton::clicked, this, [this] { moved(nav_.last()); });
  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { SaveRecord(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { BrisiRecord(); });
  connect(cmdVidi_, &QPushButton::clicked, this, [] { showWindow("frmZabrana1"); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });

  const QStringList navigation{"cmdPrv", "cmdPred", "cmdNared", "cmdKraen"};
  states_.define(kBrowsing, {.enable = navigation + QStringList{"cmdVidi", "cmdSnimi"},
                             .enableIf = {{"cmdBrisi", [] { return firma().DozvoliKorisnik.level("dozPristap") == 4; }}},
                             .exitCaption = QString(kCaptionIzlezi)});
  states_.define(kEntering, {.enable = {"cmdSnimi"},
                             .disable = navigation + QStringList{"cmdBrisi", "cmdVidi"},
                             .exitCaption = QString(kCaptionOtkazi)});
  bindStates(this, states_);

  placeCentered(this, kWidthTw, kHeightTw);
  RefreshForm();
  ResetButtons();
  ClearForm();
  DataBeingEntered();
  txtMesec_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------- procedures

bool FrmZabrana::Getdata() {
  QSqlError err;
  readFrom_ = ReadStamp(bazaFirma());
  const bool ok = readLockRows(bazaFirma(), rows_, &err);
  if (!ok) PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, err);
  cursor_.toFirst();
  return ok;
}

void FrmZabrana::PopulateForm() {
  if (!cursor_.onRow()) return;
  const Period& p = rows_[cursor_.position()];
  txtMesec_->setText(QString::number(p.mesec));
  txtGodina_->setText(QString::number(p.godina));
  shownMesec_ = txtMesec_->text();
  shownGodina_ = txtGodina_->text();
}

void FrmZabrana::RefreshForm() {
  Getdata();
  PopulateForm();
}

void FrmZabrana::ClearForm() {
  txtMesec_->clear();
  txtGodina_->clear();
  shownMesec_.clear();
  shownGodina_.clear();
}

bool FrmZabrana::hasUnsavedEntry() const {
  return txtMesec_->text() != shownMesec_ || txtGodina_->text() != shownGodina_;
}

// Browse: navigation, "Zabrani" and "Pregled"; "Dozvoli" only at dozPristap 4.
void FrmZabrana::ResetButtons() { states_.apply(kBrowsing); }

// Entry: only "Zabrani" and the exit button.
void FrmZabrana::DataBeingEntered() { states_.apply(kEntering); }

void FrmZabrana::fillEmptyBoxes() {
  if (txtMesec_->text().isEmpty()) txtMesec_->setText("0");
  if (txtGodina_->text().isEmpty()) txtGodina_->setText("0");
}

void FrmZabrana::SaveRecord() {
  fillEmptyBoxes();
  const int mesec = readPeriodBox(txtMesec_->text());
  const int godina = readPeriodBox(txtGodina_->text());
  if (!noneShown(lockRefusals(mesec, godina, rows_))) return;
  if (!readFrom_.isCurrent()) {
    msgBox(kMsgOtherSession, MsgIcon::Critical);
    return;
  }

  const LockResult r = zabraniPeriod(bazaFirma(), firma().DozvoliKorisnik, mesec, godina);
  reportResult(r);
  if (r.isOk() || r.isDbError()) {
    RefreshForm();
    ResetButtons();
  }
}

void FrmZabrana::BrisiRecord() {
  fillEmptyBoxes();
  const int mesec = readPeriodBox(txtMesec_->text());
  const int godina = readPeriodBox(txtGodina_->text());
  if (!noneShown(unlockRefusals(mesec, godina))) return;
  if (!askYesNo(kMsgAskUnlock)) return;
  if (!readFrom_.isCurrent()) {
    msgBox(kMsgOtherSession, MsgIcon::Critical);
    return;
  }

  const LockResult r = dozvoliPeriod(bazaFirma(), firma().DozvoliKorisnik, mesec, godina);
  if (reportResult(r)) RefreshForm();
}

// ------------------------------------------------------------- handlers

void FrmZabrana::yearLeft() {
  fillEmptyBoxes();
  const Period typed{readPeriodBox(txtGodina_->text()), readPeriodBox(txtMesec_->text())};
  for (const Period& p : rows_) {
    if (p == typed) {
      msgBox(kMsgAlreadyLockedLeave, MsgIcon::Question);
      txtMesec_->setFocus(Qt::OtherFocusReason);  // quiet inside the callback
      break;
    }
  }
}

void FrmZabrana::moved(NavMove m) {
  if (m == NavMove::Row) PopulateForm();
}

void FrmZabrana::exitClicked() {
  if (states_.exitCaption() == kCaptionIzlezi) {
    closeWindow("frmZabrana1");
    close();
    return;
  }
  ResetButtons();
  ClearForm();
  cursor_.toFirst();
  PopulateForm();
}

}  // namespace dx::access
