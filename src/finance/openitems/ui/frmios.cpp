#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/openitems/ui/frmios.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/shown_texts.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_lookups.h"
#include "finance/ui/frmnalog.h"
#include "finance/ui/journal_ui.h"

namespace dx::openitems {

using cards::CardRequest;
using cards::Road;
using finance::box;
using finance::button;
using finance::cyrText;
using finance::label;

// ------------------------------------------------------------------ the grid

// The rows of datIOS in the order written, read a page at a time.  After a
// computation that wrote nothing the grid keeps its earlier number of rows,
// blank under the titles.
class IosModel : public QAbstractTableModel {
 public:
  static constexpr int kPage = 500;
  explicit IosModel(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(items_.size()) + blank_;
  }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 15; }
  bool canFetchMore(const QModelIndex& p) const override {
    return !p.isValid() && static_cast<int>(items_.size()) < total_;
  }
  void fetchMore(const QModelIndex& p) override {
    if (p.isValid()) return;
    ResultOf<std::vector<Item>> more =
        readItems(bazaNaslov(), static_cast<int>(items_.size()) + 1, kPage);
    if (!reportResult(more) || more.value.empty()) {
      total_ = static_cast<int>(items_.size());
      return;
    }
    const int before = static_cast<int>(items_.size());
    beginInsertRows({}, before, before + static_cast<int>(more.value.size()) - 1);
    for (Item& i : more.value) items_.push_back(std::move(i));
    endInsertRows();
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    // The header asks for its captions at every layout and paint: each is
    // made in the display font's letters once.
    static const std::array<QString, 15> titles = [] {
      const char* const t[] = {" # ",  "del.",  "partner",  "dokument", "izdaden", "dospeva", "vid", "broj",
                               "stav", "dev.", "dol`i",    "pobaruva", "saldo",   "pat",     "nik"};
      std::array<QString, 15> a;
      for (size_t i = 0; i < a.size(); ++i) a[i] = cyrText(t[i]);
      return a;
    }();
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 15) return titles[static_cast<size_t>(s)];
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= static_cast<int>(items_.size())) return {};
    if (role == Qt::TextAlignmentRole) return alignment(i.column());
    if (role != Qt::DisplayRole) return {};
    return shownText(i.row(), i.column());
  }
  // Every role a view asks for at once (its delegate's painting and the
  // grid's fitting ask for several): a cell has only its text and its
  // alignment, the rest are empty.
  void multiData(const QModelIndex& i, QModelRoleDataSpan roles) const override {
    const bool cell = i.isValid() && i.row() < static_cast<int>(items_.size());
    for (QModelRoleData& d : roles) {
      if (cell && d.role() == Qt::DisplayRole) d.setData(shownText(i.row(), i.column()));
      else if (cell && d.role() == Qt::TextAlignmentRole) d.setData(alignment(i.column()));
      else if (d.data().isValid()) d.clearData();
    }
  }
  // Each column's alignment, made once.
  static const QVariant& alignment(int c) {
    static const std::array<QVariant, 16> all = [] {
      std::array<QVariant, 16> a;
      for (int k = 0; k < 16; ++k) {
        Qt::Alignment h = Qt::AlignLeft;
        if (k == 1 || k == 6 || k == 8 || k == 10 || k == 11 || k == 12 || k == 13) h = Qt::AlignRight;
        if (k == 4 || k == 5 || k == 9) h = Qt::AlignHCenter;
        a[static_cast<size_t>(k)] = QVariant::fromValue(h | Qt::AlignVCenter);
      }
      return a;
    }();
    return all[static_cast<size_t>(c >= 0 && c < 15 ? c : 15)];
  }
  const QString& shownText(int r, int c) const {
    return shown_.text(r, c, [&] { return text(r, c); });
  }
  QString text(int r, int c) const {
    const Item& t = items_[r];
    switch (c) {
      case 0: return QString::number(r + 1);
      case 1: return QString::number(t.partner);
      case 2: return t.imePartner;
      case 3: return t.brojDok;
      case 4: return value::date(t.datum);
      case 5: return value::date(t.dospeva);
      case 6: return t.vidNalog;
      case 7: return QString::number(t.brojNalog);
      case 8: return QString::number(t.stavka);
      case 9: return denari_ ? QStringLiteral(" ") : t.deviza;
      case 10: return value::amount(t.dolzi);
      case 11: return value::amount(t.pobaruva);
      case 12: return value::amount(t.saldo());
      case 13: return QString::number(t.patnik);
      case 14: return t.imePatnik;
    }
    return {};
  }
  // Reads datIOS anew: its first page now, the rest as the grid scrolls;
  // or shows `computed`, the rows just written into it.
  void reload(bool denari, std::vector<Item>* computed = nullptr) {
    beginResetModel();
    shown_.clear();
    const int before = rowCount();
    items_.clear();
    denari_ = denari;
    if (computed) {
      items_ = std::move(*computed);
      total_ = static_cast<int>(items_.size());
    } else {
      ResultOf<int> n = countItems(bazaNaslov());
      total_ = reportResult(n) ? n.value : 0;
      if (total_ > 0) {
        ResultOf<std::vector<Item>> first = readItems(bazaNaslov(), 1, kPage);
        if (reportResult(first)) items_ = std::move(first.value);
      }
    }
    blank_ = total_ == 0 ? before : 0;
    endResetModel();
  }
  const Item* item(int row) const {
    return row >= 0 && row < static_cast<int>(items_.size()) ? &items_[row] : nullptr;
  }
  // The rows shown, as far as they are read (all of those just computed).
  const std::vector<Item>& items() const { return items_; }

 private:
  mutable ShownTexts shown_{15};
  std::vector<Item> items_;
  int total_ = 0;
  int blank_ = 0;
  bool denari_ = true;
};

