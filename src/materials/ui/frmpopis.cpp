#include "materials/ui/frmpopis.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/ui/busy_cursor.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/stock_list.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/stock_list_ui.h"

namespace dx::materials {

namespace {

constexpr const char* kSiteGrupi = "site grupi";
constexpr const char* kPopisCard = "frmMatKartica";
// Narrower than the counts and values ever need, so that the window keeps
// within a laptop's screen.
const std::vector<int> kCountWidths{400, 1300, 2250, 450, 1200, 1200, 1200, 1200, 1400, 1500, 1500};

}  // namespace

namespace {

const finance::GridColumnDef kCountCols[] = {
    {" # ", Qt::AlignLeft, 0},            {"{ifra", Qt::AlignLeft, 0},         {"Artikal", Qt::AlignLeft, 0},
    {"edm", Qt::AlignHCenter, 0},         {"Smetkov. Saldo", Qt::AlignRight, 0}, {"Saldo od Popis", Qt::AlignRight, 0},
    {"Kusok", Qt::AlignRight, 0},         {"Vi{ok", Qt::AlignRight, 0},        {"", Qt::AlignRight, 0},
    {"Fin.Kusok", Qt::AlignRight, 0},     {"Fin.Vi{ok", Qt::AlignRight, 0}};

QVariant countCell(const CountLine& l, int row, int c) {
  switch (c) {
    case 0: return QString::number(row + 1);
    case 1: return l.kluc;
    case 2: return l.opis;
    case 3: return l.edm;
    case 4: return value::whole(l.smetk);
    case 5: return value::whole(l.popis);
    case 6: return value::whole(l.kusok);
    case 7: return value::whole(l.visok);
    case 8: return value::amount(l.cena);
    case 9: return value::amount(l.finKusok);
    case 10: return value::amount(l.finVisok);
  }
  return {};
}

QLineEdit* countTotal(QWidget* parent, const char* name) {
  return listTotal(parent, name, schema::ColType::Double, value::Format::Whole, 12);
}

}  // namespace

// The lines of the last display; the price column is titled by the price
// of the display that filled it.
class CountGridModel : public cardui::RowsModel<CountLine> {
 public:
  CountGridModel(const CountList& list, QObject* parent) : RowsModel(kCountCols, list.lines, &countCell, parent) {
    setCaption(8, countPriceCaption(CountPrice::Nabavna));
  }
  void reload(CountPrice cena) {
    setCaption(8, countPriceCaption(cena));
    RowsModel::reload();
  }
};

FrmPopis::FrmPopis(QWidget* parent) : StockWindow(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  using cyr::option;

  txtMagacin_ = finance::box(this, "txtMagacin", 6, "1");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10, defaultStart());
  txtDatZav_ = finance::box(this, "txtDatZav", 10, defaultEnd());
  txtGrupa1_ = finance::box(this, "txtGrupa1", 4, "1");
  auto* cmdGrupa1 = cyr::signButton(this, "cmdGrupa1", "...");
  lblGrupa1_ = finance::label(this, "lblGrupa1", kSiteGrupi);
  txtGrupa2_ = finance::box(this, "txtGrupa2", 4, "999");
  auto* cmdGrupa = cyr::signButton(this, "cmdGrupa", "...");
  lblGrupa2_ = finance::label(this, "lblGrupa2", kSiteGrupi);
  txtArtikal_ = finance::box(this, "txtArtikal", kCountKeyWidth);
  txtArtikal_->hide();
  for (QLabel* l : {lblImeMagacin_, lblGrupa1_, lblGrupa2_}) ledger::holdsNameRoom(l);
  holdsListHead({txtDatPoc_, txtDatZav_, txtMagacin_, txtGrupa1_, txtGrupa2_});

