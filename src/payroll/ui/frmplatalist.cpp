#include "payroll/ui/frmplatalist.h"

#include <QGridLayout>
#include <algorithm>
#include <limits>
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
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/employee_list.h"
#include "payroll/core/pay_control.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {


// The value labels of the slip and the captions beside them.
struct ValueLabel {
  const char* name;
  const char* caption;
};
const ValueLabel kValueLabels[] = {
    {"lblNeto", "neto plata+hrana+prevoz:"}, {"lblOslobod", "dano~no osloboduvawe:"},
    {"lblPers15", "personalen danok"},       {"lblVkPridonesi", "vkupno pridonesi vo bruto"},
    {"lblBruto", "bruto plata"},             {"lblHrana", "hrana"},
    {"lblPrevoz", "prevoz"},                 {"lblVkNadomestoci", "vkupno"},
    {"lblVkZadrski", "vk zadr{ki"},          {"lblZaIsplata", "za isplata"},
};

// The employee grid's cells of the pay rows, as stored.
std::vector<QStringList> payGridRows(const std::vector<SlipRow>& rows) {
  std::vector<QStringList> cells;
  cells.reserve(rows.size());
  for (const SlipRow& s : rows)
    cells.push_back({QString::number(s.vraboten), s.ime, s.prezime, QString::number(s.delEdinica), s.opstina,
                     plainNumber(s.bodoviRZ), plainNumber(s.bodoviMT), plainAmount(s.vrednostBod)});
  return cells;
}

}  // namespace