// ------------------------------------------------------------------ building

namespace {

using cyr::option;

QGroupBox* frame(QWidget* parent, const char* name, QRadioButton* a, QRadioButton* b) {
  auto* f = new QGroupBox(parent);
  f->setObjectName(name);
  auto* l = new QVBoxLayout(f);
  l->setContentsMargins(4, 2, 4, 2);
  l->addWidget(a);
  l->addWidget(b);
  return f;
}

}  // namespace

FrmIOS::FrmIOS(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  auto* boxes = new QGridLayout;
  txtKonto_ = box(this, "txtKonto", 10, "12000");
  cmdKonto1_ = button(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  txtSifDob_ = box(this, "txtSifDob", 10, "0", Qt::AlignRight);
  cmdDobkup_ = button(this, "cmdDobkup", "...");
  lblImeDob_ = label(this, "lblImeDob", " ");
  txtDeviza_ = box(this, "txtDeviza", 3);
  cmdDeviza1_ = button(this, "cmdDeviza1", "...");
  lblImeDeviza_ = label(this, "lblImeDeviza", " ");
  holdsColumn(txtKonto_, "dKplan", "kplKonto");
  holdsColumn(txtSifDob_, "dDobkup", "dobKluc");
  holdsColumn(txtDeviza_, "dDevizi", "devKluc");
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  for (QLabel* l : {lblImeKonto_, lblImeDob_, lblImeDeviza_}) l->setMinimumWidth(twipsToPixelsX(3000, this));
  finance::codeRow(boxes, 0, label(this, "Label5", "konto"), txtKonto_, cmdKonto1_, lblImeKonto_);
  boxes->addWidget(label(this, "Label4", "period"), 0, 4);
  boxes->addWidget(txtDatPoc_, 0, 5);
  boxes->addWidget(txtDatZav_, 0, 6);
  finance::codeRow(boxes, 1, label(this, "Label3", "del.partner"), txtSifDob_, cmdDobkup_, lblImeDob_);
  boxes->addWidget(label(this, "lblDeviza", "deviza"), 1, 4);
  boxes->addWidget(txtDeviza_, 1, 5);
  boxes->addWidget(cmdDeviza1_, 1, 6);
  boxes->addWidget(lblImeDeviza_, 1, 7);
  boxes->setColumnStretch(3, 1);
  boxes->setColumnStretch(7, 1);
  main->addLayout(boxes);

  auto* options = new QHBoxLayout;
  optIOS_ = option(this, "optIOS", "zapi{i gi samo saldata <> 0");
  optSalda_ = option(this, "optSalda", "zapi{i gi i saldata = 0");
  optDenari_ = option(this, "optDenari", "denari");
  optDevizi_ = option(this, "optDevizi", "devizi");
  optSite_ = option(this, "optSite", "site dokum.");
  optDosp_ = option(this, "optDosp", "samo dospe.");
  options->addWidget(frame(this, "Frame2", optIOS_, optSalda_));
  options->addWidget(frame(this, "Frame3", optDenari_, optDevizi_));
  options->addWidget(frame(this, "Frame1", optSite_, optDosp_));
  // Each pair is exclusive within its frame.
  optIOS_->setChecked(true);
  optDenari_->setChecked(true);
  optSite_->setChecked(true);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  options->addWidget(cmdPregled_);
  options->addStretch(1);
  main->addLayout(options);

  model_ = new IosModel(this);
  grid_ = cards::resultGrid(this, "Grid1", model_,
                            {400, 520, 2050, 1050, 1050, 1050, 450, 500, 500, 500, 1400, 1400, 1400, 800, 2500});
  main->addWidget(grid_, 1);

  auto* totals = new QHBoxLayout;
  lblBezDospevanje_ = label(this, "lblBezDospevanje", " ");
  lblIznos_ = label(this, "lblIznos", "DENARI");
  txtDolzi_ = box(this, "txtDolzi", 20, "0", Qt::AlignRight);
  txtPobaruva_ = box(this, "txtPobaruva", 20, "0", Qt::AlignRight);
  txtSaldo_ = box(this, "txtSaldo", 20, "0", Qt::AlignRight);
  for (QLineEdit* t : {txtDolzi_, txtPobaruva_, txtSaldo_}) {
    t->setReadOnly(true);
    holdsValues(t, schema::ColType::Money);
  }
  totals->addWidget(lblBezDospevanje_, 1);
  totals->addWidget(lblIznos_);
  totals->addWidget(txtDolzi_);
  totals->addWidget(txtPobaruva_);
  totals->addWidget(txtSaldo_);
  main->addLayout(totals);

  auto* buttons = new QHBoxLayout;
  cmdPecati_ = button(this, "cmdPecati", "bez patnik");
  cmdSoPatnik_ = button(this, "cmdSoPatnik", "so patnik");
  cmdKonfirm_ = button(this, "cmdKonfirm", "konfir- macija IOS");
  command1_ = button(this, "Command1", "konfir- macija saldo");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  for (QPushButton* b : {cmdPecati_, cmdSoPatnik_, cmdKonfirm_, command1_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  // Enter and the checks of the boxes.
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  KeyRule start = KeyRule::enterOnly(txtDatZav_);
  start.selectOnFocus = false;
  setKeyRule(txtDatPoc_, start);
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtSifDob_));
  setKeyRule(txtSifDob_, {.allowed = kSetDigits});
  txtSifDob_->installEventFilter(this);
  focus::onEnter(txtKonto_, [this] {
    Firma& f = firma();
    if (f.caller(Caller::Kartica) == 0 && f.caller(Caller::Nalog) == 0 && f.caller(Caller::Faktura) == 0 && !road_) {
      txtSifDob_->setText("0");
      cyr::setCaption(lblImeDob_, " ");
    }
  });
  focus::onEnter(txtDatPoc_, [this] { accountCheck(); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  focus::onLeave(txtSifDob_, [this] { partnerLeft(); });
  focus::onEnter(txtDeviza_, [this] { currencyEntered(); });
  focus::onEnter(cmdPregled_, [this] { showCheck(); });

  connect(cmdKonto1_, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 1, "frmKplan1", this); });
  connect(cmdDobkup_, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 1, "frmDelPar1", this); });
  connect(cmdDeviza1_, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 1, "frmDeviza1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] {
    grid_->setEnabled(false);
    Prikazi();
  });
  for (QRadioButton* o : {optIOS_, optSalda_, optDenari_, optDevizi_, optSite_, optDosp_})
    connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { itemChosen(i.row()); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(StatementPrint::BezPatnik); });
  connect(cmdSoPatnik_, &QPushButton::clicked, this, [this] { print(StatementPrint::SoPatnik); });
  connect(cmdKonfirm_, &QPushButton::clicked, this, [this] { print(StatementPrint::Konfirmacija); });
  connect(command1_, &QPushButton::clicked, this, [this] { print(StatementPrint::KonfirmacijaSpec); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  placeTopCentred(this, kWidthTw, kHeightTw);
  load();
}

FrmIOS::~FrmIOS() = default;

// ------------------------------------------------------------------ load

void FrmIOS::load() {
  txtDatPoc_->setText("01-01-2000");
  txtDatZav_->setText("31-12-" + QString::number(firma().AktivnaGodina));
  ResultOf<StatementLists> lists = readStatementLists(bazaFirma());
  if (reportResult(lists)) lists_ = std::move(lists.value);
  // Before the first check the current account is the lowest code.
  QString lowest;
  for (auto it = lists_.konta.cbegin(); it != lists_.konta.cend(); ++it)
    if (lowest.isNull() || it.key() < lowest) lowest = it.key();
  if (!lowest.isNull()) account_ = lists_.konta.value(lowest);
  grid_->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDobkup_, txtSifDob_, cmdPecati_, cmdSoPatnik_, cmdDeviza1_,
                                                    txtDeviza_, lblImeDeviza_})
    w->setEnabled(false);

  const std::optional<CardRequest> r = cards::takeRequest(kName);
  if (!r) return;
  QString konto = r->konto;
  bool dates = true;
  switch (r->road) {
    case Road::Nalog: dates = false; break;
    case Road::Faktura: konto = "12000"; dates = false; break;
    case Road::SpecDenari:
    case Road::SpecDevizi:
    case Road::Dospeanost: break;
    case Road::Pobaruvanja: konto = "12000"; break;
    case Road::Obvrski: konto = "22000"; break;
    default: return;  // no road into this window
  }
  road_ = r->road;
  opener_ = r->opener;
  txtKonto_->setText(konto);
  txtSifDob_->setText(QString::number(r->partner));
  if (dates) {
    if (!r->datPoc.isEmpty()) txtDatPoc_->setText(r->datPoc);
    if (!r->datZav.isEmpty()) txtDatZav_->setText(r->datZav);
  }
  provereno_ = 1;
  Prikazi();
}

