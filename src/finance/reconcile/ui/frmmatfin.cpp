#include "finance/reconcile/ui/frmmatfin.h"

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
#include "common/core/db/dialect.h"
#include "common/core/key_sets.h"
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

constexpr std::uint8_t kCodeMatFin = 20;  // every box's list asks under it

const ledger::GridColumnDef kMatFinColumns[] = {
    {" ", Qt::AlignLeft, 300},          {"vid dokum.", Qt::AlignRight, 800},  {"broj dokument", Qt::AlignLeft, 1400},
    {"iznos", Qt::AlignRight, 2450},    {"razlika", Qt::AlignHCenter, 2450}, {"iznos", Qt::AlignRight, 2450},
    {"vid nalog", Qt::AlignRight, 1000}, {"broj nalog", Qt::AlignLeft, 1400}, {"partner", Qt::AlignLeft, 600},
};

}  // namespace

class MatFinGridModel : public ledger::ColumnModel {
 public:
  MatFinGridModel(const MatFinResult& r, QObject* parent) : ColumnModel(kMatFinColumns, parent), r_(r) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(r_.rows.size());
  }

 protected:
  QVariant cell(int row, int column) const override {
    const MatFinRow& r = r_.rows[static_cast<size_t>(row)];
    switch (column) {
      case 0: return QString::number(row + 1);
      case 1: return QString::number(r.vidDok);
      case 2: return r.brojDok;
      case 3: return value::amount(r.material);
      case 4: return value::amount(r.razlika());
      case 5: return value::amount(r.finance);
      case 6: return r.showsJournal() ? r.journal.vid : QString();
      case 7: return r.showsJournal() ? QString::number(r.journal.broj) : QString();
      case 8: return QString::number(r.partner);
    }
    return {};
  }

 private:
  const MatFinResult& r_;
};

