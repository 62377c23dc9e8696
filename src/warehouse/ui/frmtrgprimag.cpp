#include "warehouse/ui/frmtrgprimag.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "materials/ui/form_kit.h"

namespace dx::warehouse {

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
  int columnCount(const QModelIndex& = {}) const override { return 9; }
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
      case 4: return cyr::toDisplay(r.broj);
      case 6: return value::amount(r.nabavna);
      case 7: return value::amount(r.prodazna);
      case 8: return value::amount(r.pazar);
    }
    return {};
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const kTitles[] = {" # ",   "datum",   "naziv",    "vid",     "broj",
                                          "datum", "nabavna", "proda`na", "dn.pazar"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 9) return cyr::toDisplay(kTitles[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }

 private:
  const std::vector<TradeBookRow>* rows_ = nullptr;
};

namespace {

// The grid's widths in twips (15 to a pixel).
constexpr int kBookWidths[] = {600, 1100, 1900, 500, 700, 1100, 1850, 1850, 1850};

const char* const kBookPocLabels[] = {"lblPocNabavna", "lblPocProdazna", "lblPocDnPazar"};
const char* const kBookPeriodLabels[] = {"lblNabavna", "lblProdazna", "lblDnPazar"};
const char* const kBookVkLabels[] = {"lblVkNabavna", "lblVkProdazna", "lblVkDnPazar"};

}  // namespace

FrmTrgPriMag::FrmTrgPriMag(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using kit::button;
  using kit::label;
  auto* g = new QGridLayout(this);
  auto* head = new QGridLayout;
  head->addWidget(label(this, "lblProdavnica", "prodavnica:"), 0, 0);
  QLineEdit* magacin = kit::box(this, "txtMagacin", "Vnesi broj na prodavnica");
  head->addWidget(magacin, 0, 1);
  QPushButton* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  head->addWidget(cmdMagacin1, 0, 2);
  QLabel* ime = label(this, "lblImeMagacin", " ");
  ime->setMinimumWidth(220);
  head->addWidget(ime, 0, 3);
  head->addWidget(label(this, "lblPeriod", "Period "), 0, 4);
  QLineEdit* datPoc = kit::box(this, "txtDatPoc", "Vnesi poceten datum");
  head->addWidget(datPoc, 0, 5);
  head->addWidget(label(this, "lblDo", "do"), 0, 6);
  QLineEdit* datZav = kit::box(this, "txtDatZav", "Vnesi kraen datum");
  head->addWidget(datZav, 0, 7);
  QPushButton* cmdPregled = button(this, "cmdPregled", "prika`i");
  head->addWidget(cmdPregled, 0, 8);
  head->setColumnStretch(3, 1);
  // The kind and number of the chosen row, for the document display.
  for (const char* n : {"txtVidDok", "txtBrojDok"}) {
    QLineEdit* e = kit::box(this, n);
    e->setVisible(false);
  }
  g->addLayout(head, 0, 0);

  // The amount rows line up with the grid's three amount columns.
  auto amounts = [&](const char* captionName, const char* caption, const char* const names[3]) {
    auto* row = new QGridLayout;
    row->addWidget(label(this, captionName, caption), 0, 0, Qt::AlignRight);
    row->setColumnStretch(0, 1);
    for (int i = 0; i < 3; ++i) {
      QLabel* l = label(this, names[i], "0");
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setFixedWidth(kBookWidths[6 + i] / 15);
      l->setFrameShape(QFrame::Panel);
      l->setFrameShadow(QFrame::Sunken);
      row->addWidget(l, 0, i + 1);
    }
    row->addItem(new QSpacerItem(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4, 1), 0, 4);
    return row;
  };
  auto* headings = new QGridLayout;
  headings->addWidget(label(this, "lblKnigovodstven", "knigovodstven dokument"), 0, 0, Qt::AlignCenter);
  headings->setColumnStretch(0, 1);
  int hc = 1;
  for (auto [n, cap] : {std::pair{"lblHNabavka", "nabavka"}, {"lblHProdazba", "proda`ba"},
                        {"lblHDnevenPromet", "dneven promet"}}) {
    QLabel* l = label(this, n, cap);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedWidth(kBookWidths[6 + hc - 1] / 15);
    headings->addWidget(l, 0, hc++);
  }
  headings->addItem(new QSpacerItem(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4, 1), 0, hc);
  g->addLayout(headings, 1, 0);
  g->addLayout(amounts("lblPrethodno", "prethodno saldo:", kBookPocLabels), 2, 0);

  grid_ = kit::readOnlyGrid(this, "Grid1", true);
  model_ = new TradeBookModel(this);
  grid_->setModel(model_);
  grid_->verticalHeader()->setVisible(false);
  for (int c = 0; c < 9; ++c) grid_->setColumnWidth(c, kBookWidths[c] / 15);
  // A document number may be as long as its column (15 characters).
  grid_->setColumnWidth(4, std::max(kBookWidths[4] / 15, grid_->fontMetrics().horizontalAdvance(QString(15, '0')) + 12));
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  g->addWidget(grid_, 3, 0);
  g->setRowStretch(3, 1);
  g->addLayout(amounts("lblVkupenPromet", "vkupen promet vo periodot", kBookPeriodLabels), 4, 0);
  g->addLayout(amounts("lblSoPrethodno", "vkupno so prethodno saldo:", kBookVkLabels), 5, 0);

  auto* buttons = new QHBoxLayout;
  QPushButton* cmdPecati = button(this, "cmdPecati", "pe~ati");
  QPushButton* cmdIzlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
  buttons->addStretch(1);
  buttons->addWidget(cmdPecati);
  buttons->addWidget(cmdIzlez);
  g->addLayout(buttons, 6, 0);

  setKeyRule(magacin, KeyRule::enterOnly(datPoc));
  setKeyRule(datPoc, KeyRule::enterOnly(datZav));
  setKeyRule(datZav, KeyRule::enterOnly(cmdPregled));
  focus::onEnter(datPoc, [this] { storeCheck(); });
  focus::onLeave(datPoc, [this, datPoc] { ProveriDatum(datPoc->text(), kPrefixPocetenDatum, datPoc); });
  focus::onLeave(datZav, [this, datZav] { ProveriDatum(datZav->text(), kPrefixKraenDatum, datZav); });
  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { requestPick(Caller::Lager, 10, "frmDelobj1", this); });
  connect(cmdPregled, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { drill(); });
  grid_->installEventFilter(new kit::EnterActs(grid_, [this] { drill(); }));

  datPoc->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  datZav->setText(value::date(firma().RabotenDatum));
  magacin->setText("1");
  cmdPecati->setEnabled(false);
  grid_->setEnabled(false);
  kit::holdsDocColumns(this);
  holdsColumn(magacin, "dMater", "matMagacin");
  placeCentered(this, 11955, 7905);
}

