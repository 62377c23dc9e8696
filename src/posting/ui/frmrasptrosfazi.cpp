#include "posting/ui/frmrasptrosfazi.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/core/locks.h"
#include "common/core/company_profile.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "posting/core/posting_context.h"
#include "posting/core/posting_texts.h"
#include "posting/ui/posting_boxes.h"

namespace dx::posting {

namespace {

int phaseIndex(Phase p) { return p == Phase::One ? 0 : p == Phase::TwoOne ? 1 : 2; }

}  // namespace

FrmRaspTrosFazi::FrmRaspTrosFazi(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  jovtRek_ = isProfile(firma().ProfilFirma, kProfilJovtRek);

  auto* root = new QVBoxLayout(this);

  // The period.
  auto* top = new QGridLayout;
  txtMesec_ = postingBox(this, "txtMesec", 3);
  txtGodina_ = postingBox(this, "txtGodina", 5);
  txtMesec_->setMaxLength(2);
  txtGodina_->setMaxLength(4);
  holdsText(txtMesec_, 2);
  holdsText(txtGodina_, 4);
  txtMesec_->setText("1");
  // The company's year, as its work date has it.
  txtGodina_->setText(QString::number(firma().AktivnaGodina > 0 ? firma().AktivnaGodina : firma().RabotenDatum.year()));
  QPushButton* cmdPrikazi = cyr::button(this, "cmdPrikazi", "prika`i");
  top->addWidget(postingLabel(this, "lblMesec", "za mesec:"), 0, 0);
  top->addWidget(postingLabel(this, "lblGodina", "godina"), 0, 1);
  top->addWidget(txtMesec_, 1, 0);
  top->addWidget(txtGodina_, 1, 1);
  top->addWidget(cmdPrikazi, 1, 2);
  top->setColumnStretch(3, 1);
  root->addLayout(top);

  // The figures: the totals at the left, the phases in a grid.
  auto* figures = new QHBoxLayout;
  auto* left = new QGridLayout;
  txtKlasa4_ = totalBox(this, "txtKlasa4");
  txtVkRaspored_ = totalBox(this, "txtVkRaspored");
  txtNeRasp_ = totalBox(this, "txtNeRasp");
  left->addWidget(postingLabel(this, "lblKlasa4", "Vk.tro{ok - klasa 4"), 0, 0);
  left->addWidget(txtKlasa4_, 0, 1);
  left->addWidget(postingLabel(this, "lblVkRaspored", "Rasporeden tro{ok"), 1, 0);
  left->addWidget(txtVkRaspored_, 1, 1);
  left->addWidget(postingLabel(this, "lblNeRasp", "Neraspored.tro{ok"), 2, 0);
  left->addWidget(txtNeRasp_, 2, 1);
  left->setRowStretch(3, 1);
  figures->addLayout(left);
  figures->addSpacing(20);

  auto* grid = new QGridLayout;
  grid->addWidget(postingLabel(this, "lblVkTrosoci", "Vk. tro{oci"), 0, 1, Qt::AlignHCenter);
  grid->addWidget(postingLabel(this, "lblNabavna", "Nabavna vredn."), 0, 2, Qt::AlignHCenter);
  grid->addWidget(postingLabel(this, "lblRasporedeno", "Rasporedeno"), 0, 3, Qt::AlignHCenter);
  const char* rows[3] = {"Faza 1 ", "Faza 2/1", "Faza 2/2"};
  const char* suffix[3] = {"1", "21", "22"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(postingLabel(this, QString("lblFaza%1").arg(suffix[i]).toLatin1().constData(), rows[i]), i + 1, 0);
    txtTros_[i] = totalBox(this, QString("txtTrosFaza%1").arg(suffix[i]).toLatin1().constData());
    txtNab_[i] = totalBox(this, QString("txtNabFaza%1").arg(suffix[i]).toLatin1().constData());
    txtRasp_[i] = totalBox(this, QString("txtRaspFaza%1").arg(suffix[i]).toLatin1().constData());
    grid->addWidget(txtTros_[i], i + 1, 1);
    grid->addWidget(txtNab_[i], i + 1, 2);
    grid->addWidget(txtRasp_[i], i + 1, 3);
  }
  grid->setRowStretch(4, 1);
  figures->addLayout(grid);
  figures->addStretch();
  root->addLayout(figures);
  root->addSpacing(12);

  // The phase buttons: resets, distributions, journal deletions, postings;
  // phase 1, 2/1 and 2/2 from left to right.
  auto* buttons = new QGridLayout;
  QPushButton* cmdBrisi1 = cyr::button(this, "cmdBrisi1", "bri{i raspored Faza 1");
  QPushButton* cmdBrisi21 = cyr::button(this, "cmdBrisi21", "bri{i raspored Faza 2/1");
  QPushButton* cmdBrisi22 = cyr::button(this, "cmdBrisi22", "bri{i raspored Faza 2/2");
  cmdFaza_[0] = cyr::button(this, "cmdFaza1", "rasporedi Faza 1");
  cmdFaza_[1] = cyr::button(this, "cmdFaza21", "rasporedi faza 2/1");
  cmdFaza_[2] = cyr::button(this, "cmdFaza22", "rasporedi faza 2/2");
  QPushButton* cmdBrisiNaloziFaza1 = cyr::button(this, "cmdBrisiNaloziFaza1", "bri{i nalozi  Faza 1");
  QPushButton* cmdBrisiNaloziFaza22 = cyr::button(this, "cmdBrisiNaloziFaza22", "bri{i nalozi  Faza 2/1+2/2");
  QPushButton* cmdKniziFaza1 = cyr::button(this, "cmdKniziFaza1", "kontiraj  Faza 1");
  QPushButton* cmdKniziFaza22 = cyr::button(this, "cmdKniziFaza22", "kontiraj  Faza 2/1 + 2/2");
  buttons->addWidget(cmdBrisi1, 0, 1);
  buttons->addWidget(cmdBrisi21, 0, 2);
  buttons->addWidget(cmdBrisi22, 0, 3);
  buttons->addWidget(postingLabel(this, "lblRed1", "1"), 1, 0);
  for (int i = 0; i < 3; ++i) buttons->addWidget(cmdFaza_[i], 1, i + 1);
  buttons->addWidget(postingLabel(this, "lblRed2", "2"), 2, 0);
  buttons->addWidget(cmdBrisiNaloziFaza1, 2, 1);
  buttons->addWidget(cmdBrisiNaloziFaza22, 2, 2, 1, 2);
  buttons->addWidget(postingLabel(this, "lblRed3", "3"), 3, 0);
  buttons->addWidget(cmdKniziFaza1, 3, 1);
  buttons->addWidget(cmdKniziFaza22, 3, 2, 1, 2);
  for (int col = 1; col <= 3; ++col) buttons->setColumnStretch(col, 1);
  root->addLayout(buttons);
  root->addStretch();

  auto* bottom = new QHBoxLayout;
  QPushButton* cmdIzlez = cyr::button(this, "cmdIzlez", "Izlezi");
  bottom->addWidget(cmdIzlez);
  bottom->addStretch();
  root->addLayout(bottom);

  for (QPushButton* b : cmdFaza_) b->setEnabled(false);

  // Keys and checks of the period boxes.
  KeyRule digits;
  digits.allowed = kSetDigitsFromZero;
  digits.successor = txtGodina_;
  setKeyRule(txtMesec_, digits);
  digits.successor = cmdPrikazi;
  setKeyRule(txtGodina_, digits);
  focus::onLeave(txtMesec_, [this] {
    if (txtMesec_->text().isEmpty()) txtMesec_->setText("0");
    const int m = access::readPeriodBox(txtMesec_->text());
    if (m < 1 || m > 12) {
      msgBox(QString::fromLatin1(access::kMsgWrongMonth), MsgIcon::Information);
      focus::keepFocus(txtMesec_);
    }
  });
  focus::onLeave(txtGodina_, [this] {
    if (txtGodina_->text().isEmpty()) txtGodina_->setText(QString::number(firma().AktivnaGodina));
    const int g = access::readPeriodBox(txtGodina_->text());
    if (g < 2001 || g > 2050) {
      msgBox(QString::fromLatin1(access::kMsgWrongYear), MsgIcon::Information);
      focus::moveFocus(txtMesec_);
    }
  });

  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdFaza_[0], &QPushButton::clicked, this, [this] { rasporedi(Phase::One); });
  connect(cmdFaza_[1], &QPushButton::clicked, this, [this] { rasporedi(Phase::TwoOne); });
  connect(cmdFaza_[2], &QPushButton::clicked, this, [this] { rasporedi(Phase::TwoTwo); });
  connect(cmdBrisi1, &QPushButton::clicked, this, [this] { brisiRaspored(Phase::One); });
  connect(cmdBrisi21, &QPushButton::clicked, this, [this] { brisiRaspored(Phase::TwoOne); });
  connect(cmdBrisi22, &QPushButton::clicked, this, [this] { brisiRaspored(Phase::TwoTwo); });
  connect(cmdKniziFaza1, &QPushButton::clicked, this, [this] { kontirajFaza1(); });
  connect(cmdKniziFaza22, &QPushButton::clicked, this, [this] { kontirajFakturi(); });
  connect(cmdBrisiNaloziFaza1, &QPushButton::clicked, this, [this] { brisiNalozi(kVidProiz); });
  connect(cmdBrisiNaloziFaza22, &QPushButton::clicked, this, [this] { brisiNalozi(kVidFaktura); });
  connect(cmdIzlez, &QPushButton::clicked, this, &QWidget::close);

