#include "retail/ui/frmtrgmalo.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/captions.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "materials/ui/form_kit.h"

namespace dx::retail {

namespace kit = materials::kit;

// The book's rows as the grid shows them.
class TradeBookModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setRows(const std::vector<TradeBookRow>* rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() || !rows_ ? 0 : int(rows_->size()); }
  int columnCount(const QModelIndex& = {}) const override { return 10; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || !rows_) return {};
    const TradeBookRow& r = (*rows_)[i.row()];
    if (role == Qt::TextAlignmentRole) {
      if (i.column() >= 6) return int(Qt::AlignRight | Qt::AlignVCenter);
      if (i.column() == 1 || i.column() == 3 || i.column() == 5) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
      case 0: return QString::number(r.number);
      case 1:
      case 5: return value::date(r.datum);
      case 2: return cyr::toDisplay(r.naziv);
      case 3: return QString::number(r.vid);
      case 4: return r.broj + " / " + r.orgDokum;
      case 6: return value::amount(r.iznos.nabavna);
      case 7: return value::amount(r.iznos.prodazna);
      case 8: return value::amount(r.iznos.promet);
      case 9: return r.broj;
    }
    return {};
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const kTitles[] = {" # ",   "datum",   "naziv",    "vid",       "broj",
                                          "datum", "nabavna", "proda`na", "dn.promet", "dokum.broj"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 10) return cyr::toDisplay(kTitles[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }

 private:
  const std::vector<TradeBookRow>* rows_ = nullptr;
};

namespace {

// The grid's widths in twips (15 to a pixel).
constexpr int kWidths[] = {600, 1100, 1600, 500, 1500, 1100, 1650, 1650, 1650, 1650};

const char* const kPocLabels[] = {"lblPocNabavna", "lblPocProdazna", "lblPocDnPromet"};
const char* const kPeriodLabels[] = {"lblNabavna", "lblProdazna", "lblDnPromet"};
const char* const kVkLabels[] = {"lblVkNabavna", "lblVkProdazna", "lblVkDnPromet"};

}  // namespace

FrmTrgMalo::FrmTrgMalo(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using kit::button;
  using kit::label;
  auto* g = new QGridLayout(this);
  auto* head = new QGridLayout;
  head->addWidget(label(this, "lblProdavnica", "prodavnica"), 0, 0);
  QLineEdit* magacin = kit::box(this, "txtMagacin");
  holdsColumn(magacin, "dMater", "matMagacin");
  head->addWidget(magacin, 0, 1);
  QPushButton* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  head->addWidget(cmdMagacin1, 0, 2);
  QLabel* ime = label(this, "lblImeMagacin", " ");
  ime->setMinimumWidth(260);
  head->addWidget(ime, 0, 3, 1, 4);
  head->addWidget(label(this, "lblPeriod", "period"), 1, 0);
  auto* datPoc = new DateBox(this);
  datPoc->setObjectName("txtDatPoc");
  datPoc->setMode(3);
  datPoc->setPrefix(kPrefixPocetenDatum);
  auto* datZav = new DateBox(this);
  datZav->setObjectName("txtDatZav");
  datZav->setMode(1);
  datZav->setPrefix(kPrefixKraenDatum);
  holdsValues(datPoc, schema::ColType::Date);
  holdsValues(datZav, schema::ColType::Date);
  head->addWidget(datPoc, 1, 1, 1, 2);
  head->addWidget(label(this, "lblDo", "do"), 1, 3, Qt::AlignRight);
  head->addWidget(datZav, 1, 4);
  head->setColumnStretch(6, 1);
  // The kind and number of the chosen row, for the document display.
  for (const char* n : {"txtVidDok", "txtBrojDok"}) kit::box(this, n)->setVisible(false);

  // The turnover's source and the document filter.
  auto* frame2 = new QGroupBox(this);
  frame2->setObjectName("Frame2");
  cyr::setCaption(frame2, "dneven promet od");
  auto* f2 = new QVBoxLayout(frame2);
  optDizivevaz_ = new QRadioButton(frame2);
  optDizivevaz_->setObjectName("optDizivevaz");
  cyr::setCaption(optDizivevaz_, "dizivevaz");
  optMaterijalno_ = new QRadioButton(frame2);
  optMaterijalno_->setObjectName("optMaterijalno");
  cyr::setCaption(optMaterijalno_, "materijalno");
  f2->addWidget(optDizivevaz_);
  f2->addWidget(optMaterijalno_);
  optDizivevaz_->setChecked(true);
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName("Frame1");
  auto* f1 = new QGridLayout(frame1);
  const std::tuple<const char*, const char*, TradeOption> opts[] = {
      {"optSite", "site ", TradeOption::Site},          {"optPriemi", "priemnici", TradeOption::Priemi},
      {"optPovratnici", "povratnici", TradeOption::Povratnici}, {"optUvozi", "uvozi", TradeOption::Uvozi},
      {"optNivel", "nivelacii", TradeOption::Nivel},    {"optSmetki", "smetki", TradeOption::Smetki},
      {"optFakturi", "fakturi", TradeOption::Fakturi},  {"optStorno", "storno s-ki", TradeOption::Storno},
      {"optPrenPlus", "prenos +", TradeOption::PrenPlus}, {"optPrenMinus", "prenos -", TradeOption::PrenMinus}};
  int i = 0;
  for (const auto& [name, cap, o] : opts) {
    auto* b = new QRadioButton(frame1);
    b->setObjectName(name);
    cyr::setCaption(b, cap);
    f1->addWidget(b, i % 5, i / 5);
    filter_.push_back({b, o});
    ++i;
  }
  filter_.front().first->setChecked(true);

  QPushButton* cmdPregled = button(this, "cmdPregled", "prika`i");
  QPushButton* cmdPecati = button(this, "cmdPecati", "pe~ati");
  QPushButton* cmdIzlez = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled, cmdPecati, cmdIzlez}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame2);
  top->addWidget(frame1);
  top->addLayout(buttons);
  g->addLayout(top, 0, 0);

  // The amount rows line up with the grid's three amount columns, each as
  // wide as the widest amount.
  const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int amountWidth =
      std::max(kWidths[6] / 15, fontMetrics().horizontalAdvance(value::widestShown(schema::ColType::Money,
                                                                                   value::Format::Amount)) + 16);
  auto amounts = [&](const char* captionName, const char* caption, const char* const names[3]) {
    auto* row = new QGridLayout;
    row->addWidget(label(this, captionName, caption), 0, 0, Qt::AlignRight);
    row->setColumnStretch(0, 1);
    for (int c = 0; c < 3; ++c) {
      QLabel* l = label(this, names[c], "0");
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setFixedWidth(amountWidth);
      l->setFrameShape(QFrame::Panel);
      l->setFrameShadow(QFrame::Sunken);
      row->addWidget(l, 0, c + 1);
    }
    row->addItem(new QSpacerItem(kWidths[9] / 15 + scroll, 1), 0, 4);
    return row;
  };
  auto* headings = new QGridLayout;
  headings->addWidget(label(this, "lblKnigovodstven", "knigovodstven  dokument"), 0, 0, Qt::AlignCenter);
  headings->setColumnStretch(0, 1);
  int hc = 1;
  for (auto [n, cap] : {std::pair{"lblHNabavka", "nabavka"}, {"lblHProdazba", "proda`ba"},
                        {"lblHDnevenPromet", "dneven promet"}}) {
    QLabel* l = label(this, n, cap);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedWidth(amountWidth);
    headings->addWidget(l, 0, hc++);
  }
  headings->addItem(new QSpacerItem(kWidths[9] / 15 + scroll, 1), 0, hc);
  g->addLayout(headings, 1, 0);
  g->addLayout(amounts("lblPrethodno", "prethodno saldo:", kPocLabels), 2, 0);

  grid_ = kit::readOnlyGrid(this, "Grid1", true);
  model_ = new TradeBookModel(this);
  grid_->setModel(model_);
  grid_->verticalHeader()->setVisible(false);
  for (int c = 0; c < 10; ++c) grid_->setColumnWidth(c, c >= 6 && c <= 8 ? amountWidth : kWidths[c] / 15);
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  g->addWidget(grid_, 3, 0);
  g->setRowStretch(3, 1);
  g->addLayout(amounts("lblVkupenPromet", "vkupen promet vo periodot", kPeriodLabels), 4, 0);
  g->addLayout(amounts("lblSoPrethodno", "vkupno so prethodno saldo:", kVkLabels), 5, 0);

  setKeyRule(magacin, KeyRule::enterOnly(datPoc));
  datPoc->setSuccessor(datZav);
  datZav->setSuccessor(cmdPregled);
  focus::onEnter(datPoc, [this] { storeCheck(); });
  connect(cmdMagacin1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, 5, "frmDelobj1", this); });
  auto fresh = [this] {
    grid_->setEnabled(false);
    Prikazi();
  };
  connect(cmdPregled, &QPushButton::clicked, this, fresh);
  for (QRadioButton* o : {optDizivevaz_, optMaterijalno_}) connect(o, &QRadioButton::clicked, this, fresh);
  // Every filter but the transfers shows the book at once.
  for (const auto& [b, o] : filter_)
    if (o != TradeOption::PrenPlus && o != TradeOption::PrenMinus)
      connect(b, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj});
    closeWindow(this);
  });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { drill(); });
  grid_->installEventFilter(new kit::EnterActs(grid_, [this] { drill(); }));

  datPoc->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  datZav->setText(value::date(firma().RabotenDatum));
  magacin->setText("10");
  cmdPecati->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, 11925, 7905);
}

