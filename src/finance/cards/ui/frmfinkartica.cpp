#include "finance/cards/ui/frmfinkartica.h"
#include "finance/cards/ui/summary_grid.h"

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
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/shown_texts.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/core/journal_table.h"
#include "finance/ui/column_model.h"
#include "finance/ui/frmnalog.h"
#include "finance/ui/journal_ui.h"

namespace dx::cards {

using finance::box;
using finance::button;
using finance::cyrText;
using finance::display;
using finance::label;

// ------------------------------------------------------------------ the grid

namespace {

const finance::GridColumnDef kColumns[] = {
    {" # ", Qt::AlignLeft, 400},         {"dat.nalog", Qt::AlignHCenter, 1050}, {"vid", Qt::AlignRight, 600},
    {"broj", Qt::AlignLeft, 800},        {"stav", Qt::AlignRight, 600},         {"dokument", Qt::AlignLeft, 2000},
    {"part", Qt::AlignRight, 720},       {"ner", Qt::AlignLeft, 2600},          {"deviza", Qt::AlignLeft, 700},
    {"dol`i", Qt::AlignRight, 1600},     {"pobaruva", Qt::AlignRight, 1600},    {"saldo", Qt::AlignRight, 1600},
    {"opis", Qt::AlignLeft, 4000},       {"izdaden", Qt::AlignLeft, 1100},      {"dospeva", Qt::AlignHCenter, 1100},
    {"konto", Qt::AlignLeft, 600},       {"pat", Qt::AlignRight, 600},          {"nik", Qt::AlignLeft, 2100},
    {"konto", Qt::AlignLeft, 1000},
};

}  // namespace

class CardLinesModel : public finance::ColumnModel {
 public:
  CardLinesModel(const Card& card, QObject* parent) : ColumnModel(kColumns, parent), card_(card) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(card_.lines.size());
  }
  // The lines were replaced: each text is made anew.
  void reload() {
    beginResetModel();
    shown_.clear();
    endResetModel();
  }

 protected:
  QVariant cell(int row, int column) const override {
    return shown_.text(row, column, [&] { return text(row, column); });
  }

 private:
  QString text(int r, int c) const {
    const CardLine& l = card_.lines[r];
    switch (c) {
      case 0: return QString::number(r + 1);
      case 1: return value::date(l.datum);
      case 2: return l.vid;
      case 3: return QString::number(l.broj);
      case 4: return QString::number(l.stavka);
      case 5: return l.dokument;
      case 6: return QString::number(l.partner);
      case 7: return l.imePartner;
      case 8: return l.deviza;
      case 9: return value::amount(l.dolzi);
      case 10: return value::amount(l.pobaruva);
      case 11: return value::amount(l.saldo);
      case 12: return l.opis;
      case 13: return value::date(l.datIzd);
      case 14: return value::date(l.datDos);
      case 15: return l.konto;
      case 16: return QString::number(l.patnik);
      case 17: return l.imePatnik;
      case 18: return l.konto;
    }
    return {};
  }

  const Card& card_;
  mutable ShownTexts shown_{19};
};

// ------------------------------------------------------------------ window

namespace {

QString startOfPeriod() { return QStringLiteral("01-01-2000"); }
QString endOfPeriod() { return value::date(QDate(firma().AktivnaGodina, 12, 31)); }

}  // namespace

