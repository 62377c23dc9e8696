#include "vat/ui/frmddv120.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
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
#include "vat/ui/ddv_grid.h"
#include "vat/ui/ddv_period.h"

namespace dx::vat {

using finance::box;
using finance::button;
using finance::display;
using finance::label;

namespace ddv120_detail {

const std::vector<DdvColumn> kColumns120 = {
    {" # ", 4, Qt::AlignLeft},           {"datum", 1050, Qt::AlignHCenter},  {"vid", 450, Qt::AlignRight},
    {"dokument", 950, Qt::AlignRight},   {"iznos(120)", 1500, Qt::AlignRight}, {"osn(75100)", 1500, Qt::AlignRight},
    {"ddv(26000)", 1500, Qt::AlignRight}, {"osn(75101)", 1500, Qt::AlignRight}, {"ddv(26001)", 1500, Qt::AlignRight},
    {"izvoz(121)", 1500, Qt::AlignRight}, {"del.", 600, Qt::AlignRight},       {"partner", 4000, Qt::AlignLeft},
};
const char* const kTotalBoxes120[kTurnoverColumns] = {"txt120", "txt7511", "txt2601", "txt7512", "txt2602", "txt121"};

std::vector<QStringList> gridRows120(const Turnover& t) {
  std::vector<QStringList> rows;
  rows.reserve(t.rows.size());
  int n = 0;
  for (const TurnoverRow& r : t.rows) {
    QStringList cells{QString::number(++n), value::date(r.datum), r.vid, r.dokument};
    for (const Money& m : r.sums) cells << value::amount(m);
    cells << (r.partner ? QString::number(*r.partner) : "1") << (r.partner ? r.ime : QString());
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace ddv120_detail

using namespace ddv120_detail;

FrmDDV120::FrmDDV120(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  period_ = DdvPeriod(this);
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  auto* head = new QHBoxLayout;
  head->addWidget(label(this, "Label4", "period"));
  head->addWidget(period_.datPoc());
  head->addWidget(period_.datZav());
  head->addWidget(cmdPregled_);
  head->addStretch(1);
  main->addLayout(head);

  model_ = new DdvGridModel(kColumns120, this);
  grid_ = ddvGrid(this, "Grid1", model_, kColumns120);
  main->addWidget(grid_, 1);

  auto* foot = new QHBoxLayout;
  // The totals stand under their columns 4 to 9.
  for (int c = 0; c < kTurnoverColumns; ++c) {
    totals_[c] = ddvTotalBox(this, kTotalBoxes120[c], value::amount(Money()));
    foot->addWidget(totals_[c]);
  }
  main->addLayout(foot);

  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdPecati_);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  period_.bind(cmdPregled_);
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  cmdPecati_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
}

void FrmDDV120::Prikazi() {
  const std::optional<DdvDates> p = period_.read(DdvPeriod::BadDate::Said);
  if (!p) return;
  model_->setRows({});
  for (QLineEdit* t : totals_) t->setText(value::amount(Money()));
  ResultOf<Turnover> t = underBusyCursor([&] { return readTurnover(bazaFirma(), p->od, p->doo); });
  if (!reportResult(t)) return;
  if (t.value.tooMany) {
    msgBox(kMsgPregolemBroj, MsgIcon::Information);
    return;
  }
  model_->setRows(gridRows120(t.value));
  for (int c = 0; c < kTurnoverColumns; ++c) totals_[c]->setText(value::amount(t.value.totals[c]));
  if (t.value.printable()) cmdPecati_->setEnabled(true);
}

void FrmDDV120::pecati() {
  const report::GridColumns cols = {{1, "Datum1"}, {2, "Tekst1"}, {3, "Tekst2"},  {11, "Tekst3"},
                                    {4, "Iznos1"}, {5, "Iznos2"}, {6, "Iznos3"},  {7, "Iznos4"},
                                    {8, "Iznos5"}, {9, "Iznos6"}, {10, "Broj1"}};
  printDdvList(this, "J:\\Dizivevaz\\crDDV120.rpt",
               {{"Datum1", period_.datPoc()->text()}, {"Datum2", period_.datZav()->text()},
                {"Tekst1", "120"},                    {"Tekst2", "121"},
                {"Tekst3", "230"},                    {"Tekst4", "7401"},
                {"Tekst5", "7402"},                   {"Tekst6", "74501"},
                {"Tekst7", "74502"}},
               model_->rows(), cols);
}

}  // namespace dx::vat
