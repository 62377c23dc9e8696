#include "payroll/ui/frmplatapddmp.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/core/journal_writer.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "payroll/core/pddmp_prints.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

constexpr const char* kUnitListWindow = "frmDelEdinici1";
constexpr std::uint8_t kCallerUnitFrom = 123, kCallerUnitTo = 124;

}  // namespace

QLineEdit* FrmPlataPDDMP::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataPDDMP::FrmPlataPDDMP(QWidget* parent) : QWidget(parent) {
  setObjectName(kPddmpWindow);
  setWindowTitle(kPddmpCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto label = [&](const QString& caption7) { return cyr::label(this, nullptr, caption7); };

  auto* pay = new QHBoxLayout;
  pay->addWidget(label("za:"));
  QLineEdit* txtMesec = payBox(this, "txtMesec", QString::number(firma().RabotenDatum.month()), 2, 3, BoxWidth::Grows);
  QLineEdit* txtGodina = payBox(this, "txtGodina", QString::number(firma().RabotenDatum.year()), 4, 5, BoxWidth::Grows);
  QLineEdit* txtBroj = payBox(this, "txtBroj", "1", 1, 2, BoxWidth::Grows);
  pay->addWidget(txtMesec);
  pay->addWidget(txtGodina);
  pay->addWidget(label("/"));
  pay->addWidget(txtBroj);
  pay->addStretch(1);
  left->addLayout(pay);
  left->addWidget(label("delovna edinica"));
  auto* units = new QGridLayout;
  QLineEdit* txtDel1 = payBox(this, "txtDelEdinica1", "1", 5, 6, BoxWidth::Grows);
  QLineEdit* txtDel2 = payBox(this, "txtDelEdinica2", "999", 5, 6, BoxWidth::Grows);
  QPushButton* cmdDel1 = cyr::button(this, "cmdDel1", "...");
  QPushButton* cmdDel2 = cyr::button(this, "cmdDel2", "...");
  units->addWidget(label("od"), 0, 0);
  units->addWidget(txtDel1, 0, 1);
  units->addWidget(cmdDel1, 0, 2);
  units->addWidget(label("do"), 1, 0);
  units->addWidget(txtDel2, 1, 1);
  units->addWidget(cmdDel2, 1, 2);
  units->setColumnStretch(3, 1);
  left->addLayout(units);
  // The paying account: slot and bank key, written by the company window.
  QLineEdit* txtBanka = payBox(this, "txtBanka", "1", 1, 2, BoxWidth::Grows);
  QLineEdit* txtBankaSifra = payBox(this, "txtBankaSifra", "1", 5, 6, BoxWidth::Grows);
  txtBanka->hide();
  txtBankaSifra->hide();
  left->addWidget(separatorLine(this));

  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdPecati_ = cyr::button(this, "cmdPecati", "PDD-MP nov");
  QPushButton* command1 = cyr::button(this, "Command1", "PDD-MP star");
  QPushButton* cmdBanka = cyr::button(this, "cmdBanka", "izberi banka");
  cmdVirman_ = cyr::button(this, "cmdVirman", "PP-50");
  cmdPersonalen_ = cyr::button(this, "cmdPersonalen", "pers.danok");
  QPushButton* cmdPP30 = cyr::button(this, "cmdPP30", "PP-30 zadr{ki");
  QPushButton* cmdPP30Plata = cyr::button(this, "cmdPP30Plata", "PP-30 plata");
  cmdKontiraj_ = cyr::button(this, "cmdKontiraj", "kontiraj");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  cmdUNR_ = cyr::button(this, "cmdUNR", "UNR");
  cmdUNR_->hide();
  left->addWidget(cmdPrikazi_);
  left->addWidget(cmdPecati_);
  left->addWidget(command1);
  left->addWidget(cmdBanka);
  auto* pair1 = new QHBoxLayout;
  pair1->addWidget(cmdVirman_);
  pair1->addWidget(cmdPersonalen_);
  left->addLayout(pair1);
  auto* pair2 = new QHBoxLayout;
  pair2->addWidget(cmdPP30);
  pair2->addWidget(cmdPP30Plata);
  left->addLayout(pair2);
  left->addWidget(cmdKontiraj_);
  left->addWidget(separatorLine(this));
  left->addWidget(cmdIzlezi_);
  left->addStretch(1);
  main->addLayout(left);

  auto* sep = new QFrame(this);
  sep->setFrameShape(QFrame::VLine);
  sep->setFrameShadow(QFrame::Sunken);
  main->addWidget(sep);

  auto* lines = new QGridLayout;
  int row = 0;
  for (const PddmpLine& l : PddmpDisplay{}.lines()) {
    auto* n = label(l.broj);
    n->setObjectName("lblBroj" + l.broj);
    auto* c = label(l.caption);
    c->setObjectName("lblCaption" + l.broj);
    auto* v = new QLabel(l.value, this);
    v->setObjectName(l.label);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setMinimumWidth(fontMetrics().horizontalAdvance("999,999,999,999.00") + 8);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    lines->addWidget(n, row, 0);
    lines->addWidget(c, row, 1);
    lines->addWidget(v, row, 2);
    ++row;
  }
  lines->setColumnStretch(1, 1);
  lines->setVerticalSpacing(2);
  main->addLayout(lines, 1);

  // Enter moves on; the three pay boxes are tested when left.
  enterPath({txtMesec, txtGodina, txtBroj, txtDel1, txtDel2, cmdPrikazi_});
  for (QLineEdit* b : {txtMesec, txtGodina, txtBroj}) {
    focus::onLeave(b, [b] {
      if (b->text().trimmed().isEmpty()) b->setText("0");
      if (std::optional<Result> r = boxRefusal(b->objectName(), b->text())) {
        reportResult(*r);
        focus::keepFocus(b);
      }
    });
  }

  connect(cmdDel1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kCallerUnitFrom, kUnitListWindow, this); });
  connect(cmdDel2, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kCallerUnitTo, kUnitListWindow, this); });
  connect(cmdBanka, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kCallerMonthlyReturn, kCompanyWindow, this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdKontiraj_, &QPushButton::clicked, this, [this] { kontiraj(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecatiNov(); });
  connect(command1, &QPushButton::clicked, this, [this] { pecatiStar(); });
  connect(cmdUNR_, &QPushButton::clicked, this, [this] { pecatiUNR(); });
  connect(cmdVirman_, &QPushButton::clicked, this, [this] { virman(); });
  connect(cmdPersonalen_, &QPushButton::clicked, this, [this] { personalen(); });
  connect(cmdPP30, &QPushButton::clicked, this, [this] { pp30(false); });
  connect(cmdPP30Plata, &QPushButton::clicked, this, [this] { pp30(true); });
  exitLettingGoOf(this, cmdIzlezi_, Caller::Opsto);

  placeCentered(this, kWidthTw, kHeightTw);
  setButtons();
  txtMesec->setFocus();
}