// ------------------------------------------------------------------ checks

void FrmIOS::setAccount(const Account* a) {
  account_ = a ? *a : Account{};
  if (a) cyr::setCaption(lblImeKonto_, a->naziv);
}

void FrmIOS::accountCheck() {
  cmdDobkup_->setEnabled(false);
  txtSifDob_->setEnabled(false);
  if (firma().caller(Caller::Kartica) == 0 && firma().caller(Caller::Nalog) == 0 && !road_) {
    txtSifDob_->setText("0");
    cyr::setCaption(lblImeDob_, " ");
  }
  const Account* a = txtKonto_->text().isEmpty() ? nullptr : lists_.account(txtKonto_->text());
  if (!a) {
    requestPick(Caller::IOS, 1, "frmKplan1", this);
    return;
  }
  setAccount(a);
  optDevizi_->setEnabled(a->devizno);
  if (a->partner) {
    cmdDobkup_->setEnabled(true);
    txtSifDob_->setEnabled(true);
  }
}

bool FrmIOS::eventFilter(QObject* o, QEvent* e) {
  if (o == txtSifDob_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (account_.devizno) {
        txtDeviza_->setEnabled(true);
        focus::moveFocus(txtDeviza_);
      } else {
        cmdPregled_->setEnabled(true);
        focus::moveFocus(cmdPregled_);
      }
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void FrmIOS::partnerLeft() {
  if (txtSifDob_->text().isEmpty()) txtSifDob_->setText("0");
  if (account_.devizno) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDeviza1_, lblImeDeviza_, txtDeviza_}) w->setEnabled(true);
    focus::moveFocus(txtDeviza_);
  }
}