FrmTrgMalo::~FrmTrgMalo() = default;

QLineEdit* FrmTrgMalo::box(const char* n) const { return findChild<QLineEdit*>(n); }
QLabel* FrmTrgMalo::lbl(const char* n) const { return findChild<QLabel*>(n); }

// On entering the start date: an empty store becomes 0; 0, no number or a
// code that is not a store opens the store list, a store shows its name.
void FrmTrgMalo::storeCheck() {
  QLineEdit* m = box("txtMagacin");
  if (m->text().trimmed().isEmpty()) m->setText("0");
  const std::optional<QString> name =
      value::readWhole(m->text().trimmed()).value_or(0) == 0 ? std::nullopt : kit::bookStoreName(m->text());
  if (!name) {
    requestPick(Caller::Izvestaj, 5, "frmDelobj1", this);
    return;
  }
  if (!name->isEmpty()) cyr::setCaption(lbl("lblImeMagacin"), *name);
}

std::optional<TradeBookFilter> FrmTrgMalo::readFilter(bool display) {
  // Nothing is read while a box holds what the book cannot take.
  TradeBookFilter f;
  f.od = value::readDate(box("txtDatPoc")->text());
  if (!f.od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return std::nullopt;
  }
  f.doo = value::readDate(box("txtDatZav")->text());
  if (!f.doo.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return std::nullopt;
  }
  const std::optional<QString> name = kit::bookStoreName(box("txtMagacin")->text());
  if (!name) {
    msgBox(kMsgStore, MsgIcon::Information, kTitleStore);
    return std::nullopt;
  }
  if (display && !name->isEmpty()) cyr::setCaption(lbl("lblImeMagacin"), *name);
  f.magacin = *value::readWhole(box("txtMagacin")->text().trimmed());
  f.mode = optMaterijalno_->isChecked() ? TurnoverMode::Materijalno : TurnoverMode::Dizivevaz;
  for (const auto& [b, o] : filter_)
    if (b->isChecked()) f.vid = tradeBookKind(o, f.mode);
  return f;
}

