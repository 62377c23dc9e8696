#include "finance/cards/ui/frmspeckartpatnik.h"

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
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_lookups.h"
#include "finance/core/journal_table.h"
#include "finance/ui/journal_ui.h"

namespace dx::cards {

using finance::box;
using finance::button;
using finance::label;

namespace {

const std::vector<SpecColumn> kSpecPatnikColumns = {
    {" konto", SpecField::Konto, Qt::AlignLeft, 930},
    {"del.ed.", SpecField::Sifra, Qt::AlignLeft, 825},
    {" ime", SpecField::Ime, Qt::AlignLeft, 2610},
    {"                    dol`i", SpecField::Dolzi, Qt::AlignRight, 2415},
    {"                   pobaruva", SpecField::Pobaruva, Qt::AlignRight, 2280},
    {"                       saldo", SpecField::Saldo, Qt::AlignRight, 2280},
};

}  // namespace

FrmSpecKartPatnik::FrmSpecKartPatnik(QWidget* parent) : SummaryFrame(kName, kTitle, parent) {
  auto* head = new QGridLayout;
  const KontoPeriod kp = kontoPeriodHead(this, head, " kupuva~i", 1);
  txtKonto_ = kp.konto;
  cmdKonto1_ = kp.cmdKonto1;
  lblImeKonto_ = kp.imeKonto;
  txtDatPoc_ = kp.datPoc;
  txtDatZav_ = kp.datZav;
  txtPatnik1_ = box(this, "txtPatnik1", 5, "1");
  txtPatnik2_ = box(this, "txtPatnik2", 5, "9999");
  cmdProf1_ = button(this, "cmdProf1", "...");
  cmdProf2_ = button(this, "cmdProf2", "...");
  lblImeProf1_ = label(this, "lblImeProf1", "");
  lblImeProf2_ = label(this, "lblImeProf2", "");
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addLayout(period, 1, 1, 1, 3);
  finance::codeRow(head, 2, label(this, "Label2", "delovna edinica"), txtPatnik1_, cmdProf1_, lblImeProf1_);
  finance::codeRow(head, 3, label(this, "Label3", "delovna edinica"), txtPatnik2_, cmdProf2_, lblImeProf2_);
  head->setColumnStretch(3, 1);

  optKartica_ = cyr::option(this, "optKartica", "analiti~ka kartica");
  optIOS_ = cyr::option(this, "optIOS", "otvoreni stavki");
  optKartica_->setChecked(true);
  head->addWidget(cyr::optionFrame(this, "Frame1", "so 2 klika", {optKartica_, optIOS_}), 0, 4, 3, 1);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  head->addWidget(cmdPregled_, 3, 4);
  main_->addLayout(head);

  addGrid(kSpecPatnikColumns);
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  addFoot({cmdPecati_});

  for (QLineEdit* u : {txtPatnik1_, txtPatnik2_}) holdsColumn(u, nalog::kTable, nalog::kPatnik);
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtPatnik1_));
  setKeyRule(txtPatnik1_, KeyRule::enterOnly(txtPatnik2_));
  setKeyRule(txtPatnik2_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtKonto_, [this] { restoreSelection(); });
  focus::onEnter(txtDatPoc_, [this] { accountCheck(); });

  connect(cmdKonto1_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 4, "frmKplan1", this); });
  connect(cmdProf1_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 4, "frmPatnik1", this); });
  connect(cmdProf2_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 5, "frmPatnik1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  opensWindow(optIOS_, "frmIOSPatnik");

  const SpecPatnikSelection& s = specPatnikSelection();
  if (s.active) {
    restoreSelection();
  } else {
    txtKonto_->setText("1200");
    txtDatPoc_->setText("01-01-2000");
    txtDatZav_->setText(value::date(firma().RabotenDatum));
  }
  finish(kWidthTw, kHeightTw);

  if (s.active) Prikazi();
}

FrmSpecKartPatnik::~FrmSpecKartPatnik() = default;

// The exit button ends the saved selection; the close box keeps it.
void FrmSpecKartPatnik::leaving() { specPatnikSelection().active = false; }

