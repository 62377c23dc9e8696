#include "finance/openitems/ui/frmdospeanost.h"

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
#include <functional>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/progress_dialog.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/openitems/ui/busy_rights.h"
#include "finance/openitems/ui/window_parts.h"
#include "finance/ui/journal_ui.h"

namespace dx::openitems {

using finance::box;
using finance::boxValue;
using finance::button;
using finance::cyrText;
using finance::label;
using finance::setBoxValue;

// One line a partner: code, name, total debt, due part, the four buckets,
// the unit of the partner's last item and its name.
class AgeingModel : public QAbstractTableModel {
 public:
  AgeingModel(const Ageing& a, QObject* parent) : QAbstractTableModel(parent), a_(a) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(a_.rows.size());
  }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 10; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < static_cast<int>(titles_.size())) return cyrText(titles_[s]);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::Alignment((s == 1 || s == 9 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const AgeingRow& r = a_.rows[i.row()];
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(
          Qt::Alignment((i.column() == 1 || i.column() == 9 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return QString::number(r.partner);
      case 1: return r.imePartner;
      case 2: return value::amount(r.dolg);
      case 3: return value::amount(r.dospeano);
      case 4: case 5: case 6: case 7: return value::amount(r.koloni[i.column() - 4]);
      case 8: return QString::number(r.patnik);
      case 9: return r.imePatnik;
    }
    return {};
  }
  void setTitles(const QStringList& buckets) {
    titles_ = QStringList{"del.", "partner", "vkupen dolg", "dospeano"} + buckets + QStringList{"pat.", "nik"};
    emit headerDataChanged(Qt::Horizontal, 0, 9);
  }
  // `change` replaces the lines the model shows, within the reset.
  void reload(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }

 private:
  const Ageing& a_;
  QStringList titles_;
};

namespace {
enum { kAgeingOpened = 0 };
}  // namespace

FrmDospeanost::FrmDospeanost(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  // The account, the period, the unit.
  auto* head = new QGridLayout;
  txtKonto_ = box(this, "txtKonto", 10, proposedAgeingAccount(bazaFirma()));
  auto* cmdKonto1 = button(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10, "01-01-2000");
  txtDatZav_ = box(this, "txtDatZav", 10, value::date(firma().RabotenDatum));
  txtPatnik_ = box(this, "txtPatnik", 4, "0", Qt::AlignRight);
  auto* cmdPatnik = button(this, "cmdPatnik", "...");
  lblPatnik_ = label(this, "lblPatnik", "");
  txtPatnik1_ = box(this, "txtPatnik1", 4, "9999", Qt::AlignRight);
  txtPatnik1_->setReadOnly(true);
  txtPatnik1_->setFocusPolicy(Qt::NoFocus);
  txtSifDob_ = box(this, "txtSifDob", 10, "0");
  txtSifDob_->hide();
  finance::codeRow(head, 0, label(this, "lblKonto", "konto"), txtKonto_, cmdKonto1, lblImeKonto_, 3);
  finance::codeRow(head, 1, label(this, "lblPeriod", "period"), txtDatPoc_, nullptr, txtDatZav_);
  finance::codeRow(head, 2, label(this, "lblDelEdinica", "del.edinica"), txtPatnik_, cmdPatnik, txtPatnik1_);
  head->addWidget(lblPatnik_, 2, 4, 1, 2);
  head->setColumnStretch(5, 1);

  optSite_ = cyr::option(this, "optSite", "site otvor. stavki");
  optDospeani_ = cyr::option(this, "optDospeani", "samo dospeanite");
  QGroupBox* frame = cyr::optionFrame(this, "Frame1", {}, {optSite_, optDospeani_});
  optSite_->setChecked(true);

  auto* limits = new QGridLayout;
  limits->addWidget(label(this, "lblDoDenovi", "do denovi"), 0, 1);
  static const char* const defaults[] = {"30", "60", "90"};
  for (int i = 0; i < 3; ++i) {
    txtKolona_[i] = box(this, qPrintable(QString("txtKolona%1").arg(i + 1)), 6, defaults[i], Qt::AlignRight);
    limits->addWidget(label(this, qPrintable(QString("lblKolona%1").arg(i + 1)), QString("kolona %1:").arg(i + 1)),
                      i + 1, 0);
    limits->addWidget(txtKolona_[i], i + 1, 1);
  }
  limits->addWidget(label(this, "lblKolona4", "kolona 4:  > kolona 3"), 4, 0, 1, 2);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame);
  top->addLayout(limits);
  main->addLayout(top);

  model_ = new AgeingModel(ageing_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, {630, 1555, 1555, 1555, 1555, 1555, 1555, 1555, 800, 1500});
  PodesiNaslovGrid();
  grid_->setEnabled(false);
  main->addWidget(grid_, 1);
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid()) pickRow(i.row());
  });

  // The grand totals under their columns, the count of items without a due date.
  txtVkDolg_ = totalBox(this, "txtVkDolg");
  txtVkDospDolg_ = totalBox(this, "txtVkDospDolg");
  for (int i = 0; i < 4; ++i) txtVkKolona_[i] = totalBox(this, qPrintable(QString("txtVkKolona%1").arg(i + 1)));
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblVkupno", "vkupno:"),
                                     {{2, txtVkDolg_},
                                      {3, txtVkDospDolg_},
                                      {4, txtVkKolona_[0]},
                                      {5, txtVkKolona_[1]},
                                      {6, txtVkKolona_[2]},
                                      {7, txtVkKolona_[3]}}));

  auto* buttons = new QHBoxLayout;
  lblBezDospevanje_ = label(this, "lblBezDospevanje", "");
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  buttons->addWidget(lblBezDospevanje_, 1);
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  main->addLayout(buttons);

  // What each box holds at its widest.
  holdsColumn(txtKonto_, "dKplan", "kplKonto");
  for (QLineEdit* d : {txtDatPoc_, txtDatZav_}) holdsValues(d, schema::ColType::Date);
  for (QLineEdit* u : {txtPatnik_, txtPatnik1_}) holdsValues(u, schema::ColType::Long, value::Format::Default, 4);
  for (QLineEdit* k : txtKolona_) holdsText(k, 6);
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtPatnik_));
  setKeyRule(txtPatnik_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtDatPoc_, [this] { kontoCheckOnDate(txtKonto_, lblImeKonto_, 2, this); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);
  focus::onEnter(txtPatnik_, [this] { txtPatnik_->clear(); });
  focus::onLeave(txtPatnik_, [this] {
    if (txtPatnik_->text().isEmpty()) txtPatnik_->setText("0");
  });

  connect(cmdKonto1, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 2, "frmKplan1", this); });
  connect(cmdPatnik, &QPushButton::clicked, this, [this] { requestPick(Caller::IOS, 2, "frmPatnik1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(optSite_, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(optDospeani_, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { printClicked(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_, Qt::WidgetWithChildrenShortcut);

  states_.define(kAgeingOpened, {.disable = {"cmdPecati"}});
  bindStates(this, states_);
  states_.apply(kAgeingOpened);

  placeCentered(this, kWidthTw, kHeightTw);
}

FrmDospeanost::~FrmDospeanost() = default;

AgeingBoxes FrmDospeanost::boxes() const {
  AgeingBoxes b;
  b.konto = txtKonto_->text();
  b.od = value::readDate(txtDatPoc_->text());
  b.doo = value::readDate(txtDatZav_->text());
  b.patnik = value::readWhole(txtPatnik_->text().trimmed()).value_or(0);
  b.dospeani = optDospeani_->isChecked();
  for (int i = 0; i < 3; ++i) b.koloni[i] = txtKolona_[i]->text();
  return b;
}

void FrmDospeanost::PodesiNaslovGrid() {
  std::array<QString, 3> k;
  for (int i = 0; i < 3; ++i) k[i] = txtKolona_[i]->text();
  model_->setTitles(bucketTitles(k));
}

bool FrmDospeanost::Prikazi() { return compute(false); }

bool FrmDospeanost::compute(bool write) {
  BusyCursor busy;
  ResultOf<KontoLookup> k = lookUpKonto(bazaFirma(), txtKonto_->text());
  if (!reportResult(k)) return false;
  if (!k.value.chartEmpty) {
    if (!k.value.found) {
      msgBox(kMsgOdberiKonto, MsgIcon::Information, kTitlePogresnoKonto);
      return false;
    }
    cyr::setCaption(lblImeKonto_, k.value.naziv);
  }
  if (!Presmetaj(write)) return false;
  grid_->setEnabled(true);
  if (!ageing_.vkupno.dospeano.isZero()) states_.setEnabled("cmdPecati", true);
  return true;
}

bool FrmDospeanost::Presmetaj(bool write) {
  // Nothing is computed from a box that does not hold what the computation reads.
  if (!periodHoldsDates(txtDatPoc_->text(), txtDatZav_->text())) return false;
  const std::optional<qint64> patnik = value::readWhole(txtPatnik_->text().trimmed());
  if (!patnik || *patnik < 0) {
    msgBox(kMsgPatnikBroj, MsgIcon::Information, kTitlePogresnaEdinica);
    return false;
  }
  std::array<qint64, 3> k{};
  for (int i = 0; i < 3; ++i) {
    const std::optional<qint64> d = dayLimit(txtKolona_[i]->text());
    if (!d) {
      msgBox(QString(kMsgKolonaBroj).arg(i + 1), MsgIcon::Information, kTitlePogresniDenovi);
      return false;
    }
    k[i] = *d;
  }
  const AgeingBoxes b = boxes();
  txtPatnik1_->setText(lastUnit(b));
  // The grid takes the items as computed; they go into datIOS only for the
  // print.
  std::vector<Item> items;
  const Selection s = ageingSelection(b);
  const Rules rules = Rules::ageing(b.konto);
  ResultOf<Outcome> o;
  {
    ProgressDialog progress(this, "Dospeanost");
    o = write ? formOpenItems(bazaFirma(), bazaNaslov(), s, rules, &items, progress)
              : holdOpenItems(bazaFirma(), s, rules, &items, progress);
    progress.finish();
  }
  ResultOf<Ageing> a =
      o.isOk() ? ResultOf<Ageing>::okWith(ageBuckets(items, k[0], k[1], k[2])) : ResultOf<Ageing>(Result(o));
  model_->reload([&] { ageing_ = reportResult(a) ? std::move(a.value) : Ageing{}; });
  // After a failure datIOS holds what the last Show would have left there:
  // its items are written first.
  if (!o.isOk()) writeHeld();
  held_.drop();
  heldItems_.clear();
  if (o.isOk() && !write) {
    heldItems_ = std::move(items);
    held_.hold(rules);
  }
  PodesiNaslovGrid();
  setBoxValue(txtVkDolg_, value::amount(ageing_.vkupno.dolg));
  setBoxValue(txtVkDospDolg_, value::amount(ageing_.vkupno.dospeano));
  for (int i = 0; i < 4; ++i) setBoxValue(txtVkKolona_[i], value::amount(ageing_.vkupno.koloni[i]));
  cyr::setCaption(lblBezDospevanje_,
                  ageing_.withoutDueDate > 0 ? QString(kMsgBezDospevanje).arg(ageing_.withoutDueDate) : QString());
  return a.isOk();
}

void FrmDospeanost::pickRow(int row) {
  if (row < 0 || row >= static_cast<int>(ageing_.rows.size())) return;  // no partner on that line
  txtSifDob_->setText(QString::number(ageing_.rows[row].partner));
  if (!analyticsAllowed()) return;
  cards::CardRequest r{cards::Road::Dospeanost};
  r.konto = txtKonto_->text();
  r.partner = ageing_.rows[row].partner;
  r.datPoc = txtDatPoc_->text();
  r.datZav = txtDatZav_->text();
  cards::openOnRoad("frmIOS", r, this);
}

bool FrmDospeanost::writeHeld() {
  if (!held_.pending()) {
    held_.drop();
    heldItems_ = {};
    return true;
  }
  bool written;
  {
    ProgressDialog progress(this, "Dospeanost");
    written = reportResult(held_.write(bazaNaslov(), heldItems_, progress));
    progress.finish();
  }
  heldItems_ = {};
  return written;
}

void FrmDospeanost::printClicked() {
  // The items of the last Show go into datIOS first; after another
  // open-item window's computation there (or none yet) the ageing computes
  // its own again: it prints only its own.
  if (!writeHeld()) return;
  if (datIosWriter() != Writer::Ageing && !compute(true)) return;
  for (QLineEdit* k : txtKolona_)
    if (k->text().isEmpty()) k->setText("0");
  report::showReport(dospevaLaunch(boxes()), this);
  states_.setEnabled("cmdPecati", false);
}

}  // namespace dx::openitems
