#include "sales/ui/frmprodpomesto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "sales/ui/summary_frame.h"
#include "sales/ui/summary_kit.h"

namespace dx::sales {

namespace {

constexpr const char* kMsgNajDobri = "Brojot na kupuvacite mora da bide cel broj, 0 ili pogolem (0 = site): ";

QGroupBox* mestoFrame(QWidget* parent, const char* name, std::initializer_list<QRadioButton*> options) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  auto* l = new QVBoxLayout(g);
  l->setContentsMargins(6, 2, 6, 2);
  for (QRadioButton* o : options) l->addWidget(o);
  return g;
}

}  // namespace

FrmProdPoMesto::FrmProdPoMesto(QWidget* parent)
    : SummaryFrame(parent, "frmProdPoMesto", "Prodazba po Kupuvac / Mesto") {
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10, materials::defaultStart());
  txtDatZav_ = finance::box(this, "txtDatZav", 10, materials::defaultEnd());
  txtMesto_ = finance::box(this, "txtMesto", 20);
  auto* cmdMesto = cyr::signButton(this, "cmdMesto", "...");
  txtNajDobri_ = finance::box(this, "txtNajDobri", 5, "10");
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsColumn(txtMesto_, "dDobkup", "dobMesto");
  holdsValues(txtNajDobri_, schema::ColType::Long, value::Format::Default, 5);
  optVkPromet_ = cyr::option(this, "optVkPromet", "vkupen promet");
  optPlakanja_ = cyr::option(this, "optPlakanja", "vkupni uplati");
  optDolg_ = cyr::option(this, "optDolg", "vkupen dolg");
  optSifra_ = cyr::option(this, "optSifra", "po {ifra");
  optNaziv_ = cyr::option(this, "optNaziv", "po naziv");
  optVkPromet_->setChecked(true);
  optSifra_->setChecked(true);
  addButtons();

  auto* head = new QGridLayout;
  head->addWidget(finance::label(this, "Label2", "period"), 0, 0);
  head->addWidget(txtDatPoc_, 0, 1);
  head->addWidget(txtDatZav_, 0, 2);
  head->addWidget(finance::label(this, "Label1", "za mesto"), 1, 0);
  head->addWidget(txtMesto_, 1, 1, 1, 2);
  head->addWidget(cmdMesto, 1, 3);
  head->addWidget(finance::label(this, "Label3", "najdobrite:"), 2, 0);
  head->addWidget(txtNajDobri_, 2, 1);
  head->setColumnStretch(4, 1);
  QGroupBox* frame1 = mestoFrame(this, "Frame1", {optVkPromet_, optPlakanja_, optDolg_});
  QGroupBox* frame3 = mestoFrame(this, "Frame3", {optSifra_, optNaziv_});

  constexpr Qt::Alignment R = Qt::AlignRight, L = Qt::AlignLeft;
  addGrid({"mesto", "kupuva~", "naziv", measureTitle(TurnoverMeasure::Promet), "% mesto", "% vkupno"},
          {L, R, L, R, R, R}, {1900, 1050, 3350, 2400, 1250, 1250});
  txtSaldo_ = finance::display(this, "txtSaldo");
  txtSaldo_->setAlignment(Qt::AlignRight);
  holdsValues(txtSaldo_, schema::ColType::Money, value::Format::Amount, 12);
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(finance::label(this, "lblVkupno", "Vkupno:"));
  foot->addWidget(txtSaldo_);
  layOut(head, {frame1, frame3}, foot);

  enterPath({txtDatPoc_, txtDatZav_, txtMesto_, txtNajDobri_, cmdPregled_, cmdPecati_, cmdIzlez_});
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMesto, &QPushButton::clicked, this, [this] { requestPick(Caller::Promeni, 10, "frmMesto1", this); });
  wire({cmdPregled_, optVkPromet_, optPlakanja_, optDolg_, optSifra_, optNaziv_}, Caller::Promeni, kWidthTw, kHeightTw);
  txtDatPoc_->setFocus();
}

FrmProdPoMesto::~FrmProdPoMesto() = default;

TurnoverMeasure FrmProdPoMesto::measure() const {
  if (optPlakanja_->isChecked()) return TurnoverMeasure::Plakanja;
  if (optDolg_->isChecked()) return TurnoverMeasure::Dolg;
  return TurnoverMeasure::Promet;
}

void FrmProdPoMesto::Prikazi() {
  beginListing();
  const std::optional<QDate> od = materials::periodDate(txtDatPoc_, kPrefixPocetenDatum);
  if (!od) return;
  const std::optional<QDate> doo = materials::periodDate(txtDatZav_, kPrefixKraenDatum);
  if (!doo) return;
  const std::optional<qint64> n = materials::wholeNumber(txtNajDobri_, kMsgNajDobri);
  if (!n) return;
  if (*n < 0) {
    msgBox(QString::fromLatin1(kMsgNajDobri) + txtNajDobri_->text(), MsgIcon::Information);
    return;
  }
  TurnoverFilter f;
  f.od = *od;
  f.doo = *doo;
  f.mesto = txtMesto_->text().trimmed();
  f.najDobri = *n;
  f.measure = measure();
  f.order = optNaziv_->isChecked() ? TurnoverOrder::Naziv : TurnoverOrder::Sifra;
  BusyCursor busy;
  ResultOf<Turnover> r = readTurnover(bazaFirma(), f);
  if (!reportResult(r)) return;
  turnover_ = std::move(r.value);
  shown_ = f;
  shownDates_ = {txtDatPoc_->text(), txtDatZav_->text()};
  model_->setTitles({"mesto", "kupuva~", "naziv", measureTitle(f.measure), "% mesto", "% vkupno"});
  std::vector<QStringList> rows;
  rows.reserve(turnover_.lines.size());
  for (const TurnoverLine& l : turnover_.lines)
    rows.push_back({l.row.mesto, QString::number(l.row.partner), l.row.ime, value::amount(l.iznos),
                    value::amount(l.procMesto), value::amount(l.procVkupno)});
  model_->setRows(std::move(rows));
  txtSaldo_->setText(value::amount(turnover_.vkupno));
  if (turnover_.printable()) {
    openListing();
    grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
  }
}

// The rows of the last listing, under its period, place and measure.
void FrmProdPoMesto::print() {
  if (!report::polniIzlezRows(turnoverIzlez(turnover_))) return;
  report::Launch l = report::Launch::forSession("j:\\Materijalno\\crProdPoMesto.rpt");
  l.dataFiles[0] = report::parameterData();
  l.naslov = turnoverNaslov(shown_, shownDates_);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

void registerTurnoverWindow() { registerWindow("frmProdPoMesto", [] { return new FrmProdPoMesto; }); }

}  // namespace dx::sales
