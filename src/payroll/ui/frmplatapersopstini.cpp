#include "payroll/ui/frmplatapersopstini.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/naslov.h"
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

constexpr const char* kMunicipalityList = "frmOpstina1";
// The total boxes and what each totals.
const char* const kTaxTotals[6] = {"txtNetoPlata", "txtOsloboduvanje", "txtPers15",
                                    "txtPers18",    "txtPers24",        "txtVkPers"};

}  // namespace

QLineEdit* FrmPlataPersPoOpstini::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataPersPoOpstini::FrmPlataPersPoOpstini(QWidget* parent) : QWidget(parent) {
  setObjectName(kTaxWindow);
  setWindowTitle(kTaxCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto label = [this](const char* name, const QString& caption) { return cyr::label(this, name, caption); };
  const QDate work = firma().RabotenDatum;
  QLineEdit* txtMesec = payNumberBox(this, "txtMesec", QString::number(work.month()), 2);
  QLineEdit* txtGodina = payNumberBox(this, "txtGodina", QString::number(work.year()), 4);
  QLineEdit* txtBroj = payNumberBox(this, "txtBroj", "1", 1);
  QLineEdit* txtDel1 = payNumberBox(this, "txtDelEd1", "1", 3);
  QLineEdit* txtDel2 = payNumberBox(this, "txtDelEd2", "999", 3);
  QPushButton* cmdDel1 = cyr::signButton(this, "cmdDel1", "...");
  QPushButton* cmdDel2 = cyr::signButton(this, "cmdDel2", "...");
  QPushButton* cmdPrikazi = cyr::button(this, "cmdPrikazi", "prika`i");
  QPushButton* cmdPlatenSpisok = cyr::button(this, "cmdPlatenSpisok", "pe~ati");
  QPushButton* cmdIzlezi = cyr::button(this, "cmdIzlezi", "izlezi");

  auto* head = new QGridLayout;
  head->addWidget(label(nullptr, "za:"), 0, 0);
  head->addWidget(txtMesec, 0, 1);
  head->addWidget(txtGodina, 0, 2);
  head->addWidget(txtBroj, 0, 3);
  head->addWidget(label(nullptr, "op{tina"), 0, 4);
  head->addWidget(txtDel1, 0, 5);
  head->addWidget(cmdDel1, 0, 6);
  head->addWidget(label("lblDelEdin1", ""), 0, 7);
  head->addWidget(txtDel2, 1, 5);
  head->addWidget(cmdDel2, 1, 6);
  head->addWidget(label("lblDelEdin2", ""), 1, 7);
  head->setColumnStretch(7, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdPrikazi, cmdPlatenSpisok, cmdIzlezi}) buttons->addWidget(b);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(buttons);

  grid_ = reviewGrid(this, "Grid2",
                     {{"op{tina", 1000, Qt::AlignCenter},
                      {"dosie", 700, Qt::AlignLeft},
                      {"ime", 2100, Qt::AlignLeft},
                      {"prezime", 2500, Qt::AlignLeft},
                      {"neto plata", 1100, Qt::AlignRight},
                      {"dan.osl.", 1100, Qt::AlignRight},
                      {" pers.danok", 1100, Qt::AlignRight},
                      {"", 300, Qt::AlignLeft},
                      {"", 300, Qt::AlignLeft},
                      {"", 300, Qt::AlignLeft}});
  // The net pay and the exemption under their columns; the tax, by code and
  // in all, in a row of their own under the tax column.
  std::vector<std::pair<int, QWidget*>> under;
  auto* byCode = new QHBoxLayout;
  byCode->addStretch(1);
  for (int i = 0; i < 6; ++i) {
    QLabel* t = totalLabel(this, kTaxTotals[i], "0.00");
    if (i < 2) {
      under.emplace_back(4 + i, t);
    } else {
      const char* const codes[] = {"pers.danok 91:", "92:", "93:", "vkupno:"};
      byCode->addWidget(label(nullptr, codes[i - 2]));
      t->setMinimumWidth(t->fontMetrics().horizontalAdvance("888,888,888,888"));
      byCode->addWidget(t);
    }
  }
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid_, 1);
  main->addWidget(totalsUnderColumns(grid_, label("lblVkupno", "vkupno:"), under));
  main->addLayout(byCode);

  const std::pair<QLineEdit*, QWidget*> chain[] = {
      {txtMesec, txtGodina}, {txtGodina, txtBroj}, {txtBroj, txtDel1}, {txtDel1, txtDel2}, {txtDel2, cmdPrikazi}};
  for (const auto& [from, to] : chain) {
    KeyRule r = KeyRule::enterOnly(to);
    r.selectOnFocus = false;
    setKeyRule(from, r);
    setTabOrder(from, to);
  }
  checksOnLeaving(txtMesec, [](qint64 v) { return monthRefusal(int(v)); });
  checksOnLeaving(txtGodina, [](qint64 v) { return yearRefusal(int(v)); });
  checksOnLeaving(txtBroj, [](qint64 v) { return payNumberRangeRefusal(int(v)); });
  auto codes = [this]() -> const QSet<qint64>& { return codes_; };
  checksBoundOnArrival(txtDel2, txtDel1, "1", 0, codes, 19, kMunicipalityList, this);
  checksBoundOnArrival(cmdPrikazi, txtDel2, "999", 999, codes, 20, kMunicipalityList, this);
  connect(cmdDel1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 19, kMunicipalityList, this); });
  connect(cmdDel2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 20, kMunicipalityList, this); });
  connect(cmdPrikazi, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPlatenSpisok, &QPushButton::clicked, this, [this] { pecati(); });
  exitLettingGoOf(this, cmdIzlezi, Caller::Opsto);

  placeCentered(this, kWidthTw, kHeightTw);
  ResultOf<QHash<qint64, QString>> names = readMunicipalityNames(bazaFirma());
  if (reportResult(names)) {
    names_ = std::move(names.value);
    codes_ = QSet<qint64>(names_.keyBegin(), names_.keyEnd());
  }
  txtMesec->setFocus();
}