QLineEdit* FrmPlataList::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataList::FrmPlataList(QWidget* parent) : QWidget(parent) {
  setObjectName(kSlipWindow);
  setWindowTitle(kSlipCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto label = [this](const char* name, const QString& caption) { return cyr::label(this, name, caption); };

  // The pay and the ranges.
  QLineEdit* txtMesec = payNumberBox(this, "txtMesec", "1", 2);
  QLineEdit* txtGodina = payNumberBox(this, "txtGodina", "2005", 4);
  QLineEdit* txtBroj = payNumberBox(this, "txtBroj", "1", 1);
  QLineEdit* txtSifra1 = payNumberBox(this, "txtSifra1", "1", 6);
  QLineEdit* txtSifra2 = payNumberBox(this, "txtSifra2", "9999", 6);
  QLineEdit* txtDel1 = payNumberBox(this, "txtDelEdinica1", "1", 5);
  QLineEdit* txtDel2 = payNumberBox(this, "txtDelEdinica2", "999", 5);
  QPushButton* cmdVrab1 = cyr::signButton(this, "cmdVrab1", "...");
  QPushButton* cmdVrab2 = cyr::signButton(this, "cmdVrab2", "...");
  QPushButton* cmdDel1 = cyr::signButton(this, "cmdDel1", "...");
  QPushButton* cmdDel2 = cyr::signButton(this, "cmdDel2", "...");
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");

  auto* head = new QGridLayout;
  head->addWidget(label("lblMesec", "mesec:"), 0, 0);
  head->addWidget(txtMesec, 0, 1);
  head->addWidget(label("lblGodina", "godina"), 0, 2);
  head->addWidget(txtGodina, 0, 3);
  head->addWidget(label("lblBroj", "plata broj"), 0, 4);
  head->addWidget(txtBroj, 0, 5);
  head->addWidget(label("lblVraboteni", "vraboteni"), 1, 0, 1, 2);
  head->addWidget(label(nullptr, "od"), 2, 0);
  head->addWidget(txtSifra1, 2, 1);
  head->addWidget(cmdVrab1, 2, 2);
  head->addWidget(label(nullptr, "do:"), 3, 0);
  head->addWidget(txtSifra2, 3, 1);
  head->addWidget(cmdVrab2, 3, 2);
  head->addWidget(label("lblDelEdinici", "del.edinici"), 1, 3, 1, 2);
  head->addWidget(label(nullptr, "od"), 2, 3);
  head->addWidget(txtDel1, 2, 4);
  head->addWidget(cmdDel1, 2, 5);
  head->addWidget(label(nullptr, "do"), 3, 3);
  head->addWidget(txtDel2, 3, 4);
  head->addWidget(cmdDel2, 3, 5);
  head->addWidget(cmdPrikazi_, 3, 6);
  head->setColumnStretch(7, 1);
  for (QPushButton* b : {cmdVrab1, cmdVrab2, cmdDel1, cmdDel2}) b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  grid2_ = reviewGrid(this, "Grid2",
                      {{"dosie", 700, Qt::AlignRight},
                       {"ime", 1100, Qt::AlignLeft},
                       {"prezime", 1700, Qt::AlignLeft},
                       {"d.e.", 500, Qt::AlignCenter},
                       {"op{t.", 600, Qt::AlignCenter},
                       {"bod RZ", 900, Qt::AlignRight},
                       {"bod MT", 900, Qt::AlignRight},
                       {"vredn.bod", 1100, Qt::AlignRight}});
  auto* left = new QVBoxLayout;
  left->addLayout(head);
  left->addWidget(grid2_, 1);

  // The shown slip.
  lblDosie_ = label("lblDosie", "");
  lblImePrezime_ = label("lblImePrezime", "");
  dbGrid1_ = reviewGrid(this, "DbGrid1",
                        {{"vid", 450, Qt::AlignRight},
                         {" opis", 2200, Qt::AlignLeft},
                         {"~as.", 600, Qt::AlignRight},
                         {"     iznos", 1300, Qt::AlignRight}});
  // Each column's title whole: the creditor's code and name, the code and
  // name of the contribution.
  dbGrid2_ = reviewGrid(this, "DbGrid2",
                        {{"kred.", 450, Qt::AlignRight},
                         {"zadr{ka", 1600, Qt::AlignLeft},
                         {"dokument", 1200, Qt::AlignLeft},
                         {"       iznos", 1300, Qt::AlignRight}});
  dbGrid3_ = reviewGrid(this, "DbGrid3",
                        {{"{ifra", 450, Qt::AlignRight},
                         {"pridones", 2200, Qt::AlignLeft},
                         {"   %", 600, Qt::AlignRight},
                         {"       iznos", 1300, Qt::AlignRight}});
  auto* right = new QVBoxLayout;
  auto* who = new QHBoxLayout;
  who->addWidget(lblDosie_);
  who->addWidget(lblImePrezime_, 1);
  right->addLayout(who);
  right->addWidget(label(nullptr, "primawa i odbitoci"));
  right->addWidget(dbGrid1_, 2);
  auto* under1 = new QHBoxLayout;
  under1->addStretch(1);
  under1->addWidget(label("lblVkCasovi", "0"));
  under1->addWidget(label("lblVkNeto", value::amount(Money())));
  right->addLayout(under1);
  right->addWidget(label(nullptr, "zadr{ki i krediti"));
  right->addWidget(dbGrid2_, 1);
  right->addWidget(label(nullptr, "pridonesi i danoci "));
  right->addWidget(dbGrid3_, 2);

  auto* values = new QGridLayout;
  int row = 0;
  for (const ValueLabel& v : kValueLabels) {
    values->addWidget(label(nullptr, v.caption), row, 0);
    QLabel* l = label(v.name, value::amount(Money()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance("999,999,999.00"));
    values->addWidget(l, row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  QPushButton* cmdEdno = cyr::button(this, "cmdPecatiEdno", "eden presm.list");
  QPushButton* cmdSite = cyr::button(this, "cmdPecatiSite", "za site prika`ani vraboteni");
  QPushButton* cmdIzlezi = cyr::button(this, "cmdIzlezi", "izlezi");
  buttons->addWidget(cmdEdno);
  buttons->addWidget(cmdSite);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlezi);
  right->addLayout(values);

  auto* top = new QHBoxLayout;
  top->addLayout(left, 5);
  top->addLayout(right, 4);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top, 1);
  main->addLayout(buttons);

  // Enter moves along the boxes to the show button.
  const std::pair<QLineEdit*, QWidget*> chain[] = {{txtMesec, txtGodina}, {txtGodina, txtBroj},  {txtBroj, txtSifra1},
                                                   {txtSifra1, txtSifra2}, {txtSifra2, txtDel1}, {txtDel1, txtDel2},
                                                   {txtDel2, cmdPrikazi_}};
  for (const auto& [from, to] : chain) {
    KeyRule r = KeyRule::enterOnly(to);
    r.selectOnFocus = from == txtMesec || from == txtGodina;
    setKeyRule(from, r);
    setTabOrder(from, to);
  }
  checksOnLeaving(txtGodina, [](qint64 v) { return yearRefusal(int(v)); });
  checksOnLeaving(txtMesec, [](qint64 v) { return monthRefusal(int(v)); });
  checksOnLeaving(txtBroj, [](qint64 v) { return payNumberRangeRefusal(int(v)); });
  // Each bound is looked up when the focus arrives at the control after it.
  auto employees = [this]() -> const QSet<qint64>& { return employeeKeys_; };
  auto units = [this]() -> const QSet<qint64>& { return sets_.units; };
  checksBoundOnArrival(txtSifra2, txtSifra1, "0", 0, employees, 21, kEmployeeListWindow, this);
  checksBoundOnArrival(txtDel1, txtSifra2, "9999", 9999, employees, 22, kEmployeeListWindow, this);
  checksBoundOnArrival(txtDel2, txtDel1, "1", 0, units, 21, kReviewUnitList, this);
  checksBoundOnArrival(cmdPrikazi_, txtDel2, "999", 999, units, 22, kReviewUnitList, this);
  connect(cmdVrab1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 21, kEmployeeListWindow, this); });
  connect(cmdVrab2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 22, kEmployeeListWindow, this); });
  connect(cmdDel1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 21, kReviewUnitList, this); });
  connect(cmdDel2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, 22, kReviewUnitList, this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(grid2_, &QTableWidget::cellClicked, this, [this](int r, int) { showSlip(r); });
  connect(cmdEdno, &QPushButton::clicked, this, [this] { pecati(true); });
  connect(cmdSite, &QPushButton::clicked, this, [this] { pecati(false); });
  exitLettingGoOf(this, cmdIzlezi, Caller::Opsto);

  placeCentered(this, kWidthTw, kHeightTw);
  const QDate work = firma().RabotenDatum;
  txtMesec->setText(QString::number(work.month()));
  txtGodina->setText(QString::number(work.year()));
  ResultOf<SlipSets> s = readSlipSets(bazaFirma());
  if (reportResult(s)) {
    sets_ = std::move(s.value);
    employeeKeys_ = QSet<qint64>(sets_.employees.keyBegin(), sets_.employees.keyEnd());
  }
  // The pay of the work date, every employee and unit.
  PayRowRange all;
  all.key = {work.year(), work.month(), 1};
  all.vrabotenOd = 0;
  all.vrabotenDo = std::numeric_limits<int>::max();
  all.delEdinicaOd = std::numeric_limits<int>::min();
  all.delEdinicaDo = std::numeric_limits<int>::max();
  ResultOf<std::vector<SlipRow>> rows = readSlipRows(bazaFirma(), all);
  if (reportResult(rows)) {
    rows_ = std::move(rows.value);
    listed_ = all.key;
  }
  fillGrid(grid2_, payGridRows(rows_));
  lblDosie_->clear();
  lblImePrezime_->clear();
  txtMesec->setFocus();
}