void FrmIOS::currencyEntered() {
  const std::optional<qint64> code = value::readWhole(txtSifDob_->text().trimmed());
  if (!account_.knizi || !code || *code <= 1) return;
  Result err;
  if (std::optional<finance::Partner> p = finance::partner(bazaFirma(), *code, &err))
    cyr::setCaption(lblImeDob_, p->ime);
  else if (reportResult(err))
    requestPick(Caller::IOS, 1, "frmDelPar1", this);
}

void FrmIOS::showCheck() {
  provereno_ = 1;
  const Account* a = lists_.account(txtKonto_->text());
  if (!a) {
    msgBox(kMsgIzberiKonto, MsgIcon::Information, kTitlePogresnoKonto);
    provereno_ = 0;
  }
  setAccount(a);
  if (!txtDeviza_->text().isEmpty() && account_.devizno) {
    if (auto d = lists_.deviza(txtDeviza_->text())) {
      cyr::setCaption(lblImeDeviza_, d->second);
    } else {
      msgBox(kMsgIzberiDeviza, MsgIcon::Information, kTitlePogresnaDeviza);
      provereno_ = 0;
    }
  } else if (txtDeviza_->text().isEmpty()) {
    cyr::setCaption(lblImeDeviza_, "site devizi");
  }
  if (txtSifDob_->text().trimmed().isEmpty()) txtSifDob_->setText("0");
  const std::optional<qint64> code = value::readWhole(txtSifDob_->text().trimmed());
  if (!code || *code < 0) {
    msgBox(kMsgBadPartner + txtSifDob_->text(), MsgIcon::Information);
    provereno_ = 0;
  } else if (account_.partner && *code > 1) {
    Result err;
    if (std::optional<finance::Partner> p = finance::partner(bazaFirma(), *code, &err)) {
      cyr::setCaption(lblImeDob_, p->ime);
    } else {
      if (reportResult(err)) requestPick(Caller::IOS, 1, "frmDelPar1", this);
      provereno_ = 0;
    }
  }
  // A period that is no date computes nothing either.
  if (provereno_ == 1 && !periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) provereno_ = 0;
}

