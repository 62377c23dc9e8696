#include "finance/cards/ui/frmspeckartici.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_table.h"
#include "finance/ui/journal_ui.h"

namespace dx::cards {

using finance::box;
using finance::button;
using finance::label;

namespace {

const std::vector<SpecColumn> kSpecKarticiColumns = {
    {" konto", SpecField::Konto, Qt::AlignLeft, 960},
    {"  del.", SpecField::Sifra, Qt::AlignLeft, 720},
    {" partner", SpecField::Ime, Qt::AlignLeft, 3030},
    {"deviza", SpecField::Deviza, Qt::AlignHCenter, 705},
    {"                  dol`i", SpecField::Dolzi, Qt::AlignRight, 2460},
    {"                pobaruva", SpecField::Pobaruva, Qt::AlignRight, 2265},
    {"                saldo", SpecField::Saldo, Qt::AlignRight, 2085},
};

}  // namespace

FrmSpecKartici::FrmSpecKartici(QWidget* parent) : SummaryFrame(kName, kTitle, parent) {
  auto* head = new QGridLayout;
  const KontoPeriod kp = kontoPeriodHead(this, head, " ", 3);
  txtKonto_ = kp.konto;
  cmdKonto1_ = kp.cmdKonto1;
  lblImeKonto_ = kp.imeKonto;
  txtDatPoc_ = kp.datPoc;
  txtDatZav_ = kp.datZav;
  lblDeviza_ = label(this, "lblDeviza", "deviza");
  txtDeviza_ = box(this, "txtDeviza", nalog::kDevizaWidth);
  cmdDeviza1_ = button(this, "cmdDeviza1", "...");
  lblImeDeviza_ = label(this, "lblImeDeviza", "");
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(txtDatZav_, 1, 2, 1, 2);
  finance::codeRow(head, 2, lblDeviza_, txtDeviza_, cmdDeviza1_, lblImeDeviza_, 3);

  optDenari_ = cyr::option(this, "optDenari", "denari");
  optDevizi_ = cyr::option(this, "optDevizi", "devizi");
  optNaziv_ = cyr::option(this, "optNaziv", "naziv");
  optSifra_ = cyr::option(this, "optSifra", "{ifra");
  optKartica_ = cyr::option(this, "optKartica", "analiti~ka kartica");
  optIOS_ = cyr::option(this, "optIOS", "otvoreni stavki");
  auto* options = new QHBoxLayout;
  options->addWidget(cyr::optionFrame(this, "Frame3", "", {optDenari_, optDevizi_}));
  options->addWidget(cyr::optionFrame(this, "Frame2", "", {optNaziv_, optSifra_}));
  options->addWidget(cyr::optionFrame(this, "Frame1", "2klika prika`i", {optKartica_, optIOS_}));
  // Checked once in their frames: each frame is a choice of its own.
  optDenari_->setChecked(true);
  optNaziv_->setChecked(true);
  optKartica_->setChecked(true);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  options->addWidget(cmdPregled_);
  options->addStretch(1);
  head->addLayout(options, 0, 6, 3, 1);
  head->setColumnStretch(5, 1);
  main_->addLayout(head);

  addGrid(kSpecKarticiColumns);
  cmdPecati_ = button(this, "cmdPecati", "denari");
  cmdDevPec_ = button(this, "cmdDevPec", "devizi");
  addFoot({cmdPecati_, cmdDevPec_});

  holdsColumn(txtDeviza_, nalog::kTable, nalog::kDeviza);

  // The keyboard path and the checks of the boxes.
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  setKeyRule(txtDeviza_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtKonto_, [this] { enteredKonto(); });
  focus::onLeave(txtKonto_, [this] { txtDeviza_->clear(); });
  focus::onEnter(txtDatPoc_, [this] { accountCheck(); });
  focus::onLeave(txtDeviza_, [this] { currencyCheck(); });

  connect(cmdKonto1_, &QPushButton::clicked, this, [this] { pick("frmKplan1"); });
  connect(cmdDeviza1_, &QPushButton::clicked, this, [this] { pick("frmDeviza1"); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : {optDenari_, optDevizi_, optNaziv_, optSifra_})
    connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(false); });
  connect(cmdDevPec_, &QPushButton::clicked, this, [this] { print(true); });
  // The open items are a window of their own: the choice waits for it.
  opensWindow(optIOS_, "frmIOS");

  // The opening state.
  txtDatPoc_->setText("01-01-2000");
  txtDatZav_->setText(value::date(firma().RabotenDatum));
  for (QWidget* w : std::initializer_list<QWidget*>{lblDeviza_, lblImeDeviza_, txtDeviza_, cmdDeviza1_, optDevizi_})
    w->setEnabled(false);
  finish(kWidthTw, kHeightTw);

