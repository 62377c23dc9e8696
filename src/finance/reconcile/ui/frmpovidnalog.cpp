#include "finance/reconcile/ui/frmpovidnalog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/core/journal_table.h"
#include "finance/ledger/core/sin_kartica.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::reconcile {

using finance::label;

namespace {

constexpr std::uint8_t kCodeKindKonto = 110;  // the account box asks the chart under it

const finance::GridColumnDef kKindColumns[] = {
    {"  vid", Qt::AlignHCenter, 750},
    {"   opis", Qt::AlignLeft, 3840},
    {"                     dol`i", Qt::AlignRight, 2385},
    {"               pobaruva", Qt::AlignRight, 2325},
    {"                  saldo", Qt::AlignRight, 1905},
};

QVariant kindCell(const KindRow& r, int, int column) {
  switch (column) {
    case 0: return r.vid;
    case 1: return r.opis;
    // One blank, then the amount.
    case 2: return " " + value::amount(r.dolzi);
    case 3: return " " + value::amount(r.pobaruva);
    case 4: return " " + value::amount(r.saldo());
  }
  return {};
}

}  // namespace

FrmPoVidNalog::FrmPoVidNalog(QWidget* parent) : ReconcileFrame(kName, kKindTitle, Caller::Kartica, parent) {
  makeButtons(false);
  auto* top = new QHBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) top->addWidget(b);
  top->addStretch(1);
  main_->addLayout(top);

  txtKonto_ = finance::box(this, "txtKonto", kKindKontoLength);
  cmdKonto1_ = cyr::signButton(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  makePeriod();
  auto* head = new QGridLayout;
  finance::codeRow(head, 0, label(this, "Label5", "konto"), txtKonto_, cmdKonto1_, lblImeKonto_, 3);
  finance::codeRow(head, 1, label(this, "Label4", "period"), txtDatPoc_, nullptr, txtDatZav_);
  head->setColumnStretch(5, 1);
  main_->addLayout(head);

  model_ = new finance::RowsModel<KindRow>(kKindColumns, totals_.rows, kindCell, this);
  addGrid("DBGrid2", model_, {});
  addTotals({"txtDolzi", "txtPobaruva", "txtSaldo"}, {2, 3, 4}, label(this, "lblVkupno", " "));

  holdsColumn(txtKonto_, nalog::kTable, nalog::kKonto);
  enterPath({txtKonto_, txtDatPoc_, txtDatZav_, cmdPregled_, cmdPecati_, cmdIzlez_, cmdKonto1_});

  focus::onEnter(txtKonto_, [this] { clearDisplay(); });
  focus::onEnter(txtDatPoc_, [this] { kontoCheck(); });

  connect(cmdKonto1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, kCodeKindKonto, "frmKplan1", this); });

  finish(kWidthTw, kHeightTw, txtKonto_);
}

FrmPoVidNalog::~FrmPoVidNalog() = default;

// Entering the account box empties the grid and the totals; printing keeps
// its state.
void FrmPoVidNalog::clearDisplay() {
  totals_ = {};
  model_->reload();
  for (QLineEdit* t : totalBoxes_) t->setText("0");
}

// The account as the start date gets the focus: an empty or unknown one is
// asked of the chart of accounts.
void FrmPoVidNalog::kontoCheck() {
  bool failed = false;
  if (txtKonto_->text().isEmpty()) {
    requestPick(Caller::Kartica, kCodeKindKonto, "frmKplan1", this);
  } else if (const std::optional<QString> name = accountName(txtKonto_->text(), lblImeKonto_, &failed)) {
    cyr::setCaption(lblImeKonto_, *name);
  } else if (!failed) {
    requestPick(Caller::Kartica, kCodeKindKonto, "frmKplan1", this);
  }
}

void FrmPoVidNalog::Prikazi() {
  BusyCursor busy;
  KindFilter f{txtKonto_->text()};
  if (!periodRead(&f.od, &f.doo)) return;
  // An empty chart of accounts names no account and refuses none.
  bool failed = false;
  const std::optional<QString> name = accountName(txtKonto_->text(), lblImeKonto_, &failed);
  if (failed) return;
  if (!name || !kindKontoLength(txtKonto_->text())) {
    msgBox(kMsgNemaKonto, MsgIcon::Information, kTitleNemaKonto);
    return;
  }
  cyr::setCaption(lblImeKonto_, *name);
  ResultOf<KindTotals> t = readKindTotals(bazaFirma(), f);
  if (!reportResult(t)) return;
  totals_ = std::move(t.value);
  model_->reload();
  showTotals({totals_.dolzi, totals_.pobaruva, totals_.saldo()}, totals_.anyAmount());
}

void FrmPoVidNalog::print() {
  // The boxes as they stand now, whatever the last show was.
  QDate od, doo;
  if (!periodRead(&od, &doo)) return;
  if (!kindKontoLength(txtKonto_->text())) {
    msgBox(kMsgNemaKonto, MsgIcon::Information, kTitleNemaKonto);
    return;
  }
  const ledger::SinPrintBoxes b{txtKonto_->text(), txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeKonto_)};
  report::Launch l = report::Launch::forSession(kTemplatePoVidNalog);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData()};
  l.naslov = ledger::sinNaslov(b);
  l.formula = kindFormula(b.konto);
  // The print stays offered.
  report::showReport(l, this);
}

}  // namespace dx::reconcile
