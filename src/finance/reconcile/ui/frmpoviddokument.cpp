#include "finance/reconcile/ui/frmpoviddokument.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/ui/column_model.h"
#include "finance/reconcile/ui/reconcile_kit.h"
#include "finance/ui/journal_ui.h"

namespace dx::reconcile {

using finance::box;
using finance::button;
using finance::display;
using finance::label;

namespace {

constexpr std::uint8_t kCodeStoreMagacin = 2, kCodeGrupaDo = 3, kCodeGrupaOd = 4;

const ledger::GridColumnDef kStoreKindColumns[] = {
    {" # ", Qt::AlignLeft, 450},        {"vid", Qt::AlignRight, 1000},   {"dokument", Qt::AlignLeft, 2450},
    {"vlez", Qt::AlignRight, 2450},     {"izlez", Qt::AlignRight, 2450}, {"saldo", Qt::AlignRight, 2450},
};

}  // namespace

class StoreKindGridModel : public ledger::ColumnModel {
 public:
  StoreKindGridModel(const StoreKindTotals& t, QObject* parent) : ColumnModel(kStoreKindColumns, parent), t_(t) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(t_.rows.size());
  }

 protected:
  QVariant cell(int row, int column) const override {
    const StoreKindRow& r = t_.rows[static_cast<size_t>(row)];
    switch (column) {
      case 0: return QString::number(row + 1);
      case 1: return QString::number(r.vidDok);
      case 2: return r.opis;
      case 3: return value::amount(r.vlez);
      case 4: return value::amount(r.izlez);
      case 5: return value::amount(r.saldo());
    }
    return {};
  }

 private:
  const StoreKindTotals& t_;
};

