#include "finance/reconcile/ui/frmpoviddokument.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::reconcile {

using finance::box;
using finance::label;

namespace {

constexpr std::uint8_t kCodeStoreMagacin = 2, kCodeGrupaDo = 3, kCodeGrupaOd = 4;

const finance::GridColumnDef kStoreKindColumns[] = {
    {" # ", Qt::AlignLeft, 450},        {"vid", Qt::AlignRight, 1000},   {"dokument", Qt::AlignLeft, 2450},
    {"vlez", Qt::AlignRight, 2450},     {"izlez", Qt::AlignRight, 2450}, {"saldo", Qt::AlignRight, 2450},
};

QVariant storeKindCell(const StoreKindRow& r, int row, int column) {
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

}  // namespace

FrmPoVidDokument::FrmPoVidDokument(QWidget* parent) : ReconcileFrame(kName, kStoreKindTitle, Caller::Izvestaj, parent) {
  txtMagacin_ = box(this, "txtMagacin", 5, "1");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  makePeriod();
  txtGrupa1_ = box(this, "txtGrupa1", 4, "1");
  cmdGrupa1_ = cyr::signButton(this, "cmdGrupa1", "...");
  txtGrupa2_ = box(this, "txtGrupa2", 4, "9999");
  cmdGrupa_ = cyr::signButton(this, "cmdGrupa", "...");
  auto* head = new QGridLayout;
  finance::codeRow(head, 0, label(this, "lblMagacin", "magacin"), txtMagacin_, cmdMagacin1_, lblImeMagacin_, 3);
  finance::codeRow(head, 1, label(this, "lblPeriod", "period"), txtDatPoc_, nullptr, txtDatZav_);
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
    options_[static_cast<size_t>(i)] = cyr::option(frame, storeMeasureOption(m), storeMeasureCaption(m));
    group->addButton(options_[static_cast<size_t>(i)]);
    frameLayout->addWidget(options_[static_cast<size_t>(i)], i % 3, i / 3);
  }
  options_[0]->setChecked(true);

  makeButtons(false);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame);
  top->addLayout(buttons);
  main_->addLayout(top);

  model_ = new finance::RowsModel<StoreKindRow>(kStoreKindColumns, totals_.rows, storeKindCell, this);
  addGrid("Grid1", model_, {});
  addTotals({"txtVlez", "txtIzlez", "txtSaldo"}, {3, 4, 5}, label(this, "lblIznos", "Vkupno:"));

  holdsColumn(txtMagacin_, "dMater", "matMagacin");
  for (QLineEdit* g : {txtGrupa1_, txtGrupa2_}) holdsColumn(g, "dMater", "matGrupa");
  enterPath({txtMagacin_, txtDatPoc_, txtDatZav_, txtGrupa1_, txtGrupa2_, cmdPregled_});

  focus::onEnter(txtDatPoc_, [this] { storeCheck(); });

  connect(cmdMagacin1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeStoreMagacin, "frmDelobj1", this); });
  connect(cmdGrupa1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeGrupaOd, "frmGrupa1", this); });
  connect(cmdGrupa_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeGrupaDo, "frmGrupa1", this); });
  // A new measure shows at once.
  for (QRadioButton* o : options_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });

  finish(kWidthTw, kHeightTw, txtMagacin_);
}

FrmPoVidDokument::~FrmPoVidDokument() = default;

StoreMeasure FrmPoVidDokument::chosen() const {
  return static_cast<StoreMeasure>(checkedCode(options_, static_cast<int>(StoreMeasure::Nabavna660)));
}

StoreKindBoxes FrmPoVidDokument::boxes() const {
  return {txtMagacin_->text(), txtDatPoc_->text(), txtDatZav_->text(), txtGrupa1_->text(), txtGrupa2_->text()};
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
  BusyCursor busy;
  ResultOf<StoreKindFilter> f = storeKindFilter(boxes());
  if (refused(f)) return;
  // An empty list of stores refuses none.
  bool failed = false;
  const std::optional<QString> name = storeName(f.value.magacin, lblImeMagacin_, &failed);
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
  showTotals({totals_.vlez, totals_.izlez, totals_.saldo()}, totals_.anyAmount());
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
  printOnce(l);
}

}  // namespace dx::reconcile