  auto* head = new QGridLayout;
  head->addWidget(finance::label(this, "Label1", "magacin"), 0, 0);
  head->addWidget(txtMagacin_, 0, 1);
  head->addWidget(cmdMagacin1, 0, 2);
  head->addWidget(lblImeMagacin_, 0, 3, 1, 3);
  head->addWidget(finance::label(this, "Label4", "period"), 1, 0);
  head->addWidget(txtDatPoc_, 1, 1);
  head->addWidget(txtDatZav_, 1, 3);
  head->addWidget(finance::label(this, "Label3", "Kako kraen datum vnesete go datumot na ra~niot popis !!!"), 1, 4, 1,
                  2);
  head->addWidget(finance::label(this, "Label5", "grupa od"), 2, 0);
  head->addWidget(txtGrupa1_, 2, 1);
  head->addWidget(cmdGrupa1, 2, 2);
  head->addWidget(lblGrupa1_, 2, 3, 1, 3);
  head->addWidget(finance::label(this, "Label6", "do"), 3, 0);
  head->addWidget(txtGrupa2_, 3, 1);
  head->addWidget(cmdGrupa, 3, 2);
  head->addWidget(lblGrupa2_, 3, 3, 1, 3);
  head->setColumnStretch(5, 1);

  optSite_ = option(this, "optSite", "cel popis");
  optSamo_ = option(this, "optSamo", "samo kusoci i vi{oci");
  optNabavna_ = option(this, "optNabavna", "nabavna");
  optProdazna_ = option(this, "optProdazna", "proda`na");
  optCenovnik_ = option(this, "optCenovnik", "cenovnik");
  optNabavna_->setToolTip("prosecna nabavna cena");
  optProdazna_->setToolTip("prodazna cena od DOKUMENTI");
  optCenovnik_->setToolTip("prodazna cena od CENOVNIK");
  auto* options = new QVBoxLayout;
  options->addWidget(listOptionFrame(this, "Frame1", nullptr, {optSite_, optSamo_}, Qt::Horizontal));
  options->addWidget(listOptionFrame(this, "Frame4", nullptr, {optNabavna_, optProdazna_, optCenovnik_}, Qt::Horizontal));
  // Checked once each sits in its frame: siblings exclude each other.
  optSite_->setChecked(true);
  optNabavna_->setChecked(true);

  QVBoxLayout* buttons = makeButtons();
  auto* main = new QVBoxLayout(this);
  model_ = new CountGridModel(list_, this);
  layOut(main, head, options, txtArtikal_, buttons, model_, kCountWidths);

  txtSmetk_ = countTotal(this, "txtSmetk");
  txtPopis_ = countTotal(this, "txtPopis");
  txtKusok_ = countTotal(this, "txtKusok");
  txtVisok_ = countTotal(this, "txtVisok");
  lblFinKusok_ = finance::label(this, "lblFinKusok", "0.00");
  lblFinVisok_ = finance::label(this, "lblFinVisok", "0.00");
  auto* foot = new QGridLayout;
  foot->setColumnStretch(0, 1);
  foot->addWidget(finance::label(this, "lblIznos", "Vkupno:"), 0, 1);
  int col = 2;
  for (QLineEdit* b : {txtSmetk_, txtPopis_, txtKusok_, txtVisok_}) foot->addWidget(b, 0, col++);
  foot->addWidget(finance::label(this, "Label2", "finansiski:"), 1, 3);
  foot->addWidget(lblFinKusok_, 1, 4, Qt::AlignRight);
  foot->addWidget(lblFinVisok_, 1, 5, Qt::AlignRight);

  main->addLayout(foot);

  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
  setKeyRule(txtDatZav_, KeyRule::enterOnly(txtGrupa1_));
  setKeyRule(txtGrupa1_, KeyRule::enterOnly(txtGrupa2_));
  setKeyRule(txtGrupa2_, KeyRule::enterOnly(cmdPregled_));

  focus::onEnter(txtDatPoc_, [this] { ledger::checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, kCodeOd); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCodeOd, "frmDelobj1", this); });
  connect(cmdGrupa1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCodeOd, "frmGrupa1", this); });
  connect(cmdGrupa, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCodeDo, "frmGrupa1", this); });
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cmdPregled_, optSite_, optSamo_, optNabavna_,
                                                                     optProdazna_, optCenovnik_})
    connect(b, &QAbstractButton::clicked, this, [this] {
      grid_->setEnabled(false);
      Prikazi();
    });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj, Caller::Lager});
    closeWindow(this);
  });

  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
  txtMagacin_->setFocus();
}