FrmFinKartica::FrmFinKartica(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);
  auto* head = new QGridLayout;

  txtKonto_ = box(this, "txtKonto", nalog::kKontoWidth);
  cmdKonto1_ = button(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtDatPoc_ = periodBox(this, "txtDatPoc", 2, kMsgBadStart);
  txtDatZav_ = periodBox(this, "txtDatZav", 4, kMsgBadEnd);
  txtSifDob_ = box(this, "txtSifDob", 9, "0", Qt::AlignRight);
  cmdDobkup_ = button(this, "cmdDobkup", "...");
  lblImeDob_ = label(this, "lblImeDob", " ");
  txtPatnik_ = box(this, "txtPatnik", 5, "0", Qt::AlignRight);
  txtPatnik1_ = box(this, "txtPatnik1", 5, QString::number(kAllUnitsTo), Qt::AlignRight);
  txtPatnik1_->setReadOnly(true);
  cmdPatnik_ = button(this, "cmdPatnik", "...");
  txtVidNalog1_ = box(this, "txtVidNalog1", nalog::kVidWidth, " ");
  txtVidNalog2_ = box(this, "txtVidNalog2", nalog::kVidWidth, kAllKindsTo);
  txtVidNalog2_->setReadOnly(true);
  cmdVidNalog_ = button(this, "cmdVidNalog", "...");
  lblVidNalog_ = label(this, "lblVidNalog", " site");
  txtDeviza_ = box(this, "txtDeviza", nalog::kDevizaWidth);
  cmdDeviza_ = button(this, "cmdDeviza", "...");
  lblImeDeviza_ = label(this, "lblImeDeviza", " ");
  holdsColumn(txtKonto_, nalog::kTable, nalog::kKonto);
  holdsColumn(txtVidNalog1_, nalog::kTable, nalog::kVid);
  holdsColumn(txtVidNalog2_, nalog::kTable, nalog::kVid);
  holdsColumn(txtDeviza_, nalog::kTable, nalog::kDeviza);
  holdsColumn(txtSifDob_, nalog::kTable, nalog::kPartner);
  holdsColumn(txtPatnik_, nalog::kTable, nalog::kPatnik);
  holdsColumn(txtPatnik1_, nalog::kTable, nalog::kPatnik);
  for (QLabel* l : {lblImeKonto_, lblImeDob_}) l->setMinimumWidth(260);

  int row = 0;
  finance::codeRow(head, row++, label(this, "Label5", "konto"), txtKonto_, cmdKonto1_, lblImeKonto_);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addWidget(label(this, "Label4", "period"), row, 0);
  head->addLayout(period, row++, 1, 1, 3);
  finance::codeRow(head, row++, label(this, "Label3", "del. partner"), txtSifDob_, cmdDobkup_, lblImeDob_);
  auto* units = new QHBoxLayout;
  units->addWidget(txtPatnik_);
  units->addWidget(txtPatnik1_);
  units->addWidget(cmdPatnik_);
  units->addStretch(1);
  head->addWidget(label(this, "Label2", "del.edini."), row, 0);
  head->addLayout(units, row++, 1, 1, 3);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(txtVidNalog1_);
  kinds->addWidget(txtVidNalog2_);
  kinds->addWidget(cmdVidNalog_);
  kinds->addWidget(lblVidNalog_, 1);
  head->addWidget(label(this, "Label1", "vid nalog"), row, 0);
  head->addLayout(kinds, row++, 1, 1, 3);
  finance::codeRow(head, row++, label(this, "lblDeviza", "deviza"), txtDeviza_, cmdDeviza_, lblImeDeviza_);
  head->setColumnStretch(3, 1);

  optDenari_ = cyr::option(this, "optDenari", "denari");
  optDevizi_ = cyr::option(this, "optDevizi", "devizi");
  optAnal_ = cyr::option(this, "optAnal", "so");
  optKonto_ = cyr::option(this, "optKonto", "bez");
  optNalog_ = cyr::option(this, "optNalog", "na nalog");
  optDokument_ = cyr::option(this, "optDokument", "na dokument");
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  auto* frames = new QVBoxLayout;
  frames->addWidget(cyr::optionFrame(this, "Frame1", {}, {optDenari_, optDevizi_}, Qt::Horizontal));
  frames->addWidget(cyr::optionFrame(this, "Frame2", "pod anal.", {optAnal_, optKonto_}, Qt::Horizontal));
  frames->addWidget(cyr::optionFrame(this, "Frame3", "ograni~i po data", {optNalog_, optDokument_}, Qt::Horizontal));
  // Checked once each pair stands in its own frame.
  optDenari_->setChecked(true);
  optKonto_->setChecked(true);
  optDokument_->setChecked(true);
  frames->addWidget(cmdPregled_);
  frames->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(frames);
  main->addLayout(top);

  model_ = new CardLinesModel(card_, this);
  grid_ = resultGrid(this, "Grid1", model_, model_->widthsTw());
  main->addWidget(grid_, 1);

  auto* bottom = new QHBoxLayout;
  cmdPecati_ = button(this, "cmdPecati", "zb.kartica bez del.edin.");
  cmdSoPatnik_ = button(this, "cmdSoPatnik", "zb.kartica  so del.edin.");
  cmdZbirna_ = button(this, "cmdZbirna", "edine~ni kartici");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  txtDolzi_ = display(this, "txtDolzi", "0");
  txtPobaruva_ = display(this, "txtPobaruva", "0");
  txtSaldo_ = display(this, "txtSaldo", "0");
  for (QLineEdit* t : {txtDolzi_, txtPobaruva_, txtSaldo_}) {
    t->setAlignment(Qt::AlignRight);
    holdsValues(t, schema::ColType::Money);
  }
  for (QPushButton* b : {cmdPecati_, cmdSoPatnik_, cmdZbirna_}) bottom->addWidget(b);
  bottom->addStretch(1);
  for (QLineEdit* t : {txtDolzi_, txtPobaruva_, txtSaldo_}) bottom->addWidget(t);
  bottom->addWidget(cmdIzlez_);
  main->addLayout(bottom);

  // The keyboard path: account, start, end, partner, currency, Show.
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(cmdPregled_);
  setKeyRule(txtSifDob_, {.allowed = kSetDigits, .successor = cmdPregled_});
  setKeyRule(txtPatnik_, KeyRule::enterOnly(cmdPregled_));
  setKeyRule(txtVidNalog1_, KeyRule::enterOnly(cmdPregled_));
  setKeyRule(txtDeviza_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtDatPoc_, [this] { accountCheck(); });
  focus::onLeave(txtSifDob_, [this] {
    if (txtSifDob_->text().trimmed().isEmpty()) txtSifDob_->setText("0");
  });

  connect(cmdKonto1_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 1, "frmKplan1", this); });
  connect(cmdDobkup_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 1, "frmDelPar1", this); });
  connect(cmdDeviza_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 1, "frmDeviza1", this); });
  connect(cmdPatnik_, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 3, "frmPatnik1", this); });
  connect(cmdVidNalog_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, 11, "frmVidNalog1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] {
    grid_->setEnabled(false);
    Prikazi();
  });
  for (QRadioButton* o : {optDenari_, optDevizi_, optAnal_, optKonto_, optNalog_, optDokument_})
    connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { lineChosen(i.row()); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(CardPrint::BezPatnik); });
  connect(cmdSoPatnik_, &QPushButton::clicked, this, [this] { print(CardPrint::SoPatnik); });
  connect(cmdZbirna_, &QPushButton::clicked, this, [this] { print(CardPrint::Zbirna); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  placeTopCentred(this, kWidthTw, kHeightTw);
  load();
}

FrmFinKartica::~FrmFinKartica() = default;

void FrmFinKartica::load() {
  txtDatPoc_->setText(startOfPeriod());
  txtDatZav_->setText(endOfPeriod());
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDobkup_, txtSifDob_, cmdPecati_, cmdZbirna_, cmdSoPatnik_,
                                                    grid_})
    w->setEnabled(false);
  setCurrencyControls(false);

  const std::optional<CardRequest> r = takeRequest(kName);
  if (!r) return;
  const std::optional<RoadCopy> c = roadCopy(*r);
  if (!c) return;
  road_ = r->road;
  opener_ = r->opener;
  txtKonto_->setText(c->konto);
  txtSifDob_->setText(QString::number(c->partner));
  if (c->datPoc && !c->datPoc->isEmpty()) txtDatPoc_->setText(*c->datPoc);
  if (c->datZav && !c->datZav->isEmpty()) txtDatZav_->setText(*c->datZav);
  if (c->deviza) txtDeviza_->setText(*c->deviza);
  // The currency view is selected even while its button stays disabled.
  if (c->devizi) optDevizi_->setChecked(true);
  txtSifDob_->setEnabled(true);
  Prikazi();
}

