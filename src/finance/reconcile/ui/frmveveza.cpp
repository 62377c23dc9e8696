#include "finance/reconcile/ui/frmveveza.h"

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

constexpr std::uint8_t kCodeVevEza = 21;  // every box's list asks under it

const ledger::GridColumnDef kVevEzaColumns[] = {
    {" ", Qt::AlignLeft, 300},          {"vid nalog", Qt::AlignRight, 800},   {"broj nalog", Qt::AlignLeft, 1400},
    {"iznos", Qt::AlignRight, 2450},    {"razlika", Qt::AlignHCenter, 2450}, {"iznos", Qt::AlignRight, 2450},
    {"vid dokum.", Qt::AlignRight, 1000}, {"broj dokument", Qt::AlignLeft, 1400}, {"partner", Qt::AlignLeft, 800},
};

}  // namespace

class VevEzaGridModel : public ledger::ColumnModel {
 public:
  VevEzaGridModel(const VevEzaResult& r, const QString& vid, QObject* parent)
      : ColumnModel(kVevEzaColumns, parent), r_(r), vid_(vid) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(r_.rows.size());
  }

 protected:
  QVariant cell(int row, int column) const override {
    const VevEzaRow& r = r_.rows[static_cast<size_t>(row)];
    const bool doc = r.showsDocument();
    switch (column) {
      case 0: return QString::number(row + 1);
      case 1: return vid_;
      case 2: return QString::number(r.nalBroj);
      case 3: return value::amount(r.journal);
      case 4: return value::amount(r.razlika());
      case 5: return value::amount(r.document);
      case 6: return doc ? QString::number(r.vidDok) : QString();
      case 7: return doc ? r.brojDok : QString();
      case 8: return doc ? QString::number(r.partner) : QString();
    }
    return {};
  }

 private:
  const VevEzaResult& r_;
  const QString& vid_;
};

