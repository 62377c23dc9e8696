#include "finance/reconcile/ui/frmpovidnalog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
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
#include "finance/core/journal_table.h"
#include "finance/ledger/ui/column_model.h"
#include "finance/reconcile/ui/reconcile_kit.h"
#include "finance/ui/journal_ui.h"

namespace dx::reconcile {

using finance::box;
using finance::button;
using finance::display;
using finance::label;

namespace {

constexpr std::uint8_t kCodeKindKonto = 110;  // the account box asks the chart under it

const ledger::GridColumnDef kKindColumns[] = {
    {"  vid", Qt::AlignHCenter, 750},
    {"   opis", Qt::AlignLeft, 3840},
    {"                     dol`i", Qt::AlignRight, 2385},
    {"               pobaruva", Qt::AlignRight, 2325},
    {"                  saldo", Qt::AlignRight, 1905},
};

}  // namespace

class KindGridModel : public ledger::ColumnModel {
 public:
  KindGridModel(const KindTotals& t, QObject* parent) : ColumnModel(kKindColumns, parent), t_(t) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(t_.rows.size());
  }

 protected:
  QVariant cell(int row, int column) const override {
    const KindRow& r = t_.rows[static_cast<size_t>(row)];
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

 private:
  const KindTotals& t_;
};

FrmPoVidNalog::FrmPoVidNalog(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kKindTitle);
  auto* main = new QVBoxLayout(this);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* top = new QHBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) top->addWidget(b);
  top->addStretch(1);
  main->addLayout(top);

  txtKonto_ = box(this, "txtKonto", kKindKontoLength);
  cmdKonto1_ = cyr::signButton(this, "cmdKonto1", "...");
  lblImeKonto_ = label(this, "lblImeKonto", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  auto* head = new QGridLayout;
  head->addWidget(label(this, "Label5", "konto"), 0, 0);
  head->addWidget(txtKonto_, 0, 1);
  head->addWidget(cmdKonto1_, 0, 2);
  head->addWidget(lblImeKonto_, 0, 3, 1, 3);
  head->addWidget(label(this, "Label4", "period"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(txtDatZav_, 1, 3);
  head->setColumnStretch(5, 1);
  main->addLayout(head);

  model_ = new KindGridModel(totals_, this);
  grid_ = listGrid(this, "DBGrid2", model_);
  main->addWidget(grid_, 1);

  const std::array<QLineEdit*, 3> totals = amountDisplays(this, {"txtDolzi", "txtPobaruva", "txtSaldo"});
  txtDolzi_ = totals[0];
  txtPobaruva_ = totals[1];
  txtSaldo_ = totals[2];
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblVkupno", " "),
                                     {{2, txtDolzi_}, {3, txtPobaruva_}, {4, txtSaldo_}}));

  yearToDatePeriod(txtDatPoc_, txtDatZav_);
  holdsColumn(txtKonto_, nalog::kTable, nalog::kKonto);

  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  setTabOrder(txtKonto_, txtDatPoc_);
  setTabOrder(txtDatPoc_, txtDatZav_);
  setTabOrder(txtDatZav_, cmdPregled_);
  setTabOrder(cmdPregled_, cmdPecati_);
  setTabOrder(cmdPecati_, cmdIzlez_);
  setTabOrder(cmdIzlez_, cmdKonto1_);

  focus::onEnter(txtKonto_, [this] { clearDisplay(); });
  focus::onEnter(txtDatPoc_, [this] { kontoCheck(); });
  cards::checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdKonto1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Kartica, kCodeKindKonto, "frmKplan1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  closesWindow(cmdIzlez_, this, Caller::Kartica);

  cmdPecati_->setEnabled(false);

  placeCentered(this, kWidthTw, kHeightTw);
  txtKonto_->setFocus();
}

FrmPoVidNalog::~FrmPoVidNalog() = default;

// Entering the account box empties the grid and the totals; printing keeps
// its state.
void FrmPoVidNalog::clearDisplay() {
  totals_ = {};
  model_->reload();
  for (QLineEdit* t : {txtDolzi_, txtPobaruva_, txtSaldo_}) t->setText("0");
}

std::optional<QString> FrmPoVidNalog::kontoName(bool* failed) const {
  const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("kplKonto", txtKonto_->text());
  // An empty chart of accounts names no account and refuses none.
  return codeName("SELECT kplNaziv FROM dKplan WHERE " + cond, values, "SELECT 1 FROM dKplan LIMIT 1", lblImeKonto_,
                  failed);
}

// The account as the start date gets the focus: an empty or unknown one is
// asked of the chart of accounts.
void FrmPoVidNalog::kontoCheck() {
  bool failed = false;
  if (txtKonto_->text().isEmpty()) {
    requestPick(Caller::Kartica, kCodeKindKonto, "frmKplan1", this);
  } else if (const std::optional<QString> name = kontoName(&failed)) {
    cyr::setCaption(lblImeKonto_, *name);
  } else if (!failed) {
    requestPick(Caller::Kartica, kCodeKindKonto, "frmKplan1", this);
  }
}

bool FrmPoVidNalog::datesValid() {
  for (QLineEdit* b : {txtDatPoc_, txtDatZav_})
    if (!value::readDate(b->text()).isValid()) {
      msgBox(QString(b == txtDatPoc_ ? "Pogresen poceten datum: " : "Pogresen kraen datum: ") + b->text(),
             MsgIcon::Question);
      focus::keepFocus(b);
      return false;
    }
  return true;
}

void FrmPoVidNalog::Prikazi() {
  cards::BusyCursor busy;
  if (!datesValid()) return;
  bool failed = false;
  const std::optional<QString> name = kontoName(&failed);
  if (failed) return;
  if (!name || !kindKontoLength(txtKonto_->text())) {
    msgBox(kMsgNemaKonto, MsgIcon::Information, kTitleNemaKonto);
    return;
  }
  cyr::setCaption(lblImeKonto_, *name);
  const KindFilter f{txtKonto_->text(), value::readDate(txtDatPoc_->text()), value::readDate(txtDatZav_->text())};
  ResultOf<KindTotals> t = readKindTotals(bazaFirma(), f);
  if (!reportResult(t)) return;
  totals_ = std::move(t.value);
  model_->reload();
  txtDolzi_->setText(value::amount(totals_.dolzi));
  txtPobaruva_->setText(value::amount(totals_.pobaruva));
  txtSaldo_->setText(value::amount(totals_.saldo()));
  if (totals_.anyAmount()) cmdPecati_->setEnabled(true);
}

void FrmPoVidNalog::print() {
  // The boxes as they stand now, whatever the last show was.
  if (!datesValid()) return;
  if (!kindKontoLength(txtKonto_->text())) {
    msgBox(kMsgNemaKonto, MsgIcon::Information, kTitleNemaKonto);
    return;
  }
  KindPrintBoxes b{txtKonto_->text(), txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeKonto_)};
  report::Launch l = report::Launch::forSession(kTemplatePoVidNalog);
  l.dataFiles = {report::companyData(), report::companyData(), report::parameterData()};
  l.naslov = kindNaslov(b);
  l.formula = kindFormula(b.konto);
  report::showReport(l, this);
}

}  // namespace dx::reconcile