void FrmFinKartica::setCurrencyControls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDeviza_, txtDeviza_, optDevizi_}) w->setEnabled(on);
}

void FrmFinKartica::accountCheck() {
  cmdDobkup_->setEnabled(false);
  txtSifDob_->setEnabled(false);
  if (!road_) {
    txtSifDob_->setText("0");
    cyr::setCaption(lblImeDob_, " ");
  }
  if (txtKonto_->text().isEmpty()) {
    requestPick(Caller::Kartica, 1, "frmKplan1", this);
    return;
  }
  Result err;
  current_ = finance::account(bazaFirma(), txtKonto_->text(), &err);
  if (!err.isOk()) {
    reportResult(err);
    return;
  }
  if (!current_) {
    requestPick(Caller::Kartica, 1, "frmKplan1", this);
    return;
  }
  cyr::setCaption(lblImeKonto_, current_->naziv);
  if (current_->partner) {
    cmdDobkup_->setEnabled(true);
    txtSifDob_->setEnabled(true);
  }
  // Nothing shuts the currency controls again while the window is open.
  if (current_->devizno) setCurrencyControls(true);
  txtDatZav_->setSuccessor(current_->partner ? static_cast<QWidget*>(txtSifDob_) : cmdPregled_);
  KeyRule digits = *keyRule(txtSifDob_);
  digits.successor = current_->devizno ? static_cast<QWidget*>(txtDeviza_) : cmdPregled_;
  setKeyRule(txtSifDob_, digits);
}

