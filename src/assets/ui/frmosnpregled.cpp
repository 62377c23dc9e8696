#include "assets/ui/frmosnpregled.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/core/depreciation.h"
#include "assets/ui/filter_kit.h"
#include "common/core/answer_table.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::assets {

namespace {

constexpr int kOverviewWidthTw = 14100;
constexpr int kOverviewHeightTw = 10050;

const std::vector<payroll::ReviewColumn> kOverviewColumns = {
    {"{ifra", 750, Qt::AlignLeft},       {"  opis", 3400, Qt::AlignLeft},    {"st.", 350, Qt::AlignHCenter},
    {"nabav.", 800, Qt::AlignHCenter},   {"otpis", 800, Qt::AlignHCenter},   {"tro{ok", 800, Qt::AlignHCenter},
    {"nomen", 650, Qt::AlignHCenter},    {" % ", 550, Qt::AlignHCenter},     {"d.e.", 550, Qt::AlignHCenter},
    {"osnovica", 1655, Qt::AlignRight},  {"otpi{ano", 1655, Qt::AlignRight}, {"sega{na", 1655, Qt::AlignRight},
    {"invent.broj", 1250, Qt::AlignLeft}, {"nabaveno", 1250, Qt::AlignHCenter}, {"aktivirano", 1250, Qt::AlignHCenter},
    {"rashoduvano", 1550, Qt::AlignHCenter},
};

const std::vector<payroll::ReviewColumn> kMovementColumns = {
    {"vid ", 650, Qt::AlignRight},       {"promena", 2500, Qt::AlignLeft},   {"za mesec", 1050, Qt::AlignHCenter},
    {"osnovica", 1695, Qt::AlignRight},  {"otpi{ano", 1695, Qt::AlignRight}, {"sega{na", 1695, Qt::AlignRight},
    {"%", 750, Qt::AlignRight},          {"datum presm.", 2150, Qt::AlignLeft},
};

QStringList overviewCells(const OverviewRow& r) {
  return {QString::number(r.sifra), r.naziv,   r.status,  r.konto,  r.kontoOtpis, r.polisa,
          r.nomen,                  QString::number(r.rate), QString::number(r.delEdinica),
          value::amount(r.base),    value::amount(r.written), value::amount(r.present()),
          r.inventBroj,             value::date(r.nabaveno), value::date(r.aktivirano), value::date(r.statusDate)};
}

QStringList movementCells(const MovementLine& l) {
  return {QString::number(l.vid),
          l.opis,
          value::date(l.mesec),
          l.side == ValueSide::Base ? value::amount(l.base) : QStringLiteral("0"),
          l.side == ValueSide::WrittenOff ? value::amount(l.written) : QStringLiteral("0"),
          value::amount(l.present),
          QString::number(l.rate),
          value::date(l.datumPresmetka)};
}

}  // namespace