  placeCentered(this, 9450, 7800);
}

QPushButton* FrmRaspTrosFazi::distributeButton(Phase phase) const { return cmdFaza_[phaseIndex(phase)]; }

std::optional<PhasePeriod> FrmRaspTrosFazi::period() {
  ResultOf<PhasePeriod> p = readPhasePeriod(txtMesec_->text(), txtGodina_->text(), firma().AktivnaGodina);
  if (!reportResult(p)) {
    focus::moveFocus(txtMesec_);
    return std::nullopt;
  }
  return p.value;
}

void FrmRaspTrosFazi::showFigures() {
  txtKlasa4_->setText(value::amount(ov_.costs.klasa4));
  txtNeRasp_->setText(value::amount(ov_.costs.neRasp));
  txtVkRaspored_->setText(value::amount(ov_.costs.rasporeden()));
  for (Phase ph : {Phase::One, Phase::TwoOne, Phase::TwoTwo}) {
    const int i = phaseIndex(ph);
    txtTros_[i]->setText(value::amount(ov_.costs.of(ph)));
    txtNab_[i]->setText(value::amount(nab_[i]));
    txtRasp_[i]->setText(value::amount(rasp_[i]));
  }
}

void FrmRaspTrosFazi::prikazi() {
  const std::optional<PhasePeriod> p = period();
  if (!p) return;
  ResultOf<PhaseOverview> o;
  {
    BusyCursor busy;
    o = readPhaseOverview(bazaFirma(), *p);
  }
  if (!reportResult(o)) return;
  ov_ = o.value;
  nab_[0] = ov_.nabFaza1;
  nab_[1] = nab_[2] = ov_.nabFaza2;
  rasp_[0] = ov_.raspFaza1;
  rasp_[1] = ov_.raspFaza21;
  rasp_[2] = ov_.raspFaza22;
  showFigures();
  if (!rasp_[0].isZero()) {
    msgBox(QString::fromLatin1(kMsgAlreadySpread), MsgIcon::Information);
    cmdFaza_[0]->setEnabled(false);
  } else {
    cmdFaza_[0]->setEnabled(true);
  }
}

