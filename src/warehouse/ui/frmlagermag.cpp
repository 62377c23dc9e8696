#include "warehouse/ui/frmlagermag.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/stock_list.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "warehouse/ui/report_kit.h"

namespace dx::warehouse {

namespace {

const materials::cardui::Col kLagerCols[] = {
    {" # ", 400, Qt::AlignLeft},        {"{ifra", 800, Qt::AlignLeft},      {"artikal", 2750, Qt::AlignLeft},
    {"edm", 450, Qt::AlignHCenter},     {"vlez", 1405, Qt::AlignRight},     {"izlez", 1405, Qt::AlignRight},
    {"saldo", 1405, Qt::AlignRight},    {"cena+ddv", 1405, Qt::AlignRight}, {"iznos", 1405, Qt::AlignRight},
};

}  // namespace

// The rows of the last display.
class LagerGridModel : public QAbstractTableModel {
 public:
  LagerGridModel(const LagerList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}
  void reload() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(list_.rows.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(std::size(kLagerCols)); }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < int(std::size(kLagerCols)))
      return finance::cyrText(kLagerCols[s].title);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(kLagerCols[i.column()].align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const LagerRow& r = list_.rows[size_t(i.row())];
    const std::optional<Money> cena = r.cena();
    switch (i.column()) {
      case 0: return QString::number(i.row() + 1);
      case 1: return r.artikal;
      case 2: return r.opis;
      case 3: return r.edm;
      case 4: return value::quantity(r.vlez);
      case 5: return value::quantity(r.izlez);
      case 6: return value::quantity(r.saldo());
      case 7: return cena ? value::amount(*cena) : QStringLiteral("0");
      case 8: return cena ? value::amount(r.vrednost) : QStringLiteral("0");
    }
    return {};
  }

 private:
  const LagerList& list_;
};

namespace {

QGroupBox* frame(QWidget* parent, const char* name, const char* caption7, std::initializer_list<QRadioButton*> opts) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  if (caption7) cyr::setCaption(g, caption7);
  auto* l = new QVBoxLayout(g);
  l->setContentsMargins(6, 2, 6, 2);
  l->setSpacing(0);
  auto* group = new QButtonGroup(g);
  for (QRadioButton* o : opts) {
    o->setParent(g);
    group->addButton(o);
    l->addWidget(o);
  }
  return g;
}

}  // namespace