FrmOsnPregled::FrmOsnPregled(QWidget* parent)
    : FilterWindow(parent, kOverviewWindow, kOverviewCaption, kCallerOverview, CodeFilters::AsksOnlyListsWithCodes) {

  auto newBox = [&](const char* name, const QString& text, int letters, int maxLength) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    b->setMaxLength(maxLength);
    holdsText(b, letters);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
  };
  auto caption = [&](const char* name, const QString& c) { return cyr::label(this, name, c); };
  auto nameLabel = [&](const char* name, const QString& c) {
    QLabel* l = cyr::label(this, name, c);
    l->setMinimumWidth(fontMetrics().horizontalAdvance(QString(15, QLatin1Char('M'))));
    return l;
  };
  QLineEdit* txtStatus = newBox("txtStatus", "1", 3, 1);
  QLineEdit* txtKonto = filters_.konto;
  QLineEdit* txtNomen = filters_.nomen;
  QLineEdit* txtDelEdinica = filters_.unit;
  QLineEdit* txtDatPoc = newBox("txtDatPoc", value::date(QDate(1950, 1, 1)), 11, 10);
  const QDate work = firma().RabotenDatum.isValid() ? firma().RabotenDatum : QDate::currentDate();
  QLineEdit* txtDatZav = newBox("txtDatZav", value::date(work), 11, 10);
  // Two further period boxes, checked as dates; no selection reads them.
  QLineEdit* txtDatRasPoc = newBox("txtDatRasPoc", value::date(QDate(1950, 1, 1)), 11, 10);
  QLineEdit* txtDatRasZav = newBox("txtDatRasZav", value::date(work), 11, 10);
  QPushButton* cmdStatus1 = cyr::signButton(this, "cmdStatus1", "...");
  filters_.addListButtons();

  auto* filters = new QGridLayout;
  int row = 0;
  for (auto [labelName, cap, b, btn, name, text] :
       {std::tuple{"Label4", "status", txtStatus, cmdStatus1, "lblStatus", "aktivni"},
        std::tuple{"Label7", "konto", txtKonto, filters_.kontoList, "lblKonto", "site"},
        std::tuple{"Label5", "nomenklatura", txtNomen, filters_.nomenList, "lblNomen", "site"},
        std::tuple{"Label2", "del.edinica", txtDelEdinica, filters_.unitList, "lblDelEdinica", "site"}}) {
    filters->addWidget(caption(labelName, cap), row / 2, (row % 2) * 4);
    filters->addWidget(b, row / 2, (row % 2) * 4 + 1);
    filters->addWidget(btn, row / 2, (row % 2) * 4 + 2);
    filters->addWidget(nameLabel(name, text), row / 2, (row % 2) * 4 + 3);
    ++row;
  }
  auto* period = new QHBoxLayout;
  period->addWidget(caption("Label1", "od:"));
  period->addWidget(txtDatPoc);
  period->addWidget(txtDatZav);
  period->addSpacing(fontMetrics().horizontalAdvance(QStringLiteral("MM")));
  period->addWidget(txtDatRasPoc);
  period->addWidget(txtDatRasZav);
  period->addStretch(1);
  filters->addLayout(period, 2, 0, 1, 8);
  filters->setColumnStretch(3, 1);
  filters->setColumnStretch(7, 1);

  auto* frame2 = cyr::frame(this, "Frame2");
  auto* f2 = new QGridLayout(frame2);
  optNabaveni_ = cyr::option(frame2, "optNabaveni", "nabaveni");
  optRashod_ = cyr::option(frame2, "optRashod", "rashoduvani");
  optProdadeni_ = cyr::option(frame2, "optProdadeni", "prodadeni");
  optDopolVloz_ = cyr::option(frame2, "optDopolVloz", "+ dopol.vl.");
  f2->addWidget(optNabaveni_, 0, 0);
  f2->addWidget(optRashod_, 0, 1);
  f2->addWidget(optDopolVloz_, 1, 0);
  f2->addWidget(optProdadeni_, 1, 1);
  optNabaveni_->setChecked(true);
  order_ = orderOptions(this, "Frame1");

  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  auto* top = new QHBoxLayout;
  top->addLayout(filters, 1);
  top->addWidget(frame2);
  top->addWidget(order_.frame);
  top->addWidget(cmdPrikazi_);

  grid1_ = payroll::reviewGrid(this, "Grid1", kOverviewColumns);
  totalsRow_ = valueTotals(grid1_, 9);
  QLabel* lblPrikazano = cyr::label(this, "lblPrikazano", "");
  lblPrikazano->hide();

  grid2_ = payroll::reviewGrid(this, "Grid2", kMovementColumns);
  auto* partners = new QGridLayout;
  int prow = 0;
  for (auto [cap, name] : {std::pair{"proizvoditel:", "lblProizv"}, std::pair{"dobavuva~:", "lblDobav"},
                           std::pair{"osiguritel:", "lblOsigur"}}) {
    partners->addWidget(cyr::label(this, "", cap), prow, 0);
    QLabel* l = cyr::label(this, name, "");
    l->setMinimumWidth(fontMetrics().horizontalAdvance(QString(20, QLatin1Char('M'))));
    partners->addWidget(l, prow, 1);
    ++prow;
  }
  cmdBrisi_ = cyr::button(this, "cmdBrisi", "bri{i");
  cmdEdna_ = cyr::button(this, "cmdEdna", "1 kartica");
  cmdSite_ = cyr::button(this, "cmdSite", "site kartici");
  cmdPecati_ = cyr::button(this, "cmdPecati", "pregled");
  cmdPregled1_ = cyr::button(this, "cmdPregled1", "pregled so konta");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdEdna_, 0, 0);
  buttons->addWidget(cmdSite_, 0, 1);
  buttons->addWidget(cmdPecati_, 1, 0);
  buttons->addWidget(cmdPregled1_, 1, 1);
  buttons->addWidget(cmdBrisi_, 2, 0);
  buttons->addWidget(cmdIzlez_, 2, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(lblPrikazano);
  side->addLayout(partners);
  side->addStretch(1);
  side->addLayout(buttons);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(grid2_, 1);
  bottom->addLayout(side);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid1_, 3);
  main->addWidget(totalsRow_);
  main->addLayout(bottom, 2);

  setKeyRule(txtStatus, KeyRule{.allowed = kSetDigits, .successor = txtKonto});
  setKeyRule(txtKonto, KeyRule{.allowed = kSetDigits, .successor = txtNomen});
  setKeyRule(txtNomen, KeyRule{.allowed = kSetDecimalAlt, .successor = txtDelEdinica});
  setKeyRule(txtDelEdinica, KeyRule{.allowed = kSetDigits, .successor = txtDatPoc});
  setKeyRule(txtDatPoc, KeyRule::enterOnly(txtDatZav));
  setKeyRule(txtDatZav, KeyRule::enterOnly(cmdPrikazi_));
  setTabOrder(txtStatus, txtKonto);
  setTabOrder(txtKonto, txtNomen);
  setTabOrder(txtNomen, txtDelEdinica);
  setTabOrder(txtDelEdinica, txtDatPoc);
  setTabOrder(txtDatPoc, txtDatZav);
  setTabOrder(txtDatZav, cmdPrikazi_);
  setTabOrder(cmdPrikazi_, txtDatRasPoc);
  setTabOrder(txtDatRasPoc, txtDatRasZav);
  focus::onEnter(txtKonto, [this] { checkStatus(); });
  focus::onEnter(txtNomen, [this] { filters_.lookUpAccount(); });
  focus::onEnter(txtDelEdinica, [this] { filters_.lookUpGroup(); });
  focus::onEnter(txtDatPoc, [this] { filters_.lookUpUnit(); });
  focus::onEnter(cmdPrikazi_, [this] {
    for (const char* n : {"txtKonto", "txtStatus", "txtNomen", "txtDelEdinica"})
      if (box(n)->text().isEmpty()) box(n)->setText("0");
  });
  focus::onLeave(txtDatPoc, [txtDatPoc] { ProveriDatum(txtDatPoc->text(), kPrefixPocetenDatum, txtDatPoc); });
  focus::onLeave(txtDatZav, [txtDatZav] { ProveriDatum(txtDatZav->text(), kPrefixKraenDatum, txtDatZav); });
  focus::onLeave(txtDatRasPoc,
                 [txtDatRasPoc] { ProveriDatum(txtDatRasPoc->text(), kPrefixPocetenDatum, txtDatRasPoc); });
  focus::onLeave(txtDatRasZav,
                 [txtDatRasZav] { ProveriDatum(txtDatRasZav->text(), kPrefixKraenDatum, txtDatRasZav); });

  connect(cmdStatus1, &QPushButton::clicked, this, [] { msgBox(QString::fromLatin1(kMsgStatusCodes)); });
  for (QRadioButton* o :
       {optNabaveni_, optRashod_, optProdadeni_, optDopolVloz_, order_.sifra, order_.konto, order_.nomen, order_.unit})
    connect(o, &QRadioButton::clicked, this, [this] { prikazi(); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(grid1_, &QTableWidget::cellClicked, this, [this](int r, int) { showAsset(r); });
  installPickKeys(grid1_, [this] { showAsset(grid1_->currentRow()); }, PickKeys::EnterAndF1);
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { brisi(); });
  connect(cmdEdna_, &QPushButton::clicked, this, [this] { printCards(false); });
  connect(cmdSite_, &QPushButton::clicked, this, [this] { printCards(true); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printList(false); });
  connect(cmdPregled1_, &QPushButton::clicked, this, [this] { printList(true); });
  exitLettingGoOf(this, cmdIzlez_, Caller::OsnSr);

  for (QPushButton* b : {cmdEdna_, cmdSite_, cmdPecati_, cmdBrisi_}) b->setEnabled(false);
  filters_.readLists(bazaFirma());
  launch_ = report::Launch::forSession("J:\\Osnovni Sredstva\\crPopisLista.rpt");
  placeCentered(this, kOverviewWidthTw, kOverviewHeightTw);
  txtStatus->setFocus();
}

