#include "assets/ui/frmosnamort.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "common/core/report/launch.h"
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

constexpr int kWidthTw = 11500;
constexpr int kHeightTw = 8460;

const std::vector<payroll::ReviewColumn> kAmortColumns = {
    {"{ifra", 750, Qt::AlignLeft},         {"  opis", 2800, Qt::AlignLeft},
    {"konto", 650, Qt::AlignHCenter},      {"nomen", 650, Qt::AlignHCenter},
    {" % ", 550, Qt::AlignHCenter},        {"d.e.", 550, Qt::AlignHCenter},
    {"osnovica", 1675, Qt::AlignRight},    {"prethoden.otpis", 1675, Qt::AlignRight},
    {"otpis za period", 1675, Qt::AlignRight}, {"invent.broj", 1250, Qt::AlignLeft},
    {"status", 800, Qt::AlignHCenter},     {"aktivirano", 1550, Qt::AlignHCenter},
    {"rashoduvano", 1550, Qt::AlignHCenter},
};

QStringList amortCells(const ListRow& r) {
  return {QString::number(r.sifra), r.naziv,          r.konto,
          r.nomen,                  QString::number(r.rate), QString::number(r.delEdinica),
          value::amount(r.base),    value::amount(r.earlier), value::amount(r.period),
          r.inventBroj,             r.status,         value::date(r.aktiviran),
          value::date(r.statusDate)};
}

}  // namespace

