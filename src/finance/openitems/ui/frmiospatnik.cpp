#include "finance/cards/ui/summary_grid.h"
#include "finance/openitems/ui/frmiospatnik.h"

#include <QAbstractTableModel>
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
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/openitems/core/ageing.h"
#include "finance/openitems/ui/busy_rights.h"
#include "finance/openitems/ui/window_parts.h"
#include "finance/ui/journal_ui.h"

namespace dx::openitems {

using finance::box;
using finance::button;
using finance::cyrText;
using finance::label;
using finance::setBoxValue;

inline constexpr const char* kMsgNePecati =
    "Otvorenite stavki se presmetani vo drug prozorec, a proverkata na ovoj prozorec ne pomina: "
    "pecatenjeto e otkazano.";

// The items of datIOS in the order written, a page at a time.
class UnitItemsModel : public QAbstractTableModel {
 public:
  static constexpr int kPage = 500;
  explicit UnitItemsModel(QObject* parent) : QAbstractTableModel(parent) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 14; }
  bool canFetchMore(const QModelIndex& p) const override {
    // Only this window's computation: another window's rows are never paged in.
    return !p.isValid() && static_cast<int>(rows_.size()) < total_ && datIosWriter() == Writer::Units;
  }
  void fetchMore(const QModelIndex& p) override {
    if (!canFetchMore(p)) return;
    std::vector<Item> page = nextPage();
    if (page.empty()) return;
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(page.size()) - 1);
    for (Item& i : page) rows_.push_back(std::move(i));
    endInsertRows();
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const titles[] = {" # ",   "del.",  "partner", "dokument", "izdaden",  "dospeva", "vid",
                                         "broj",  "stav",  "dol`i",   "pobaruva", "saldo",    "del.",    " edinica"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 14) return cyrText(titles[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Item& r = rows_[i.row()];
    const int c = i.column();
    if (role == Qt::TextAlignmentRole) {
      Qt::Alignment a = Qt::AlignLeft;
      if (c == 1 || c == 6 || (c >= 8 && c <= 12)) a = Qt::AlignRight;
      if (c == 4 || c == 5) a = Qt::AlignHCenter;
      return QVariant::fromValue(a | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    switch (c) {
      case 0: return QString::number(i.row() + 1);
      case 1: return QString::number(r.partner);
      case 2: return r.imePartner;
      case 3: return r.brojDok;
      case 4: return value::date(r.datum);
      case 5: return value::date(r.dospeva);
      case 6: return r.vidNalog;
      case 7: return QString::number(r.brojNalog);
      case 8: return QString::number(r.stavka);
      case 9: return value::amount(r.dolzi);
      case 10: return value::amount(r.pobaruva);
      case 11: return value::amount(r.saldo());
      case 12: return QString::number(r.patnik);
      case 13: return r.imePatnik;
    }
    return {};
  }
  // A new computation of `total` rows: the first page is read within the
  // reset, so the grid lays out its columns on the rows it shows.
  void reset(int total) {
    beginResetModel();
    rows_.clear();
    total_ = total;
    if (canFetchMore({})) rows_ = nextPage();
    endResetModel();
  }
  const Item* item(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[row] : nullptr;
  }

 private:
  // The page after the rows read; empty at the end or on a failed read
  // (reported), which ends the paging.
  std::vector<Item> nextPage() {
    const int from = rows_.empty() ? 1 : rows_.back().redenBroj + 1;
    ResultOf<std::vector<Item>> page = readItems(bazaNaslov(), from, kPage);
    if (!reportResult(page) || page.value.empty()) {
      total_ = static_cast<int>(rows_.size());
      return {};
    }
    return std::move(page.value);
  }

  std::vector<Item> rows_;
  int total_ = 0;
};

namespace {
enum { kUnitsOpened = 0 };

using cyr::option;
}  // namespace

FrmIOSPatnik::FrmIOSPatnik(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  auto* head = new QGridLayout;
  txtPatnik_ = box(this, "txtPatnik", 4, "0", Qt::AlignRight);
  auto* cmdDobkup = button(this, "cmdDobkup", "...");
  lblImePatnik_ = label(this, "lblImePatnik", " ");
  txtPatnikK_ = box(this, "txtPatnikK", 4, "9999", Qt::AlignRight);
  auto* cmdPatnikK = button(this, "cmdPatnikK", "...");
  lblImePatnikK_ = label(this, "lblImePatnikK", "");
  txtKonto_ = box(this, "txtKonto", 10, "12000");
  auto* cmdKonto1 = button(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10, value::date(QDate(2000, 1, 1)));
  txtDatZav_ = box(this, "txtDatZav", 10, value::date(firma().RabotenDatum));
  finance::codeRow(head, 0, label(this, "lblPatnik", "delovna edinica"), txtPatnik_, cmdDobkup, lblImePatnik_, 2);
  finance::codeRow(head, 1, label(this, "lblPatnikK", "delovna edinica"), txtPatnikK_, cmdPatnikK, lblImePatnikK_, 2);
  finance::codeRow(head, 2, label(this, "lblKonto", "konto"), txtKonto_, cmdKonto1, lblImeKonto_, 2);
  finance::codeRow(head, 3, label(this, "lblPeriod", "period"), txtDatPoc_, nullptr, txtDatZav_);
  head->setColumnStretch(4, 1);

  optSite_ = option(this, "optSite", "site dokumenti");
  optDosp_ = option(this, "optDosp", "samo dospeanite");
  QGroupBox* frame = cyr::optionFrame(this, "Frame1", {}, {optSite_, optDosp_});
  optSite_->setChecked(true);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) side->addWidget(b);
  side->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame);
  top->addLayout(side);
  main->addLayout(top);

  model_ = new UnitItemsModel(this);
  grid_ = cards::resultGrid(this, "Grid1", model_,
                            {400, 520, 1350, 1050, 1050, 1050, 450, 500, 500, 1500, 1500, 1500, 800, 2000});
  grid_->setEnabled(false);
  main->addWidget(grid_, 1);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) pickRow(i.row());
  });

  // The totals under their columns.
  txtDolzi_ = totalBox(this, "txtDolzi");
  txtPobaruva_ = totalBox(this, "txtPobaruva");
  txtSaldo_ = totalBox(this, "txtSaldo");
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblVkupno", "vkupno:"),
                                     {{9, txtDolzi_}, {10, txtPobaruva_}, {11, txtSaldo_}}));

  // What each box holds at its widest.
  holdsColumn(txtKonto_, "dKplan", "kplKonto");
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  for (QLineEdit* u : {txtPatnik_, txtPatnikK_}) holdsValues(u, schema::ColType::Long, value::Format::Default, 4);
  setTabOrder(txtPatnik_, txtPatnikK_);
  setTabOrder(txtPatnikK_, txtKonto_);
  setTabOrder(txtKonto_, txtDatPoc_);
  setTabOrder(txtDatPoc_, txtDatZav_);
  setTabOrder(txtDatZav_, cmdPregled_);
  setTabOrder(cmdPregled_, cmdIzlez_);
  setKeyRule(txtPatnik_, KeyRule::enterOnly(txtPatnikK_));
  setKeyRule(txtPatnikK_, KeyRule::enterOnly(txtKonto_));
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtDatPoc_, [this] { kontoCheckOnDate(txtKonto_, lblImeKonto_, 11, this); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  // The check runs when the show button gets the focus (Enter, tab, the
  // mouse); a click that did not bring the focus first checks as well.
  focus::onEnter(cmdPregled_, [this] { Proveri(); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] {
    if (!cmdPregled_->hasFocus()) Proveri();
    Prikazi();
  });
  connect(optSite_, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(optDosp_, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdDobkup, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 11, "frmPatnik1", this); });
  connect(cmdPatnikK, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 12, "frmPatnik1", this); });
  connect(cmdKonto1, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 11, "frmKplan1", this); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printClicked(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  states_.define(kUnitsOpened, {.disable = {"cmdPecati"}});
  bindStates(this, states_);
  states_.apply(kUnitsOpened);
  placeCentered(this, kWidthTw, kHeightTw);
  txtPatnik_->setFocus();

  // The journal road: the journal entry window waits for a pick.  The
  // window computes at once on the line's account and hands an item back.
  QWidget* nalog = findWindow("frmNalog");
  if (nalog && firma().caller(Caller::Nalog) == 1 && !picker_detail::askedByAnother(Caller::Nalog, nalog) &&
      cards::mayViewAnalytics()) {
    nalog_ = nalog;
    if (auto* konto = nalog->findChild<QWidget*>("txtKonto")) txtKonto_->setText(controlValue(konto).toString());
    provereno_ = 1;
    Prikazi();
  }
}

