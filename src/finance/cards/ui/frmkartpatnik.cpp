#include "finance/cards/ui/frmkartpatnik.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/core/journal_lookups.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::cards {

using finance::boxValue;
using finance::box;
using finance::button;
using finance::label;
using finance::setBoxValue;

namespace {

constexpr const char* kMsgKonto = "Molam odberete konto !!!";
constexpr const char* kMsgKontoKnizi = "Molam odberete konto dozvoleno za knizenje";
constexpr const char* kTitleKonto = "Pogresno konto";

// The picker codes of the window's boxes.
constexpr std::uint8_t kPickKonto = 20;
constexpr std::uint8_t kPickPatnik = 1;
constexpr std::uint8_t kPickPatnikK = 2;
// What the window leaves for the journal entry window: a line handed back,
// the card closed.
constexpr std::uint8_t kHandedBack = 7;
constexpr std::uint8_t kClosedOnJournal = 10;

const finance::GridColumnDef kCols[] = {
    {" # ", Qt::AlignLeft, 600},      {"datum", Qt::AlignLeft, 1200},    {"vid", Qt::AlignLeft, 800},
    {"broj", Qt::AlignLeft, 700},     {"stav", Qt::AlignRight, 700},     {"dokument", Qt::AlignLeft, 1300},
    {"del.", Qt::AlignRight, 800},    {"edinica", Qt::AlignLeft, 3000},  {"dol`i", Qt::AlignRight, 1800},
    {"pobaruva", Qt::AlignRight, 1800}, {"saldo", Qt::AlignRight, 1800}, {"opis", Qt::AlignLeft, 4000},
    {"izdaden", Qt::AlignCenter, 1100}, {"dospeva", Qt::AlignCenter, 1100}, {"del.", Qt::AlignRight, 800},
    {"partner", Qt::AlignLeft, 1500},
};

}  // namespace

// The card lines as the grid shows them; an empty card shows one blank row
// under the titles.
class UnitCardModel : public finance::ColumnModel {
 public:
  explicit UnitCardModel(QObject* parent) : ColumnModel(kCols, parent) {}
  void setCard(const UnitCard* card) {
    beginResetModel();
    card_ = card;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    return card_ && !card_->lines.empty() ? static_cast<int>(card_->lines.size()) : 1;
  }

 protected:
  QVariant cell(int row, int column) const override {
    if (!card_ || row >= static_cast<int>(card_->lines.size())) return QString();
    const UnitCardLine& l = card_->lines[static_cast<size_t>(row)];
    switch (column) {
      case 0: return QString::number(row + 1);
      case 1: return value::date(l.datum);
      case 2: return l.vid;
      case 3: return QString::number(l.broj);
      case 4: return QString::number(l.stavka);
      case 5: return l.dokument;
      case 6: return QString::number(l.patnik);
      case 7: return l.patIme;
      case 8: return value::amount(l.dolzi);
      case 9: return value::amount(l.pobaruva);
      case 10: return value::amount(l.saldo);
      case 11: return l.opis;
      case 12: return value::date(l.datIzd);
      case 13: return value::date(l.datDos);
      case 14: return QString::number(l.partner);
      case 15: return l.dobIme;
    }
    return {};
  }

 private:
  const UnitCard* card_ = nullptr;
};

