#include "payroll/ui/frmplatam4.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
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
#include "payroll/core/employee.h"
#include "payroll/core/employee_list.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

constexpr const char* kM4Template = "j:\\Plata\\crM4.rpt";
constexpr const char* kListTitles[] = {"dosie", "ime", "prezime", "d.e."};
constexpr int kListWidthsTw[] = {700, 1100, 1700, 500};

}  // namespace

QLineEdit* FrmPlataM4::box(const char* name) const { return findChild<QLineEdit*>(name); }

int FrmPlataM4::godina() const { return int(value::leadingWhole(box("txtGodina")->text())); }

FrmPlataM4::FrmPlataM4(QWidget* parent) : QWidget(parent) {
  setObjectName(kM4Window);
  setWindowTitle(kM4Caption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };

  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  QLineEdit* txtGodina = payBox(this, "txtGodina", "2005", 4, 5);
  const EmployeeUnitRange bounds = employeeUnitRange(this, {9, 10}, {9, 10}, kPickFrom, kPickTo);
  top->addWidget(label("lblGodina", "godina"), 0, 0);
  top->addWidget(txtGodina, 0, 2);
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  placeRange(top, 1, bounds, "del.edinici", cmdPrikazi_);
  // The employee shown.
  lblDosie_ = label("lblDosie", "0");
  lblImePrezime_ = label("lblImePrezime", " ");
  lblMBR_ = label("lblMBR", "");
  lblImePrezime_->setMinimumWidth(twipsToPixelsX(3600, this));
  lblMBR_->setMinimumWidth(twipsToPixelsX(1600, this));
  auto* who = new QHBoxLayout;
  who->addWidget(lblDosie_);
  who->addWidget(lblImePrezime_);
  who->addWidget(lblMBR_);
  who->addStretch(1);
  top->addLayout(who, 3, 0, 1, 8);
  top->setRowStretch(4, 1);

  // The boxes and the list side by side, the year below across the window.
  auto* upper = new QHBoxLayout;
  upper->addLayout(top);
  Grid2_ = new QTableWidget(0, 4, this);
  Grid2_->setObjectName("Grid2");
  Grid2_->setItemDelegate(new CyrItemDelegate(Grid2_));
  Grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2_->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid2_->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid2_->verticalHeader()->hide();
  Grid2_->verticalHeader()->setDefaultSectionSize(20);
  tipBackground(Grid2_);
  QStringList heads;
  for (const char* h : kListTitles) heads << cyr::toDisplay(QString::fromLatin1(h));
  Grid2_->setHorizontalHeaderLabels(heads);
  setColumnWidthsTw(Grid2_, std::vector<int>(std::begin(kListWidthsTw), std::end(kListWidthsTw)));
  Grid2_->setMinimumWidth(twipsToPixelsX(4300, this));
  Grid2_->installEventFilter(this);
  upper->addWidget(Grid2_, 1);
  main->addLayout(upper, 2);

  Grid1_ = new QTableWidget(14, 8, this);
  Grid1_->setObjectName("Grid1");
  Grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1_->setFocusPolicy(Qt::NoFocus);
  Grid1_->verticalHeader()->hide();
  Grid1_->verticalHeader()->setDefaultSectionSize(20);
  tipBackground(Grid1_);
  QStringList titles;
  for (const char* t : kM4Titles) titles << cyr::toDisplay(QString::fromLatin1(t));
  Grid1_->setHorizontalHeaderLabels(titles);
  setColumnWidthsTw(Grid1_, {1100, 1100, 1100, 1100, 1600, 1600, 1600, 1600});
  Grid1_->setTextElideMode(Qt::ElideNone);
  Grid1_->setWordWrap(false);
  Grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1_->setMinimumHeight(Grid1_->horizontalHeader()->sizeHint().height() + 14 * 20 + 4);
  main->addWidget(Grid1_, 3);

  auto* bottom = new QHBoxLayout;
  cmdPecatiEdno_ = cyr::button(this, "cmdPecatiEdno", "pe~ati");
  cmdDisketa_ = cyr::button(this, "cmdDisketa", "na disketa");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  bottom->addStretch(1);
  for (QPushButton* b : {cmdPecatiEdno_, cmdDisketa_, cmdIzlezi_}) bottom->addWidget(b);
  main->addLayout(bottom);

  // Enter moves box to box; the year is checked as it is left, each bound
  // as the focus passes on from it.
  enterPath({txtGodina, bounds.sifra1, bounds.sifra2, bounds.del1, bounds.del2, cmdPrikazi_});
  setTabOrder(cmdPrikazi_, Grid2_);
  focus::onLeave(txtGodina, [this, txtGodina] {
    if (txtGodina->text().trimmed().isEmpty()) txtGodina->setText("0");
    const std::optional<qint64> v = value::readWhole(txtGodina->text().trimmed());
    if (v && m4YearOk(int(*v))) return;
    msgBox(kMsgM4Year, MsgIcon::Information);
    focus::keepFocus(txtGodina);
  });
  looksUpRangeOnArrival(bounds, cmdPrikazi_, kPickFrom, kPickTo, this);

  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(Grid2_, &QTableWidget::cellClicked, this, [this](int row, int) {
    prikaziZaEden(row);
    cmdPecatiEdno_->setEnabled(true);
  });
  connect(cmdPecatiEdno_, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdDisketa_, &QPushButton::clicked, this, [this] { naDisketa(); });
  exitLettingGoOf(this, cmdIzlezi_, Caller::Opsto);

  clearYear();
  cmdPecatiEdno_->setEnabled(false);
  cmdDisketa_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
  txtGodina->setFocus();
}

