#include "access/ui/frmzabrana.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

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
#include "common/ui/doc/change_notice.h"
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

namespace {

ResultOf<doc::WatchedRows::Rows> readLocks(const QSqlDatabase& db) {
  std::vector<Period> periods;
  QSqlError err;
  if (!readLockRows(db, periods, &err)) return Result::dbError(err, kTitleGreskaCitanje);
  doc::WatchedRows::Rows out;
  for (const Period& p : periods) out.push_back({p.godina, p.mesec});
  return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
}

std::vector<Period> periodsOf(const doc::WatchedRows::Rows& rows) {
  std::vector<Period> out;
  for (const QVariantList& r : rows) out.push_back({r.value(0).toInt(), r.value(1).toInt()});
  return out;
}

}  // namespace

FrmZabrana::FrmZabrana(QWidget* parent)
    : QWidget(parent), locks_("dZabrana", {"zabMesec", "zabGodina"}, readLocks) {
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

  // Another station's lock or release is read again before the user acts
  // on the period shown, and said under the buttons.
  locks_.setUnsaved([this] { return hasUnsavedEntry(); });
  notice_ = new doc::ChangeNotice(this, locks_, [this] { showChanged(); });
  notice_->setText(QString::fromLatin1(kMsgLocksChangedElsewhere));
  notice_->placeStatusLine(main);

  placeCentered(this, kWidthTw, kHeightTw);
  RefreshForm();
  ResetButtons();
  ClearForm();
  DataBeingEntered();
  txtMesec_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------- procedures

bool FrmZabrana::Getdata() {
  // A read that fails keeps the locks shown and the place among them.
  if (!notice_->read([this] { return locks_.read(bazaFirma()); })) return false;
  readFrom_ = ReadStamp(bazaFirma());
  rows_ = periodsOf(locks_.rows());
  cursor_.toFirst();
  return true;
}

void FrmZabrana::showChanged() {
  readFrom_ = ReadStamp(bazaFirma());
  const std::optional<Period> shown =
      cursor_.onRow() ? std::optional<Period>(rows_[cursor_.position()]) : std::nullopt;
  const int at = cursor_.position();
  rows_ = periodsOf(locks_.rows());
  if (!shown) return;
  // The period shown, where it still stands; else the one in its place.
  const auto it = std::find(rows_.begin(), rows_.end(), *shown);
  if (it != rows_.end()) cursor_.setPosition(int(it - rows_.begin()));
  else cursor_.setPosition(std::min(at, int(rows_.size()) - 1));
  if (cursor_.onRow()) PopulateForm();
  else ClearForm();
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

  // A failure keeps the boxes as typed for the next press.
  if (!notice_->write([&] { return Result(zabraniPeriod(bazaFirma(), firma().DozvoliKorisnik, mesec, godina)); }))
    return;
  RefreshForm();
  ResetButtons();
  msgBox(QString::fromLatin1(kMsgLockedNow).arg(mesec).arg(godina), MsgIcon::Information);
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

  if (notice_->write([&] { return Result(dozvoliPeriod(bazaFirma(), firma().DozvoliKorisnik, mesec, godina)); }))
    RefreshForm();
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
