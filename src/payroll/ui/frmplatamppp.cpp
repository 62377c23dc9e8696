#include "payroll/ui/frmplatamppp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/pay_control.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

using namespace mpin;

namespace {

// The labels of the first tab: name, caption, design text.
struct MpinTabLabel {
  const char* name;
  const char* caption;
  const char* design;
};
constexpr MpinTabLabel kParamLabels[] = {
    {"lblDanocnoOsloboduvanje", "dano~no osloboduvawe:", "2880"},
    {"lblProcentPIO", "% za presmetka PIO:", "19"},
    {"lblVkupnoCasovi", "vkupno rabotni ~asovi:", "176"},
    {"lblProcentZdravstvo", "% za presm.Zdravstvo:", "9.2"},
    {"lblProcentProfZabol", "% za presm.Prof.Zabol.", "0.5"},
    {"lblProcentVrabotuvanje", "% za presm.Vrabotuvawe", "1.6"},
};
constexpr const char* kTaxRows[] = {"prva:", "vtora:", "treta:", "~etvrta:", "peta:"};
constexpr const char* kTaxDesign[] = {"15", "18", "24", "", ""};
constexpr const char* kLimitDesign[] = {"30000", "60000", "", ""};

// The company tab, top to bottom.
constexpr std::pair<const char*, const char*> kCompanyLabels[] = {
    {"lblDanocenBroj", "dano~en broj:"},
    {"lblFirma", "naziv na obvrznikot:"},
    {"lblStatistika", "mati~en broj -  statistika"},
    {"lblPovikBroj", "povikuva~ki broj:"},
    {"lblTelefon", "telefon:"},
    {"lblFaks", "faks:"},
    {"lblUlica", "adresa               ulica:"},
    {"lblBroj", "broj:"},
    {"lblMesto", "mesto:"},
    {"lblGrad", "grad:"},
    {"lblOpstina", "oznaka na op{tina:"},
    {"lblPtt", "po{tenski kod:"},
    {"lblLice", "kontakt lice:"},
    {"lblTelefonKontakt", "telefon:"},
    {"lblEmail", "E-mail:"},
};
// The company labels in the order of the file's third line.
constexpr const char* kCompanyFileOrder[] = {"lblDanocenBroj", "lblStatistika", "lblFirma",  "lblPovikBroj",
                                             "lblTelefon",     "lblFaks",       "lblUlica",  "lblBroj",
                                             "lblMesto",       "lblGrad",       "lblOpstina", "lblPtt",
                                             "lblLice",        "lblTelefonKontakt", "lblEmail"};

constexpr std::pair<const char*, const char*> kTotals[] = {
    {"lblVkNeto", "neto plata:"},        {"lblVkBoled", "boleduvawe:"},     {"lblVkOsnBoled", "osn.boled:"},
    {"lblVkOsnPresmetka", "neto vk.osn:"}, {"lblVkBruto", "bruto osnov:"},  {"lblVkPIO", "prid.PIO"},
    {"lblVkDoplataPIO", "doplata PIO"},  {"lblStazBruto", "sta`Bruto"},     {"lblStazPrid", "sta`Prid."},
    {"lblNetoDrug", "neto2"},
};

}  // namespace

// ---- the model ----------------------------------------------------------------

void MpinModel::setRows(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

QVariant MpinModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  if (role == Qt::DisplayRole) return rows_[size_t(index.row())][size_t(index.column())];
  if (role == Qt::TextAlignmentRole) {
    const Align a = gridColumns()[size_t(index.column())].align;
    return int((a == Align::Left ? Qt::AlignLeft : a == Align::Centre ? Qt::AlignHCenter : Qt::AlignRight) |
               Qt::AlignVCenter);
  }
  return {};
}

QVariant MpinModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
    return cyr::toDisplay(gridColumns()[size_t(section)].title) + " " + gridColumns()[size_t(section)].field;
  return QAbstractTableModel::headerData(section, o, role);
}

// ---- the window -----------------------------------------------------------------

QLineEdit* FrmPlataMPPP::box(const char* name) const { return findChild<QLineEdit*>(name); }
QLabel* FrmPlataMPPP::lbl(const char* name) const { return findChild<QLabel*>(name); }
void FrmPlataMPPP::setLabel(const char* name, const QString& text) { cyr::setCaption(lbl(name), text); }
QString FrmPlataMPPP::labelText(const char* name) const { return cyr::caption(lbl(name)); }

