#include "finance/ledger/ui/frmmisbankballance.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/answer_table.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

using finance::box;
using finance::button;
using finance::display;
using finance::label;

namespace {

struct BankColumn {
  int widthTw;
  Qt::Alignment align;
};
// The columns of the bank view, then those of the receivables and liabilities.
const BankColumn kBankColumns[kBankGridColumns] = {
    {700, Qt::AlignLeft},   {7500, Qt::AlignLeft}, {1400, Qt::AlignHCenter}, {2500, Qt::AlignRight},
    {2500, Qt::AlignRight}, {1, Qt::AlignRight},   {1, Qt::AlignRight},      {1, Qt::AlignRight},
};
const BankColumn kPartnerColumns[kBankGridColumns] = {
    {500, Qt::AlignLeft},   {3700, Qt::AlignLeft},  {1200, Qt::AlignLeft}, {2250, Qt::AlignLeft},
    {2250, Qt::AlignLeft},  {2200, Qt::AlignRight}, {2200, Qt::AlignRight}, {1, Qt::AlignRight},
};
const BankColumn* columnsOf(BankView v) { return v == BankView::Banka ? kBankColumns : kPartnerColumns; }
std::vector<int> widthsOf(BankView v) {
  std::vector<int> widths;
  for (int c = 0; c < kBankGridColumns; ++c) widths.push_back(columnsOf(v)[c].widthTw);
  return widths;
}

FrmMisBankBallance::PathChooser& pathChooser() {
  static FrmMisBankBallance::PathChooser chooser;
  return chooser;
}

QRadioButton* bankOption(QWidget* parent, const char* name, const char* text) {
  auto* o = new QRadioButton(QString::fromLatin1(text), parent);
  o->setObjectName(name);
  return o;
}

}  // namespace

// The rows of the last display under the titles of its view.
class BankGridModel : public QAbstractTableModel {
 public:
  BankGridModel(const BankGrid& g, QObject* parent) : QAbstractTableModel(parent), g_(g) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(g_.rows.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kBankGridColumns; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && s >= 0 && s < kBankGridColumns) {
      if (role == Qt::DisplayRole) return bankTitles(g_.view)[s];
      if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnsOf(g_.view)[s].align | Qt::AlignVCenter);
    }
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= kBankGridColumns) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnsOf(g_.view)[i.column()].align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return g_.rows[i.row()][i.column()];
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }

 private:
  const BankGrid& g_;
};

void FrmMisBankBallance::setPathChooser(PathChooser chooser) { pathChooser() = std::move(chooser); }

FrmMisBankBallance::FrmMisBankBallance(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  optBanka_ = bankOption(this, "optBanka", "summary ( 1000, 1020, 1030 )");
  optPobar_ = bankOption(this, "optPobar", "receivables ( 1200, 1210 )");
  optDobav_ = bankOption(this, "optDobav", "liabilities ( 2200, 2210 )");
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* options = new QVBoxLayout(frame);
  for (QRadioButton* o : {optBanka_, optPobar_, optDobav_}) options->addWidget(o);
  optBanka_->setChecked(true);

  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kPrefixPocetenDatum);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kPrefixKraenDatum);
  txtKurs_ = box(this, "txtKurs", 20, kKursPocetok, Qt::AlignRight);
  holdsValues(txtKurs_, schema::ColType::Double, value::Format::Default, 6);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdGlSite_ = new QPushButton("Export to Excel", this);
  cmdGlSite_->setObjectName("cmdGlSite");
  cmdGlSite_->setAutoDefault(true);  // Enter presses it, as every button
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");

  auto* boxes = new QGridLayout;
  boxes->addWidget(label(this, "Label1", "period"), 0, 0);
  boxes->addWidget(txtDatPoc_, 0, 1);
  boxes->addWidget(txtDatZav_, 0, 2);
  boxes->addWidget(label(this, "Label2", "kurs"), 1, 0);
  boxes->addWidget(txtKurs_, 1, 1);
  boxes->addWidget(cmdPregled_, 1, 2);
  auto* top = new QHBoxLayout;
  top->addWidget(frame);
  top->addLayout(boxes);
  top->addStretch(1);
  top->addWidget(cmdGlSite_, 0, Qt::AlignBottom);
  main->addLayout(top);

  model_ = new BankGridModel(shown_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, widthsOf(BankView::Banka));
  main->addWidget(grid_, 1);

  txtMKD_ = display(this, "txtMKD", "0");
  txtEUR_ = display(this, "txtEUR", "0");
  auto* foot = new QHBoxLayout;
  foot->addWidget(cmdIzlez_);
  foot->addStretch(1);
  for (QLineEdit* t : {txtMKD_, txtEUR_}) {
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(t, schema::ColType::Money, value::Format::Amount);
    foot->addWidget(t);
  }
  main->addLayout(foot);

  // The keyboard path: the period, the rate, the show.
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(txtKurs_);
  setKeyRule(txtKurs_, KeyRule::enterOnly(cmdPregled_));
  focus::onEnter(txtKurs_, [this] { txtKurs_->selectAll(); });
  // An empty rate or a rate of 0 becomes 1, so that no view divides by 0;
  // a text that is no number stays, for the show to refuse.
  focus::onLeave(txtKurs_, [this] {
    const QString t = txtKurs_->text().trimmed();
    const std::optional<double> k = value::readNumber(t);
    if (t.isEmpty() || (k && *k == 0)) txtKurs_->setText("1");
  });

  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : {optBanka_, optPobar_, optDobav_})
    connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdGlSite_, &QPushButton::clicked, this, [this] { izvezi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Kartica});
    firma().RezimDatum = 0;
    closeWindow(this);
  });

  // The opening state.
  finance::workingYearToDate(txtDatPoc_, txtDatZav_);
  ResultOf<std::vector<BankAccount>> a = readBankAccounts(bazaFirma());
  if (reportResult(a)) accounts_ = std::move(a.value);
  cmdGlSite_->setEnabled(false);
  grid_->setEnabled(false);
  shown_.view = BankView::Banka;
  for (int c = 5; c < kBankGridColumns; ++c) grid_->setColumnHidden(c, true);

  placeCentered(this, kWidthTw, kHeightTw);
}