void FrmRaspTrosFazi::rasporedi(Phase phase) {
  QPushButton* button = distributeButton(phase);
  if (!button->isEnabled()) return;
  const std::optional<PhasePeriod> p = period();
  if (!p) return;
  if (phase == Phase::One) {
    // The month in the boxes may not be the one of the last overview.
    ResultOf<std::vector<StockSum>> s = readStockSums(bazaFirma(), *p);
    if (!reportResult(s)) return;
    PhaseOverview now = overviewFrom({}, s.value);
    if (!now.raspFaza1.isZero()) {
      msgBox(QString::fromLatin1(kMsgAlreadySpread), MsgIcon::Information);
      button->setEnabled(false);
      return;
    }
  }
  ResultOf<DistributionOutcome> r;
  {
    BusyCursor busy;
    r = distributePhase(bazaFirma(), firma().DozvoliKorisnik, phase, *p);
  }
  if (!reportResult(r)) return;
  const int i = phaseIndex(phase);
  if (r.value.nabavna) nab_[i] = *r.value.nabavna;
  if (r.value.distributed) rasp_[i] = *r.value.distributed;
  txtTros_[i]->setText(value::amount(r.value.cost));
  txtNab_[i]->setText(value::amount(nab_[i]));
  txtRasp_[i]->setText(value::amount(rasp_[i]));
  button->setEnabled(false);
  if (phase == Phase::One) {
    cmdFaza_[1]->setEnabled(true);
    cmdFaza_[2]->setEnabled(true);
  }
  msgBox(distributionText(r.value), MsgIcon::Information);
}