FrmPoVidDokument::FrmPoVidDokument(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kStoreKindTitle);
  auto* main = new QVBoxLayout(this);

  txtMagacin_ = box(this, "txtMagacin", 5, "1");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  txtGrupa1_ = box(this, "txtGrupa1", 4, "1");
  cmdGrupa1_ = cyr::signButton(this, "cmdGrupa1", "...");
  txtGrupa2_ = box(this, "txtGrupa2", 4, "9999");
  cmdGrupa_ = cyr::signButton(this, "cmdGrupa", "...");
  auto* head = new QGridLayout;
  head->addWidget(label(this, "lblMagacin", "magacin"), 0, 0);
  head->addWidget(txtMagacin_, 0, 1);
  head->addWidget(cmdMagacin1_, 0, 2);
  head->addWidget(lblImeMagacin_, 0, 3, 1, 3);
  head->addWidget(label(this, "lblPeriod", "period"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(txtDatZav_, 1, 3);
  head->addWidget(label(this, "lblGrupaOd", "grupa od"), 2, 0);
  head->addWidget(txtGrupa1_, 2, 1);
  head->addWidget(cmdGrupa1_, 2, 2);
  auto* doBox = new QHBoxLayout;
  doBox->addWidget(label(this, "lblGrupaDo", "do"));
  doBox->addWidget(txtGrupa2_);
  doBox->addWidget(cmdGrupa_);
  head->addLayout(doBox, 2, 3);
  head->setColumnStretch(5, 1);

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* frameLayout = new QGridLayout(frame);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 6; ++i) {
    const auto m = static_cast<StoreMeasure>(i + 1);
    options_[static_cast<size_t>(i)] = cards::option(frame, storeMeasureOption(m), storeMeasureCaption(m));
    group->addButton(options_[static_cast<size_t>(i)]);
    frameLayout->addWidget(options_[static_cast<size_t>(i)], i % 3, i / 3);
  }
  options_[0]->setChecked(true);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new StoreKindGridModel(totals_, this);
  grid_ = listGrid(this, "Grid1", model_);
  main->addWidget(grid_, 1);

  const std::array<QLineEdit*, 3> totals = amountDisplays(this, {"txtVlez", "txtIzlez", "txtSaldo"});
  txtVlez_ = totals[0];
  txtIzlez_ = totals[1];
  txtSaldo_ = totals[2];
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblIznos", "Vkupno:"),
                                     {{3, txtVlez_}, {4, txtIzlez_}, {5, txtSaldo_}}));

  yearToDatePeriod(txtDatPoc_, txtDatZav_);
  holdsColumn(txtMagacin_, "dMater", "matMagacin");
  for (QLineEdit* g : {txtGrupa1_, txtGrupa2_}) holdsColumn(g, "dMater", "matGrupa");

  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtGrupa1_));
  setKeyRule(txtGrupa1_, KeyRule::enterOnly(txtGrupa2_));
  setKeyRule(txtGrupa2_, KeyRule::enterOnly(cmdPregled_));
  setTabOrder(txtMagacin_, txtDatPoc_);
  setTabOrder(txtDatPoc_, txtDatZav_);
  setTabOrder(txtDatZav_, txtGrupa1_);
  setTabOrder(txtGrupa1_, txtGrupa2_);
  setTabOrder(txtGrupa2_, cmdPregled_);

  focus::onEnter(txtDatPoc_, [this] { storeCheck(); });
  cards::checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMagacin1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeStoreMagacin, "frmDelobj1", this); });
  connect(cmdGrupa1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeGrupaOd, "frmGrupa1", this); });
  connect(cmdGrupa_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeGrupaDo, "frmGrupa1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  // A new measure shows at once.
  for (QRadioButton* o : options_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  closesWindow(cmdIzlez_, this, Caller::Izvestaj);

  cmdPecati_->setEnabled(false);

  placeCentered(this, kWidthTw, kHeightTw);
  txtMagacin_->setFocus();
}

FrmPoVidDokument::~FrmPoVidDokument() = default;

StoreMeasure FrmPoVidDokument::chosen() const {
  return static_cast<StoreMeasure>(checkedCode(options_, static_cast<int>(StoreMeasure::Nabavna660)));
}

StoreKindBoxes FrmPoVidDokument::boxes() const {
  return {txtMagacin_->text(), txtDatPoc_->text(), txtDatZav_->text(), txtGrupa1_->text(), txtGrupa2_->text()};
}

std::optional<QString> FrmPoVidDokument::storeName(qint64 magacin, bool* failed) const {
  // An empty list of stores refuses none.
  return reconcile::storeName(magacin, lblImeMagacin_, failed);
}

// The store as the period gets the focus: none, 0 or an unknown one is
// asked of the list of stores, without a message.
void FrmPoVidDokument::storeCheck() {
  if (txtMagacin_->text().isEmpty()) txtMagacin_->setText("0");
  const std::optional<qint64> mag = value::readWhole(txtMagacin_->text());
  if (!mag || *mag == 0)
    requestPick(Caller::Izvestaj, kCodeStoreMagacin, "frmDelobj1", this);
  else
    nameOrPick("SELECT delIme FROM dDelObj WHERE delKluc = ?", {*mag}, "SELECT 1 FROM dDelObj LIMIT 1", lblImeMagacin_,
               Caller::Izvestaj, kCodeStoreMagacin, "frmDelobj1", this);
}

void FrmPoVidDokument::Prikazi() {
  cards::BusyCursor busy;
  ResultOf<StoreKindFilter> f = storeKindFilter(boxes());
  if (!reportResult(f)) {
    if (QWidget* b = findChild<QWidget*>(f.focus())) focus::keepFocus(b);
    return;
  }
  bool failed = false;
  const std::optional<QString> name = storeName(f.value.magacin, &failed);
  if (failed) return;
  if (!name) {
    msgBox(kMsgNemaMagacin, MsgIcon::Information, kTitleNemaMagacin);
    return;
  }
  cyr::setCaption(lblImeMagacin_, *name);
  ResultOf<StoreKindTotals> t = readStoreKinds(bazaFirma(), f.value, chosen());
  if (!reportResult(t)) return;
  totals_ = std::move(t.value);
  model_->reload();
  txtVlez_->setText(value::amount(totals_.vlez));
  txtIzlez_->setText(value::amount(totals_.izlez));
  txtSaldo_->setText(value::amount(totals_.saldo()));
  if (totals_.anyAmount()) cmdPecati_->setEnabled(true);
}

void FrmPoVidDokument::print() {
  // The boxes and the measure as they stand now.
  ResultOf<StoreKindFilter> f = storeKindFilter(boxes());
  if (!reportResult(f)) return;
  report::Launch l = report::Launch::forSession(kTemplatePoVidDokument);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData()};
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.naslov = storeKindNaslov(StorePrintBoxes{boxes(), cyr::caption(lblImeMagacin_), chosen()});
  l.formula = storeKindFormula();
  report::showReport(l, this);
  // Each display prints once.
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::reconcile
