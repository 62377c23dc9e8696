#include "finance/ui/frmkontapromena.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_maintenance.h"
#include "finance/ui/journal_ui.h"

namespace dx::finance {

FrmKontaPromena::FrmKontaPromena(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  txtKontoS_ = box(this, "txtKontoS", nalog::kKontoWidth);
  auto* cmdKontoS = button(this, "cmdKontoS", "...");
  lblKontoS_ = label(this, "lblKontoS", "");
  txtKontoN_ = box(this, "txtKontoN", nalog::kKontoWidth);
  auto* cmdKontoN = button(this, "cmdKontoN", "...");
  lblKontoN_ = label(this, "lblKontoN", "");
  txtVidNalog_ = box(this, "txtVidNalog", nalog::kVidWidth, " ");
  holdsColumn(txtKontoS_, "dKplan", "kplKonto");
  holdsColumn(txtKontoN_, "dKplan", "kplKonto");
  holdsColumn(txtVidNalog_, nalog::kTable, nalog::kVid);
  auto* cmdVidNalog1 = button(this, "cmdVidNalog1", "...");
  lblVidNalog_ = label(this, "lblVidNalog", "");
  finance::codeRow(g, 0, label(this, "lblOd", "od konto:"), txtKontoS_, cmdKontoS, lblKontoS_);
  finance::codeRow(g, 1, label(this, "lblVo", "vo konto"), txtKontoN_, cmdKontoN, lblKontoN_);
  finance::codeRow(g, 2, label(this, "lblSamo", "samo za vid nalog:"), txtVidNalog_, cmdVidNalog1, lblVidNalog_);
  g->setColumnStretch(3, 1);
  main->addLayout(g);
  main->addWidget(label(this, "lblGrupi", "vo site kni`ewa i {ifrarnici upotrebeni vo:"));
  chkFin_ = new QCheckBox(this);
  chkFin_->setObjectName("chkFin");
  cyr::setCaption(chkFin_, "dizivevaz - nalozi za kni`ewe");
  chkBlag_ = new QCheckBox(this);
  chkBlag_->setObjectName("chkBlag");
  cyr::setCaption(chkBlag_, "blagajna + vidovi kasa primi / isplati");
  chkOS_ = new QCheckBox(this);
  chkOS_->setObjectName("chkOS");
  cyr::setCaption(chkOS_, "osnovni sredstva + amortizacija");
  for (QCheckBox* c : {chkFin_, chkBlag_, chkOS_}) {
    c->setChecked(true);
    main->addWidget(c);
  }
  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = button(this, "cmdPrevzemi", "promeni");
  cmdIzlez_ = button(this, "cmdIzlez", "Izlezi");
  buttons->addWidget(cmdPrevzemi_);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  setKeyRule(txtKontoS_, {.allowed = kSetDigits, .successor = txtKontoN_});
  setKeyRule(txtKontoN_, {.allowed = kSetDigits, .successor = txtVidNalog_});
  setKeyRule(txtVidNalog_, KeyRule::enterOnly(cmdPrevzemi_));
  focus::onEnter(txtKontoN_, [this] { lookup(txtKontoS_, lblKontoS_, 101); });
  focus::onLeave(txtVidNalog_, [this] {
    if (txtVidNalog_->text() == " ") txtVidNalog_->clear();
  });

  connect(cmdKontoS, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 101, "frmKplan1", this); });
  connect(cmdKontoN, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 102, "frmKplan1", this); });
  connect(cmdVidNalog1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 102, "frmVidNalog1", this); });
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { promeni(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  placeCentered(this, kWidthTw, kHeightTw);
}

void FrmKontaPromena::lookup(QLineEdit* box, QLabel* name, int code) {
  if (std::optional<Account> a = account(bazaFirma(), box->text())) {
    cyr::setCaption(name, a->naziv);
  } else {
    requestPick(Caller::Nalog, static_cast<std::uint8_t>(code), "frmKplan1", this);
  }
}

void FrmKontaPromena::promeni() {
  lookup(txtKontoS_, lblKontoS_, 101);
  lookup(txtKontoN_, lblKontoN_, 102);
  Replacement rep{txtKontoS_->text(), txtKontoN_->text(), txtVidNalog_->text(),
                  chkFin_->isChecked(), chkBlag_->isChecked(), chkOS_->isChecked()};
  // Nothing is changed without a confirmation that names both accounts.
  const QString oldK = rep.oldKonto.trimmed(), newK = rep.newKonto.trimmed();
  if (oldK.size() >= 3 && newK.size() >= 3 && (rep.journal || rep.cashDesk || rep.fixedAssets) &&
      !askYesNo(QString("Dali sakate kontoto %1 da go zamenite so kontoto %2 ?").arg(oldK, newK))) {
    focus::moveFocus(cmdIzlez_);
    return;
  }
  ResultOf<Replaced> r = replaceAccount(bazaFirma(), Access::session(), rep);
  if (reportResult(r)) msgBox(replacementText(r.value), MsgIcon::None);
  focus::moveFocus(cmdIzlez_);
}

}  // namespace dx::finance