TaxRange FrmPlataPersPoOpstini::rangeOfBoxes() const {
  TaxRange r;
  r.pay = {int(boxNumber(box("txtGodina"))), int(boxNumber(box("txtMesec"))), int(boxNumber(box("txtBroj")))};
  r.ops1 = boxNumber(box("txtDelEd1"));
  r.ops2 = boxNumber(box("txtDelEd2"));
  return r;
}

void FrmPlataPersPoOpstini::Prikazi() {
  fillGrid(grid_, {});
  shown_ = {};
  ResultOf<TaxByMunicipality> t = readTaxByMunicipality(bazaFirma(), rangeOfBoxes());
  if (!reportResult(t)) return;
  shown_ = std::move(t.value);
  std::vector<QStringList> rows;
  rows.reserve(shown_.rows.size());
  for (const TaxRow& r : shown_.rows)
    rows.push_back({QString::number(r.opstina), QString::number(r.vraboten), r.ime, r.prezime, value::amount(r.neto),
                    value::amount(r.osloboduvanje), r.pers ? value::amount(*r.pers) : QString()});
  fillGrid(grid_, rows);
  const Money totals[6] = {shown_.neto, shown_.osloboduvanje, shown_.pers91, shown_.pers92, shown_.pers93,
                           shown_.vkPers};
  for (int i = 0; i < 6; ++i)
    findChild<QLabel*>(kTaxTotals[i])->setText(value::whole(totals[i].zaokruzi().toDouble()));
}

void FrmPlataPersPoOpstini::pecati() {
  // The rows last shown, from their numbers; the boxes as they stand.
  if (!report::polniIzlezRows(taxPrintRows(shown_, names_))) return;
  report::showReport(taxLaunch(rangeOfBoxes()), this);
}

}  // namespace dx::payroll