FrmKartPatnik::FrmKartPatnik(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  // The choices.
  auto* top = new QGridLayout;
  txtKonto_ = box(this, "txtKonto", 6);
  auto* cmdKonto1 = button(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtPatnik_ = box(this, "txtPatnik", 4, {}, Qt::AlignRight);
  cmdPatnik_ = button(this, "cmdPatnik", "...");
  lblImePatnik_ = label(this, "lblImePatnik", " ");
  txtPatnikK_ = box(this, "txtPatnikK", 4, {}, Qt::AlignRight);
  auto* cmdPatnikK = button(this, "cmdPatnikK", "...");
  lblImePatnikK_ = label(this, "lblImePatnikK", "");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  txtVidNalog1_ = box(this, "txtVidNalog1", 5);
  txtVidNalog2_ = box(this, "txtVidNalog2", 5);
  txtVidNalog2_->setReadOnly(true);
  txtVidNalog2_->setFocusPolicy(Qt::NoFocus);
  auto* cmdVidNalog = button(this, "cmdVidNalog", "...");
  holdsColumn(txtKonto_, "dNalog", "nalKonto");
  holdsValues(txtPatnik_, schema::ColType::Long, value::Format::Int, 4);
  holdsValues(txtPatnikK_, schema::ColType::Long, value::Format::Int, 4);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsColumn(txtVidNalog1_, "dNalog", "nalVid");
  holdsColumn(txtVidNalog2_, "dNalog", "nalVid");
  for (QLineEdit* b : {txtKonto_, txtPatnik_, txtPatnikK_, txtDatPoc_, txtDatZav_, txtVidNalog1_, txtVidNalog2_})
    b->setSizePolicy(QSizePolicy::Fixed, b->sizePolicy().verticalPolicy());
  auto* lblVidNalog = label(this, "lblVidNalog", " site");
  int r = 0;
  finance::codeRow(top, r++, label(this, "lblPatnik", "delovna edinica"), txtPatnik_, cmdPatnik_, lblImePatnik_, 3);
  finance::codeRow(top, r++, label(this, "lblPatnikK", "delovna edinica"), txtPatnikK_, cmdPatnikK, lblImePatnikK_, 3);
  finance::codeRow(top, r++, label(this, "lblKonto", "konto"), txtKonto_, cmdKonto1, lblImeKonto_, 3);
  auto* period = new QHBoxLayout;
  period->addWidget(label(this, "lblOd", "od:"));
  period->addWidget(txtDatPoc_);
  period->addWidget(label(this, "lblDo", "do:"));
  period->addWidget(txtDatZav_);
  period->addStretch();
  top->addWidget(label(this, "lblPeriod", "period"), r, 0);
  top->addLayout(period, r, 1, 1, 5);
  ++r;
  auto* kind = new QHBoxLayout;
  kind->addWidget(txtVidNalog1_);
  kind->addWidget(txtVidNalog2_);
  kind->addWidget(cmdVidNalog);
  kind->addWidget(lblVidNalog);
  kind->addStretch();
  top->addWidget(label(this, "lblVid", "vid nalog"), r, 0);
  top->addLayout(kind, r, 1, 1, 5);
  top->setColumnStretch(5, 1);

  optNalog_ = cyr::option(this, "optNalog", "nalog");
  optDok_ = cyr::option(this, "optDok", "dokument");
  QGroupBox* frame = cyr::optionFrame(this, "fraDatum", "ograni~i po datum na:", {optNalog_, optDok_});
  optNalog_->setChecked(true);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");

  auto* head = new QHBoxLayout;
  head->addLayout(top, 1);
  head->addWidget(frame);
  head->addWidget(cmdPregled_, 0, Qt::AlignBottom);
  main->addLayout(head);

  // The card.
  model_ = new UnitCardModel(this);
  model_->setCard(&card_);
  grid_ = resultGrid(this, "Grid1", model_, model_->widthsTw());
  main->addWidget(grid_, 1);

  // Totals and prints.
  auto* foot = new QHBoxLayout;
  cmdPecati_ = button(this, "cmdPecati", "bez del. partner");
  cmdSoPartner_ = button(this, "cmdSoPartner", "so del. partner");
  cmdQelvan_ = button(this, "cmdQelvan", "klasi 4 / 7 za Qelvan analitika");
  cmdQelvanZbirno_ = button(this, "cmdQelvanZbirno", "klasi 4 / 7 za Qelvan zbirno DE");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  txtDolzi_ = box(this, "txtDolzi", 32767, "0", Qt::AlignRight);
  txtPobaruva_ = box(this, "txtPobaruva", 32767, "0", Qt::AlignRight);
  txtSaldo_ = box(this, "txtSaldo", 32767, "0", Qt::AlignRight);
  for (QLineEdit* t : {txtDolzi_, txtPobaruva_, txtSaldo_}) {
    t->setReadOnly(true);
    holdsColumn(t, "dNalog", "nalDolzi", value::Format::Amount);
  }
  for (QPushButton* b : {cmdPecati_, cmdSoPartner_, cmdQelvan_, cmdQelvanZbirno_}) foot->addWidget(b);
  foot->addStretch();
  foot->addWidget(txtDolzi_);
  foot->addWidget(txtPobaruva_);
  foot->addWidget(txtSaldo_);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);

  // Pickers.
  connect(cmdKonto1, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, kPickKonto, "frmKplan1", this); });
  connect(cmdPatnik_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, kPickPatnik, "frmPatnik1", this); });
  connect(cmdPatnikK, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, kPickPatnikK, "frmPatnik1", this); });
  // Focus: the account is checked when the period is entered, the dates
  // when they are left.
  focus::onEnter(txtDatPoc_, [this] { kontoCheckOnPeriod(); });
  focus::onLeave(txtDatPoc_, [this] { ProveriDatum(txtDatPoc_->text(), kPrefixPocetenDatum, txtDatPoc_); });
  focus::onLeave(txtDatZav_, [this] { ProveriDatum(txtDatZav_->text(), kPrefixKraenDatum, txtDatZav_); });
  focus::onEnter(txtKonto_, [this] { txtKonto_->selectAll(); });
  focus::onEnter(txtVidNalog1_, [this] { txtVidNalog1_->selectAll(); });
  // Enter moves box to box.
  const std::pair<QLineEdit*, QWidget*> chain[] = {{txtKonto_, txtDatPoc_},        {txtDatPoc_, txtDatZav_},
                                                   {txtDatZav_, txtVidNalog1_},    {txtVidNalog1_, cmdPregled_},
                                                   {txtPatnik_, txtPatnikK_},      {txtPatnikK_, txtKonto_}};
  for (const auto& [from, to] : chain) {
    QWidget* next = to;
    connect(from, &QLineEdit::returnPressed, this, [next] { focus::moveFocus(next); });
  }
  auto recompute = [this] {
    grid_->setEnabled(false);
    Prikazi();
  };
  connect(cmdPregled_, &QPushButton::clicked, this, recompute);
  connect(optNalog_, &QRadioButton::clicked, this, recompute);
  connect(optDok_, &QRadioButton::clicked, this, recompute);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { pickRow(i.row()); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(UnitCardPrint::BezPartner); });
  connect(cmdSoPartner_, &QPushButton::clicked, this, [this] { print(UnitCardPrint::SoPartner); });
  connect(cmdQelvan_, &QPushButton::clicked, this, [this] { print(UnitCardPrint::Qelvan); });
  connect(cmdQelvanZbirno_, &QPushButton::clicked, this, [this] { print(UnitCardPrint::QelvanZbirno); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });

  placeCentered(this, kWidthTw, kHeightTw);

  // Loading.
  txtDatPoc_->setText("01-01-2000");
  txtDatZav_->setText(value::date(firma().RabotenDatum));
  txtKonto_->setText("12000");
  txtPatnik_->setText("0");
  txtPatnikK_->setText(QString::number(kUnitAll));
  for (QLineEdit* t : {txtDolzi_, txtPobaruva_, txtSaldo_}) t->setText("0");
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPecati_, cmdQelvan_, cmdSoPartner_, grid_})
    w->setEnabled(false);
  if (std::optional<CardRequest> req = takeRequest(kName)) applyRequest(*req);
}

