#include "payroll/ui/frmplatasmetk.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/pay_slips.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

// The total boxes under the grid's columns 2 to 10.
const char* const kSummaryTotals[9] = {"txtNeto",       "txtNadomestok", "txtZadrski", "txtZaIsplata", "txtPersonalec",
                                    "txtPridonesi", "txtBruto",      "txtDoplata", "txtNadvor"};

}  // namespace

QLineEdit* FrmPlataSmetk::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataSmetk::FrmPlataSmetk(QWidget* parent) : QWidget(parent) {
  setObjectName(kSummaryWindow);
  setWindowTitle(kSummaryCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto label = [this](const char* name, const QString& caption) { return cyr::label(this, name, caption); };
  const int year = firma().RabotenDatum.year();
  QLineEdit* txtMesec = payNumberBox(this, "txtMesec", "1", 2);
  QLineEdit* txtGodina = payNumberBox(this, "txtGodina", QString::number(year), 4);
  QLineEdit* txtBroj = payNumberBox(this, "txtBroj", "1", 1);
  QLineEdit* txtMesecK = payNumberBox(this, "txtMesecK", "12", 2);
  QLineEdit* txtGodinaK = payNumberBox(this, "txtGodinaK", QString::number(year), 4);
  QLineEdit* txtBrojK = payNumberBox(this, "txtBrojK", "1", 1);
  QLineEdit* txtDel1 = payNumberBox(this, "txtDelEd1", "1", 5);
  QLineEdit* txtDel2 = payNumberBox(this, "txtDelEd2", "999", 5);
  QPushButton* cmdDel1 = cyr::signButton(this, "cmdDel1", "...");
  QPushButton* cmdDel2 = cyr::signButton(this, "cmdDel2", "...");
  QLabel* lblDel1 = label("lblDel1", "");
  QLabel* lblDel2 = label("lblDel2", "");
  QPushButton* cmdPrikazi = cyr::button(this, "cmdPrikazi", "prika`i");
  QPushButton* cmdPlatenSpisok = cyr::button(this, "cmdPlatenSpisok", "        pregled        za  isplata");
  QPushButton* cmdBruto = cyr::button(this, "cmdBruto", "     pregled        za  kni`ewe");
  QPushButton* cmdIzlezi = cyr::button(this, "cmdIzlezi", "izlezi");
  txtDoplataZdravstvo_ = payNumberBox(this, "txtDoplataZdravstvo", "", 14);
  txtDoplataZdravstvo_->setReadOnly(true);
  txtDoplataZdravstvo_->setToolTip(QStringLiteral("Dolata za ZDRAVSTVO na nivo na CELA FIRMA"));
  txtDoplataZdravstvo_->hide();

  auto* head = new QGridLayout;
  head->addWidget(label(nullptr, "za period od:"), 0, 0);
  head->addWidget(txtMesec, 0, 1);
  head->addWidget(txtGodina, 0, 2);
  head->addWidget(label(nullptr, "br."), 0, 3);
  head->addWidget(txtBroj, 0, 4);
  head->addWidget(label(nullptr, "do"), 1, 0, Qt::AlignRight);
  head->addWidget(txtMesecK, 1, 1);
  head->addWidget(txtGodinaK, 1, 2);
  head->addWidget(label(nullptr, "br."), 1, 3);
  head->addWidget(txtBrojK, 1, 4);
  auto* units = new QGridLayout;
  units->addWidget(label(nullptr, "delovna edinica"), 0, 0, 1, 3);
  units->addWidget(txtDel1, 1, 0);
  units->addWidget(cmdDel1, 1, 1);
  units->addWidget(lblDel1, 1, 2);
  units->addWidget(txtDel2, 2, 0);
  units->addWidget(cmdDel2, 2, 1);
  units->addWidget(lblDel2, 2, 2);
  units->setColumnStretch(2, 1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdPrikazi, 0, 0);
  buttons->addWidget(cmdPlatenSpisok, 0, 1);
  buttons->addWidget(cmdBruto, 0, 2);
  buttons->addWidget(cmdIzlezi, 0, 3);
  buttons->addWidget(txtDoplataZdravstvo_, 1, 1, 1, 2);
  auto* top = new QHBoxLayout;
  top->addLayout(head);
  top->addSpacing(12);
  top->addLayout(units, 1);
  top->addLayout(buttons);

  grid_ = reviewGrid(this, "Grid2",
                     {{"d.e.", 400, Qt::AlignCenter},
                      {"naziv", 1000, Qt::AlignLeft},
                      {"neto pl.", 1100, Qt::AlignRight},
                      {"nadomest.", 1100, Qt::AlignRight},
                      {"zadr{ki", 1100, Qt::AlignRight},
                      {"isplata", 1100, Qt::AlignRight},
                      {"personal.", 1100, Qt::AlignRight},
                      {"pridonesi", 1100, Qt::AlignRight},
                      {"bruto", 1100, Qt::AlignRight},
                      {"doplati", 1100, Qt::AlignRight},
                      {"nad.bruto", 1100, Qt::AlignRight}});
  std::vector<std::pair<int, QWidget*>> totals;
  for (int i = 0; i < 9; ++i) {
    QLabel* t = totalLabel(this, kSummaryTotals[i], "0");
    totals.emplace_back(i + 2, t);
  }
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid_, 1);
  main->addWidget(totalsUnderColumns(grid_, label("lblVkupno", "vkupno:"), totals));

  const std::pair<QLineEdit*, QWidget*> chain[] = {
      {txtMesec, txtGodina},   {txtGodina, txtBroj}, {txtBroj, txtMesecK}, {txtMesecK, txtGodinaK},
      {txtGodinaK, txtBrojK}, {txtBrojK, txtDel1},  {txtDel1, txtDel2},   {txtDel2, cmdPrikazi}};
  for (const auto& [from, to] : chain) {
    KeyRule r = KeyRule::enterOnly(to);
    r.selectOnFocus = false;
    setKeyRule(from, r);
    setTabOrder(from, to);
  }
  const std::pair<QLineEdit*, SummaryBox> checked[] = {
      {txtMesec, SummaryBox::MesecOd},   {txtGodina, SummaryBox::GodinaOd},   {txtBroj, SummaryBox::BrojOd},
      {txtMesecK, SummaryBox::MesecDo}, {txtGodinaK, SummaryBox::GodinaDo}, {txtBrojK, SummaryBox::BrojDo}};
  for (const auto& [b, which] : checked)
    checksOnLeaving(b, [which](qint64 v) { return summaryBoxRefusal(which, v); });
  auto unitKeys = [this]() -> const QSet<qint64>& { return units_; };
  checksBoundOnArrival(txtDel2, txtDel1, "1", 0, unitKeys, 23, kReviewUnitList, this);
  checksBoundOnArrival(cmdPrikazi, txtDel2, "999", 999, unitKeys, 24, kReviewUnitList, this);
  connect(cmdDel1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 23, kReviewUnitList, this); });
  connect(cmdDel2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 24, kReviewUnitList, this); });
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdBruto, &QPushButton::clicked, this, [this] { pecati(true); });
  connect(cmdPlatenSpisok, &QPushButton::clicked, this, [this] { pecati(false); });
  exitLettingGoOf(this, cmdIzlezi, Caller::Opsto);

  placeCentered(this, kWidthTw, kHeightTw);
  ResultOf<SlipSets> sets = readSlipSets(bazaFirma());
  if (reportResult(sets)) units_ = std::move(sets.value.units);
  txtMesec->setFocus();
}