FrmOsnAmort::FrmOsnAmort(QWidget* parent)
    : FilterWindow(parent, kAmortWindow, kAmortCaption, kCallerAmort, CodeFilters::AsksEveryList) {

  auto newBox = [&](const char* name, const QString& text, int letters) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    holdsText(b, letters);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
  };
  auto caption = [&](const QString& c) { return cyr::label(this, nullptr, c); };
  auto nameLabel = [&](const char* name) {
    QLabel* l = cyr::label(this, name, "site");
    l->setMinimumWidth(fontMetrics().horizontalAdvance(QString(30, QLatin1Char('M'))) / 2);
    return l;
  };
  const int year = firma().AktivnaGodina > 0 ? firma().AktivnaGodina : QDate::currentDate().year();
  QLineEdit* txtDatPoc = newBox("txtDatPoc", value::date(QDate(year, 1, 1)), 11);
  QLineEdit* txtDatZav = newBox("txtDatZav", value::date(QDate(year, 12, 31)), 11);
  QLineEdit* txtKonto = filters_.konto;
  QLineEdit* txtNomen = filters_.nomen;
  QLineEdit* txtDelEdinica = filters_.unit;
  auto* txtAktivno = new QLineEdit("1", this);
  txtAktivno->setObjectName("txtAktivno");
  txtAktivno->hide();
  auto* txtSifra = new QLineEdit(this);
  txtSifra->setObjectName("txtSifra");
  txtSifra->hide();
  filters_.addListButtons();

  auto* filters = new QGridLayout;
  filters->addWidget(caption("za period:"), 0, 0);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc);
  period->addWidget(txtDatZav);
  period->addStretch(1);
  filters->addLayout(period, 0, 1, 1, 3);
  int row = 1;
  for (auto [cap, b, btn, l] : {std::tuple{"konto:", txtKonto, filters_.kontoList, "lblKonto"},
                                std::tuple{"nomenkl.", txtNomen, filters_.nomenList, "lblNomen"},
                                std::tuple{"del. edinica", txtDelEdinica, filters_.unitList, "lblDelEdinica"}}) {
    filters->addWidget(caption(cap), row, 0);
    filters->addWidget(b, row, 1);
    filters->addWidget(btn, row, 2);
    filters->addWidget(nameLabel(l), row, 3);
    ++row;
  }
  filters->setColumnStretch(3, 1);

  auto* statusFrame = new QGroupBox(this);
  auto* statusLay = new QVBoxLayout(statusFrame);
  optAktivni_ = cyr::option(statusFrame, "optAktivni", "samo aktiv.");
  optSite_ = cyr::option(statusFrame, "optSite", "site ");
  statusLay->addWidget(optAktivni_);
  statusLay->addWidget(optSite_);
  optAktivni_->setChecked(true);
  order_ = orderOptions(this, "");

  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdPresmetaj_ = cyr::button(this, "cmdPresmetaj", "presmet.");
  cmdBrisi_ = cyr::button(this, "cmdBrisi", "izbri{i");
  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "kontiraj");
  cmdPecati_ = cyr::button(this, "cmdPecati", "pregled");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdPrikazi_, 0, 0);
  buttons->addWidget(cmdPresmetaj_, 0, 1);
  buttons->addWidget(cmdBrisi_, 0, 2);
  buttons->addWidget(cmdKontiraj_, 1, 0);
  buttons->addWidget(cmdPecati_, 1, 1);
  buttons->addWidget(cmdIzlez_, 1, 2);

  auto* top = new QHBoxLayout;
  top->addLayout(filters, 1);
  top->addWidget(statusFrame);
  top->addWidget(order_.frame);
  top->addLayout(buttons);

  grid_ = payroll::reviewGrid(this, "Grid1", kAmortColumns);
  totalsRow_ = valueTotals(grid_, 6);

  // Why "presmet." is not offered: the period holds a calculation.
  lblPresmetka_ = cyr::label(this, "lblPresmetka", " ");
  lblPresmetka_->setWordWrap(true);
  lblPresmetka_->hide();

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(lblPresmetka_);
  main->addWidget(grid_, 1);
  main->addWidget(totalsRow_);

  // Enter moves box to box; the filter boxes take their sets.
  setKeyRule(txtDatPoc, KeyRule::enterOnly(txtDatZav));
  setKeyRule(txtDatZav, KeyRule::enterOnly(txtKonto));
  setKeyRule(txtKonto, KeyRule{.allowed = kSetDigits, .successor = txtNomen});
  setKeyRule(txtNomen, KeyRule{.allowed = kSetDecimalAlt, .successor = txtDelEdinica});
  setKeyRule(txtDelEdinica, KeyRule{.allowed = kSetDigits, .successor = cmdPrikazi_});
  setTabOrder(txtDatPoc, txtDatZav);
  setTabOrder(txtDatZav, txtKonto);
  setTabOrder(txtKonto, txtNomen);
  setTabOrder(txtNomen, txtDelEdinica);
  setTabOrder(txtDelEdinica, cmdPrikazi_);
  focus::onLeave(txtDatPoc, [txtDatPoc] { ProveriDatum(txtDatPoc->text(), kPrefixPocetenDatum, txtDatPoc); });
  focus::onLeave(txtDatZav, [txtDatZav] { ProveriDatum(txtDatZav->text(), kPrefixKraenDatum, txtDatZav); });
  focus::onEnter(txtNomen, [this] { filters_.lookUpAccount(); });
  focus::onEnter(txtDelEdinica, [this] { filters_.lookUpGroup(); });
  focus::onEnter(cmdPrikazi_, [this] {
    for (QLineEdit* b : {filters_.konto, filters_.nomen})
      if (b->text().isEmpty()) b->setText("0");
    filters_.lookUpUnit();
  });

  for (QRadioButton* o : {optAktivni_, optSite_, order_.sifra, order_.konto, order_.nomen, order_.unit})
    connect(o, &QRadioButton::clicked, this, [this] { prikazi(); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdPresmetaj_, &QPushButton::clicked, this, [this] { presmetaj(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { brisi(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecati(); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { openCard(r); });
  exitLettingGoOf(this, cmdIzlez_, Caller::OsnSr);

  for (QPushButton* b : {cmdPecati_, cmdBrisi_, cmdKontiraj_, cmdPresmetaj_}) b->setEnabled(false);
  filters_.readLists(bazaFirma());
  placeTopLeft(this, kWidthTw, kHeightTw);
  txtDatPoc->setFocus();
}

ListFilter FrmOsnAmort::filter() const {
  ListFilter f;
  f.start = value::readDate(box("txtDatPoc")->text());
  f.end = value::readDate(box("txtDatZav")->text());
  f.konto = box("txtKonto")->text();
  f.nomen = box("txtNomen")->text();
  f.delEdinica = static_cast<int>(value::leadingWhole(box("txtDelEdinica")->text()));
  f.onlyActive = optAktivni_->isChecked();
  f.order = order_.konto->isChecked()   ? ListOrder::Konto
            : order_.nomen->isChecked() ? ListOrder::Nomen
            : order_.unit->isChecked()  ? ListOrder::DelEdinica
                                        : ListOrder::Sifra;
  return f;
}

void FrmOsnAmort::prikazi() {
  const ListFilter f = filter();
  if (!periodRead(f.start, f.end, box("txtDatPoc"), box("txtDatZav"))) return;
  shown_ = f;
  displayed_ = true;
  fill();
}

void FrmOsnAmort::fill() {
  totalsRow_->hide();
  for (QPushButton* b : {cmdBrisi_, cmdKontiraj_, cmdPresmetaj_}) b->setEnabled(false);
  ResultOf<DepreciationList> l = readDepreciationList(bazaFirma(), shown_);
  if (!reportResult(l)) {
    list_ = {};
    payroll::fillGrid(grid_, {});
    return;
  }
  list_ = std::move(l.value);
  std::vector<QStringList> rows;
  rows.reserve(list_.rows.size());
  for (const ListRow& r : list_.rows) rows.push_back(amortCells(r));
  payroll::fillGrid(grid_, rows);
  const ListActions a = actionsAfter(list_);
  if (a.totals) {
    lbl("lblOsnovica")->setText(value::amount(list_.base));
    lbl("lblOtpis")->setText(value::amount(list_.earlier));
    lbl("lblSegasna")->setText(value::amount(list_.period));
    totalsRow_->show();
  }
  if (a.print) cmdPecati_->setEnabled(true);
  cmdPresmetaj_->setEnabled(a.calculate);
  cmdBrisi_->setEnabled(a.deleteAndPost);
  cmdKontiraj_->setEnabled(a.deleteAndPost);
  lblPresmetka_->hide();
  if (!a.calculate) {
    const ResultOf<std::optional<QDate>> last = lastDepreciatedMonth(bazaFirma(), shown_.start, shown_.end);
    if (last.isOk() && last.value) {
      cyr::setCaption(lblPresmetka_, calculatedToText(*last.value));
      lblPresmetka_->show();
    }
  }
}

void FrmOsnAmort::presmetaj() {
  const QDate start = value::readDate(box("txtDatPoc")->text());
  const QDate end = value::readDate(box("txtDatZav")->text());
  payroll::fillGrid(grid_, {});
  ResultOf<CalcDone> r = calculateDepreciation(bazaFirma(), firma().DozvoliKorisnik,
                                               {start, end, displayed_ ? shown_.end : end});
  if (!reportResult(r)) {
    if (QLineEdit* b = box(r.focus().toLatin1().constData())) b->setFocus();
    if (displayed_) fill();
    return;
  }
  prikazi();
  // What was calculated is told, also when the list under its filters
  // shows none of it.
  msgBox(depreciationCalcText(r.value), MsgIcon::Information);
}

void FrmOsnAmort::brisi() {
  const QDate start = value::readDate(box("txtDatPoc")->text());
  const QDate end = value::readDate(box("txtDatZav")->text());
  if (askYesNo(QString::fromLatin1(kMsgAskDelete))) {
    ResultOf<int> r = deleteDepreciation(bazaFirma(), firma().DozvoliKorisnik, start, end);
    reportResult(r);
  }
  if (displayed_) fill();
}

void FrmOsnAmort::kontiraj() {
  PostingPeriod p;
  p.shownStart = shown_.start;
  p.shownEnd = shown_.end;
  p.boxStart = value::readDate(box("txtDatPoc")->text());
  p.boxEnd = value::readDate(box("txtDatZav")->text());
  ResultOf<finance::Posted> r = postDepreciation(bazaFirma(), firma().DozvoliKorisnik, p);
  if (!reportResult(r)) {
    if (QLineEdit* b = box(r.focus().toLatin1().constData())) b->setFocus();
    return;
  }
  msgBox(depreciationPostingText(r.value), MsgIcon::Information);
}

void FrmOsnAmort::pecati() {
  const ListFilter f = filter();
  report::Launch l = report::Launch::forSession("J:\\Osnovni Sredstva\\crAmortLista.rpt");
  const QString company = report::companyData();
  l.dataFiles = {company, company, report::parameterData(), company, company, company};
  l.naslov = report::Params{{"Datum1", f.start},
                            {"Datum2", f.end},
                            {"Broj1", f.delEdinica},
                            {"Tekst1", f.nomen},
                            {"Tekst2", f.konto},
                            {"Tekst4", cyr::caption(lbl("lblNomen"))},
                            {"Tekst5", cyr::caption(lbl("lblKonto"))},
                            {"Tekst6", f.onlyActive ? box("txtAktivno")->text() : QStringLiteral(" ")},
                            {"Tekst7", cyr::caption(lbl("lblDelEdinica"))}};
  const std::vector<QString> sort = depreciationListSort(f.order);
  for (size_t i = 0; i < sort.size() && i < l.sortFields.size(); ++i) l.sortFields[i] = sort[i];
  l.formula = depreciationListFormula(f);
  report::showReport(l, this);
}

void FrmOsnAmort::openCard(int row) {
  if (row < 0 || row >= static_cast<int>(list_.rows.size())) return;
  firma().caller(Caller::OsnSr) = kCallerAmort;
  box("txtSifra")->setText(QString::number(list_.rows[row].sifra));
  showWindow(kAmortCardWindow);
}

}  // namespace dx::assets