void FrmOsnPregled::checkStatus() {
  QLineEdit* b = box("txtStatus");
  if (b->text().isEmpty()) b->setText("0");
  static const std::pair<const char*, const char*> names[] = {
      {"0", "site"}, {"1", "aktivni"}, {"2", "rashoduvani"}, {"3", "prodadeni"}};
  for (const auto& [code, name] : names)
    if (b->text() == QLatin1String(code)) {
      cyr::setCaption(lbl("lblStatus"), name);
      return;
    }
  msgBox(QString::fromLatin1(kMsgBadStatus), MsgIcon::Information);
  focus::keepFocus(b);
}

DateBasis FrmOsnPregled::basis() const {
  if (optNabaveni_->isChecked()) return DateBasis::Purchased;
  if (optRashod_->isChecked()) return DateBasis::WrittenOff;
  if (optProdadeni_->isChecked()) return DateBasis::Sold;
  return DateBasis::Additions;
}

OverviewFilter FrmOsnPregled::filter() const {
  OverviewFilter f;
  f.status = box("txtStatus")->text();
  f.konto = box("txtKonto")->text();
  f.nomen = box("txtNomen")->text();
  f.delEdinica = static_cast<int>(value::leadingWhole(box("txtDelEdinica")->text()));
  f.from = value::readDate(box("txtDatPoc")->text());
  f.to = value::readDate(box("txtDatZav")->text());
  f.basis = basis();
  f.order = order_.konto->isChecked()   ? OverviewOrder::Konto
            : order_.nomen->isChecked() ? OverviewOrder::Nomen
            : order_.unit->isChecked()  ? OverviewOrder::DelEdinica
                                        : OverviewOrder::Sifra;
  return f;
}