FrmTrgPriMag::~FrmTrgPriMag() = default;

QLineEdit* FrmTrgPriMag::box(const char* n) const { return findChild<QLineEdit*>(n); }
QLabel* FrmTrgPriMag::lbl(const char* n) const { return findChild<QLabel*>(n); }

// On entering the start date: an empty store becomes 0; 0 or a code that is
// not a store opens the store list, a store shows its name.
void FrmTrgPriMag::storeCheck() {
  QLineEdit* m = box("txtMagacin");
  if (m->text().trimmed().isEmpty()) m->setText("0");
  const std::optional<QString> name = value::readWhole(m->text().trimmed()) == 0 ? std::nullopt : kit::bookStoreName(m->text());
  if (!name) {
    requestPick(Caller::Lager, 10, "frmDelobj1", this);
    return;
  }
  if (!name->isEmpty()) cyr::setCaption(lbl("lblImeMagacin"), *name);
}

void FrmTrgPriMag::prikazi() {
  grid_->setEnabled(false);
  kit::WaitCursor wait;
  // Nothing is read while a box holds what the book cannot take.
  const QDate od = value::readDate(box("txtDatPoc")->text());
  if (!od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  const QDate doDatum = value::readDate(box("txtDatZav")->text());
  if (!doDatum.isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  const std::optional<QString> name = kit::bookStoreName(box("txtMagacin")->text());
  if (!name) {
    msgBox(kMsgStore, MsgIcon::Information, kTitleStore);
    return;
  }
  if (!name->isEmpty()) cyr::setCaption(lbl("lblImeMagacin"), *name);
  const int magacin = int(*value::readWhole(box("txtMagacin")->text().trimmed()));
  ResultOf<TradeBook> read = readTradeBook(bazaFirma(), {magacin, od, doDatum});
  if (!read) {
    reportResult(read);
    return;
  }
  model_->setRows(nullptr);
  book_ = std::move(read.value);
  model_->setRows(&book_.rows);
  documents_ = int(book_.rows.size());
  const Money poc[] = {book_.pocNabavna, book_.pocProdazna, book_.pocPazar};
  const Money period[] = {book_.nabavna, book_.prodazna, book_.pazar};
  const Money vk[] = {book_.vkNabavna(), book_.vkProdazna(), book_.vkPazar()};
  for (int i = 0; i < 3; ++i) {
    cyr::setCaption(lbl(kBookPocLabels[i]), value::amount(poc[i]));
    cyr::setCaption(lbl(kBookPeriodLabels[i]), value::amount(period[i]));
    cyr::setCaption(lbl(kBookVkLabels[i]), value::amount(vk[i]));
  }
  if (book_.hasTurnover()) {
    findChild<QPushButton*>("cmdPecati")->setEnabled(true);
    grid_->setEnabled(true);
    grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
  }
}

void FrmTrgPriMag::drill() {
  if (documents_ <= 0) return;
  const QModelIndex cur = grid_->currentIndex();
  if (!cur.isValid()) return;
  const TradeBookRow& r = book_.rows[cur.row()];
  box("txtVidDok")->setText(QString::number(r.vid));
  box("txtBrojDok")->setText(r.broj);
  // The display takes the store as the box holds it now, with the row's
  // kind and number.
  cards::CardRequest req{cards::Road::TrgPriMag};
  req.magacin = value::readWhole(box("txtMagacin")->text().trimmed()).value_or(0);
  req.vidDok = r.vid;
  req.brojDok = r.broj;
  req.opener = this;
  cards::postRequest("frmPrikazDokMat", req);
  firma().caller(Caller::Lager) = 10;
  showWindow("frmPrikazDokMat");
}

report::Params FrmTrgPriMag::polniNaslov() {
  report::Params p{{"Datum1", value::readDate(box("txtDatPoc")->text())},
                   {"Datum2", value::readDate(box("txtDatZav")->text())},
                   {"Tekst1", cyr::caption(lbl("lblImeMagacin"))},
                   {"Tekst5", " "},
                   {"Broj1", value::readWhole(box("txtMagacin")->text().trimmed()).value_or(0)},
                   {"Broj2", book_.pocNabavna.toDouble()},
                   {"Broj3", book_.pocProdazna.toDouble()},
                   {"Broj7", book_.pocPazar.toDouble()},
                   {"Iznos1", book_.pocNabavna},
                   {"Iznos2", book_.pocProdazna},
                   {"Iznos3", book_.pocPazar}};
  // Partner 1, the company itself.
  QSqlQuery q = exec(bazaFirma(), "SELECT dobIme1, dobMesto, dobDanBroj FROM dDobkup WHERE dobKluc = 1");
  if (q.next()) {
    p.emplace_back("Tekst2", q.value(0).toString());
    p.emplace_back("Tekst3", q.value(1).toString());
    p.emplace_back("Tekst4", q.value(2).toString());
    p.emplace_back("Tekst6", q.value(1).toString());
  }
  return p;
}

void FrmTrgPriMag::pecati() {
  // The boxes as the print's parameter row takes them.
  const QDate od = value::readDate(box("txtDatPoc")->text());
  if (!od.isValid()) {
    ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
    return;
  }
  if (!value::readDate(box("txtDatZav")->text()).isValid()) {
    ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
    return;
  }
  if (!value::readWhole(box("txtMagacin")->text().trimmed())) {
    msgBox(kMsgStore, MsgIcon::Information, kTitleStore);
    return;
  }
  report::Launch l = report::Launch::forSession(kTemplate);
  l.dataFiles[0] = report::companyData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.naslov = polniNaslov();
  l.formula = kFormula;
  report::showReport(l, this);
  findChild<QPushButton*>("cmdPecati")->setEnabled(false);
}

void registerTradeBookWindow() {
  registerWindow(FrmTrgPriMag::kName, [] { return new FrmTrgPriMag; });
}

}  // namespace dx::warehouse