void FrmFinKartica::clearCard() {
  // A grid already empty stays as it is (no new layout of nothing).
  const bool shown = !card_.lines.empty();
  card_ = Card();
  if (shown) model_->reload();
  showTotals();
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPecati_, cmdSoPatnik_, cmdZbirna_}) w->setEnabled(false);
}

void FrmFinKartica::showTotals() {
  TotalBoxes{txtDolzi_, txtPobaruva_, txtSaldo_}.show(card_.dolzi, card_.pobaruva);
}

void FrmFinKartica::Prikazi() {
  BusyCursor busy;
  // A code of three digits or fewer is a synthetic account: every account
  // that begins with it.
  if (txtKonto_->text().size() < 4) optAnal_->setChecked(true);
  txtVidNalog2_->setText(kindsTo(txtVidNalog1_->text()));
  clearCard();

  const QString konto = txtKonto_->text();
  Result err;
  // The partner the box names is read with the account (one request); it
  // is used only once the account and the boxes before it are found right.
  // An empty box reads as partner 0, as it is filled in below.
  const std::optional<qint64> partnerTyped =
      txtSifDob_->text().trimmed().isEmpty() ? std::optional<qint64>(0) : wholeBox(txtSifDob_->text());
  std::optional<finance::Account> acc;
  std::optional<finance::Partner> named;
  if (partnerTyped) {
    if (std::optional<finance::AccountWithPartner> a =
            finance::accountWithPartner(bazaFirma(), konto, *partnerTyped, &err)) {
      acc = std::move(a->account);
      named = std::move(a->partner);
    }
  } else {
    acc = finance::account(bazaFirma(), konto, &err);
  }
  if (!err.isOk()) {
    reportResult(err);
    return;
  }
  if (!acc) {
    msgBox(kMsgChooseAccount, MsgIcon::Information, kTitleBadAccount);
    return;
  }
  current_ = acc;
  cyr::setCaption(lblImeKonto_, acc->naziv);
  if (txtDeviza_->text().trimmed().isEmpty()) cyr::setCaption(lblImeDeviza_, kSiteDevizi);

  if (txtPatnik_->text().trimmed().isEmpty()) txtPatnik_->setText("0");
  const std::optional<qint64> patnik = wholeBox(txtPatnik_->text());
  if (!patnik) {
    msgBox(kMsgBadUnit + txtPatnik_->text(), MsgIcon::Information);
    return;
  }
  txtPatnik1_->setText(QString::number(unitsTo(*patnik)));
  if (acc->partner && txtSifDob_->text().trimmed().isEmpty()) txtSifDob_->setText("0");
  const std::optional<qint64> partner = wholeBox(txtSifDob_->text());
  if (!partner) {
    msgBox(kMsgBadPartner + txtSifDob_->text(), MsgIcon::Information);
    return;
  }
  if (acc->partner) cyr::setCaption(lblImeDob_, named ? named->ime : QString(kZbirnaKartica));
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return;
  const QDate od = value::readDate(txtDatPoc_->text()), doo = value::readDate(txtDatZav_->text());

  CardFilter f;
  f.konto = konto;
  f.prefix = optAnal_->isChecked();
  f.od = od;
  f.doo = doo;
  f.poDokument = !optNalog_->isChecked();
  f.vidOd = txtVidNalog1_->text().isEmpty() ? QStringLiteral(" ") : txtVidNalog1_->text();
  f.vidDo = txtVidNalog2_->text();
  f.patnikOd = *patnik;
  f.patnikDo = unitsTo(*patnik);
  f.partner = *partner;
  // A currency box of blanks names no currency.
  f.deviza = txtDeviza_->text().trimmed().isEmpty() ? QString() : txtDeviza_->text();
  f.devizi = optDevizi_->isChecked();
  ResultOf<Card> c = readCard(bazaFirma(), f);
  if (!reportResult(c)) return;
  if (c.value.tooMany) {
    msgBox(kMsgTooManyLines, MsgIcon::Information, kTitleTooManyLines);
    return;
  }
  card_ = std::move(c.value);
  kontoShown_ = konto;
  model_->reload();
  showTotals();
  const bool amounts = card_.hasAmounts();
  for (QWidget* w : std::initializer_list<QWidget*>{cmdPecati_, cmdSoPatnik_, cmdZbirna_})
    w->setEnabled(amounts);
  if (amounts) grid_->setEnabled(true);
}