FrmKartPatnik::~FrmKartPatnik() = default;

bool FrmKartPatnik::journalLinked() const { return !journal_.isNull(); }

void FrmKartPatnik::applyRequest(const CardRequest& r) {
  switch (r.road) {
    case Road::Nalog:
      // On the journal entry window's line: its account and its one unit.
      journal_ = r.opener;
      txtKonto_->setText(r.konto);
      txtPatnik_->setEnabled(true);
      txtPatnik_->setText(QString::number(r.patnik));
      txtPatnikK_->setText(QString::number(r.patnik));
      break;
    case Road::SpecPatnik:
      // On a line of the summary by business unit, over its period.
      txtKonto_->setText(r.konto);
      txtPatnik_->setEnabled(true);
      txtPatnik_->setText(QString::number(r.patnik));
      txtPatnikK_->setText(QString::number(r.patnikDo > 0 ? r.patnikDo : r.patnik));
      if (!r.datPoc.isEmpty()) txtDatPoc_->setText(r.datPoc);
      if (!r.datZav.isEmpty()) txtDatZav_->setText(r.datZav);
      break;
    default:
      // No other window opens this card.
      return;
  }
  Prikazi();
}

void FrmKartPatnik::kontoCheckOnPeriod() {
  cmdPatnik_->setEnabled(false);
  txtPatnik_->setEnabled(false);
  const QString konto = txtKonto_->text();
  if (konto.isEmpty()) {
    requestPick(Caller::Kartica, kPickKonto, "frmKplan1", this);
    return;
  }
  Result err;
  const std::optional<finance::Account> a = finance::account(bazaFirma(), konto, &err);
  if (!reportResult(err)) return;
  if (!a) {
    requestPick(Caller::Kartica, kPickKonto, "frmKplan1", this);
    return;
  }
  cyr::setCaption(lblImeKonto_, a->naziv);
  if (!a->knizi) {
    msgBox(kMsgKontoKnizi, MsgIcon::Information, kTitleKonto);
    focus::keepFocus(txtKonto_);
    return;
  }
  if (a->partner) {
    cmdPatnik_->setEnabled(true);
    txtPatnik_->setEnabled(true);
  }
}