std::optional<PddmpSelection> FrmPlataPDDMP::boxesSelection(bool report) const {
  ResultOf<PddmpSelection> s = readSelection(box("txtMesec")->text(), box("txtGodina")->text(),
                                             box("txtBroj")->text(), box("txtDelEdinica1")->text(),
                                             box("txtDelEdinica2")->text());
  if (!s) {
    if (report) {
      reportResult(s);
      if (QLineEdit* b = box(s.focus().toUtf8().constData())) focus::moveFocusLater(b);
    }
    return std::nullopt;
  }
  return s.value;
}

void FrmPlataPDDMP::prikazi() {
  const std::optional<PddmpSelection> s = boxesSelection(true);
  if (!s) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<PddmpDisplay> d = pddmpDisplay(bazaFirma(), *s);
  QApplication::restoreOverrideCursor();
  if (!reportResult(d)) return;
  shown_ = std::move(d.value);
  showLines();
  setButtons();
}

void FrmPlataPDDMP::showLines() {
  for (const PddmpLine& l : shown_.lines()) {
    if (auto* v = findChild<QLabel*>(l.label)) v->setText(l.value);
    // The rates the pay was calculated with.
    if (auto* c = findChild<QLabel*>("lblCaption" + l.broj)) cyr::setCaption(c, l.caption);
  }
}

void FrmPlataPDDMP::setButtons() {
  const bool on = shown_.buttonsEnabled();
  for (QPushButton* b : {cmdPecati_, cmdUNR_, cmdVirman_, cmdPersonalen_, cmdKontiraj_}) b->setEnabled(on);
}

