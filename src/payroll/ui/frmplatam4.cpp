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

namespace dx::payroll {

namespace {

constexpr const char* kM4Template = "j:\\Plata\\crM4.rpt";
constexpr const char* kListTitles[] = {"dosie", "ime", "prezime", "d.e."};
constexpr int kListWidthsTw[] = {700, 1100, 1700, 500};

void tipColours(QTableWidget* g) {
  QPalette tip = g->palette();
  tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
  g->setPalette(tip);
}

}  // namespace

QLineEdit* FrmPlataM4::box(const char* name) const { return findChild<QLineEdit*>(name); }

int FrmPlataM4::godina() const { return int(value::leadingWhole(box("txtGodina")->text())); }

FrmPlataM4::FrmPlataM4(QWidget* parent) : QWidget(parent) {
  setObjectName(kM4Window);
  setWindowTitle(kM4Caption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto addBox = [&](const char* name, const QString& text, int maxLength) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    b->setMaxLength(maxLength);
    b->setAlignment(Qt::AlignRight);
    holdsText(b, maxLength + 1);
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QString(maxLength + 2, '8')) + 16);
    return b;
  };

  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  QLineEdit* txtGodina = addBox("txtGodina", "2005", 4);
  QLineEdit* txtSifra1 = addBox("txtSifra1", "1", 9);
  QLineEdit* txtSifra2 = addBox("txtSifra2", "9999", 9);
  QLineEdit* txtDel1 = addBox("txtDelEdinica1", "1", 9);
  QLineEdit* txtDel2 = addBox("txtDelEdinica2", "999", 9);
  QPushButton* cmdVrab1 = cyr::button(this, "cmdVrab1", "...");
  QPushButton* cmdVrab2 = cyr::button(this, "cmdVrab2", "...");
  QPushButton* cmdDel1 = cyr::button(this, "cmdDel1", "...");
  QPushButton* cmdDel2 = cyr::button(this, "cmdDel2", "...");
  for (QPushButton* b : {cmdVrab1, cmdVrab2, cmdDel1, cmdDel2}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
  }
  top->addWidget(label("lblGodina", "godina"), 0, 0);
  top->addWidget(txtGodina, 0, 2);
  top->addWidget(label("lblVraboteni", "vraboteni"), 1, 0);
  top->addWidget(label("lblVrabOd", "od"), 1, 1, Qt::AlignRight);
  top->addWidget(txtSifra1, 1, 2);
  top->addWidget(cmdVrab1, 1, 3);
  top->addWidget(label("lblVrabDo", "do"), 1, 4, Qt::AlignRight);
  top->addWidget(txtSifra2, 1, 5);
  top->addWidget(cmdVrab2, 1, 6);
  top->addWidget(label("lblDelovni", "del.edinici"), 2, 0);
  top->addWidget(label("lblDelOd", "od"), 2, 1, Qt::AlignRight);
  top->addWidget(txtDel1, 2, 2);
  top->addWidget(cmdDel1, 2, 3);
  top->addWidget(label("lblDelDo", "do:"), 2, 4, Qt::AlignRight);
  top->addWidget(txtDel2, 2, 5);
  top->addWidget(cmdDel2, 2, 6);
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  top->addWidget(cmdPrikazi_, 1, 7, 2, 1);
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
  tipColours(Grid2_);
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
  tipColours(Grid1_);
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
  const std::pair<QLineEdit*, QWidget*> chain[] = {{txtGodina, txtSifra1}, {txtSifra1, txtSifra2},
                                                   {txtSifra2, txtDel1},   {txtDel1, txtDel2},
                                                   {txtDel2, cmdPrikazi_}};
  for (const auto& [from, to] : chain) {
    setKeyRule(from, KeyRule::enterOnly(to));
    setTabOrder(from, to);
  }
  setTabOrder(cmdPrikazi_, Grid2_);
  focus::onLeave(txtGodina, [this, txtGodina] {
    if (txtGodina->text().trimmed().isEmpty()) txtGodina->setText("0");
    const std::optional<qint64> v = value::readWhole(txtGodina->text().trimmed());
    if (v && m4YearOk(int(*v))) return;
    msgBox(kMsgM4Year, MsgIcon::Information);
    focus::keepFocus(txtGodina);
  });
  focus::onEnter(txtSifra2, [this] { lookUp("txtSifra1", "0", RangeBound::Employee, 0, kPickFrom); });
  focus::onEnter(txtDel1, [this] { lookUp("txtSifra2", "9999", RangeBound::Employee, 9999, kPickTo); });
  focus::onEnter(txtDel2, [this] { lookUp("txtDelEdinica1", "1", RangeBound::Unit, 0, kPickFrom); });
  focus::onEnter(cmdPrikazi_, [this] { lookUp("txtDelEdinica2", "999", RangeBound::Unit, 999, kPickTo); });

  connect(cmdVrab1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickFrom, kEmployeeListWindow, this); });
  connect(cmdVrab2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickTo, kEmployeeListWindow, this); });
  connect(cmdDel1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickFrom, "frmDelEdinici1", this); });
  connect(cmdDel2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickTo, "frmDelEdinici1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(Grid2_, &QTableWidget::cellClicked, this, [this](int row, int) {
    prikaziZaEden(row);
    cmdPecatiEdno_->setEnabled(true);
  });
  connect(cmdPecatiEdno_, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdDisketa_, &QPushButton::clicked, this, [this] { naDisketa(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Opsto});
    closeWindow(this);
  });
  escPresses(this, cmdIzlezi_);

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

void FrmPlataM4::lookUp(const char* name, const char* emptyText, RangeBound kind, qint64 widest, int pick) {
  QLineEdit* b = box(name);
  if (b->text().trimmed().isEmpty()) b->setText(emptyText);
  const qint64 code = value::leadingWhole(b->text());
  // The widest to-bound takes every row without a look-up.
  if (widest > 0 && code >= widest) return;
  ResultOf<bool> unknown = boundUnknown(bazaFirma(), kind, code);
  if (!reportResult(unknown) || !unknown.value) return;
  requestPick(Caller::Opsto, std::uint8_t(pick), kind == RangeBound::Employee ? kEmployeeListWindow : "frmDelEdinici1",
              this);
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