FrmIOSPatnik::~FrmIOSPatnik() = default;

UnitBoxes FrmIOSPatnik::boxes() const {
  UnitBoxes b;
  b.konto = txtKonto_->text();
  b.od = value::readDate(txtDatPoc_->text());
  b.doo = value::readDate(txtDatZav_->text());
  b.patnik = value::readWhole(txtPatnik_->text().trimmed()).value_or(0);
  b.patnikDo = value::readWhole(txtPatnikK_->text().trimmed()).value_or(0);
  b.dospeani = optDosp_->isChecked();
  return b;
}

void FrmIOSPatnik::Proveri() {
  provereno_ = 1;
  unitListOpened_ = false;
  ResultOf<KontoLookup> k = lookUpKonto(bazaFirma(), txtKonto_->text());
  if (!reportResult(k)) {
    provereno_ = 0;
    return;
  }
  bool perPartner = false;
  if (!k.value.chartEmpty) {
    if (k.value.found) {
      cyr::setCaption(lblImeKonto_, k.value.naziv);
      perPartner = k.value.partner;
    } else {
      msgBox(kMsgOdberiKonto, MsgIcon::Information, kTitlePogresnoKonto);
      provereno_ = 0;
    }
  }
  if (txtPatnik_->text().isEmpty()) txtPatnik_->setText("0");
  // The range reaches the query only as whole numbers.
  const std::optional<qint64> prv = value::readWhole(txtPatnik_->text().trimmed());
  const std::optional<qint64> posl = value::readWhole(txtPatnikK_->text().trimmed());
  if (!prv || !posl) {
    if (provereno_ == 1) msgBox(kMsgPatnikBroj, MsgIcon::Information, kTitlePogresnaEdinica);
    provereno_ = 0;
    return;
  }
  if (provereno_ == 1 && perPartner && *prv > 99) {
    ResultOf<finance::CodeLookup> u = lookUpUnit(bazaFirma(), *prv);
    if (!reportResult(u)) {
      provereno_ = 0;
    } else if (!u.value.listEmpty) {
      if (u.value.name) {
        cyr::setCaption(lblImePatnik_, *u.value.name);
      } else {
        provereno_ = 0;
        unitListOpened_ = true;
        requestPick(Caller::IOS, 11, "frmPatnik1", this);
      }
    }
  }
}