// ------------------------------------------------------------------ computing

StatementBoxes FrmIOS::boxes() const {
  StatementBoxes b;
  b.konto = txtKonto_->text();
  b.datPoc = txtDatPoc_->text();
  b.datZav = txtDatZav_->text();
  b.sifDob = txtSifDob_->text();
  b.deviza = txtDeviza_->text();
  b.devizi = optDevizi_->isChecked();
  b.dosp = optDosp_->isChecked();
  b.salda = optSalda_->isChecked();
  return b;
}

int FrmIOS::rowCount() const { return model_->rowCount(); }

void FrmIOS::Prikazi() { compute(false); }

bool FrmIOS::writeHeld() { return reportResult(held_.write(bazaNaslov(), model_->items())); }

void FrmIOS::compute(bool write) {
  BusyCursor busy;
  cyr::setCaption(lblIznos_, optDenari_->isChecked() ? "DENARI" : "DEVIZI");
  const StatementBoxes b = boxes();
  if (provereno_ == 1) {
    grid_->setEnabled(true);
    if (std::optional<Selection> s = statementSelection(b, lists_)) {
      // The grid shows the rows as computed, which go into datIOS only for
      // a print; after a failure, what datIOS holds, the last Show's rows
      // written there first as that Show would have left them.
      std::vector<Item> items;
      const Rules rules = statementRules(b);
      ResultOf<Outcome> o = write ? formOpenItems(bazaFirma(), bazaNaslov(), *s, rules, &items)
                                  : holdOpenItems(bazaFirma(), *s, rules, &items);
      outcome_ = reportResult(o) ? o.value : Outcome{};
      showTotals();
      if (!o.isOk()) writeHeld();
      held_.drop();
      if (o.isOk() && !write) held_.hold(rules);
      model_->reload(!b.devizi, o.isOk() ? &items : nullptr);
      if (!outcome_.dolzi.isZero() || !outcome_.pobaruva.isZero()) {
        cmdPecati_->setEnabled(true);
        cmdSoPatnik_->setEnabled(true);
      }
    }
  }
}