FrmLagerMag::FrmLagerMag(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kCaption);
  using cyr::option;
  namespace ui = materials::cardui;

  txtMagacin_ = finance::box(this, "txtMagacin", 6, "1");
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  txtDatPoc_ = finance::box(this, "txtDatPoc", 10, materials::defaultStart());
  txtDatZav_ = finance::box(this, "txtDatZav", 10, materials::defaultEnd());
  txtGrupa1_ = finance::box(this, "txtGrupa1", 4, "1");
  auto* cmdGrupa1 = cyr::signButton(this, "cmdGrupa1", "...");
  txtGrupa2_ = finance::box(this, "txtGrupa2", 4, "9999");
  auto* cmdGrupa = cyr::signButton(this, "cmdGrupa", "...");
  txtSifDob_ = finance::box(this, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = finance::label(this, "lblImeDob", ledger::kSitePartneri);
  txtVidDok_ = finance::box(this, "txtVidDok", 3, "0");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  lblImeDok_ = finance::label(this, "lblImeDok", repkit::kSiteDokumenti);
  txtArtikal_ = finance::box(this, "txtArtikal", 15);
  txtArtikal_->hide();
  for (QLabel* l : {lblImeMagacin_, lblImeDob_, lblImeDok_}) ledger::holdsNameRoom(l);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsValues(txtGrupa1_, schema::ColType::Long, value::Format::Default, 4);
  holdsValues(txtGrupa2_, schema::ColType::Long, value::Format::Default, 4);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtVidDok_, schema::ColType::Long, value::Format::Default, 3);

  auto* head = new QGridLayout;
  int r = 0;
  head->addWidget(finance::label(this, "Label1", "magacin"), r, 0);
  head->addWidget(txtMagacin_, r, 1);
  head->addWidget(cmdMagacin1, r, 2);
  head->addWidget(lblImeMagacin_, r, 3, 1, 4);
  ++r;
  head->addWidget(finance::label(this, "Label2", "period"), r, 0);
  head->addWidget(txtDatPoc_, r, 1);
  head->addWidget(txtDatZav_, r, 3);
  ++r;
  head->addWidget(finance::label(this, "Label3", "grupa od"), r, 0);
  head->addWidget(txtGrupa1_, r, 1);
  head->addWidget(cmdGrupa1, r, 2);
  head->addWidget(finance::label(this, "Label4", "do"), r, 3, Qt::AlignRight);
  head->addWidget(txtGrupa2_, r, 4);
  head->addWidget(cmdGrupa, r, 5);
  ++r;
  head->addWidget(finance::label(this, "Label5", "del. partner"), r, 0);
  head->addWidget(txtSifDob_, r, 1);
  head->addWidget(cmdDobkup, r, 2);
  head->addWidget(lblImeDob_, r, 3, 1, 4);
  ++r;
  head->addWidget(finance::label(this, "Label6", "vid dokument"), r, 0);
  head->addWidget(txtVidDok_, r, 1);
  head->addWidget(cmdViddok1, r, 2);
  head->addWidget(lblImeDok_, r, 3, 1, 4);
  head->setColumnStretch(6, 1);

  optSite_ = option(this, "optSite", "site dokum.");
  optPriem_ = option(this, "optPriem", "samo priemi");
  optIzlez_ = option(this, "optIzlez", "samo izlezi");
  optSifra_ = option(this, "optSifra", "{ifra");
  optNaziv_ = option(this, "optNaziv", "naziv");
  auto* options = new QVBoxLayout;
  options->addWidget(frame(this, "Frame1", nullptr, {optSite_, optPriem_, optIzlez_}));
  options->addWidget(frame(this, "Frame2", "podred.po", {optSifra_, optNaziv_}));
  options->addStretch(1);
  optSite_->setChecked(true);
  optNaziv_->setChecked(true);

  cmdPregled_ = finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addLayout(options);
  top->addWidget(txtArtikal_);
  top->addLayout(buttons);

  model_ = new LagerGridModel(list_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, ui::widths(kLagerCols));
  grid_->installEventFilter(this);

  txtVlez_ = repkit::totalBox(this, "txtVlez", false);
  txtIzlez_ = repkit::totalBox(this, "txtIzlez", false);
  txtSaldo_ = repkit::totalBox(this, "txtSaldo", false);
  txtNabVrednost_ = repkit::totalBox(this, "txtNabVrednost", true);
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(finance::label(this, "lblVkupno", "Vkupno:"));
  for (QLineEdit* b : {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_}) foot->addWidget(b);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid_, 1);
  main->addLayout(foot);

  // Enter, and the tab order: box to box, then "prika`i".
  const std::vector<QWidget*> path{txtMagacin_, txtDatPoc_, txtDatZav_, txtGrupa1_, txtGrupa2_,
                                   txtSifDob_,  txtVidDok_, cmdPregled_, cmdPecati_, cmdIzlez_};
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (auto* b = qobject_cast<QLineEdit*>(path[i])) setKeyRule(b, KeyRule::enterOnly(path[i + 1]));
    QWidget::setTabOrder(path[i], path[i + 1]);
  }

  focus::onEnter(txtMagacin_, [this] {
    // A warehouse chosen anew starts with every partner, unless the journal
    // or a card waits for an answer.
    if (firma().caller(Caller::Nalog) == 0 && firma().caller(Caller::Kartica) == 0) {
      txtSifDob_->setText("0");
      cyr::setCaption(lblImeDob_, " ");
    }
  });
  focus::onEnter(txtDatPoc_, [this] { ledger::checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, kCode); });
  checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmDelobj1", this); });
  connect(cmdViddok1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmViddok1", this); });
  connect(cmdDobkup, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, kCode, "frmDelPar1", this); });
  connect(cmdGrupa1, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, 101, "frmGrupa1", this); });
  connect(cmdGrupa, &QPushButton::clicked, this, [this] { requestPick(Caller::Izvestaj, 102, "frmGrupa1", this); });
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cmdPregled_, optSite_, optPriem_, optIzlez_,
                                                                     optSifra_, optNaziv_})
    connect(b, &QAbstractButton::clicked, this, [this] {
      // The grid hands its focus to the show button, not on to the warehouse
      // box, whose entering would start a new choice.
      if (grid_->hasFocus()) cmdPregled_->setFocus();
      grid_->setEnabled(false);
      Prikazi();
    });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  ledger::closesOnExit(cmdIzlez_, this);

  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, 11955, 8040);
  txtMagacin_->setFocus();
}

FrmLagerMag::~FrmLagerMag() = default;

