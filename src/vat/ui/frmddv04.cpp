#include "vat/ui/frmddv04.h"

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
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/ui/journal_ui.h"

namespace dx::vat {

using finance::box;
using finance::button;
using finance::label;

namespace {

// The rows of the form: its caption and the boxes of its two columns (0: none).
struct FormRow {
  const char* caption7;
  int base, vat;
};
const FormRow kRows[] = {
    {"Odano~iv promet po op{ta dano~na stapka (18%):", 1, 2},
    {"Odano~iv promet po povlastena dan.stapka (5%)", 3, 4},
    {"Promet osloboden od danok so pravo na odbivka", 5, 0},
    {"Promet osloboden od danok bez pravo na odbivka", 6, 0},
    {"Vkupno ( 1 + 3 + 5 + 6 )       Vkupen DDV ( 2 + 4 )", 7, 8},
    {"Vlezen promet", 9, 10},
    {"Uvoz", 11, 12},
    {"Prethodni danoci za odbivawe ( 10 + 12 )", 0, 13},
    {"Ostanati danoci, prethodni danoci i iznosi za odbivawe", 0, 14},
    {"DANO^EN DOLG / POBARUVAWE", 0, 15},
};
const char* const kToolTips[15] = {
    "saldo na : 74001 + 74501",
    "pobaruva: 23001",
    "saldo: 74002 + 74502",
    "pobaruva: 23002",
    "pobaruva: 74200",
    "prazno",
    "pobaruva: 74001 + 74501 + 74200 + 74502 + 74002",
    "pobaruva:  23001 + 23002",
    "(dolzi 13001 * 100 / 18) + (dolzi 13002 * 100 / 5)",
    "dolzi: 13001 + 13002",
    "(dolzi 13003 * 100 / 18) + (dolzi 13004 * 100 / 5) ",
    nullptr,
    "dolzi: 13001 + 13002 + 13003 + 13004",
    "prazno",
    nullptr,
};

QString shown(Money m) { return value::whole(m.toDouble()); }

}  // namespace

FrmDDV04::FrmDDV04(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  period_ = DdvPeriod(this);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* top = new QGridLayout;
  top->addWidget(label(this, "Label1", "za period"), 0, 0, 1, 2);
  top->addWidget(period_.datPoc(), 1, 0);
  top->addWidget(period_.datZav(), 1, 1);
  top->addWidget(cmdPregled_, 1, 3);
  top->addWidget(cmdPecati_, 1, 4);
  top->addWidget(cmdIzlez_, 1, 5);
  top->setColumnStretch(2, 1);
  main->addLayout(top);

  for (int i = 0; i < 15; ++i) {
    const QString name = QString("txt%1").arg(i + 1, 2, 10, QChar('0'));
    txt_[i] = box(this, name.toLatin1().constData(), 20, "0", Qt::AlignRight);
    txt_[i]->setReadOnly(true);
    holdsValues(txt_[i], schema::ColType::Money, value::Format::Whole);
    txt_[i]->setFocusPolicy(Qt::NoFocus);
    if (kToolTips[i]) txt_[i]->setToolTip(kToolTips[i]);
  }
  auto* form = new QGridLayout;
  form->addWidget(label(this, "lblOsnova", "Dano~na osnova bez DDV"), 0, 2, 1, 2, Qt::AlignCenter);
  form->addWidget(label(this, "lblDDV", "DDV"), 0, 4, 1, 2, Qt::AlignCenter);
  int row = 1;
  auto heading = [&](const char* name, const char* caption7) {
    QLabel* h = label(this, name, caption7);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    form->addWidget(h, row++, 0, 1, 6);
  };
  int n = 0;
  for (const FormRow& r : kRows) {
    if (n == 0) heading("lblPromet", "Promet na dobra i uslugi");
    if (n == 5) heading("lblVlezni", "Vlezni ispolnuvawa so pravo na odbivka");
    form->addWidget(label(this, QString("lblRed%1").arg(n + 1).toLatin1().constData(), r.caption7), row, 0);
    for (const auto& [b, col] : {std::pair{r.base, 2}, std::pair{r.vat, 4}}) {
      if (b == 0) continue;
      form->addWidget(new QLabel(QString::number(b), this), row, col - 1, Qt::AlignRight);
      form->addWidget(txt_[b - 1], row, col);
    }
    ++row;
    ++n;
  }
  form->setColumnStretch(0, 1);
  main->addLayout(form);
  main->addStretch(1);

  period_.bind(cmdPregled_);
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Presmetaj(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { Pecati(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  cmdPecati_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw, WindowSizing::Fixed);
}

void FrmDDV04::Presmetaj() {
  const std::optional<DdvDates> p = period_.read(DdvPeriod::BadDate::SaidAndFocused);
  if (!p) return;
  ResultOf<Ddv04> r = underBusyCursor([&] { return computeDdv04(bazaFirma(), firma().ProfilFirma, p->od, p->doo); });
  if (!reportResult(r)) return;
  ddv_ = r.value;
  od_ = p->od;
  doo_ = p->doo;
  for (int i = 1; i <= 15; ++i) txt_[i - 1]->setText(shown(ddv_.box(i)));
  if (ddv_.printable()) cmdPecati_->setEnabled(true);
  update();
}

void FrmDDV04::Pecati() {
  if (!od_.isValid()) return;  // nothing computed yet
  report::Launch l = report::Launch::forSession(kTemplateDdv04);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::companyData();
  // The period the amounts were computed for, not boxes changed since.
  l.naslov = ddvNaslov(ddv_, od_, doo_);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::vat