std::optional<std::pair<qint64, qint64>> FrmKartPatnik::unitBounds() {
  if (txtPatnik_->text().trimmed().isEmpty()) txtPatnik_->setText("0");
  if (txtPatnikK_->text().trimmed().isEmpty()) txtPatnikK_->setText(QString::number(kUnitAll));
  const std::optional<qint64> od = readUnitBox(txtPatnik_->text(), 0);
  if (!od) {
    msgBox(badUnitMessage(txtPatnik_->text()), MsgIcon::Information);
    focus::moveFocus(txtPatnik_->isEnabled() ? txtPatnik_ : txtPatnikK_);
    return std::nullopt;
  }
  const std::optional<qint64> doo = readUnitBox(txtPatnikK_->text(), kUnitAll);
  if (!doo) {
    msgBox(badUnitMessage(txtPatnikK_->text()), MsgIcon::Information);
    focus::moveFocus(txtPatnikK_);
    return std::nullopt;
  }
  return std::pair{*od, *doo};
}

void FrmKartPatnik::stopEarly() {
  // Nothing of an earlier card stays to be printed or summed.
  card_ = UnitCard{};
  model_->setCard(&card_);
  TotalBoxes{txtDolzi_, txtPobaruva_, txtSaldo_}.show(Money(), Money());
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPecati_, cmdQelvan_, cmdSoPartner_, grid_})
    w->setEnabled(false);
}

void FrmKartPatnik::Prikazi() {
  BusyCursor busy;

  UnitCardFilter f;
  f.konto = txtKonto_->text();
  f.poDokument = optDok_->isChecked();
  // The kinds: the one typed, or all.
  std::tie(f.vidOd, f.vidDo) = kindBounds(txtVidNalog1_->text());
  txtVidNalog2_->setText(f.vidDo);
  // The grid shows its titles and one blank row until the card is read.
  card_ = UnitCard{};
  model_->setCard(&card_);

  // No query runs with a value that is not one.
  f.od = value::readDate(txtDatPoc_->text());
  if (!f.od.isValid()) {
    stopEarly();
    ProveriDatum(txtDatPoc_->text(), kPrefixPocetenDatum, txtDatPoc_);
    return;
  }
  f.doo = value::readDate(txtDatZav_->text());
  if (!f.doo.isValid()) {
    stopEarly();
    ProveriDatum(txtDatZav_->text(), kPrefixKraenDatum, txtDatZav_);
    return;
  }
  const std::optional<std::pair<qint64, qint64>> units = unitBounds();
  if (!units) {
    stopEarly();
    return;
  }

  Result err;
  const std::optional<finance::Account> a = finance::account(bazaFirma(), f.konto, &err);
  if (!reportResult(err)) {
    stopEarly();
    return;
  }
  if (!a) {
    msgBox(kMsgKonto, MsgIcon::Information, kTitleKonto);
    stopEarly();
    return;
  }
  // An account that takes no postings is taken as the leading digits of
  // those that do.
  cyr::setCaption(lblImeKonto_, a->naziv);

  bool accepted = true;
  f.patnikOd = units->first;
  f.patnikDo = units->second;
  if (f.patnikDo < f.patnikOd) {
    f.patnikDo = kUnitAll;
    txtPatnikK_->setText(QString::number(kUnitAll));
  }
  // A bound's unit by its name on `name`; an unknown one asks the list under
  // `pick`.  False when the read failed (reported).
  const auto unitShown = [&](qint64 patnik, std::uint8_t pick, QLabel* name) {
    const std::optional<QString> n = finance::unitName(bazaFirma(), patnik, &err);
    if (!reportResult(err)) return false;
    if (!n) {
      requestPick(Caller::Kartica, pick, "frmPatnik1", this);
      accepted = false;
    } else {
      cyr::setCaption(name, *n);
    }
    return true;
  };
  bool readOk = unitShown(f.patnikOd, kPickPatnik, lblImePatnik_);
  // The upper bound of every unit, and 2999, are taken as they are.
  if (readOk && f.patnikDo < kUnitAll && f.patnikDo != kUnitUnchecked)
    readOk = unitShown(f.patnikDo, kPickPatnikK, lblImePatnikK_);
  if (!readOk || !accepted) {
    stopEarly();
    return;
  }

  ResultOf<UnitCard> read = readUnitCard(bazaFirma(), f);
  if (!reportResult(read)) {
    stopEarly();
    return;
  }
  card_ = std::move(read.value);
  showCard();
}

