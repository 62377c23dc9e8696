#include "payroll/ui/frmplatapresmetka.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/calc_rates.h"
#include "payroll/core/pay_month.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

// The boxes of the amounts, in the order Enter moves through them.
constexpr const char* kAmountBoxes[] = {"txtPIO", "txtMaksimalec", "txtOslobod", "txtHrana", "txtPrevoz"};

int whole(const QLineEdit* b) { return int(value::leadingWhole(b->text())); }

}  // namespace

QLineEdit* FrmPlataPresmetka::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataPresmetka::FrmPlataPresmetka(QWidget* parent) : QWidget(parent) {
  setObjectName(kCalcWindow);
  setWindowTitle(kCalcCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  CaptionedRows rows{this, g};

  QLineEdit* txtMesec = payBox(this, "txtMesec", "0", 2, 3);
  QLineEdit* txtGodina = payBox(this, "txtGodina", "0", 4, 5);
  rows.month("za mesec:", txtMesec, txtGodina);
  QLineEdit* txtBroj = payBox(this, "txtBroj", "0", 1, 2);
  txtBroj->setText("1");
  rows.line("lblBroj", "plata broj:", txtBroj);
  rows.line("lblPIO", "min.osnovica za presmetka", payBox(this, "txtPIO", "0", 0, 16, BoxWidth::Grows));
  rows.line("lblMaksimalec", "maksimalna osnovica za presmetka na pridonesi",
       payBox(this, "txtMaksimalec", "0", 0, 16, BoxWidth::Grows));
  rows.line("lblOslobod", "dano~no osloboduvawe:", payBox(this, "txtOslobod", "0", 0, 16, BoxWidth::Grows));
  rows.line("lblHrana", "nadomest za hrana:", payBox(this, "txtHrana", "0", 0, 16, BoxWidth::Grows));
  rows.line("lblPrevoz", "nadomest za prevoz:", payBox(this, "txtPrevoz", "0", 0, 16, BoxWidth::Grows));
  // The milk allowance is always 0, the hours are those of the loaded
  // pay: both only shown.
  QLineEdit* txtMleko = payBox(this, "txtMleko", "0", 0, 16, BoxWidth::Grows);
  QLineEdit* txtCasovi = payBox(this, "txtCasovi", "0", 0, 5);
  for (QLineEdit* b : {txtMleko, txtCasovi}) {
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    greyBox(b);
  }
  rows.line("lblMleko", "mle~en dodatok:", txtMleko);
  rows.line("lblCasovi", "vkupno rabotni ~asovi vo mesecot:", txtCasovi);
  chkKonecna_ = cyr::checkBox(this, "chkKonecna", "kone~na presmetka na plata");
  chkKonecna_->setChecked(true);
  g->addWidget(chkKonecna_, rows.row++, 0, 1, 2);
  g->setColumnStretch(1, 1);
  main->addLayout(g);
  main->addStretch(1);

  auto* buttons = new QHBoxLayout;
  cmdPresmetaj_ = cyr::button(this, "cmdPresmetaj", "presmetaj plata");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addStretch(1);
  buttons->addWidget(cmdPresmetaj_);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  // The pay's boxes take digits alone; Enter goes month, year, pay number,
  // and there loads the pay.
  KeyRule digits;
  digits.allowed = kSetDigits;
  keyRuleChain(digits, {txtMesec, txtGodina, txtBroj}, nullptr);
  connect(txtBroj, &QLineEdit::returnPressed, this, [this] {
    pogPresm();
    loadedByEnter_ = true;
    if (cmdPresmetaj_->isEnabled()) focus::moveFocus(cmdPresmetaj_);
  });
  focus::onEnter(txtBroj, [this] { loadedByEnter_ = false; });
  focus::onLeave(txtBroj, [this] {
    if (loadedByEnter_) {
      loadedByEnter_ = false;
      return;
    }
    pogPresm();
  });
  // A pay named anew is loaded before it is calculated.
  for (QLineEdit* b : {txtMesec, txtGodina, txtBroj})
    connect(b, &QLineEdit::textEdited, this, [this] {
      loadedByEnter_ = false;
      setCalcEnabled(false);
    });
  // The amounts: a typed comma is a point, Enter moves on.
  for (int i = 0; i < int(std::size(kAmountBoxes)); ++i) {
    KeyRule r;
    r.conversion = DecimalConversion::CommaToPoint;
    r.successor = i + 1 < int(std::size(kAmountBoxes)) ? static_cast<QWidget*>(box(kAmountBoxes[i + 1]))
                                                       : static_cast<QWidget*>(chkKonecna_);
    setKeyRule(box(kAmountBoxes[i]), r);
  }
  setTabOrder(txtMesec, txtGodina);
  setTabOrder(txtGodina, txtBroj);
  setTabOrder(txtBroj, box("txtPIO"));
  for (int i = 0; i + 1 < int(std::size(kAmountBoxes)); ++i) setTabOrder(box(kAmountBoxes[i]), box(kAmountBoxes[i + 1]));
  setTabOrder(box("txtPrevoz"), chkKonecna_);
  setTabOrder(chkKonecna_, cmdPresmetaj_);
  setTabOrder(cmdPresmetaj_, cmdIzlez_);

  connect(cmdPresmetaj_, &QPushButton::clicked, this, [this] { presmetaj(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);

  placeCentered(this, kWidthTw, kHeightTw);
  setCalcEnabled(false);
  txtMesec->setText(QString::number(firma().RabotenDatum.month()));
  txtGodina->setText(QString::number(firma().RabotenDatum.year()));

  // The rates of the first business unit's municipality, for every employee.
  ResultOf<FirstUnitRates> r = firstUnitRates(bazaFirma());
  if (reportResult(r)) {
    opstina_ = r.value.opstina;
    rates_ = r.value.rates;
  }
  txtMesec->setFocus();
}

void FrmPlataPresmetka::setCalcEnabled(bool on) { cmdPresmetaj_->setEnabled(on); }

void FrmPlataPresmetka::pogPresm() {
  for (const char* name : {"txtMesec", "txtGodina", "txtBroj"})
    if (box(name)->text().trimmed().isEmpty()) box(name)->setText("0");
  const PayKey key{whole(box("txtGodina")), whole(box("txtMesec")), whole(box("txtBroj"))};
  // Each failing box is told; the focus ends in the last of them.
  QLineEdit* failed = nullptr;
  auto refuse = [&](const char* text, const char* name) {
    msgBox(text, MsgIcon::Information);
    failed = box(name);
  };
  if (key.mesec < 1 || key.mesec > 12) refuse(kMsgPrepMonth, "txtMesec");
  if (key.godina < kPrepFirstYear || key.godina > kPrepLastYear) refuse(kMsgPrepYear, "txtGodina");
  if (key.broj < 1 || key.broj > 4) refuse(kMsgCalcPayNumber, "txtBroj");
  box("txtPIO")->setText("0");
  setCalcEnabled(false);

  std::optional<MonthParams> m;
  if (!failed) {
    ResultOf<std::optional<MonthParams>> r = readMonth(bazaFirma(), key);
    if (!reportResult(r)) return;
    m = r.value;
  }
  Money M;
  if (m) {
    M = minimumBase(m->minPIO, m->procent);
    box("txtPIO")->setText(value::amount(M));
    box("txtMaksimalec")->setText(value::amount(m->maksimalec));
    box("txtOslobod")->setText(value::amount(m->osloboduvanje));
    box("txtHrana")->setText(value::amount(m->hrana));
    box("txtPrevoz")->setText(value::amount(m->prevoz));
    box("txtMleko")->setText("0");
    box("txtCasovi")->setText(QString::number(m->casovi));
    hours_ = m->casovi;
    chkKonecna_->setChecked(m->konecna);
  }
  if (M.isZero()) {
    if (!failed) msgBox(kMsgNotPrepared, MsgIcon::Information);
  } else if (!rates_) {
    // A pay is calculated with the rates of the first unit's municipality.
    msgBox(opstina_ == 0 ? QString::fromLatin1(kMsgCalcNoUnit) : QString::fromLatin1(kMsgCalcNoRates).arg(opstina_),
           MsgIcon::Information);
  } else {
    setCalcEnabled(true);
  }
  if (failed) focus::keepFocus(failed);
}

void FrmPlataPresmetka::presmetaj() {
  if (running_ || !rates_) return;
  CalcParams p;
  p.key = {whole(box("txtGodina")), whole(box("txtMesec")), whole(box("txtBroj"))};
  p.M = leadingAmount(box("txtPIO")->text());
  p.X = leadingAmount(box("txtMaksimalec")->text());
  p.O = leadingAmount(box("txtOslobod")->text());
  p.F = leadingAmount(box("txtHrana")->text());
  p.T = leadingAmount(box("txtPrevoz")->text());
  p.H = hours_;
  p.konecna = chkKonecna_->isChecked();
  p.rates = *rates_;
  p.mesecText = box("txtMesec")->text().trimmed();
  p.godinaText = box("txtGodina")->text().trimmed();
  // Nothing happens without a minimum base, a pay and an exemption.
  if (!(p.M > Money()) || p.key.mesec <= 0 || p.key.godina <= 0 || !(p.O > Money()) || p.key.broj <= 0) return;
  running_ = true;
  cmdPresmetaj_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ResultOf<CalcRun> r = calculatePay(bazaFirma(), firma().DozvoliKorisnik, p);
  QApplication::restoreOverrideCursor();
  cmdPresmetaj_->setEnabled(true);
  running_ = false;
  if (r.isOk()) msgBox(calculationText(r.value), MsgIcon::Information);
  else reportResult(r);
}

}  // namespace dx::payroll