FrmVevEza::FrmVevEza(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kVevEzaTitle);
  auto* main = new QVBoxLayout(this);

  txtKonto_ = box(this, "txtKonto", kVevEzaKontoLength, "660");
  cmdKonto_ = cyr::signButton(this, "cmdKonto", "...");
  lblImeKonto_ = label(this, "lblImeKonto", "Stoki vo sklad");
  txtVidNalog_ = box(this, "txtVidNalog", 5, "F");
  cmdVidNalog_ = cyr::signButton(this, "cmdVidNalog", "...");
  lblImeNalog_ = label(this, "lblImeNalog", "Fakturi");
  txtMagacin_ = box(this, "txtMagacin", 6, "1");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  txtDatPoc_ = box(this, "txtDatPoc", 10);
  txtDatZav_ = box(this, "txtDatZav", 10);
  QGridLayout* head = codeRowsAndPeriod(this,
                                        {{"konto finans.", txtKonto_, cmdKonto_, lblImeKonto_},
                                         {"vid nalog", txtVidNalog_, cmdVidNalog_, lblImeNalog_},
                                         {"magacin", txtMagacin_, cmdMagacin1_, lblImeMagacin_}},
                                        txtDatPoc_, txtDatZav_);
  QGroupBox* valueFrame = valueOptions(this, "Frame4",
                                       {MatValue::V660, MatValue::V160, MatValue::V220, MatValue::V751,
                                        MatValue::V260, MatValue::V120},
                                       values_, true, MatValue::V660);
  QGroupBox* sideFrame = sideOptions(this, "Frame1", sides_, Side::Pobaruva);

  txtRazlika_ = box(this, "txtRazlika", 12, "1");
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdPregled_, 0, 0);
  buttons->addWidget(cmdPecati_, 0, 1);
  buttons->addWidget(cmdIzlez_, 1, 1);
  buttons->addWidget(label(this, "lblRazlika", "prika`i gi samo razlikite > od :"), 2, 0, 1, 2);
  buttons->addWidget(txtRazlika_, 3, 0);
  buttons->setRowStretch(4, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(valueFrame);
  top->addWidget(sideFrame);
  top->addLayout(buttons);
  main->addLayout(top);

  model_ = new VevEzaGridModel(result_, shownKind_, this);
  grid_ = listGrid(this, "Grid1", model_);
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblStrani", " "),
                                     {{3, label(this, "lblDizivevaz", "DIZIVEVAZ")},
                                      {5, label(this, "lblMaterijalno", "MATERIJALNO")}}));
  main->addWidget(grid_, 1);

  const std::array<QLineEdit*, 3> totals = amountDisplays(this, {"txtIzlez", "txtSaldo", "txtVlez"});
  txtIzlez_ = totals[0];
  txtSaldo_ = totals[1];
  txtVlez_ = totals[2];
  main->addWidget(totalsUnderColumns(grid_, label(this, "lblVkupno", " "),
                                     {{3, txtIzlez_}, {4, txtSaldo_}, {5, txtVlez_}}));

  yearToDatePeriod(txtDatPoc_, txtDatZav_);
  holdsColumn(txtMagacin_, "dMater", "matMagacin");
  holdsColumn(txtVidNalog_, "dNalog", "nalVid");
  holdsText(txtKonto_, kVevEzaKontoLength);
  holdsValues(txtRazlika_, schema::ColType::Money, value::Format::Amount);

  setKeyRule(txtKonto_, KeyRule::enterOnly(txtVidNalog_));
  setKeyRule(txtVidNalog_, KeyRule::enterOnly(txtMagacin_));
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = txtDatPoc_;
  setKeyRule(txtMagacin_, digits);
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(cmdPregled_));
  KeyRule razlika;
  razlika.allowed = kSetDecimalAlt;
  setKeyRule(txtRazlika_, razlika);
  setTabOrder(txtKonto_, txtVidNalog_);
  setTabOrder(txtVidNalog_, txtMagacin_);
  setTabOrder(txtMagacin_, txtDatPoc_);
  setTabOrder(txtDatPoc_, txtDatZav_);
  setTabOrder(txtDatZav_, cmdPregled_);
  setTabOrder(cmdPregled_, cmdIzlez_);
  setTabOrder(cmdIzlez_, txtRazlika_);

  focus::onEnter(txtVidNalog_, [this] { kontoTest(); });
  focus::onEnter(txtMagacin_, [this] { kindTest(); });
  focus::onEnter(txtDatPoc_, [this] { storeTest(); });
  cards::checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdKonto_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeVevEza, "frmKplan1", this); });
  connect(cmdVidNalog_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeVevEza, "frmVidNalog1", this); });
  connect(cmdMagacin1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, kCodeVevEza, "frmDelobj1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : values_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : sides_) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  closesWindow(cmdIzlez_, this, Caller::Izvestaj);

  cmdPecati_->setEnabled(false);

  placeCentered(this, kWidthTw, kHeightTw);
  txtKonto_->setFocus();
}

FrmVevEza::~FrmVevEza() = default;

MatValue FrmVevEza::value() const {
  return static_cast<MatValue>(checkedCode(values_, static_cast<int>(MatValue::V660)));
}

Side FrmVevEza::side() const { return static_cast<Side>(checkedCode(sides_, static_cast<int>(Side::Pobaruva))); }

VevEzaBoxes FrmVevEza::boxes() const {
  return {txtKonto_->text(),  txtVidNalog_->text(), txtMagacin_->text(),
          txtDatPoc_->text(), txtDatZav_->text(),   txtRazlika_->text()};
}

// Entering the journal kind: the account; a known one chooses the side and
// the value by its first three characters and shows at once.
void FrmVevEza::kontoTest() {
  bool failed = false;
  if (txtKonto_->text().isEmpty()) {
    requestPick(Caller::Izvestaj, kCodeVevEza, "frmKplan1", this);
    return;
  }
  const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("kplKonto", txtKonto_->text());
  const std::optional<QString> n = codeName("SELECT kplNaziv FROM dKplan WHERE " + cond, values,
                                            "SELECT 1 FROM dKplan LIMIT 1", lblImeKonto_, &failed);
  if (failed) return;
  if (!n) {
    requestPick(Caller::Izvestaj, kCodeVevEza, "frmKplan1", this);
    return;
  }
  cyr::setCaption(lblImeKonto_, *n);
  const auto choice = vevEzaChoice(txtKonto_->text());
  if (!choice) return;
  QRadioButton* s = sides_[static_cast<size_t>(static_cast<int>(choice->first) - 1)];
  QRadioButton* v = values_[static_cast<size_t>(static_cast<int>(choice->second) - 1)];
  // Each choice that changes shows again, the side first.
  for (QRadioButton* o : {s, v})
    if (!o->isChecked()) o->click();
}