  // Opened from the general ledger: its line's account and its period.
  if (std::optional<CardRequest> r = takeRequest(kName); r && r->road == Road::GlKniga) {
    txtKonto_->setText(r->konto);
    txtDatPoc_->setText(r->datPoc);
    txtDatZav_->setText(r->datZav);
    holdGrid_ = true;
    Prikazi();
  }
}

FrmSpecKartici::~FrmSpecKartici() = default;

void FrmSpecKartici::enteredKonto() {
  // A list answering, a print or a hand-over keep what the grid shows.
  if (firma().caller(Caller::Kartica) != 0 || holdGrid_) return;
  txtDeviza_->clear();
  cyr::setCaption(lblImeDeviza_, "denari");
  model_->reload([this] { list_.clear(); });
}

void FrmSpecKartici::pick(const char* list) {
  // The list's answer sets the code back to 0: entering the account then empties the grid.
  holdGrid_ = false;
  requestPick(Caller::Kartica, 3, list, this);
}

void FrmSpecKartici::accountCheck() {
  std::optional<finance::Account> a;
  if (!txtKonto_->text().isEmpty()) a = finance::account(bazaFirma(), txtKonto_->text());
  if (!a) {
    pick("frmKplan1");
    return;
  }
  cyr::setCaption(lblImeKonto_, a->naziv);
  devizno_ = a->devizno;
  if (a->devizno) {
    // Once enabled, the currency stays to be chosen for as long as the window is open.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDeviza1_, txtDeviza_, lblImeDeviza_, lblDeviza_, optDevizi_})
      w->setEnabled(true);
    cyr::setCaption(lblImeDeviza_, "site devizi");
  } else {
    cyr::setCaption(lblImeDeviza_, "Denari");
  }
  txtDeviza_->clear();
  setKeyRule(txtDatZav_, KeyRule::enterOnly(a->devizno ? static_cast<QWidget*>(txtDeviza_) : cmdPregled_));
}

void FrmSpecKartici::currencyCheck() {
  if (txtDeviza_->text().isEmpty()) {
    cyr::setCaption(lblImeDeviza_, "site devizi");
    return;
  }
  if (std::optional<QString> name = currencyName(bazaFirma(), txtDeviza_->text()))
    cyr::setCaption(lblImeDeviza_, *name);
  else
    pick("frmDeviza1");
}

void FrmSpecKartici::Prikazi() {
  BusyCursor busy;
  if (!shownAccount(txtKonto_, lblImeKonto_)) return;
  if (!periodShown(txtDatPoc_, txtDatZav_)) return;
  SpecKarticiFilter f;
  f.konto = txtKonto_->text();
  f.od = value::readDate(txtDatPoc_->text());
  f.doo = value::readDate(txtDatZav_->text());
  f.deviza = txtDeviza_->text();
  f.devizi = optDevizi_->isChecked();
  f.poSifra = optSifra_->isChecked();
  if (display(specKarticiSql(Dialect::of(bazaFirma()), f)) && f.devizi) cmdDevPec_->setEnabled(true);
}

void FrmSpecKartici::openLine() {
  const SpecLine* l = lineToOpen();
  if (!l) return;
  const bool devizi = optDevizi_->isChecked();
  CardRequest r{devizi ? Road::SpecDevizi : Road::SpecDenari};
  r.konto = l->konto;
  r.partner = l->sifra;
  if (devizi) r.deviza = l->deviza;
  r.devizi = devizi;
  r.datPoc = txtDatPoc_->text();
  r.datZav = txtDatZav_->text();
  r.opener = this;
  const QString window = optIOS_->isChecked() ? "frmIOS" : "frmFinKartica";
  if (!windowBuilt(window)) return;
  holdGrid_ = true;
  postRequest(window, r);
  showWindow(window);
}

SpecKarticiPrint FrmSpecKartici::printBoxes() const {
  return {txtKonto_->text(), cyr::caption(lblImeKonto_), txtDatPoc_->text(), txtDatZav_->text(), txtDeviza_->text()};
}

void FrmSpecKartici::print(bool devizi) {
  const SpecKarticiPrint p = printBoxes();
  report::Launch l = report::Launch::forSession(devizi ? kTemplateDevSpec : kTemplateSpecKartici);
  const QString company = report::companyData();
  if (devizi)
    l.dataFiles = {company, company, report::parameterData(), QString()};
  else
    l.dataFiles = {company, company, company, report::parameterData()};
  l.naslov = specKarticiNaslov(p);
  l.formula = devizi ? devSpecFormula(p) : specKarticiFormula(p);
  holdGrid_ = true;
  report::showReport(l, this);
}

}  // namespace dx::cards