bool FrmPlataM4::eventFilter(QObject* o, QEvent* e) {
  if (o == Grid2_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Grid2_->currentRow() >= 0) {
      prikaziZaEden(Grid2_->currentRow());
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void FrmPlataM4::clearYear() {
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 8; ++c) Grid1_->setItem(r, c, nullptr);
  year_ = M4Year{};
}

void FrmPlataM4::isprazni() {
  lblDosie_->setText("0");
  lblImePrezime_->setText(" ");
  clearYear();
  Grid2_->setRowCount(0);
  listed_.clear();
}

void FrmPlataM4::prikazi() {
  isprazni();
  cmdDisketa_->setEnabled(true);
  if (!m4YearOk(godina())) {
    msgBox(kMsgM4Year, MsgIcon::Information);
    focus::moveFocus(box("txtGodina"));
    return;
  }
  auto whole = [this](const char* name) { return value::leadingWhole(box(name)->text()); };
  M4Range r{godina(), whole("txtSifra1"), whole("txtSifra2"), whole("txtDelEdinica1"), whole("txtDelEdinica2")};
  ResultOf<std::vector<M4Person>> list = m4List(bazaFirma(), r);
  if (!reportResult(list)) return;
  listed_ = std::move(list.value);
  Grid2_->setRowCount(int(listed_.size()));
  for (int i = 0; i < int(listed_.size()); ++i) {
    const M4Person& p = listed_[size_t(i)];
    const QString cells[4] = {QString::number(p.dosie), p.ime, p.prezime,
                              p.ime.isEmpty() && p.prezime.isEmpty() ? QString() : QString::number(p.delEdinica)};
    const Qt::Alignment align[4] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(align[c] | Qt::AlignVCenter);
      Grid2_->setItem(i, c, item);
    }
  }
  Grid2_->setFocus();
}

