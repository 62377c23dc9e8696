#include "finance/cards/ui/frmpobobvrski.h"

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
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"

namespace dx::cards {

using finance::box;
using finance::button;
using finance::label;

namespace {

const std::vector<SpecColumn> kPobObvColumns = {
    {"del.", SpecField::Sifra, Qt::AlignLeft, 720},
    {"partner", SpecField::Ime, Qt::AlignLeft, 3600},
    {"                       dol`i", SpecField::Dolzi, Qt::AlignRight, 2200},
    {"                  pobaruva", SpecField::Pobaruva, Qt::AlignRight, 2200},
    {"                   saldo", SpecField::Saldo, Qt::AlignRight, 2200},
};

}  // namespace

FrmPobObvrski::FrmPobObvrski(QWidget* parent) : SummaryFrame(kName, kTitle, parent) {
  auto* head = new QHBoxLayout;
  txtDatPoc_ = box(this, "txtDatPoc", 10, "01-01-2000");
  txtDatZav_ = box(this, "txtDatZav", 10, value::date(firma().RabotenDatum));
  auto* period = new QGridLayout;
  period->addWidget(label(this, "Label4", "period"), 0, 0);
  period->addWidget(txtDatPoc_, 0, 1);
  period->addWidget(label(this, "Label10", "do"), 1, 0);
  period->addWidget(txtDatZav_, 1, 1);
  head->addLayout(period);

  optNaziv_ = cyr::option(this, "optNaziv", "naziv");
  optSifra_ = cyr::option(this, "optSifra", "{ifra");
  optNaziv_->setChecked(true);
  head->addWidget(cyr::optionFrame(this, "Frame2", "podredeni po", {optNaziv_, optSifra_}));

  // One choice among four: the card or the open items, on 12000 or 22000.
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName("Frame1");
  cyr::setCaption(frame1, "so 2klika prika`i");
  auto* f1 = new QGridLayout(frame1);
  optKart120_ = cyr::option(frame1, "optKart120", "analiti~ka kartica");
  optIOS120_ = cyr::option(frame1, "optIOS120", "ios");
  optKart220_ = cyr::option(frame1, "optKart220", "analiti~ka kartica");
  optIos220_ = cyr::option(frame1, "optIos220", "ios");
  f1->addWidget(label(frame1, "Label1", "konto 1200"), 0, 0);
  f1->addWidget(optKart120_, 1, 0);
  f1->addWidget(optIOS120_, 2, 0);
  f1->addWidget(label(frame1, "Label2", "konto 2200"), 0, 1);
  f1->addWidget(optKart220_, 1, 1);
  f1->addWidget(optIos220_, 2, 1);
  optKart120_->setChecked(true);
  head->addWidget(frame1);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  head->addWidget(cmdPregled_);
  head->addStretch(1);
  main_->addLayout(head);

  addGrid(kPobObvColumns);
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  addFoot({cmdPecati_});

  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdPregled_, &QPushButton::clicked, this, [this] { PrikaziPregled(); });
  for (QRadioButton* o : {optNaziv_, optSifra_})
    connect(o, &QRadioButton::clicked, this, [this] { PrikaziPregled(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  opensWindow(optIOS120_, "frmIOS");
  opensWindow(optIos220_, "frmIOS");

  finish(kWidthTw, kHeightTw, WindowSizing::Fixed);
}

FrmPobObvrski::~FrmPobObvrski() = default;

void FrmPobObvrski::PrikaziPregled() {
  BusyCursor busy;
  if (!periodShown(txtDatPoc_, txtDatZav_)) return;
  PobObvrskiFilter f;
  f.od = value::readDate(txtDatPoc_->text());
  f.doo = value::readDate(txtDatZav_->text());
  f.poSifra = optSifra_->isChecked();
  const Result r = openList(pobObvrskiSql(Dialect::of(bazaFirma()), f));
  grid_->setEnabled(true);
  if (!reportResult(r)) return;
  if (showTotals()) cmdPecati_->setEnabled(true);
}

void FrmPobObvrski::openLine() {
  const SpecLine* l = lineToOpen();
  if (!l) return;
  const bool obvrski = optKart220_->isChecked() || optIos220_->isChecked();
  const QString window = optIOS120_->isChecked() || optIos220_->isChecked() ? "frmIOS" : "frmFinKartica";
  CardRequest r{obvrski ? Road::Obvrski : Road::Pobaruvanja};
  r.konto = obvrski ? "22000" : "12000";
  r.partner = l->sifra;
  r.datPoc = txtDatPoc_->text();
  r.datZav = txtDatZav_->text();
  openOnRoad(window, r, this);
}

void FrmPobObvrski::print() {
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return;
  report::Launch l = report::Launch::forSession(kTemplatePobObvrski);
  const QString company = report::companyData();
  l.dataFiles = {company, company, report::parameterData()};
  l.naslov = pobObvrskiNaslov(txtDatPoc_->text(), txtDatZav_->text());
  l.formula = pobObvrskiFormula();
  report::showReport(l, this);
}

}  // namespace dx::cards