void FrmOsnPregled::prikazi() {
  const OverviewFilter f = filter();
  if (!periodRead(f.from, f.to, box("txtDatPoc"), box("txtDatZav"))) return;
  shown_ = f;
  displayed_ = true;
  clearAsset();
  presmetaj();
}

void FrmOsnPregled::clearAsset() {
  totalsRow_->hide();
  lbl("lblPrikazano")->hide();
  cmdEdna_->setEnabled(false);
  cmdBrisi_->setEnabled(false);
  payroll::fillGrid(grid2_, {});
}

void FrmOsnPregled::presmetaj() {
  ResultOf<Overview> o = readOverview(bazaFirma(), shown_);
  if (!reportResult(o)) {
    overview_ = {};
    payroll::fillGrid(grid1_, {});
    return;
  }
  overview_ = std::move(o.value);
  std::vector<QStringList> rows;
  rows.reserve(overview_.rows.size());
  for (const OverviewRow& r : overview_.rows) rows.push_back(overviewCells(r));
  payroll::fillGrid(grid1_, rows);
  assetKey_ = overview_.rows.empty() ? 0 : overview_.rows.back().sifra;
  if (overview_.anyTotal()) {
    lbl("lblOsnovica")->setText(value::amount(overview_.base));
    lbl("lblOtpis")->setText(value::amount(overview_.written));
    lbl("lblSegasna")->setText(value::amount(overview_.base - overview_.written));
    totalsRow_->show();
    cmdPecati_->setEnabled(true);
    cmdSite_->setEnabled(true);
    grid1_->setFocus();
  }
}

void FrmOsnPregled::showAsset(int row) {
  if (!overview_.offersCard() || row < 0 || row >= static_cast<int>(overview_.rows.size())) return;
  const OverviewRow& r = overview_.rows[row];
  cmdEdna_->setEnabled(true);
  cmdBrisi_->setEnabled(true);
  assetKey_ = r.sifra;
  for (auto [name, partner] : {std::pair{"lblProizv", r.proizvoditel}, std::pair{"lblDobav", r.dobavuvac},
                               std::pair{"lblOsigur", r.osiguritel}}) {
    ResultOf<QString> n = partnerName(bazaFirma(), partner);
    cyr::setCaption(lbl(name), n ? n.value : QString());
  }
  QLabel* shown = lbl("lblPrikazano");
  cyr::setCaption(shown, QStringLiteral("prika`ano e OS: %1 - %2").arg(r.sifra).arg(r.naziv));
  shown->show();
  ResultOf<std::vector<MovementLine>> m = readMovements(bazaFirma(), r.sifra, ValueMode::Overview);
  if (!reportResult(m)) return;
  std::vector<QStringList> rows;
  for (const MovementLine& l : m.value) rows.push_back(movementCells(l));
  payroll::fillGrid(grid2_, rows);
}

void FrmOsnPregled::brisi() {
  const int row = grid1_->currentRow();
  if (row < 0 || row >= static_cast<int>(overview_.rows.size())) return;
  const qint64 key = overview_.rows[row].sifra;
  if (askYesNo(QString::fromLatin1(kMsgAskDeleteMovements) + QString::number(key) + " ?"))
    reportResult(deleteMovements(bazaFirma(), firma().DozvoliKorisnik, key));
  totalsRow_->hide();
  presmetaj();
  clearAsset();
}