PayRowRange FrmPlataList::rangeOfBoxes() const {
  PayRowRange r;
  r.key = {int(boxNumber(box("txtGodina"))), int(boxNumber(box("txtMesec"))), int(boxNumber(box("txtBroj")))};
  r.vrabotenOd = boxNumber(box("txtSifra1"));
  r.vrabotenDo = boxNumber(box("txtSifra2"));
  r.delEdinicaOd = boxNumber(box("txtDelEdinica1"));
  r.delEdinicaDo = boxNumber(box("txtDelEdinica2"));
  return r;
}

void FrmPlataList::Isprazni() {
  cyr::setCaption(lblDosie_, " ");
  cyr::setCaption(lblImePrezime_, " ");
  cyr::setCaption(findChild<QLabel*>("lblVkCasovi"), "0");
  cyr::setCaption(findChild<QLabel*>("lblVkNeto"), value::amount(Money()));
  for (const ValueLabel& v : kValueLabels) cyr::setCaption(findChild<QLabel*>(v.name), value::amount(Money()));
  fillGrid(grid2_, {});
  for (QTableWidget* g : {dbGrid1_, dbGrid2_, dbGrid3_}) fillGrid(g, {});
}

void FrmPlataList::Prikazi() {
  Isprazni();
  const PayRowRange r = rangeOfBoxes();
  ResultOf<std::vector<SlipRow>> rows = readSlipRows(bazaFirma(), r);
  rows_.clear();
  listed_ = r.key;
  if (!reportResult(rows)) return;
  rows_ = std::move(rows.value);
  fillGrid(grid2_, payGridRows(rows_));
}