void FrmTrgMalo::Prikazi() {
  kit::WaitCursor wait;
  const std::optional<TradeBookFilter> f = readFilter(true);
  if (!f) return;
  ResultOf<TradeBook> read = readTradeBook(bazaFirma(), *f);
  if (!reportResult(read)) return;
  model_->setRows(nullptr);
  book_ = std::move(read.value);
  model_->setRows(&book_.rows);
  const TradeAmounts vk = book_.vkupno();
  const TradeAmounts* sets[] = {&book_.pocetno, &book_.period, &vk};
  const char* const* names[] = {kPocLabels, kPeriodLabels, kVkLabels};
  for (int s = 0; s < 3; ++s) {
    cyr::setCaption(lbl(names[s][0]), value::amount(sets[s]->nabavna));
    cyr::setCaption(lbl(names[s][1]), value::amount(sets[s]->prodazna));
    cyr::setCaption(lbl(names[s][2]), value::amount(sets[s]->promet));
  }
  if (book_.printable()) findChild<QPushButton*>("cmdPecati")->setEnabled(true);
  // The grid comes back after every display that read the book.
  grid_->setEnabled(true);
  if (!book_.rows.empty()) grid_->setCurrentIndex(model_->index(0, 0));
  grid_->setFocus();
}

void FrmTrgMalo::drill() {
  const QModelIndex cur = grid_->currentIndex();
  if (book_.rows.empty() || !cur.isValid() || cur.row() >= int(book_.rows.size())) return;
  const TradeBookRow& r = book_.rows[size_t(cur.row())];
  box("txtVidDok")->setText(QString::number(r.vid));
  box("txtBrojDok")->setText(r.broj);
  // The display takes the store, kind and number from this window's boxes.
  firma().caller(Caller::Lager) = 11;
  showWindow("frmPrikazDokMat");
}

void FrmTrgMalo::pecati() {
  const std::optional<TradeBookFilter> f = readFilter(false);
  if (!f) return;
  TradeBookHeading h{box("txtDatPoc")->text(), box("txtDatZav")->text(), " ", " ", " "};
  // Partner 1, the company itself.
  QSqlQuery q(bazaFirma());
  if (Result r = run(q, "SELECT dobIme1, dobMesto, dobDanBroj FROM dDobkup WHERE dobKluc = ?", {1},
                     kTitleGreskaCitanje);
      !reportResult(r))
    return;
  if (q.next()) {
    h.ime = q.value(0).toString();
    h.mesto = q.value(1).toString();
    h.danBroj = q.value(2).toString();
  }
  report::Launch l = report::Launch::forSession(kTplTrgMalo);
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::companyData();
  l.dataFiles[2] = report::parameterData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.sortFields[1] = "+{Dmater.matBrojDok}";
  l.naslov = tradeBookNaslov(*f, h, book_.pocetno);
  l.formula = tradeBookFormula(*f);
  report::showReport(l, this);
  findChild<QPushButton*>("cmdPecati")->setEnabled(false);
}

void registerTradeBookWindow() {
  registerWindow(FrmTrgMalo::kName, [] { return new FrmTrgMalo; });
}

}  // namespace dx::retail