FrmMatFin::FrmMatFin(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kMatFinTitle);
  auto* main = new QVBoxLayout(this);

  txtMagacin_ = box(this, "txtMagacin", 6, "1");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  txtVidDok_ = box(this, "txtVidDok", 2, "41");
  cmdVidDok_ = cyr::signButton(this, "cmdVidDok", "...");
  lblImeDok_ = label(this, "lblImeDok", "Fakturi");
  txtKonto_ = box(this, "txtKonto", 5, "120");
  cmdKonto_ = cyr::signButton(this, "cmdKonto", "...");
  lblImeKonto_ = label(this, "lblImeKonto", "Stoki vo Sklad");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  QGridLayout* head = codeRowsAndPeriod(this,
                                        {{"magacin", txtMagacin_, cmdMagacin1_, lblImeMagacin_},
                                         {"vid dokument", txtVidDok_, cmdVidDok_, lblImeDok_},
                                         {"konto", txtKonto_, cmdKonto_, lblImeKonto_}},
                                        txtDatPoc_, txtDatZav_);
  // Shown in the order 120, 660, 751 / 260, 160, 220.
  QGroupBox* valueFrame = valueOptions(this, "fraKonto",
                                       {MatValue::V120, MatValue::V660, MatValue::V751, MatValue::V260,
                                        MatValue::V160, MatValue::V220},
                                       values_, false, MatValue::V120);
  QGroupBox* sideFrame = sideOptions(this, "fraStrana", sides_, Side::Dolzi);

  txtRazlika_ = box(this, "txtRazlika", 12, "1");
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdBrisi_ = button(this, "cmdBrisi", "bri{i nalozi");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdPregled_, 0, 0);
  buttons->addWidget(cmdPecati_, 0, 1);
  buttons->addWidget(cmdBrisi_, 1, 0);
  buttons->addWidget(cmdIzlez_, 1, 1);
  buttons->addWidget(label(this, "lblRazlika", "prika`i gi samo razlikite > od:"), 2, 0, 1, 2);
  buttons->addWidget(txtRazlika_, 3, 0);
  buttons->setRowStretch(4, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(valueFrame);
  top->addWidget(sideFrame);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new MatFinGridModel(result_, this);
  grid_ = listGrid(this, "Grid1", model_);
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblStrani", " "),
                                     {{3, label(this, "lblMaterijalno", "MATERIJALNO")},
                                      {5, label(this, "lblDizivevaz", "DIZIVEVAZ")}}));
  main->addWidget(grid_, 1);

  const std::array<QLineEdit*, 3> totals = amountDisplays(this, {"txtVlez", "txtSaldo", "txtIzlez"});
  txtVlez_ = totals[0];
  txtSaldo_ = totals[1];
  txtIzlez_ = totals[2];
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblVkupno", " "),
                                     {{3, txtVlez_}, {4, txtSaldo_}, {5, txtIzlez_}}));

  yearToDatePeriod(txtDatPoc_, txtDatZav_);
  holdsColumn(txtMagacin_, "dMater", "matMagacin");
  holdsColumn(txtVidDok_, "dMater", "matVidDok");
  holdsColumn(txtKonto_, "dNalog", "nalKonto");
  holdsValues(txtRazlika_, schema::ColType::Money, value::Format::Amount);

  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = txtVidDok_;
  setKeyRule(txtMagacin_, digits);
  digits.successor = txtKonto_;
  setKeyRule(txtVidDok_, digits);
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  KeyRule razlika;
  razlika.allowed = kSetDecimalAlt;
  setKeyRule(txtRazlika_, razlika);
  setTabOrder(txtMagacin_, txtVidDok_);
  setTabOrder(txtVidDok_, txtKonto_);
  setTabOrder(txtKonto_, txtDatPoc_);
  setTabOrder(txtDatPoc_, txtDatZav_);
  setTabOrder(txtDatZav_, cmdPregled_);
  setTabOrder(cmdPregled_, cmdIzlez_);

  focus::onEnter(txtVidDok_, [this] { storeTest(); });
  focus::onEnter(txtKonto_, [this] { kindTest(); });
  focus::onEnter(txtDatPoc_, [this] { kontoTest(); });
  cards::checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMagacin1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeMatFin, "frmDelobj1", this); });
  connect(cmdVidDok_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeMatFin, "frmViddok1", this); });
  connect(cmdKonto_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeMatFin, "frmKplan1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  // A value column compares again at once; a side counts at the next comparison.
  for (QRadioButton* o : values_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { brisi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  closesWindow(cmdIzlez_, this, Caller::Izvestaj);

  cmdPecati_->setEnabled(false);
  // The account's label names the account the box holds, as the chart
  // calls it (nothing for an account the chart lacks).
  {
    QSqlQuery q(bazaFirma());
    q.setForwardOnly(true);
    const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("kplKonto", txtKonto_->text());
    if (reportResult(run(q, "SELECT kplNaziv FROM dKplan WHERE " + cond, values, kTitleGreskaCitanje)))
      cyr::setCaption(lblImeKonto_, q.next() ? q.value(0).toString() : QString(" "));
  }

  placeCentered(this, kWidthTw, kHeightTw);
  txtMagacin_->setFocus();
}

FrmMatFin::~FrmMatFin() = default;

MatValue FrmMatFin::value() const {
  return static_cast<MatValue>(checkedCode(values_, static_cast<int>(MatValue::V120)));
}

Side FrmMatFin::side() const { return static_cast<Side>(checkedCode(sides_, static_cast<int>(Side::Dolzi))); }

MatFinBoxes FrmMatFin::boxes() const {
  return {txtMagacin_->text(), txtVidDok_->text(), txtKonto_->text(),
          txtDatPoc_->text(),  txtDatZav_->text(), txtRazlika_->text()};
}

// Entering the kind box: the store; 0, none or an unknown one asks the list.
void FrmMatFin::storeTest() { storeNameOrPick(txtMagacin_, lblImeMagacin_, kCodeMatFin, this); }

void FrmMatFin::kindTest() {
  wholeCodeNameOrPick(txtVidDok_, lblImeDok_, "SELECT dokOpis FROM dDokum WHERE dokKluc = ?",
                      "SELECT 1 FROM dDokum LIMIT 1", kCodeMatFin, "frmViddok1", this);
}

// An account prefix passes only as an account of the chart.
void FrmMatFin::kontoTest() {
  if (txtKonto_->text().isEmpty())
    requestPick(Caller::Izvestaj, kCodeMatFin, "frmKplan1", this);
  else
    nameOrPick("SELECT kplNaziv FROM dKplan WHERE kplKonto = ?", {txtKonto_->text()}, "SELECT 1 FROM dKplan LIMIT 1",
               lblImeKonto_, Caller::Izvestaj, kCodeMatFin, "frmKplan1", this);
}

void FrmMatFin::Prikazi() {
  cards::BusyCursor busy;
  ResultOf<MatFinFilter> f = matFinFilter(boxes(), value(), side(), firma().ProfilFirma);
  if (!reportResult(f)) {
    if (QWidget* b = findChild<QWidget*>(f.focus())) focus::keepFocus(b);
    return;
  }
  bool failed = false;
  const std::optional<QString> name = storeName(f.value.magacin, lblImeMagacin_, &failed);
  if (failed) return;
  if (!name) {
    msgBox("Molam odberete magacin !!!", MsgIcon::Information, "Pogresen magacin");
    return;
  }
  cyr::setCaption(lblImeMagacin_, *name);
  ResultOf<MatFinResult> r = readMatFin(bazaFirma(), f.value);
  if (!reportResult(r)) return;
  last_ = f.value;
  show(std::move(r.value));
}

void FrmMatFin::show(MatFinResult r) {
  result_ = std::move(r);
  model_->reload();
  txtVlez_->setText(value::amount(result_.material));
  txtIzlez_->setText(value::amount(result_.finance));
  txtSaldo_->setText(value::amount(result_.saldo()));
  if (result_.anyAmount()) cmdPecati_->setEnabled(true);
}

// The journals of the listed rows, after a question naming them; the list
// is compared again afterwards.
void FrmMatFin::brisi() {
  if (!last_ || result_.saldo().isZero()) return;
  ResultOf<MatFinDeletion> plan = planMatFinDeletion(bazaFirma(), result_);
  if (!reportResult(plan)) return;
  if (plan.value.deleted.empty()) {
    if (!plan.value.kept.empty()) msgBox(matFinDeleteQuestion(plan.value).section('\n', 1, -2), MsgIcon::Information);
    return;
  }
  if (!askYesNo(matFinDeleteQuestion(plan.value), kMatFinTitle, MsgIcon::Question)) return;
  ResultOf<MatFinDeletion> done = deleteMatFinJournals(bazaFirma(), finance::Access::session(), result_);
  if (!reportResult(done)) return;
  msgBox(kMsgBrisenjeZavrsi, MsgIcon::Information);
  ResultOf<MatFinResult> again = readMatFin(bazaFirma(), *last_);
  if (reportResult(again)) show(std::move(again.value));
}

void FrmMatFin::print() {
  if (txtRazlika_->text().trimmed().isEmpty()) txtRazlika_->setText("0");
  MatFinPrint p{boxes(),           cyr::caption(lblImeMagacin_), cyr::caption(lblImeDok_), value(), side(),
                txtVlez_->text(),  txtSaldo_->text(),            txtIzlez_->text()};
  if (!report::polniIzlezRows(matFinRows(result_))) return;
  report::Launch l = report::Launch::forSession(kTemplateMatFin);
  l.dataFiles = {report::parameterData(), report::parameterData()};
  l.sortFields[0] = "+{Izlez.Stavka}";
  l.naslov = matFinNaslov(p);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::reconcile