void FrmVevEza::kindTest() {
  if (txtVidNalog_->text().isEmpty()) txtVidNalog_->setText(" ");
  if (txtVidNalog_->text() == " ") {
    requestPick(Caller::Izvestaj, kCodeVevEza, "frmVidNalog1", this);
    return;
  }
  const auto [cond, values] = Dialect::of(bazaFirma()).textKeyEquals("vdnKluc", txtVidNalog_->text());
  nameOrPick("SELECT vdnOpis FROM dVidNal WHERE " + cond, values, "SELECT 1 FROM dVidNal LIMIT 1", lblImeNalog_,
             Caller::Izvestaj, kCodeVevEza, "frmVidNalog1", this);
}

void FrmVevEza::storeTest() { storeNameOrPick(txtMagacin_, lblImeMagacin_, kCodeVevEza, this); }

void FrmVevEza::Prikazi() {
  cards::BusyCursor busy;
  ResultOf<VevEzaFilter> f = vevEzaFilter(boxes(), value(), side());
  if (!reportResult(f)) {
    if (QWidget* b = findChild<QWidget*>(f.focus())) focus::keepFocus(b);
    return;
  }
  // The three codes, each with its message.
  bool ok = true, failed = false;
  const Dialect& d = Dialect::of(bazaFirma());
  if (auto n = storeName(f.value.magacin, lblImeMagacin_, &failed)) {
    cyr::setCaption(lblImeMagacin_, *n);
  } else {
    if (failed) return;
    msgBox("Molam odberete magacin !!!", MsgIcon::Information, "Pogresen magacin");
    ok = false;
  }
  const auto [kCond, kValues] = d.textKeyEquals("kplKonto", f.value.konto);
  if (auto n = codeName("SELECT kplNaziv FROM dKplan WHERE " + kCond, kValues, "SELECT 1 FROM dKplan LIMIT 1",
                      lblImeKonto_, &failed);
      n && !f.value.konto.isEmpty()) {
    cyr::setCaption(lblImeKonto_, *n);
  } else {
    if (failed) return;
    msgBox(kMsgNemaSintetika, MsgIcon::Information, "Pogresno konto");
    ok = false;
  }
  const auto [vCond, vValues] = d.textKeyEquals("vdnKluc", f.value.vidNalog);
  if (auto n = codeName("SELECT vdnOpis FROM dVidNal WHERE " + vCond, vValues, "SELECT 1 FROM dVidNal LIMIT 1",
                      lblImeNalog_, &failed)) {
    cyr::setCaption(lblImeNalog_, *n);
  } else {
    if (failed) return;
    msgBox(kMsgNemaVidNalog, MsgIcon::Information, kTitleNemaVidNalog);
    ok = false;
  }
  if (!ok) return;
  ResultOf<VevEzaResult> r = readVevEza(bazaFirma(), f.value);
  if (!reportResult(r)) return;
  result_ = std::move(r.value);
  shownKind_ = f.value.vidNalog;
  model_->reload();
  txtIzlez_->setText(value::amount(result_.journals));
  txtVlez_->setText(value::amount(result_.documents));
  txtSaldo_->setText(value::amount(result_.saldo()));
  if (result_.anyAmount()) cmdPecati_->setEnabled(true);
}

void FrmVevEza::print() {
  if (txtRazlika_->text().trimmed().isEmpty()) txtRazlika_->setText("0");
  VevEzaPrint p{boxes(), cyr::caption(lblImeMagacin_), value(), side(),
                txtVlez_->text(), txtSaldo_->text(), txtIzlez_->text()};
  if (!report::polniIzlezRows(vevEzaRows(result_, shownKind_))) return;
  report::Launch l = report::Launch::forSession(kTemplateVevEza);
  l.dataFiles = {report::parameterData(), report::parameterData()};
  l.sortFields[0] = "+{Izlez.Stavka}";
  l.naslov = vevEzaNaslov(p);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::reconcile