void FrmIOS::showTotals() {
  // A total as it stands is left alone: the box is neither laid out nor
  // painted again for a Show that found the same sums.
  for (auto [t, amount] : {std::pair{txtDolzi_, outcome_.dolzi}, std::pair{txtPobaruva_, outcome_.pobaruva},
                           std::pair{txtSaldo_, outcome_.saldo()}}) {
    const QString shown = value::amount(amount);
    if (t->text() != shown) t->setText(shown);
  }
  cyr::setCaption(lblBezDospevanje_, outcome_.withoutDueDate > 0
                                         ? QString(kMsgStavkiBezDospevanje).arg(outcome_.withoutDueDate)
                                         : QString(" "));
}

// ------------------------------------------------------------------ double click, exit

void FrmIOS::itemChosen(int row) {
  const Item* item = model_->item(row);
  if (!item) return;  // an empty row
  // The journal entry window's button pressed while this window was open:
  // its road holds from then on.
  if (std::optional<CardRequest> r = cards::takeRequest(kName); r && r->road == Road::Nalog) {
    road_ = r->road;
    opener_ = r->opener;
  }
  auto* nalog = road_ == Road::Nalog ? qobject_cast<finance::FrmNalog*>(opener_.data()) : nullptr;
  if (nalog) {
    const CounterEntry e = counterEntry(txtKonto_->text(), *item);
    firma().caller(Caller::Nalog) = 0;
    firma().caller(Caller::Kartica) = 9;
    road_.reset();
    nalog->takeCounterEntry(e.dokument, e.patnik, e.dolzi, e.pobaruva);
    if (auto* l = nalog->findChild<QLabel*>("lblDelEdinica")) cyr::setCaption(l, e.imePatnik);
    closeWindow(this);
    return;
  }
  CardRequest r{Road::Ios};
  r.konto = txtKonto_->text();
  r.partner = item->partner;
  r.datPoc = txtDatPoc_->text();
  r.datZav = txtDatZav_->text();
  r.deviza = txtDeviza_->text();
  cards::openOnRoad("frmFinKartica", r, this);
}

void FrmIOS::exitClicked() {
  if (road_ == Road::Nalog && opener_) cards::backToJournal(opener_);
  closeWindow(this);
}

// ------------------------------------------------------------------ prints

void FrmIOS::print(StatementPrint p) {
  // The prints show only items this window computed: those the last Show
  // holds while nothing else was written into datIOS since; after another
  // window's computation (or none yet) the items are formed again from the
  // boxes, once they pass the Show button's check.
  if (!writeHeld()) return;
  if (datIosWriter() != Writer::Statement) {
    showCheck();
    if (provereno_ == 1) compute(true);
    if (provereno_ != 1 || datIosWriter() != Writer::Statement) {
      msgBox(kMsgNotOwnItems, MsgIcon::Information);
      return;
    }
  }
  StatementHeader h;
  h.boxes = boxes();
  h.imeDob = cyr::caption(lblImeDob_);
  h.imeKonto = cyr::caption(lblImeKonto_);
  h.godina = firma().AktivnaGodina;
  // The letterhead as the company's data stand now.
  const ResultOf<std::optional<PartnerRow>> own = readOwnRow(bazaFirma());
  if (!reportResult(own)) return;
  report::showReport(statementLaunch(p, h, own.value), this);
}

}  // namespace dx::openitems