void FrmRaspTrosFazi::brisiRaspored(Phase phase) {
  const std::optional<PhasePeriod> p = period();
  if (!p) return;
  if (!askYesNo(QString::fromLatin1(phase == Phase::One ? kAskReset1 : kAskReset2))) return;
  ResultOf<int> r = resetPhase(bazaFirma(), firma().DozvoliKorisnik, phase, *p);
  if (!reportResult(r)) return;
  msgBox(resetText(r.value), MsgIcon::Information);
  prikazi();
}

void FrmRaspTrosFazi::kontirajFaza1() {
  const std::optional<PhasePeriod> p = period();
  if (!p) return;
  ResultOf<PhaseRunOutcome> r;
  {
    BusyCursor busy;
    r = postPhase1(bazaFirma(), firma().DozvoliKorisnik, *p);
  }
  if (!reportResult(r)) return;
  msgBox(phasePostingText(r.value), MsgIcon::Information);
}

void FrmRaspTrosFazi::kontirajFakturi() {
  const std::optional<PhasePeriod> p = period();
  if (!p) return;
  ResultOf<PhaseRunOutcome> r;
  {
    BusyCursor busy;
    r = postPhaseInvoices(bazaFirma(), firma().DozvoliKorisnik, *p, jovtRek_);
  }
  if (!reportResult(r)) return;
  msgBox(phasePostingText(r.value), MsgIcon::Information);
}

void FrmRaspTrosFazi::brisiNalozi(const char* vid) {
  const std::optional<PhasePeriod> p = period();
  if (!p) return;
  const bool proiz = QLatin1String(vid) == QLatin1String(kVidProiz);
  if (!askYesNo(QString::fromLatin1(proiz ? kAskDeleteProiz : kAskDeleteF))) return;
  ResultOf<int> r = deletePhaseJournals(bazaFirma(), firma().DozvoliKorisnik, QString::fromLatin1(vid), *p);
  if (!reportResult(r)) return;
  msgBox(deletionText(r.value), MsgIcon::Information);
}

void registerPhaseCostWindow() { registerWindow(FrmRaspTrosFazi::kName, [] { return new FrmRaspTrosFazi; }); }

}  // namespace dx::posting