std::optional<PddmpDisplay> FrmPlataPDDMP::usable(bool beforeDisplay) {
  if (!shown_.shown && beforeDisplay) {
    const std::optional<PddmpSelection> s = boxesSelection(true);
    if (!s) return std::nullopt;
    PddmpDisplay empty;
    empty.sel = *s;
    return empty;
  }
  if (std::optional<Result> r = staleRefusal(shown_, boxesSelection(false))) {
    reportResult(*r);
    return std::nullopt;
  }
  return shown_;
}

int FrmPlataPDDMP::bankSlot() const { return int(value::readWhole(box("txtBanka")->text().trimmed()).value_or(0)); }
int FrmPlataPDDMP::bankKey() const {
  return int(value::readWhole(box("txtBankaSifra")->text().trimmed()).value_or(0));
}

void FrmPlataPDDMP::kontiraj() {
  const std::optional<PddmpDisplay> d = usable(false);
  if (!d) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<PayPosting> p = postPay(bazaFirma(), finance::Access::session(kRightsField), *d);
  QApplication::restoreOverrideCursor();
  if (!reportResult(p)) {
    if (!p.focus().isEmpty()) focus::moveFocusLater(box(p.focus().toUtf8().constData()));
    return;
  }
  msgBox(payPostingText(p.value), MsgIcon::Information);
}

void FrmPlataPDDMP::pecatiNov() {
  if (std::optional<PddmpDisplay> d = usable(false)) report::showReport(pddmpPrint(*d, PddmpForm::New), this);
}

void FrmPlataPDDMP::pecatiStar() {
  if (std::optional<PddmpDisplay> d = usable(true)) report::showReport(pddmpPrint(*d, PddmpForm::Old), this);
}

void FrmPlataPDDMP::pecatiUNR() {
  if (std::optional<PddmpDisplay> d = usable(false)) report::showReport(pddmpPrint(*d, PddmpForm::UNR), this);
}

void FrmPlataPDDMP::virman() {
  // The company window left open by "izberi banka" closes first.
  if (firma().caller(Caller::Opsto) == kCallerMonthlyReturn) closeWindow(QString(kCompanyWindow));
  const std::optional<PddmpDisplay> d = usable(false);
  if (!d) return;
  ResultOf<PayerAccount> a = payerAccount(bazaFirma(), bankSlot(), bankKey());
  if (!reportResult(a)) return;
  box("txtBankaSifra")->setText(QString::number(a.value.bankKey));
  ResultOf<report::Launch> l = contributionOrdersPrint(bazaFirma(), *d, a.value);
  if (!reportResult(l)) return;
  report::showReport(l.value, this);
}

void FrmPlataPDDMP::personalen() {
  const std::optional<PddmpDisplay> d = usable(false);
  if (!d) return;
  ResultOf<PayerAccount> a = payerAccount(bazaFirma(), bankSlot(), bankKey());
  if (!reportResult(a)) return;
  box("txtBankaSifra")->setText(QString::number(a.value.bankKey));
  ResultOf<report::Launch> l = personalTaxOrdersPrint(bazaFirma(), *d, a.value);
  if (!reportResult(l)) return;
  report::showReport(l.value, this);
}

void FrmPlataPDDMP::pp30(bool plata) {
  const std::optional<PddmpDisplay> d = usable(true);
  if (!d) return;
  const std::optional<QString> answer = inputBox(kAskPaymentKind, kTitlePaymentKind, "1");
  if (!answer) return;
  const std::optional<double> kind = value::readNumber(answer->trimmed());
  if (!kind) {
    msgBox(kMsgPaymentKind, MsgIcon::Information);
    return;
  }
  ResultOf<PayerAccount> a = payerAccount(bazaFirma(), bankSlot(), bankKey());
  if (!reportResult(a)) return;
  box("txtBankaSifra")->setText(QString::number(a.value.bankKey));
  ResultOf<report::Launch> l = pp30Print(bazaFirma(), *d, plata, int(roundHalfEven(*kind, 0)), a.value);
  if (!reportResult(l)) return;
  report::showReport(l.value, this);
}

}  // namespace dx::payroll