FrmPlataMPPP::FrmPlataMPPP(QWidget* parent) : QWidget(parent) {
  setObjectName(kWindow);
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* head = new QGridLayout;
  QLineEdit* txtMesec = payBox(this, "txtMesec", QString::number(firma().RabotenDatum.month()), 0, 3);
  QLineEdit* txtGodina = payBox(this, "txtGodina", QString::number(firma().RabotenDatum.year()), 0, 5);
  QLineEdit* txtBroj = payBox(this, "txtBroj", "1", 0, 2);
  QLineEdit* txtProsecna = payBox(this, "txtProsecnaPlata", QString(), 0, 12);
  QLineEdit* txtVidObvrska = payBox(this, "txtVidObvrska", kDefaultObligation, 0, 4);
  QLineEdit* txtVidObvrznik = payBox(this, "txtVidObvrznik", kDefaultPayer, 0, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(cyr::label(this, "lblZa", "za :"));
  period->addWidget(txtMesec);
  period->addWidget(txtGodina);
  period->addWidget(cyr::label(this, "lblKosa", "/"));
  period->addWidget(txtBroj);
  period->addSpacing(24);
  auto* avg = new QVBoxLayout;
  avg->addWidget(cyr::label(this, "lblProsecna", "pros.mese~na plata:"));
  avg->addWidget(txtProsecna);
  period->addLayout(avg);
  period->addStretch(1);
  head->addLayout(period, 0, 0, 1, 4);
  head->addWidget(cyr::label(this, "lblVidObvrska", "vid na obvrska:"), 1, 0);
  head->addWidget(txtVidObvrska, 1, 1);
  auto* cmdVidObvrska = cyr::signButton(this, "cmdVidObvrska", "...");
  head->addWidget(cmdVidObvrska, 1, 2);
  head->addWidget(cyr::label(this, "lblImeObvrska", kDefaultObligationName), 1, 3);
  head->addWidget(cyr::label(this, "lblVidObvrznik", "vid na obvrznik:"), 2, 0);
  head->addWidget(txtVidObvrznik, 2, 1);
  auto* cmdVidObvrznik = cyr::signButton(this, "cmdVidObvrznik", "...");
  head->addWidget(cmdVidObvrznik, 2, 2);
  head->addWidget(cyr::label(this, "lblImeObvrznik", kDefaultPayerName), 2, 3);
  head->setColumnStretch(3, 1);
  top->addLayout(head, 1);
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdPecati_ = cyr::button(this, "cmdPecati", "zapi{i");
  cmdMPPP_ = cyr::button(this, "cmdMPPP", "MPIN");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  for (QPushButton* b : {cmdPrikazi_, cmdPecati_, cmdMPPP_, cmdIzlezi_}) {
    b->setMinimumSize(twipsToPixelsX(1095, this), twipsToPixelsY(1215, this));
    top->addWidget(b, 0, Qt::AlignTop);
  }
  main->addLayout(top);

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setItemDelegate(new CyrItemDelegate(list1_));
  list1_->hide();
  main->addWidget(list1_);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  // 1: the filing's parameters.
  auto* t1 = new QWidget(tabs_);
  auto* g1 = new QGridLayout(t1);
  int row = 0;
  for (const MpinTabLabel& p : kParamLabels) {
    g1->addWidget(cyr::label(t1, QString("lblCap") + p.name, p.caption), row, 0);
    g1->addWidget(cyr::label(t1, p.name, p.design), row++, 1);
  }
  g1->addWidget(cyr::label(t1, "lblPersDanok", "personalen danok od plata"), 0, 3, 1, 3);
  g1->addWidget(cyr::label(t1, "lblCapStapka", "dano~na stapka"), 1, 4);
  g1->addWidget(cyr::label(t1, "lblCapGranica", "mese~na grani~na osnovica"), 1, 5);
  for (int i = 0; i < 5; ++i) {
    g1->addWidget(cyr::label(t1, QString("lblRed%1").arg(i + 1), kTaxRows[i]), i + 2, 3);
    g1->addWidget(cyr::label(t1, QString("lblDanok%1").arg(i + 1), kTaxDesign[i]), i + 2, 4);
    if (i < 4) g1->addWidget(cyr::label(t1, QString("lblGranica%1").arg(i + 1), kLimitDesign[i]), i + 2, 5);
  }
  g1->setColumnMinimumWidth(2, 40);
  g1->setColumnStretch(6, 1);
  g1->setRowStretch(row + 2, 1);
  tabs_->addTab(t1, cyr::toDisplay("1 - op{ti podatoci"));
  // 2: the company.
  auto* t2 = new QWidget(tabs_);
  auto* g2 = new QGridLayout(t2);
  row = 0;
  for (const auto& [name, caption] : kCompanyLabels) {
    g2->addWidget(cyr::label(t2, QString("lblCap") + name, caption), row, 0);
    g2->addWidget(cyr::label(t2, name, QString()), row++, 1);
  }
  setLabel("lblPovikBroj", "02");
  g2->setColumnStretch(1, 1);
  g2->setRowStretch(row, 1);
  tabs_->addTab(t2, cyr::toDisplay("2 - podatoci za firmata"));
  // 3: the employees and the totals.
  auto* t3 = new QWidget(tabs_);
  auto* v3 = new QVBoxLayout(t3);
  grid_ = new QTableView(t3);
  grid_->setObjectName("Grid1");
  model_ = new MpinModel(grid_);
  grid_->setModel(model_);
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  std::vector<int> widths;
  for (const GridColumn& c : gridColumns()) widths.push_back(c.widthTw);
  setColumnWidthsTw(grid_, widths);
  v3->addWidget(grid_, 1);
  auto* totals = new QGridLayout;
  int col = 0;
  for (const auto& [name, caption] : kTotals) {
    totals->addWidget(cyr::label(t3, QString("lblCap") + name, caption), 0, col);
    QLabel* l = cyr::label(t3, name, "0");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    totals->addWidget(l, 1, col++);
  }
  v3->addLayout(totals);
  tabs_->addTab(t3, cyr::toDisplay("3 - podatoci za vrabotenite"));
  main->addWidget(tabs_, 1);
  // The grid's page shown: the grid as wide as its columns, as far as the
  // screen allows (the window grows with it).
  connect(tabs_, &QTabWidget::currentChanged, this, [this, t3](int i) {
    if (tabs_->widget(i) != t3 || !isVisible()) return;
    if (t3->layout()) t3->layout()->activate();
    fitGridColumns(grid_);
  });

  // The Enter chain and the box tests.
  const std::pair<QLineEdit*, QWidget*> chain[] = {{txtMesec, txtGodina},          {txtGodina, txtBroj},
                                                   {txtBroj, txtProsecna},         {txtProsecna, txtVidObvrska},
                                                   {txtVidObvrska, txtVidObvrznik}, {txtVidObvrznik, cmdPrikazi_}};
  for (const auto& [from, to] : chain) {
    setKeyRule(from, KeyRule::enterOnly(to));
    focus::onEnter(from, [from] { from->selectAll(); });
  }
  focus::onEnter(txtVidObvrska, [this] { list1_->clear(); });
  // A month or pay number changed names another pay: its average pay.
  focus::onLeave(txtMesec, [this] {
    if (boxNumber("txtMesec", 1, 12, kMsgMonth)) fillFromMonth(false);
  });
  focus::onLeave(txtBroj, [this] {
    if (boxNumber("txtBroj", 1, kMaxPayNumber, kMsgPayNumber)) fillFromMonth(false);
  });
  focus::onLeave(txtGodina, [this] { leaveYear(); });
  // The payer kind the user chose: what a display starts from.
  connect(txtVidObvrznik, &QLineEdit::textEdited, this, [this](const QString& t) { payerChoice_ = t; });

  connect(cmdVidObvrska, &QPushButton::clicked, this, [this] { openPick(1); });
  connect(cmdVidObvrznik, &QPushButton::clicked, this, [this] { openPick(2); });
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { takePick(list1_->row(it)); });
  connect(list1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { takePick(list1_->row(it)); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { zapisi(); });
  connect(cmdMPPP_, &QPushButton::clicked, this, [this] { startMpin(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlezi_);

  ResultOf<Opening> o = readOpening(bazaFirma());
  if (reportResult(o)) opening_ = o.value;
  fillFromMonth(false);
  cmdPecati_->setEnabled(false);
  // As wide as the grid's columns need, within the screen: the window's
  // own width holds a few of the 46.
  int gridTw = 0;
  for (const GridColumn& c : gridColumns()) gridTw += c.widthTw;
  // The laptop's screen in the pixels of the one the window stands on, less
  // its frame's few.
  const QSize most = smallestScreen(this);
  const double frame = 4.0 * most.width() / kSmallestScreen.width();
  const int laptopTw = int((most.width() - frame) * twipsPerPixelX(this) / textScaleX(this));
  placeCentered(this, std::clamp(gridTw, kWidthTw, std::max(kWidthTw, laptopTw)), kHeightTw);
  txtMesec->setFocus();
}

std::optional<int> FrmPlataMPPP::boxNumber(const char* name, int lo, int hi, const char* message) {
  QLineEdit* b = box(name);
  if (b->text().trimmed().isEmpty()) b->setText("0");
  const std::optional<qint64> n = value::readWhole(b->text());
  if (!n || *n < lo || *n > hi) {
    msgBox(message, MsgIcon::Information);
    focus::keepFocus(b);
    return std::nullopt;
  }
  return int(*n);
}

void FrmPlataMPPP::leaveYear() {
  if (!boxNumber("txtGodina", kMinYear, kMaxYear, kMsgYear)) {
    msgBox(kMsgNoPay, MsgIcon::Information, kTitleNoPay);
    return;
  }
  fillFromMonth(true);
}

void FrmPlataMPPP::fillFromMonth(bool tell) {
  const std::optional<qint64> g = value::readWhole(box("txtGodina")->text());
  const std::optional<qint64> m = value::readWhole(box("txtMesec")->text());
  const std::optional<qint64> b = value::readWhole(box("txtBroj")->text());
  if (!g || !m || !b || *g < kMinYear || *g > kMaxYear || *m < 1 || *m > 12 || *b < 1 || *b > kMaxPayNumber) {
    if (tell) msgBox(kMsgNoPay, MsgIcon::Information, kTitleNoPay);
    return;
  }
  const PayKey key{int(*g), int(*m), int(*b)};
  // Leaving the year keeps its old rule: the pay is read again each time.
  if (!tell && averageFor_ == key) return;
  ResultOf<std::optional<MonthParams>> r = readMonth(bazaFirma(), key);
  if (!reportResult(r)) return;
  averageFor_ = key;
  if (!r.value) {
    box("txtProsecnaPlata")->clear();
    if (tell) msgBox(kMsgNoPay, MsgIcon::Information, kTitleNoPay);
    return;
  }
  setLabel("lblDanocnoOsloboduvanje", plainAmount(r.value->osloboduvanje));
  setLabel("lblVkupnoCasovi", QString::number(r.value->casovi));
  box("txtProsecnaPlata")->setText(averagePayText(r.value->minPIO));
}

void FrmPlataMPPP::openPick(int vid) {
  vidLista_ = vid;
  list1_->clear();
  for (const Kind& k : vid == 1 ? obligationKinds() : payerKinds()) list1_->addItem(k.entry);
  list1_->setCurrentRow(0);
  list1_->show();
  list1_->setFocus();
}

void FrmPlataMPPP::takePick(int row) {
  const std::vector<Kind>& kinds = vidLista_ == 1 ? obligationKinds() : payerKinds();
  if (row < 0 || row >= int(kinds.size())) return;
  const QString entry = kinds[size_t(row)].entry;
  if (vidLista_ == 1) {
    box("txtVidObvrska")->setText(entry.left(3));
    setLabel("lblImeObvrska", kindName(entry));
    list1_->hide();
    focus::moveFocus(box("txtVidObvrznik"));
  } else {
    box("txtVidObvrznik")->setText(entry.left(3));
    payerChoice_ = entry.left(3);
    setLabel("lblImeObvrznik", kindName(entry));
    list1_->hide();
    focus::moveFocus(cmdPrikazi_);
  }
}

void FrmPlataMPPP::isprazni() {
  for (const char* n : {"lblDanocnoOsloboduvanje", "lblVkupnoCasovi", "lblDanok2", "lblDanok3", "lblDanok4",
                        "lblDanok5", "lblGranica1", "lblGranica2", "lblGranica3", "lblGranica4"})
    setLabel(n, QString());
  for (const auto& [name, caption] : kCompanyLabels) {
    Q_UNUSED(caption);
    if (QString(name) != "lblLice" && QString(name) != "lblTelefonKontakt" && QString(name) != "lblEmail")
      setLabel(name, QString());
  }
  setLabel("lblProcentPIO", rateText(opening_.rates.pio));
  setLabel("lblProcentZdravstvo", rateText(opening_.rates.zdravstvo));
  setLabel("lblProcentVrabotuvanje", rateText(opening_.rates.vrabotuvanje));
  setLabel("lblProcentProfZabol", rateText(opening_.rates.profZabol));
  setLabel("lblDanok1", rateText(opening_.rates.danok));
  for (const auto& [name, caption] : kTotals) {
    Q_UNUSED(caption);
    setLabel(name, "0");
  }
  model_->setRows({});
  display_ = Display{};
}

void FrmPlataMPPP::prikazi() {
  const std::optional<int> m = boxNumber("txtMesec", 1, 12, kMsgMonth);
  if (!m) return;
  const std::optional<int> g = boxNumber("txtGodina", kMinYear, kMaxYear, kMsgYear);
  if (!g) return;
  const std::optional<int> b = boxNumber("txtBroj", 1, kMaxPayNumber, kMsgPayNumber);
  if (!b) return;
  isprazni();
  cmdPecati_->setEnabled(false);
  ResultOf<Input> in = readInput(bazaFirma(), {*g, *m, *b}, opening_);
  if (!reportResult(in)) return;
  const QStringList company = companyLabels(in.value.company);
  for (int i = 0; i < 15; ++i) {
    const char* name = kCompanyFileOrder[i];
    // Contact, its telephone and the e-mail keep their texts without a partner.
    if (company[i].isEmpty() && (QString(name) == "lblLice" || QString(name) == "lblTelefonKontakt" ||
                                 QString(name) == "lblEmail"))
      continue;
    setLabel(name, company[i]);
  }
  if (!in.value.payFound) {
    msgBox(kMsgNoPay, MsgIcon::Information, kTitleNoPay);
    return;
  }
  setLabel("lblDanocnoOsloboduvanje", plainAmount(in.value.osloboduvanje));
  setLabel("lblVkupnoCasovi", QString::number(in.value.mesCasovi));
  // The average pay of the pay shown, unless the user typed one for it.
  if (averageFor_ != in.value.key) {
    box("txtProsecnaPlata")->setText(averagePayText(in.value.minPIO));
    averageFor_ = in.value.key;
  }
  const RateQuestion ask = [](int godina, int code, double offered) -> std::optional<double> {
    for (;;) {
      std::optional<QString> a =
          inputBox(QString(kAskRate).arg(code).arg(godina), kTitleAskRate, rateText(offered));
      if (!a) return std::nullopt;
      if (std::optional<double> r = value::readNumber(*a); r && *r >= 0 && *r < 100) return *r;
      beep();
    }
  };
  display_ = computeDisplay(in.value, payerChoice_, decimalSign(), ask, procentBenStaz_);
  procentBenStaz_ = display_.procentBenStaz;
  if (display_.stopped) {
    display_ = Display{};
    return;
  }
  for (const Notice& n : display_.notices) msgBox(n.text, MsgIcon::Information, n.title);
  box("txtVidObvrznik")->setText(display_.payerKind);
  model_->setRows(display_.rows);
  const Totals& t = display_.totals;
  setLabel("lblVkNeto", totalText(t.cash));
  setLabel("lblVkBoled", totalText(t.sickPay));
  setLabel("lblVkOsnBoled", totalText(t.sickAmount));
  setLabel("lblVkOsnPresmetka", totalText(t.cash + t.sickAmount));
  setLabel("lblVkBruto", totalText(t.gross));
  setLabel("lblVkPIO", totalText(t.pio));
  setLabel("lblVkDoplataPIO", totalText(t.topUpPio));
  shown_ = in.value.key;
  cmdPecati_->setEnabled(display_.writable);
}

void FrmPlataMPPP::zapisi() {
  if (!cmdPecati_->isEnabled()) return;
  FileContent f;
  QStringList limits, taxes;
  for (int i = 1; i <= 4; ++i) limits << labelText(QString("lblGranica%1").arg(i).toLatin1().constData());
  for (int i = 1; i <= 5; ++i) taxes << labelText(QString("lblDanok%1").arg(i).toLatin1().constData());
  f.parameters = parameterLine(box("txtProsecnaPlata")->text(), labelText("lblDanocnoOsloboduvanje"),
                               labelText("lblProcentPIO"), labelText("lblVkupnoCasovi"),
                               labelText("lblProcentZdravstvo"), labelText("lblProcentVrabotuvanje"),
                               labelText("lblProcentProfZabol"), limits, taxes);
  f.mesec = shown_.mesec;
  f.godina = shown_.godina;
  f.obligation = box("txtVidObvrska")->text();
  f.payer = box("txtVidObvrznik")->text();
  for (const char* n : kCompanyFileOrder) f.company << labelText(n);
  f.rows = display_.rows;
  ResultOf<QString> path = writeFile(f, companyCodeFor(firma().PatekaFirma));
  if (!reportResult(path)) return;
  lastWritten_ = path.value;
  msgBox(kMsgWritten, MsgIcon::Information, path.value);
}

void FrmPlataMPPP::startMpin() { reportResult(startClient(clientProgram())); }

}  // namespace dx::payroll