FrmPopis::~FrmPopis() = default;

std::optional<CountFilter> FrmPopis::readFilter() {
  if (txtGrupa1_->text().trimmed().isEmpty()) txtGrupa1_->setText("1");
  if (txtGrupa2_->text().trimmed().isEmpty()) txtGrupa2_->setText("9999");
  const std::optional<ListHeadCodes> c = readListHead({txtDatPoc_, txtDatZav_, txtMagacin_, txtGrupa1_, txtGrupa2_});
  if (!c) return std::nullopt;
  CountFilter f;
  putListHead(f, *c);
  f.samoRazliki = optSamo_->isChecked();
  f.cena = optProdazna_->isChecked()   ? CountPrice::Prodazna
           : optCenovnik_->isChecked() ? CountPrice::Cenovnik
                                       : CountPrice::Nabavna;
  return f;
}

void FrmPopis::Prikazi() {
  leaveGrid();
  if (!mayViewStock()) return;
  const std::optional<CountFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const std::optional<bool> store = showStoreName(bazaFirma(), f->magacin, lblImeMagacin_);
  if (!store || !*store) return;
  // The groups are looked up only when the range is narrowed at both ends.
  if (f->grupaOd > 1 && f->grupaDo < 999) {
    for (auto [key, lbl, code] : {std::tuple{f->grupaOd, lblGrupa1_, kCodeOd}, {f->grupaDo, lblGrupa2_, kCodeDo}}) {
      const int list = code;
      const std::optional<bool> g = showLookedUp(lookUpGroup(bazaFirma(), key), lbl,
                                                 [this, list] { requestPick(Caller::Izvestaj, list, "frmGrupa1", this); });
      if (!g || !*g) return;
    }
  }
  ResultOf<CountList> r = readCountList(bazaFirma(), *f);
  if (!reportResult(r)) return;
  list_ = std::move(r.value);
  shown_ = *f;
  model_->reload(f->cena);
  txtSmetk_->setText(value::whole(list_.smetk));
  txtPopis_->setText(value::whole(list_.popis));
  txtKusok_->setText(value::whole(list_.kusok));
  txtVisok_->setText(value::whole(list_.visok));
  lblFinKusok_->setText(value::amount(list_.finKusok));
  lblFinVisok_->setText(value::amount(list_.finVisok));
  if (list_.printable()) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
    if (!list_.lines.empty()) grid_->setCurrentIndex(model_->index(0, 0));
  }
}

// The card of the line's article: it opens on its own defaults.
void FrmPopis::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= static_cast<int>(list_.lines.size())) return;
  if (!mayViewStock()) return;
  txtArtikal_->setText(list_.lines[i.row()].kluc);
  if (!windowBuilt(kPopisCard)) return;
  cards::CardRequest r{cards::Road::Popis};
  r.artikal = txtArtikal_->text().trimmed();
  r.opener = this;
  openCardOfRow(kPopisCard, r, 8);
}

void FrmPopis::print() {
  if (!mayViewStock()) return;
  const std::optional<CountFilter> f = readFilter();
  if (!f) return;
  report::Launch l = report::Launch::forSession(kTemplate);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  l.naslov = countNaslov(*f, {txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeMagacin_),
                              cyr::caption(lblGrupa1_), cyr::caption(lblGrupa2_)});
  report::GridColumns cols{{1, "Tekst1"}, {2, "Tekst2"}, {3, "Tekst3"}};
  for (int c = 4; c <= 10; ++c) cols.push_back({c, QString("Iznos%1").arg(c - 3)});
  if (!report::polniIzlez(*model_, cols)) return;
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

void registerCountWindow() {
  registerWindow(FrmPopis::kName, [] { return new FrmPopis; });
}

}  // namespace dx::materials