void FrmSpecKartPatnik::restoreSelection() {
  const SpecPatnikSelection& s = specPatnikSelection();
  if (!s.active) return;
  txtKonto_->setText(s.konto);
  txtDatPoc_->setText(value::date(s.od));
  txtDatZav_->setText(value::date(s.doo));
  txtPatnik1_->setText(s.patnik1);
  txtPatnik2_->setText(s.patnik2);
}

void FrmSpecKartPatnik::saveSelection() {
  SpecPatnikSelection& s = specPatnikSelection();
  s.active = true;
  s.konto = txtKonto_->text();
  s.od = value::readDate(txtDatPoc_->text());
  s.doo = value::readDate(txtDatZav_->text());
  s.patnik1 = txtPatnik1_->text();
  s.patnik2 = txtPatnik2_->text();
}

void FrmSpecKartPatnik::accountCheck() {
  if (txtKonto_->text().isEmpty()) {
    requestPick(Caller::Kartica, 4, "frmKplan1", this);
    return;
  }
  if (std::optional<finance::Account> a = finance::account(bazaFirma(), txtKonto_->text()))
    cyr::setCaption(lblImeKonto_, a->naziv);
  else
    requestPick(Caller::Kartica, 4, "frmKplan1", this);
}

bool FrmSpecKartPatnik::units(qint64* p1, qint64* p2) {
  if (txtPatnik1_->text().trimmed().isEmpty()) txtPatnik1_->setText(QString::number(kFirstUnit));
  if (txtPatnik2_->text().trimmed().isEmpty()) txtPatnik2_->setText(QString::number(kLastUnit));
  for (QLineEdit* b : {txtPatnik1_, txtPatnik2_}) {
    const std::optional<qint64> n = value::readWhole(b->text().trimmed());
    if (!n) {
      msgBox("Delovnata edinica mora da bide cel broj: " + b->text(), MsgIcon::Information);
      return false;
    }
    *(b == txtPatnik1_ ? p1 : p2) = *n;
  }
  return true;
}

void FrmSpecKartPatnik::Prikazi() {
  BusyCursor busy;
  if (!shownAccount(txtKonto_, lblImeKonto_)) return;
  if (!periodShown(txtDatPoc_, txtDatZav_)) return;
  SpecPatnikFilter f;
  f.konto = txtKonto_->text();
  f.od = value::readDate(txtDatPoc_->text());
  f.doo = value::readDate(txtDatZav_->text());
  if (!units(&f.patnik1, &f.patnik2)) {
    clearShown();
    return;
  }
  display(specPatnikSql(Dialect::of(bazaFirma()), f));
}

void FrmSpecKartPatnik::openLine() {
  const SpecLine* l = lineToOpen();
  if (!l) return;
  if (optIOS_->isChecked()) {
    // The open items by unit open with their own selection.
    if (!windowBuilt("frmIOSPatnik")) return;
    saveSelection();
    showWindow("frmIOSPatnik");
    return;
  }
  saveSelection();
  CardRequest r{Road::SpecPatnik};
  r.konto = l->konto;
  r.patnik = l->sifra;
  r.datPoc = txtDatPoc_->text();
  r.datZav = txtDatZav_->text();
  openOnRoad("frmKartPatnik", r, this);
}

void FrmSpecKartPatnik::print() {
  SpecPatnikPrint p;
  p.konto = txtKonto_->text();
  p.imeKonto = cyr::caption(lblImeKonto_);
  p.datPoc = txtDatPoc_->text();
  p.datZav = txtDatZav_->text();
  if (!periodHoldsDates(p.datPoc, p.datZav)) return;
  if (!units(&p.patnik1, &p.patnik2)) return;
  report::Launch l = report::Launch::forSession(kTemplateSpecKartPatnik);
  const QString company = report::companyData();
  l.dataFiles = {company, company, report::parameterData(), company};
  l.naslov = specPatnikNaslov(p);
  l.formula = specPatnikFormula();
  report::showReport(l, this);
  saveSelection();
}

}  // namespace dx::cards