void FrmKartPatnik::showCard() {
  model_->setCard(&card_);
  TotalBoxes{txtDolzi_, txtPobaruva_, txtSaldo_}.show(card_.dolzi, card_.pobaruva);
  if (card_.anyAmount())
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPecati_, cmdQelvan_, cmdSoPartner_, grid_})
      w->setEnabled(true);
}

void FrmKartPatnik::pickRow(int row) {
  if (!journalLinked() || !grid_->isEnabled()) return;
  if (row < 0 || row >= static_cast<int>(card_.lines.size())) return;
  const UnitCardLine& l = card_.lines[static_cast<size_t>(row)];
  auto* journal = qobject_cast<QWidget*>(journal_.data());
  if (!journal) return;
  Firma& fi = firma();
  fi.caller(Caller::Nalog) = 0;
  fi.caller(Caller::Kartica) = kHandedBack;
  // The line's document and unit into the line being entered.
  setControlValue(journal->findChild<QWidget*>("txtDokument"), l.dokument);
  setControlValue(journal->findChild<QWidget*>("txtPatnik"), QString::number(l.patnik));
  setControlValue(journal->findChild<QWidget*>("lblDelEdinica"), l.patIme);
  QPointer<QWidget> opis = journal->findChild<QWidget*>("txtOpis");
  QPointer<QWidget> j = journal;
  close();
  if (j) dx::activateWindow(j);
  if (opis && opis->isEnabled()) focus::moveFocusLater(opis);
}

void FrmKartPatnik::exitClicked() {
  firma().caller(Caller::Kartica) = 0;
  if (auto* journal = qobject_cast<QWidget*>(journal_.data())) {
    firma().caller(Caller::Nalog) = 0;
    firma().caller(Caller::Kartica) = kClosedOnJournal;
    QPointer<QWidget> dok = journal->findChild<QWidget*>("txtDokument");
    QPointer<QWidget> j = journal;
    close();
    if (j) dx::activateWindow(j);
    if (dok && dok->isEnabled()) focus::moveFocusLater(dok);
    return;
  }
  close();
}

std::optional<UnitCardFilter> FrmKartPatnik::printFilter() {
  UnitCardFilter f;
  f.konto = txtKonto_->text();
  f.poDokument = optDok_->isChecked();
  std::tie(f.vidOd, f.vidDo) = kindBounds(txtVidNalog1_->text());
  f.od = value::readDate(txtDatPoc_->text());
  if (!f.od.isValid()) {
    ProveriDatum(txtDatPoc_->text(), kPrefixPocetenDatum, txtDatPoc_);
    return std::nullopt;
  }
  f.doo = value::readDate(txtDatZav_->text());
  if (!f.doo.isValid()) {
    ProveriDatum(txtDatZav_->text(), kPrefixKraenDatum, txtDatZav_);
    return std::nullopt;
  }
  const std::optional<std::pair<qint64, qint64>> units = unitBounds();
  if (!units) return std::nullopt;
  f.patnikOd = units->first;
  f.patnikDo = units->second;
  return f;
}

void FrmKartPatnik::print(UnitCardPrint p) {
  if (p == UnitCardPrint::Qelvan || p == UnitCardPrint::QelvanZbirno)
    msgBox(kMsgQelvan, MsgIcon::None, kTitleQelvan);
  const std::optional<UnitCardFilter> f = printFilter();
  if (!f) return;
  report::Launch l = report::Launch::forSession(unitCardTemplate(p));
  const QString company = report::companyData();
  l.dataFiles[0] = company;
  l.dataFiles[1] = report::parameterData();
  l.dataFiles[2] = company;
  l.dataFiles[3] = unitCardNamesPartners(p) ? company : QString();
  l.dataFiles[4] = unitCardNamesChart(p) ? company : QString();
  const std::vector<QString> sorts = unitCardSorts(p);
  for (size_t i = 0; i < sorts.size() && i < l.sortFields.size(); ++i) l.sortFields[i] = sorts[i];
  l.naslov = unitCardNaslov(*f, {cyr::caption(lblImePatnik_), cyr::caption(lblImeKonto_)});
  l.formula = unitCardFormula(p, *f);
  report::showReport(l, this);
}

}  // namespace dx::cards
