#include "payroll/ui/frmplataujp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/company_lists.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

constexpr const char* kReturnTemplate = "J:\\Plata\\crPlataUJP.rpt";
constexpr const char* kCertificateTemplate = "J:\\Plata\\crPotvrdaUJP.rpt";

// The grid's columns: title, width in twips, right-aligned.
struct UjpColumn {
  const char* title;
  int widthTw;
  bool right;
};
constexpr UjpColumn kUjpColumns[] = {{"dosie", 650, false},        {"ime", 1100, false},
                                     {"prezime", 1600, false},     {"mat.broj LK", 1550, true},
                                     {"bruto plata", 1300, true},  {"pridonesi", 1300, true},
                                     {"osloboduv.", 1300, true},   {"pers.danok", 1300, true},
                                     {"neto plata", 1300, true}};

QString amountText(Money m, bool plain) {
  return plain ? QString::number(m.wholeDenars()) : value::number(m, 0);
}

}  // namespace

QLineEdit* FrmPlataUJP::box(const char* name) const { return findChild<QLineEdit*>(name); }

int FrmPlataUJP::number(const char* name) const { return int(value::leadingWhole(box(name)->text())); }

FrmPlataUJP::FrmPlataUJP(QWidget* parent) : QWidget(parent) {
  setObjectName(kAnnualWindow);
  setWindowTitle(kAnnualCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);

  // The top band: the period, the year and company lists, the buttons.
  auto* top = new QHBoxLayout;
  QGroupBox* period = cyr::frame(this, nullptr, "period od:");
  auto* pg = new QGridLayout(period);
  auto periodBox = [&](const char* name, const QString& text, int letters) {
    auto* b = new QLineEdit(text, period);
    b->setObjectName(name);
    b->setAlignment(Qt::AlignRight);
    holdsText(b, letters);
    return b;
  };
  const int year = firma().RabotenDatum.year();
  QLineEdit* m1 = periodBox("txtMesec1", "1", 3);
  QLineEdit* g1 = periodBox("txtGodina1", QString::number(year), 5);
  QLineEdit* m2 = periodBox("txtMesec2", "12", 3);
  QLineEdit* g2 = periodBox("txtGodina2", QString::number(year), 5);
  pg->addWidget(m1, 0, 0);
  pg->addWidget(g1, 0, 1);
  pg->addWidget(m2, 1, 0);
  pg->addWidget(g2, 1, 1);
  top->addWidget(period, 0, Qt::AlignTop);

  auto* txtFirma = new QLineEdit(" ", this);
  txtFirma->setObjectName("txtFirma");
  holdsText(txtFirma, 48);
  companies_ = new CompanyLists(this, [txtFirma](const QString& path) { showCompanyPath(txtFirma, path); });
  top->addWidget(companies_->folders(), 1);
  auto* fileSide = new QVBoxLayout;
  fileSide->addWidget(txtFirma);
  fileSide->addWidget(companies_->files(), 1);
  top->addLayout(fileSide, 2);

  auto* buttons = new QVBoxLayout;
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdBruto_ = cyr::button(this, "cmdBruto", "PDD-GI");
  cmdDisketa_ = cyr::button(this, "cmdDisketa", "PDD-GI disketa");
  cmdPotvrda_ = cyr::button(this, "cmdPotvrda", "potvrda po lice");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  for (QPushButton* b : {cmdPrikazi_, cmdBruto_, cmdDisketa_, cmdPotvrda_, cmdIzlezi_}) buttons->addWidget(b);
  buttons->addStretch(1);
  top->addLayout(buttons);
  main->addLayout(top);

  // The list, one row per employee.
  Grid2_ = new QTableWidget(0, 9, this);
  Grid2_->setObjectName("Grid2");
  Grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2_->verticalHeader()->hide();
  tipBackground(Grid2_);
  QStringList titles;
  for (int c = 0; c < 9; ++c) {
    titles << cyr::toDisplay(QString::fromLatin1(kUjpColumns[c].title));
    Grid2_->setColumnWidth(c, twipsToPixelsX(kUjpColumns[c].widthTw, this));
  }
  Grid2_->setHorizontalHeaderLabels(titles);
  main->addWidget(Grid2_, 1);

  // The count, and the totals each under its column.
  auto total = [&](const char* name) {
    auto* b = new QLineEdit("0", this);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    tipBackground(b);
    holdsText(b, 11);
    return b;
  };
  auto* countRow = new QHBoxLayout;
  QLabel* lblBroj = cyr::label(this, nullptr, "vkupno vraboteni:");
  countRow->addWidget(lblBroj);
  QLineEdit* txtBroj = total("txtBroj");
  holdsText(txtBroj, 6);
  countRow->addWidget(txtBroj);
  countRow->addStretch(1);
  main->addLayout(countRow);
  QLabel* lblVkupno = cyr::label(this, "lblVkupno", "vkupno:");
  std::vector<std::pair<int, QWidget*>> totals;
  int col = 4;
  for (const char* name : {"txtBruto", "txtPridonesi", "txtOsloboduvanje", "txtPersonalec", "txtNeto"})
    totals.push_back({col++, total(name)});
  main->addWidget(totalsUnderColumns(Grid2_, lblVkupno, totals));

  // The period boxes: Enter moves on; a box is checked on leaving.
  setKeyRule(m1, KeyRule::enterOnly(g1));
  setKeyRule(g1, KeyRule::enterOnly(m2));
  setKeyRule(m2, KeyRule::enterOnly(g2));
  setKeyRule(g2, KeyRule::enterOnly(cmdPrikazi_));
  for (auto [b, isYear] : {std::pair{m1, false}, {g1, true}, {m2, false}, {g2, true}}) {
    QLineEdit* e = b;
    focus::onEnter(e, [e] { e->selectAll(); });
    focus::onLeave(e, [this, e, y = isYear] { checkPeriodBox(e, y); });
  }
  setTabOrder(m1, g1);
  setTabOrder(g1, m2);
  setTabOrder(m2, g2);
  setTabOrder(g2, cmdPrikazi_);

  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdBruto_, &QPushButton::clicked, this, [this] { printReturn(); });
  connect(cmdPotvrda_, &QPushButton::clicked, this, [this] { printCertificates(); });
  connect(cmdDisketa_, &QPushButton::clicked, this, [this] { writeFiles(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlezi_);

  // Last year's companies are listed, none picked.
  companies_->showFolder(yearFolder(firma().AktivnaGodina - 1));
  placeCentered(this, kWidthTw, kHeightTw, WindowSizing::Fixed);
  m1->setFocus();
}

bool FrmPlataUJP::checkPeriodBox(QLineEdit* b, bool year) {
  if (b->text().trimmed().isEmpty()) b->setText("0");
  const std::optional<qint64> v = value::readWhole(b->text().trimmed());
  const bool ok = v && (year ? annualYearOk(int(*v)) : annualMonthOk(int(*v)));
  if (!ok) {
    msgBox(year ? kMsgAnnualYear : kMsgAnnualMonth, MsgIcon::Information);
    focus::moveFocusLater(b);
  }
  return ok;
}

void FrmPlataUJP::prikazi() {
  for (auto [name, isYear] : {std::pair{"txtMesec1", false}, {"txtGodina1", true}, {"txtMesec2", false},
                              {"txtGodina2", true}})
    if (!checkPeriodBox(box(name), isYear)) return;
  AnnualPeriod p{number("txtMesec1"), number("txtGodina1"), number("txtMesec2"), number("txtGodina2"), {}};
  QLineEdit* txtFirma = box("txtFirma");
  if (txtFirma->text() != " ") {
    // The company picked in the list, as the lists stand now.
    const QString picked = companies_->pickedPath();
    if (!picked.isEmpty()) showCompanyPath(txtFirma, picked);
    p.secondPath = companyPathIn(txtFirma).trimmed();
  }
  ResultOf<AnnualReturn> r = annualReturn(bazaFirma(), p);
  if (!reportResult(r)) return;
  shown_ = std::move(r.value);
  Grid2_->setRowCount(int(shown_.rows.size()));
  for (int i = 0; i < int(shown_.rows.size()); ++i) {
    const AnnualRow& row = shown_.rows[size_t(i)];
    const GiAmounts& a = row.iznosi;
    const QString cells[9] = {QString::number(row.dosie),
                              cyr::toDisplay(row.ime),
                              cyr::toDisplay(row.prezime),
                              row.maticen,
                              amountText(a.bruto, row.onlySecond),
                              amountText(a.pridonesi, row.onlySecond),
                              amountText(a.osloboduvanje, row.onlySecond),
                              amountText(a.personalec, row.onlySecond),
                              amountText(a.neto, row.onlySecond)};
    for (int c = 0; c < 9; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment((kUjpColumns[c].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      Grid2_->setItem(i, c, item);
    }
  }
  box("txtBruto")->setText(value::number(shown_.vkupno.bruto, 0));
  box("txtNeto")->setText(value::number(shown_.vkupno.neto, 0));
  box("txtOsloboduvanje")->setText(value::number(shown_.vkupno.osloboduvanje, 0));
  box("txtPersonalec")->setText(value::number(shown_.vkupno.personalec, 0));
  box("txtPridonesi")->setText(value::number(shown_.vkupno.pridonesi, 0));
  box("txtBroj")->setText(QString::number(shown_.broj));
}

bool FrmPlataUJP::fillParameters() {
  report::Params n{{"Broj1", number("txtMesec1")}, {"Broj2", number("txtGodina1")},
                   {"Broj3", number("txtMesec2")}, {"Broj4", number("txtGodina2")},
                   {"Broj5", 0},                  {"Broj6", 0},
                   {"Broj7", 0}};
  for (int t = 1; t <= 7; ++t) n.push_back({QString("Tekst%1").arg(t), " "});
  if (!report::polniNaslov(n)) return false;
  std::vector<QStringList> rows;
  std::vector<qint64> stavki;
  for (const AnnualRow& row : shown_.rows) {
    if (row.ime.isEmpty()) continue;
    const GiAmounts& a = row.iznosi;
    rows.push_back({QString::number(row.dosie), row.maticen, row.ime + " " + row.prezime,
                    QString::number(a.bruto.wholeDenars()), QString::number(a.pridonesi.wholeDenars()),
                    QString::number(a.osloboduvanje.wholeDenars()), QString::number(a.personalec.wholeDenars()),
                    QString::number(a.neto.wholeDenars())});
    stavki.push_back(row.dosie);
  }
  const report::GridColumns cols = {{0, "Broj1"},  {1, "Tekst1"}, {2, "Tekst2"}, {3, "Iznos1"},
                                    {4, "Iznos2"}, {5, "Iznos3"}, {6, "Iznos4"}, {7, "Iznos5"}};
  return report::polniIzlez(rows, cols, stavki, bazaNaslov());
}

void FrmPlataUJP::printReturn() {
  if (!fillParameters()) return;
  report::Launch l = report::Launch::forSession(kReturnTemplate);
  l.title = companyFileOf(firma().PatekaFirma);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  report::showReport(l, this);
}

void FrmPlataUJP::printCertificates() {
  if (!fillParameters()) return;
  report::Launch l = report::Launch::forSession(kCertificateTemplate);
  l.title = companyFileOf(firma().PatekaFirma);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  report::showReport(l, this);
}

void FrmPlataUJP::writeFiles() {
  ResultOf<GiHeader> h = giHeaderOf(bazaFirma(), number("txtGodina2"));
  if (!reportResult(h)) return;
  ResultOf<GiFiles> f = giFiles(h.value, {giTotal(shown_)}, giPersons(shown_));
  if (!reportResult(f)) return;
  ResultOf<GiWritten> w = writeGiFiles(firma().DozvoliKorisnik, f.value);
  if (!reportResult(w)) return;
  msgBox(giWrittenText(kMsgGiWritten, w.value), MsgIcon::Information);
}

}  // namespace dx::payroll