void FrmPlataM4::showYear(const M4Year& y) {
  const M4Grid g = m4Grid(y);
  for (int r = 1; r <= 14; ++r)
    for (int c = 0; c < 8; ++c) {
      auto* item = new QTableWidgetItem(g[size_t(r)][size_t(c)]);
      item->setTextAlignment((c < 4 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
      Grid1_->setItem(r - 1, c, item);
    }
}

void FrmPlataM4::prikaziZaEden(int row) {
  if (row < 0 || row >= int(listed_.size())) return;
  const M4Person& p = listed_[size_t(row)];
  Grid2_->setCurrentCell(row, 0);
  lblDosie_->setText(QString::number(p.dosie));
  cyr::setCaption(lblImePrezime_, p.ime + " " + p.prezime);
  ResultOf<M4Year> y = readM4Year(bazaFirma(), godina(), p);
  clearYear();
  if (!reportResult(y)) return;
  year_ = std::move(y.value);
  if (year_.read) lblMBR_->setText(year_.maticen);
  showYear(year_);
}

bool FrmPlataM4::fillParameters() {
  ResultOf<M4Company> company = m4CompanyOf(bazaFirma());
  if (!reportResult(company)) return false;
  const M4Grid g = m4Grid(year_);
  const std::array<QString, 8>& t = g[14];
  const report::Params n{{"Tekst1", year_.person.ime + " " + year_.person.prezime},
                         {"Tekst2", lblMBR_->text()},
                         {"Tekst3", company.value.ime},
                         {"Tekst4", company.value.regBroj},
                         {"Tekst5", t[0]},
                         {"Tekst6", t[1]},
                         {"Broj1", godina()},
                         {"Broj4", year_.meseci},
                         {"Broj5", year_.denovi},
                         {"Broj6", year_.year.casovi},
                         {"Broj7", year_.year.bolCasovi},
                         {"Iznos1", year_.year.neto.zaokruzi()},
                         {"Iznos2", year_.year.bolIznos.zaokruzi()}};
  if (!report::polniNaslov(n)) return false;
  // The twelve months of the form, each with what its row shows.
  std::vector<QStringList> rows;
  std::vector<qint64> stavki;
  for (int m = 1; m <= 12; ++m) {
    const std::array<QString, 8>& r = g[size_t(m)];
    rows.push_back({r[2], r[3], r[4], r[6], r[0].trimmed(), r[1].trimmed(), r[5], r[7]});
    stavki.push_back(m);
  }
  const report::GridColumns cols = {{0, "Broj1"},  {1, "Broj2"},  {2, "Broj3"},  {3, "Broj4"},
                                    {4, "Tekst1"}, {5, "Tekst2"}, {6, "Iznos1"}, {7, "Iznos2"}};
  return report::polniIzlez(rows, cols, stavki, bazaNaslov());
}

void FrmPlataM4::pecati() {
  if (!fillParameters()) return;
  report::Launch l = report::Launch::forSession(kM4Template);
  l.title = companyFileOf(firma().PatekaFirma);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  report::showReport(l, this);
  cmdPecatiEdno_->setEnabled(false);
}

void FrmPlataM4::naDisketa() {
  const int g = godina();
  if (!m4YearOk(g)) {
    msgBox(kMsgM4Year, MsgIcon::Information);
    focus::moveFocus(box("txtGodina"));
    return;
  }
  if (firma().DozvoliKorisnik.level(kRightsField) < 2) {
    msgBox(kMsgM4NoRight, MsgIcon::Information);
    return;
  }
  ResultOf<M4Company> company = m4CompanyOf(bazaFirma());
  if (!reportResult(company)) return;
  // Every listed employee's year, read at once; the lines checked before
  // the diskette is asked for.
  ResultOf<std::vector<M4Year>> years = readM4Years(bazaFirma(), g, listed_);
  if (!reportResult(years)) return;
  ResultOf<QByteArray> bytes = m4File(company.value, g, years.value);
  if (!reportResult(bytes)) return;
  msgBox(kMsgM4Disk, MsgIcon::Information);
  ResultOf<QString> written = writeM4File(firma().DozvoliKorisnik, firma().PatekaFirma, g, bytes.value);
  if (!reportResult(written)) return;
  if (!listed_.empty()) {
    const M4Person& last = listed_.back();
    Grid2_->setCurrentCell(int(listed_.size()) - 1, 0);
    lblDosie_->setText(QString::number(last.dosie));
    cyr::setCaption(lblImePrezime_, last.ime + " " + last.prezime);
  }
  clearYear();
  msgBox(kMsgM4Written, MsgIcon::Information, written.value);
}

}  // namespace dx::payroll