void FrmOsnPregled::printCards(bool all) {
  const OverviewFilter f = filter();
  launch_.templateFile = QStringLiteral("J:\\Osnovni Sredstva\\crKarticaOS.rpt");
  const QString company = report::companyData();
  launch_.dataFiles = {company, company, report::parameterData(), company, company, QString()};
  launch_.naslov = report::Params{{"Datum1", f.from},
                                  {"Datum2", f.to},
                                  {"Broj1", assetKey_},
                                  {"Tekst1", cyr::caption(lbl("lblProizv"))},
                                  {"Tekst2", cyr::caption(lbl("lblDobav"))},
                                  {"Tekst3", cyr::caption(lbl("lblOsigur"))},
                                  {"Tekst6", QString::number(static_cast<int>(f.basis))},
                                  {"Broj5", 5}};
  // Each card names its own asset's partners: one row of Izlez per asset
  // (Stavka the asset's key); the shown asset's as the window shows them.
  std::vector<AssetPartners> partners{{assetKey_, cyr::caption(lbl("lblProizv")), cyr::caption(lbl("lblDobav")),
                                       cyr::caption(lbl("lblOsigur"))}};
  if (all) {
    ResultOf<std::vector<AssetPartners>> names = assetPartnerNames(bazaFirma());
    if (!reportResult(names)) return;
    partners = std::move(names.value);
  }
  if (!cardPartnersToIzlez(partners, bazaNaslov())) return;
  if (all) {
    launch_.sortFields[0] = "+{dOsnSr.osnKluc}";
    launch_.sortFields[1] = "+{dAmort.amoMesec}";
    launch_.sortFields[2] = "+{dAmort.amoVidPromena}";
    launch_.formula = "{dOsnSr.osnKluc} > 0";
  } else {
    launch_.sortFields[0] = "+{dAmort.amoMesec}";
    launch_.sortFields[1] = "+{dAmort.amoVidPromena}";
    launch_.formula = "{dOsnSr.osnKluc} = {Naslov.Broj1}";
  }
  report::showReport(launch_, this);
}

void FrmOsnPregled::printList(bool withAccounts) {
  const OverviewFilter f = filter();
  if (withAccounts) {
    launch_.templateFile = QStringLiteral("J:\\Osnovni Sredstva\\crPopisLista2.rpt");
  } else {
    const bool descriptions = askYesNo(QString::fromLatin1(kMsgAskDescriptions));
    launch_.templateFile = descriptions ? QStringLiteral("J:\\Osnovni Sredstva\\crPopisLista1.rpt")
                                        : QStringLiteral("J:\\Osnovni Sredstva\\crPopisLista.rpt");
  }
  const QString company = report::companyData();
  launch_.dataFiles = {company, company, company, report::parameterData(), company, company};
  launch_.naslov = report::Params{{"Datum1", f.from},
                                  {"Datum2", f.to},
                                  {"Broj1", f.delEdinica},
                                  {"Tekst1", box("txtNomen")->text()},
                                  {"Tekst2", box("txtKonto")->text()},
                                  {"Tekst3", box("txtStatus")->text()},
                                  {"Tekst4", cyr::caption(lbl("lblNomen"))},
                                  {"Tekst5", cyr::caption(lbl("lblKonto"))},
                                  {"Tekst6", QString::number(static_cast<int>(f.basis))},
                                  {"Tekst7", cyr::caption(lbl("lblDelEdinica"))},
                                  {"Broj5", 5}};
  if (withAccounts || f.order == OverviewOrder::Sifra) {
    launch_.sortFields[0] = "+{dOsnSr.osnKluc}";
  } else {
    launch_.sortFields[0] = f.order == OverviewOrder::Konto  ? "+{dOsnSr.osnKonto}"
                            : f.order == OverviewOrder::Nomen ? "+{dOsnSr.osnNomen}"
                                                              : "+{dOsnSr.osnDelEdinica}";
    launch_.sortFields[1] = "+{dOsnSr.osnKluc}";
  }
  launch_.formula = inventoryFormula({f.basis, box("txtNomen")->text(), box("txtKonto")->text(),
                                      box("txtStatus")->text(), box("txtDelEdinica")->text()});
  report::showReport(launch_, this);
}

}  // namespace dx::assets