void FrmIOSPatnik::Prikazi() {
  if (provereno_ != 1) return;
  BusyCursor busy;
  grid_->setEnabled(true);
  if (!Presmetaj()) return;
  if (!outcome_.dolzi.isZero() || !outcome_.pobaruva.isZero()) states_.setEnabled("cmdPecati", true);
}

bool FrmIOSPatnik::Presmetaj() {
  // The options compute without a new check: the boxes are read again here.
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return false;
  if (!value::readWhole(txtPatnik_->text().trimmed()) || !value::readWhole(txtPatnikK_->text().trimmed())) {
    msgBox(kMsgPatnikBroj, MsgIcon::Information, kTitlePogresnaEdinica);
    return false;
  }
  ResultOf<Outcome> o = formOpenItems(bazaFirma(), bazaNaslov(), unitSelection(boxes()), Rules::units());
  outcome_ = reportResult(o) ? o.value : Outcome{};
  setBoxValue(txtDolzi_, value::amount(outcome_.dolzi));
  setBoxValue(txtPobaruva_, value::amount(outcome_.pobaruva));
  setBoxValue(txtSaldo_, value::amount(outcome_.saldo()));
  model_->reset(outcome_.rows);
  return o.isOk();
}

void FrmIOSPatnik::pickRow(int row) {
  const Item* it = model_->item(row);
  // Only for the journal entry window that waits, while it does.
  if (!it || nalog_.isNull() || firma().caller(Caller::Nalog) != 1 ||
      picker_detail::askedByAnother(Caller::Nalog, nalog_))
    return;
  if (!analyticsAllowed()) return;
  const PickRow r(QVariantMap{{"BrojDok", it->brojDok}, {"Patnik", it->patnik}, {"ImePatnik", it->imePatnik}});
  VratiIzbor(journalHandBack(), r, true, this);
}

void FrmIOSPatnik::printClicked() {
  // datIOS holds what the last computation of any open-item window left:
  // this print shows only its own window's items.
  if (datIosWriter() != Writer::Units) {
    Proveri();
    if (provereno_ != 1) {
      if (unitListOpened_) msgBox(kMsgNePecati, MsgIcon::Information);
      return;
    }
    Prikazi();
    if (datIosWriter() != Writer::Units) return;
  }
  report::showReport(iosPatnikLaunch(boxes(), cyr::caption(lblImePatnik_), cyr::caption(lblImeKonto_)), this);
  states_.setEnabled("cmdPecati", false);
}

void FrmIOSPatnik::exitClicked() {
  QPointer<QWidget> nalog = nalog_;
  const bool road = !nalog.isNull() && firma().caller(Caller::Nalog) == 1;
  closeWindow(this);
  if (!road) return;
  resetCallers({Caller::Nalog});
  firma().caller(Caller::Kartica) = 10;
  if (nalog) {
    windowHost().activate(nalog);
    if (auto* d = nalog->findChild<QWidget*>("txtDokument")) focus::moveFocus(d);
  }
}

}  // namespace dx::openitems