void FrmFinKartica::lineChosen(int row) {
  // Only the journal entry window that opened the card takes a line, and
  // only while it is open.
  auto* nalog = road_ == Road::Nalog ? qobject_cast<finance::FrmNalog*>(opener_.data()) : nullptr;
  if (!nalog || row < 0 || row >= brojStavki()) return;
  const CounterEntry e = counterEntry(kontoShown_, card_.lines[row]);
  firma().caller(Caller::Nalog) = 0;
  firma().caller(Caller::Kartica) = 7;
  road_.reset();
  nalog->takeCounterEntry(e.dokument, e.patnik, e.dolzi, e.pobaruva);
  closeWindow(this);
}

void FrmFinKartica::exitClicked() {
  firma().RezimDatum = 0;
  firma().caller(Caller::Faktura) = 0;
  QPointer<QObject> opener = opener_;
  const std::optional<Road> road = road_;
  firma().caller(Caller::Nalog) = 0;
  firma().caller(Caller::Kartica) = 0;
  if ((road == Road::SpecDenari || road == Road::SpecDevizi) && opener) bringBack(opener, "cmdPregled");
  // The journal entry window keeps the line being entered.
  if (road == Road::Nalog && opener) backToJournal(opener);
  closeWindow(this);
}

CardHeader FrmFinKartica::header() const {
  CardHeader h;
  h.datPoc = txtDatPoc_->text();
  h.datZav = txtDatZav_->text();
  h.konto = txtKonto_->text();
  h.imeDob = cyr::caption(lblImeDob_);
  h.imeKonto = cyr::caption(lblImeKonto_);
  h.deviza = txtDeviza_->text();
  h.sifDob = txtSifDob_->text();
  h.devizi = optDevizi_->isChecked();
  return h;
}

void FrmFinKartica::print(CardPrint p) {
  const CardHeader h = header();
  if (!wholeBox(h.sifDob)) {
    msgBox(kMsgBadPartner + h.sifDob, MsgIcon::Information);
    return;
  }
  if (!periodHoldsDates(h.datPoc, h.datZav)) return;
  report::Launch l = report::Launch::forSession(cardTemplate(p));
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  if (p == CardPrint::Zbirna) l.dataFiles[2] = report::companyData();
  l.naslov = cardNaslov(h);
  if (!report::polniIzlez(cardIzlezRows(card_.lines), cardIzlezColumns())) return;
  report::showReport(l, this);
}

}  // namespace dx::cards