SummaryRange FrmPlataSmetk::rangeOfBoxes() const {
  SummaryRange r;
  r.mesec1 = int(boxNumber(box("txtMesec")));
  r.godina1 = int(boxNumber(box("txtGodina")));
  r.broj1 = int(boxNumber(box("txtBroj")));
  r.mesec2 = int(boxNumber(box("txtMesecK")));
  r.godina2 = int(boxNumber(box("txtGodinaK")));
  r.broj2 = int(boxNumber(box("txtBrojK")));
  r.del1 = boxNumber(box("txtDelEd1"));
  r.del2 = boxNumber(box("txtDelEd2"));
  return r;
}

void FrmPlataSmetk::Prikazi() {
  fillGrid(grid_, {});
  ResultOf<PaySummary> s = readPaySummary(bazaFirma(), rangeOfBoxes());
  if (!reportResult(s)) return;
  std::vector<QStringList> rows;
  for (const SummaryLine& l : s.value.lines) {
    QStringList cells{QString::number(l.unit), l.naziv};
    for (Money m : l.shown()) cells << value::amount(m);
    rows.push_back(cells);
  }
  fillGrid(grid_, rows);
  auto total = [this](const char* name) { return findChild<QLabel*>(name); };
  for (int i = 0; i < 9; ++i) total(kSummaryTotals[i])->setText(value::amount(s.value.totals[i]));
  total("txtDoplata")->setText(value::amount(s.value.doplataBox()));
  if (s.value.doplZdrav > Money()) {
    txtDoplataZdravstvo_->setText(value::amount(s.value.doplZdrav));
    txtDoplataZdravstvo_->show();
  }
}

void FrmPlataSmetk::pecati(bool posting) {
  report::showReport(summaryLaunch(rangeOfBoxes(), posting, cyr::caption(findChild<QLabel*>("lblDel1")),
                                   cyr::caption(findChild<QLabel*>("lblDel2"))),
                     this);
}

}  // namespace dx::payroll