FrmMisBankBallance::~FrmMisBankBallance() = default;

BankView FrmMisBankBallance::view() const {
  if (optPobar_->isChecked()) return BankView::Pobaruvanja;
  if (optDobav_->isChecked()) return BankView::Dolgovi;
  return BankView::Banka;
}

void FrmMisBankBallance::Prikazi() {
  // Nothing is read for a period or a rate that is not one.
  BankPeriod p;
  p.od = txtDatPoc_->date();
  p.doo = txtDatZav_->date();
  if (!p.od.isValid()) {
    msgBox(kPrefixPocetenDatum + txtDatPoc_->displayText(), MsgIcon::Question);
    focus::moveFocus(txtDatPoc_);
    return;
  }
  if (!p.doo.isValid()) {
    msgBox(kPrefixKraenDatum + txtDatZav_->displayText(), MsgIcon::Question);
    focus::moveFocus(txtDatZav_);
    return;
  }
  const std::optional<double> kurs = readKurs(txtKurs_->text());
  if (!kurs) {
    msgBox(kMsgPogresenKurs + txtKurs_->text(), MsgIcon::Information);
    focus::moveFocus(txtKurs_);
    return;
  }
  p.kurs = *kurs;
  const BankView v = view();
  ResultOf<BankGrid> g = [&] {
    BusyCursor busy;
    return readBankView(bazaFirma(), v, p, accounts_);
  }();
  if (!reportResult(g)) return;
  shown_ = std::move(g.value);
  model_->reload();
  setColumnWidthsTw(grid_, widthsOf(v));
  for (int c = 0; c < kBankGridColumns; ++c) grid_->setColumnHidden(c, columnsOf(v)[c].widthTw <= 1);
  txtMKD_->setText(value::amount(shown_.mkd));
  txtEUR_->setText(value::amount(shown_.eur));
  grid_->setEnabled(true);
  cmdGlSite_->setEnabled(true);
}

void FrmMisBankBallance::izvezi() {
  if (!cmdGlSite_->isEnabled()) return;
  // The grid as shown, under the period and the rate as the boxes hold them now.
  BankSheet sheet;
  sheet.firma = firma().PatekaFirma;
  sheet.kurs = txtKurs_->text();
  sheet.datPoc = txtDatPoc_->displayText();
  sheet.datZav = txtDatZav_->displayText();
  sheet.grid = shown_;
  const BankView v = shown_.view;
  const QString path = pathChooser() ? pathChooser()(v) : bankWorkbookPath(v);
  const Result r = [&] {
    BusyCursor busy;
    return writeBankWorkbook(path, sheet);
  }();
  if (!reportResult(r)) return;
  msgBox(bankExport(v).message, MsgIcon::Information, bankExportTitle(path));
}

}  // namespace dx::ledger