std::optional<LagerFilter> FrmLagerMag::readFilter() {
  if (txtVidDok_->text().trimmed().isEmpty()) txtVidDok_->setText("0");
  const auto period = materials::cardui::periodOf(txtDatPoc_, txtDatZav_);
  if (!period) return std::nullopt;
  const std::optional<qint64> m = repkit::number(txtMagacin_, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> g1 = repkit::number(txtGrupa1_, materials::kMsgGrupaNeBroj);
  if (!g1) return std::nullopt;
  const std::optional<qint64> g2 = repkit::number(txtGrupa2_, materials::kMsgGrupaNeBroj);
  if (!g2) return std::nullopt;
  const std::optional<qint64> p = repkit::number(txtSifDob_, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = repkit::number(txtVidDok_, materials::kMsgVidNeBroj);
  if (!v) return std::nullopt;
  LagerFilter f;
  f.magacin = *m;
  f.od = period->first;
  f.doo = period->second;
  f.grupaOd = *g1;
  f.grupaDo = *g2;
  f.partner = *p;
  f.vidDok = *v;
  f.movement = optPriem_->isChecked() ? Movement::Priem : optIzlez_->isChecked() ? Movement::Izlez : Movement::Site;
  f.order = optSifra_->isChecked() ? LagerOrder::Sifra : LagerOrder::Naziv;
  return f;
}

void FrmLagerMag::Prikazi() {
  // Boxes that do not read are refused before anything is looked up.
  const std::optional<LagerFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  const ResultOf<finance::CodeLookup> store = ledger::lookUpStore(db, f->magacin);
  if (!reportResult(store)) return;
  if (store.value.name) {
    cyr::setCaption(lblImeMagacin_, *store.value.name);
    if (f->vidDok == 0) cyr::setCaption(lblImeDok_, repkit::kSiteDokumenti);
  } else if (!store.value.listEmpty) {
    msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
    return;
  }
  if (f->partner > 0) {
    const ResultOf<finance::CodeLookup> p = ledger::lookUpPartner(db, f->partner);
    if (!reportResult(p)) return;
    if (p.value.name) {
      cyr::setCaption(lblImeDob_, *p.value.name);
    } else if (!p.value.listEmpty) {
      requestPick(Caller::Izvestaj, kCode, "frmDelPar1", this);
      return;
    }
  }
  if (f->vidDok > 0) {
    const ResultOf<finance::CodeLookup> k = materials::lookUpDocKind(db, f->vidDok);
    if (!reportResult(k)) return;
    if (k.value.name) {
      cyr::setCaption(lblImeDok_, *k.value.name);
    } else if (!k.value.listEmpty) {
      requestPick(Caller::Izvestaj, kCode, "frmViddok1", this);
      return;
    }
  }
  ResultOf<LagerList> l = readLagerList(db, *f);
  if (!reportResult(l)) return;
  list_ = std::move(l.value);
  model_->reload();
  txtVlez_->setText(value::quantity(list_.vlez));
  txtIzlez_->setText(value::quantity(list_.izlez));
  txtSaldo_->setText(value::quantity(list_.saldo()));
  txtNabVrednost_->setText(value::amount(list_.vrednost));
  if (list_.moved()) {
    cmdPecati_->setEnabled(true);
    grid_->setEnabled(true);
    if (!list_.rows.empty()) grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
  }
}

bool FrmLagerMag::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      openRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// The METG card of the row's article with this window's warehouse, period,
// partner and kind as the boxes hold them (not its movement, groups or
// order); a card already open is only brought forward.
void FrmLagerMag::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= int(list_.rows.size())) return;
  txtArtikal_->setText(list_.rows[size_t(i.row())].artikal);
  const char* card = "frmKartMETGmag";
  if (!findWindow(card)) {
    cards::CardRequest r{cards::Road::LagerMag};
    r.artikal = txtArtikal_->text();
    r.magacin = txtMagacin_->text().trimmed().toLongLong();
    r.partner = txtSifDob_->text().trimmed().toLongLong();
    r.vidDok = txtVidDok_->text().trimmed().toLongLong();
    r.datPoc = txtDatPoc_->text();
    r.datZav = txtDatZav_->text();
    r.opener = this;
    cards::postRequest(card, r);
    firma().caller(Caller::Lager) = 7;
  }
  showWindow(card);
}

// The lines the boxes and options select as they stand now.
void FrmLagerMag::print() {
  const std::optional<LagerFilter> f = readFilter();
  if (!f) return;
  report::Launch l = report::Launch::forSession(kTplSosMag);
  for (int i = 0; i <= 2; ++i) l.dataFiles[size_t(i)] = report::companyData();
  l.dataFiles[3] = report::parameterData();
  l.sortFields[0] = kSortMagDatum;
  l.naslov = lagerNaslov(*f, {txtDatPoc_->text(), txtDatZav_->text(), cyr::caption(lblImeMagacin_),
                              cyr::caption(lblImeDob_), cyr::caption(lblImeDok_)});
  l.formula = lagerFormula(*f);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::warehouse

#include "warehouse/ui/frmkartprodazba.h"
#include "warehouse/ui/frmmagkartica.h"

namespace dx::warehouse {

void registerStockReportWindows() {
  registerWindow(FrmLagerMag::kName, [] { return new FrmLagerMag; });
  // Every road into a card needs the right to see the warehouse stock; an
  // opener's code is not left waiting for a card that did not open.
  registerWindow(FrmMagCard::kMetg, []() -> QWidget* {
    if (!repkit::mayOpen()) {
      firma().caller(Caller::Lager) = 0;
      return nullptr;
    }
    return new FrmMagCard(FrmMagCard::Kind::Metg);
  });
  registerWindow(FrmMagCard::kArtikal, []() -> QWidget* {
    if (!repkit::mayOpen()) return nullptr;
    return new FrmMagCard(FrmMagCard::Kind::Artikal);
  });
  registerWindow(FrmKartProdazba::kName, []() -> QWidget* {
    if (!repkit::mayOpen()) {
      firma().caller(Caller::FakturaMag) = 0;
      return nullptr;
    }
    return new FrmKartProdazba;
  });
}

}  // namespace dx::warehouse