void FrmPlataList::showSlip(int gridRow) {
  if (gridRow < 0 || gridRow >= grid2_->rowCount() || !grid2_->item(gridRow, 0)) return;
  const qint64 e = grid2_->item(gridRow, 0)->text().toLongLong();
  cyr::setCaption(lblDosie_, QString::number(e));
  cyr::setCaption(lblImePrezime_, grid2_->item(gridRow, 1)->text() + " " + grid2_->item(gridRow, 2)->text());
  // The lines are those of the pay in the boxes.
  const PayKey pay = rangeOfBoxes().key;
  ResultOf<SlipLines> lines = readSlipLines(bazaFirma(), pay, e);
  if (!reportResult(lines)) return;
  // The same cells as the printed slip.
  const SlipGrids cells = slipGridCells(lines.value);
  fillGrid(dbGrid1_, cells.work);
  fillGrid(dbGrid2_, cells.withholdings);
  fillGrid(dbGrid3_, cells.contributions);
  const auto it = std::find_if(rows_.begin(), rows_.end(), [e](const SlipRow& r) { return r.vraboten == e; });
  if (it == rows_.end()) {
    msgBox(kMsgSlipMissing, MsgIcon::Information);
    return;
  }
  const SlipTotals t = slipTotals(*it);
  auto set = [this](const char* name, const QString& text) { cyr::setCaption(findChild<QLabel*>(name), text); };
  set("lblHrana", value::amount(t.hrana));
  set("lblPrevoz", value::amount(t.prevoz));
  set("lblVkNadomestoci", value::amount(t.nadomestoci));
  set("lblVkZadrski", value::amount(t.zadrski));
  set("lblZaIsplata", value::amount(t.zaIsplata));
  set("lblVkCasovi", QString::number(t.casovi));
  set("lblVkNeto", value::amount(t.vkNeto));
  set("lblNeto", value::amount(t.neto));
  set("lblOslobod", value::amount(t.osloboduvanje));
  set("lblPers15", value::amount(t.pers15));
  set("lblVkPridonesi", value::amount(t.vkPridonesi));
  set("lblBruto", value::amount(t.bruto));
}

void FrmPlataList::pecati(bool one) {
  SlipPrint p;
  p.dataMailer = askYesNo(kAskDataMailer, QString());
  p.range = rangeOfBoxes();
  p.one = one;
  // A dossier label that shows none reads 0.
  const QString dosie = cyr::caption(lblDosie_).trimmed();
  if (dosie.isEmpty()) cyr::setCaption(lblDosie_, "0");
  p.shown = value::leadingWhole(cyr::caption(lblDosie_));
  p.shownName = cyr::caption(lblImePrezime_);
  ResultOf<int> hours = payMonthHours(bazaFirma(), p.range.key);
  if (!reportResult(hours)) return;
  p.hours = hours.value;
  ResultOf<report::Launch> l = slipLaunch(bazaFirma(), p, sets_);
  if (!reportResult(l)) return;
  report::showReport(l.value, this);
}

}  // namespace dx::payroll
