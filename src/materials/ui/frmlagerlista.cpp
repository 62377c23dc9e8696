#include "materials/ui/frmlagerlista.h"

#include <QAbstractTableModel>
#include <QCheckBox>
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
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/journal_number.h"
#include "materials/ui/stock_list_ui.h"

namespace dx::materials {


namespace {

constexpr const char* kSiteDokumenti = "site dokumenti";

}  // namespace

// The lines of the last display; the titles follow the unit of the display
// that filled them.
class StockGridModel : public QAbstractTableModel {
 public:
  StockGridModel(const StockListDef& def, const StockList& list, QObject* parent)
      : QAbstractTableModel(parent), def_(def), list_(list) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(list_.lines.size());
  }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 10; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(s, o, role);
    static const char* const kTitles[] = {" # ", "{ifra", "artikal", "edm", "", "", "saldo", "nab.cena", "nab.iznos",
                                          "grupa"};
    QString t = QString::fromLatin1(kTitles[s]);
    if (s == 4) t = QString::fromLatin1(kgr_ ? def_.colInKgr : def_.colIn);
    if (s == 5) t = QString::fromLatin1(kgr_ ? def_.colOutKgr : def_.colOut);
    if (s == 7 || s == 8) t = QString::fromLatin1(priceTitles(s));
    if (s == 6 && kgr_) t = "saldo kgr";
    if (s == 7 && kgr_) t = "cena/kgr";
    return finance::cyrText(t);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) {
      const int c = i.column();
      const Qt::Alignment a = c == 3 ? Qt::AlignHCenter : (c >= 4 ? Qt::AlignRight : Qt::AlignLeft);
      return QVariant::fromValue(a | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    const StockListLine& l = list_.lines[i.row()];
    switch (i.column()) {
      case 0: return QString::number(i.row() + 1);
      case 1: return l.kluc;
      case 2: return l.opis;
      case 3: return l.edm;
      case 4: return shownQuantity(def_, l.vlez);
      case 5: return shownQuantity(def_, l.izlez);
      case 6: return shownQuantity(def_, l.saldo());
      case 7: return def_.priceDecimals == 2 ? value::amount(l.cena()) : value::price(l.cena());
      case 8: return value::amount(l.vrednost);
      case 9: return QString::number(l.grupa);
    }
    return {};
  }
  void reload(bool kgr, StockValuation cena = StockValuation::Nabavna) {
    beginResetModel();
    kgr_ = kgr;
    cena_ = cena;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, 9);
  }

 private:
  // The titles of the price and value columns under the price option.
  const char* priceTitles(int s) const {
    if (def_.prices == StockPriceLists::None || cena_ == StockValuation::Nabavna) return s == 7 ? "nab.cena" : "nab.iznos";
    if (cena_ == StockValuation::Prodazna) return s == 7 ? "prod.cena" : "prod.iznos";
    return s == 7 ? "cenovnik" : "  iznos";
  }

  const StockListDef& def_;
  const StockList& list_;
  bool kgr_ = false;
  StockValuation cena_ = StockValuation::Nabavna;
};

namespace {

QGroupBox* frame(QWidget* parent, const char* name, std::initializer_list<QWidget*> options) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  auto* l = new QVBoxLayout(g);
  l->setContentsMargins(6, 2, 6, 2);
  l->setSpacing(0);
  for (QWidget* o : options) l->addWidget(o);
  return g;
}

QLineEdit* totalBox(QWidget* parent, const char* name) {
  QLineEdit* b = finance::display(parent, name, "0");
  b->setAlignment(Qt::AlignRight);
  holdsValues(b, schema::ColType::Money, value::Format::Amount, 14);
  return b;
}

}  // namespace

FrmLagerLista::FrmLagerLista(const StockListDef& def, QWidget* parent) : QWidget(parent), def_(def) {
  setObjectName(def.window);
  setWindowTitle(def.caption);
  using cyr::option;

  txtMagacin_ = finance::box(this, "txtMagacin", 6, QString::fromLatin1(def.magacinAtLoad));
  auto* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = finance::label(this, "lblImeMagacin", " ");
  if (def.maskedDates) {
    // Masked boxes, emptied on entering, completed from the period's start
    // or end on leaving.
    auto* od = new DateBox(this);
    auto* doo = new DateBox(this);
    od->setObjectName("txtDatPoc");
    doo->setObjectName("txtDatZav");
    od->setMode(3);
    doo->setMode(1);
    od->setPrefix(kPrefixPocetenDatum);
    doo->setPrefix(kPrefixKraenDatum);
    od->setText(defaultStart());
    doo->setText(defaultEnd());
    txtDatPoc_ = od;
    txtDatZav_ = doo;
  } else {
    txtDatPoc_ = finance::box(this, "txtDatPoc", 10, defaultStart());
    txtDatZav_ = finance::box(this, "txtDatZav", 10, defaultEnd());
  }
  txtGrupa1_ = finance::box(this, "txtGrupa1", 4, QString::fromLatin1(def.grupaOdAtLoad));
  auto* cmdGrupa1 = cyr::signButton(this, "cmdGrupa1", "...");
  const bool pelmora = *def.grupaDoPelmora && isPelmora(firma().ProfilFirma);
  txtGrupa2_ = finance::box(this, "txtGrupa2", 4, QString::fromLatin1(pelmora ? def.grupaDoPelmora : def.grupaDo));
  auto* cmdGrupa = cyr::signButton(this, "cmdGrupa", "...");
  txtSifDob_ = finance::box(this, "txtSifDob", 5, "0");
  auto* cmdDobkup = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = finance::label(this, "lblImeDob", ledger::kSitePartneri);
  txtViddok_ = finance::box(this, "txtViddok", 3, "0");
  auto* cmdViddok1 = cyr::signButton(this, "cmdViddok1", "...");
  lblImeDok_ = finance::label(this, "lblImeDok", kSiteDokumenti);
  txtArtikal_ = finance::box(this, "txtArtikal", kStockKeyWidth);
  txtArtikal_->hide();
  for (QLabel* l : {lblImeMagacin_, lblImeDob_, lblImeDok_}) ledger::holdsNameRoom(l);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 6);
  holdsValues(txtDatPoc_, schema::ColType::Date);
  holdsValues(txtDatZav_, schema::ColType::Date);
  holdsValues(txtGrupa1_, schema::ColType::Long, value::Format::Default, 4);
  holdsValues(txtGrupa2_, schema::ColType::Long, value::Format::Default, 4);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtViddok_, schema::ColType::Long, value::Format::Default, 3);

  auto* head = new QGridLayout;
  int r = 0;
  head->addWidget(finance::label(this, "Label1", def.labelMagacin), r, 0);
  head->addWidget(txtMagacin_, r, 1);
  head->addWidget(cmdMagacin1, r, 2);
  head->addWidget(lblImeMagacin_, r, 3, 1, 4);
  ++r;
  head->addWidget(finance::label(this, "Label2", "period"), r, 0);
  head->addWidget(txtDatPoc_, r, 1);
  head->addWidget(txtDatZav_, r, 3);
  ++r;
  if (def.hasGroupPickers) {
    head->addWidget(finance::label(this, "Label3", def.labelGrupaOd), r, 0);
  } else {
    // The outlet's label stands above both boxes.
    head->addWidget(finance::label(this, "Label3", def.labelGrupaOd), r, 0, 1, 7);
    ++r;
  }
  head->addWidget(txtGrupa1_, r, 1);
  head->addWidget(cmdGrupa1, r, 2);
  head->addWidget(finance::label(this, "Label4", "do"), r, 3, Qt::AlignRight);
  head->addWidget(txtGrupa2_, r, 4);
  head->addWidget(cmdGrupa, r, 5);
  cmdGrupa1->setVisible(def.hasGroupPickers);
  cmdGrupa->setVisible(def.hasGroupPickers);
  ++r;
  if (def.hasPartner) {
    head->addWidget(finance::label(this, "Label5", "del. partner"), r, 0);
    head->addWidget(txtSifDob_, r, 1);
    head->addWidget(cmdDobkup, r, 2);
    head->addWidget(lblImeDob_, r, 3, 1, 4);
    ++r;
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{txtSifDob_, cmdDobkup, lblImeDob_}) w->hide();
  }
  head->addWidget(finance::label(this, "Label6", "vid dokument"), r, 0);
  head->addWidget(txtViddok_, r, 1);
  head->addWidget(cmdViddok1, r, 2);
  head->addWidget(lblImeDok_, r, 3, 1, 4);
  head->setColumnStretch(6, 1);

  optSite_ = option(this, "optSite", "site dok.");
  optPriem_ = option(this, "optPriem", def.optPriem);
  optIzlez_ = option(this, "optIzlez", def.optIzlez);
  optSe_ = option(this, "optSe", "site kartici");
  optSoRazl_ = option(this, "optSoRazl", "saldo <> 0");
  optSo0_ = option(this, "optSo0", "saldo = 0");
  optKomada_ = option(this, "optKomada", "komada");
  optKgr_ = option(this, "optKgr", "kgr");
  optGrupa_ = option(this, "optGrupa", "po grupa");
  optSifra_ = option(this, "optSifra", "po {ifra");
  optNaziv_ = option(this, "optNaziv", "po naziv");
  auto* options = new QGridLayout;
  options->addWidget(frame(this, "Frame1", {optSite_, optPriem_, optIzlez_}), 0, 0);
  options->addWidget(frame(this, "frame5", {optSe_, optSoRazl_, optSo0_}), 0, 1);
  options->addWidget(frame(this, "Frame3", {optGrupa_, optSifra_, optNaziv_}), 0, 2);
  options->addWidget(frame(this, "Frame4", {optKomada_, optKgr_}), 1, 0);
  if (def.prices != StockPriceLists::None) {
    optNabavna_ = option(this, "optNabavna", "nabavna");
    optProdazna_ = option(this, "optProdazna", "proda`na");
    optCenovnik_ = option(this, "optCenovnik", "cenovnik");
    optNabavna_->setToolTip("prosecna nabavna cena");
    optProdazna_->setToolTip("prodazna cena od DOKUMENTI");
    optCenovnik_->setToolTip("prodazna cena od CENOVNIK");
    options->addWidget(frame(this, "Frame2", {optNabavna_, optProdazna_, optCenovnik_}), 1, 1);
    (def.cenaAtLoad == StockValuation::Cenovnik   ? optCenovnik_
     : def.cenaAtLoad == StockValuation::Prodazna ? optProdazna_
                                              : optNabavna_)
        ->setChecked(true);
  }
  if (def.hasOdjava) {
    chkOdjava_ = new QCheckBox(this);
    chkOdjava_->setObjectName("chkOdjava");
    cyr::setCaption(chkOdjava_, "bez konsignacija");
    options->addWidget(chkOdjava_, 1, 1, 1, 2);
  }

  // Checked once each sits in its frame: siblings exclude each other.
  for (QRadioButton* o : {optSite_, optSe_, optKomada_, optGrupa_}) o->setChecked(true);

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

  model_ = new StockGridModel(def_, list_, this);
  grid_ = cards::resultGrid(this, "Grid1", model_, def_.widthsTw);
  grid_->installEventFilter(this);

  txtVlez_ = totalBox(this, "txtVlez");
  txtIzlez_ = totalBox(this, "txtIzlez");
  txtSaldo_ = totalBox(this, "txtSaldo");
  txtNabVrednost_ = totalBox(this, "txtNabVrednost");
  auto* foot = new QHBoxLayout;
  foot->addStretch(1);
  foot->addWidget(finance::label(this, "lblIznos", "Vkupno:"));
  for (QLineEdit* b : {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_}) foot->addWidget(b);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid_, 1);
  main->addLayout(foot);

  // The keyboard path.
  // The outlet's chain goes from the end date to the kind.
  QWidget* afterDatZav = def.plainDates ? static_cast<QWidget*>(txtViddok_) : txtGrupa1_;
  QWidget* afterGrupa2 = def.hasPartner ? static_cast<QWidget*>(txtSifDob_) : txtViddok_;
  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  if (auto* od = qobject_cast<DateBox*>(txtDatPoc_)) {
    static_cast<DateBox*>(txtDatZav_)->setSuccessor(afterDatZav);
    od->setSuccessor(txtDatZav_);
  } else {
    setKeyRule(txtDatPoc_, KeyRule::enterOnly(txtDatZav_));
    setKeyRule(txtDatZav_, KeyRule::enterOnly(afterDatZav));
  }
  setKeyRule(txtGrupa1_, KeyRule::enterOnly(txtGrupa2_));
  setKeyRule(txtGrupa2_, KeyRule::enterOnly(afterGrupa2));
  setKeyRule(txtSifDob_, KeyRule::enterOnly(txtViddok_));
  setKeyRule(txtViddok_, KeyRule::enterOnly(cmdPregled_));
  QWidget::setTabOrder(txtMagacin_, txtDatPoc_);
  QWidget::setTabOrder(txtDatPoc_, txtDatZav_);
  QWidget::setTabOrder(txtDatZav_, txtGrupa1_);
  QWidget::setTabOrder(txtGrupa1_, txtGrupa2_);
  QWidget::setTabOrder(txtGrupa2_, txtSifDob_);
  QWidget::setTabOrder(txtSifDob_, txtViddok_);
  QWidget::setTabOrder(txtViddok_, cmdPregled_);
  QWidget::setTabOrder(cmdPregled_, cmdPecati_);
  QWidget::setTabOrder(cmdPecati_, cmdIzlez_);

  focus::onEnter(txtMagacin_, [this] {
    // A store chosen anew starts with every partner, unless the journal or
    // a card waits for an answer.
    if (firma().caller(Caller::Nalog) == 0 && firma().caller(Caller::Kartica) == 0) {
      txtSifDob_->setText("0");
      cyr::setCaption(lblImeDob_, " ");
    }
  });
  focus::onEnter(txtDatPoc_,
                 [this] { ledger::checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, def_.codeMagacin); });
  if (!def.maskedDates) checkPeriodOnLeave(txtDatPoc_, txtDatZav_);

  connect(cmdMagacin1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, def_.codeMagacin, "frmDelobj1", this); });
  connect(cmdDobkup, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, def_.codePartner, "frmDelPar1", this); });
  connect(cmdViddok1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, def_.codeVidDok, "frmViddok1", this); });
  connect(cmdGrupa1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, def_.codeGrupaOd, "frmGrupa1", this); });
  connect(cmdGrupa, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, def_.codeGrupaDo, "frmGrupa1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] {
    grid_->setEnabled(false);
    Prikazi();
  });
  // Every option shows the list at once; the unit options leave the grid as
  // it is while the list is read.
  for (QRadioButton* o : {optSite_, optPriem_, optIzlez_, optSe_, optSoRazl_, optSo0_, optGrupa_, optSifra_, optNaziv_,
                         optNabavna_, optProdazna_, optCenovnik_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] {
      grid_->setEnabled(false);
      Prikazi();
    });
  for (QRadioButton* o : {optKomada_, optKgr_}) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  if (chkOdjava_)
    connect(chkOdjava_, &QCheckBox::clicked, this, [this] {
      grid_->setEnabled(false);
      Prikazi();
    });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  ledger::closesOnExit(cmdIzlez_, this);

  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
  txtMagacin_->setFocus();
}

FrmLagerLista::~FrmLagerLista() = default;

bool FrmLagerLista::mayView() const {
  if (def_.prices == StockPriceLists::None) return mayViewStock();
  return materials::mayView(def_.rightsField, def_.rightsMessage);
}

std::optional<StockListFilter> FrmLagerLista::readFilter() {
  if (txtViddok_->text().trimmed().isEmpty()) txtViddok_->setText("0");
  if (txtSifDob_->text().trimmed().isEmpty()) txtSifDob_->setText("0");
  StockListFilter f;
  const std::optional<QDate> od = periodDate(txtDatPoc_, kPrefixPocetenDatum);
  if (!od) return std::nullopt;
  const std::optional<QDate> doo = periodDate(txtDatZav_, kPrefixKraenDatum);
  if (!doo) return std::nullopt;
  const std::optional<qint64> m = wholeNumber(txtMagacin_, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> g1 = wholeNumber(txtGrupa1_, kMsgGrupaNeBroj);
  if (!g1) return std::nullopt;
  const std::optional<qint64> g2 = wholeNumber(txtGrupa2_, kMsgGrupaNeBroj);
  if (!g2) return std::nullopt;
  const std::optional<qint64> p = wholeNumber(txtSifDob_, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = wholeNumber(txtViddok_, kMsgVidNeBroj);
  if (!v) return std::nullopt;
  f.magacin = *m;
  f.od = *od;
  f.doo = *doo;
  f.grupaOd = *g1;
  f.grupaDo = *g2;
  f.partner = *p;
  f.vidDok = *v;
  f.kinds = optPriem_->isChecked() ? KindOption::Priem : optIzlez_->isChecked() ? KindOption::Izlez : KindOption::Site;
  f.saldo = optSoRazl_->isChecked() ? BalanceOption::SoRazl
            : optSo0_->isChecked()  ? BalanceOption::So0
                                    : BalanceOption::Se;
  f.kgr = optKgr_->isChecked();
  f.order = optSifra_->isChecked() ? StockOrder::Sifra : optNaziv_->isChecked() ? StockOrder::Naziv : StockOrder::Grupa;
  f.bezKonsignacija = chkOdjava_ && chkOdjava_->isChecked();
  if (optProdazna_ && optProdazna_->isChecked()) f.cena = StockValuation::Prodazna;
  if (optCenovnik_ && optCenovnik_->isChecked()) f.cena = StockValuation::Cenovnik;
  return f;
}

void FrmLagerLista::Prikazi() {
  if (grid_->hasFocus()) cmdPregled_->setFocus();
  if (!mayView()) return;
  // Boxes that do not read are refused before anything is looked up.
  const std::optional<StockListFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  bool ok = true;
  const ResultOf<finance::CodeLookup> store = ledger::lookUpStore(bazaFirma(), f->magacin);
  if (!reportResult(store)) return;
  if (store.value.name) {
    cyr::setCaption(lblImeMagacin_, *store.value.name);
    if (f->vidDok == 0) cyr::setCaption(lblImeDok_, kSiteDokumenti);
  } else if (!store.value.listEmpty) {
    msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
    ok = false;
  }
  cyr::setCaption(lblImeDob_, ledger::kSitePartner);
  if (ok && f->partner > 0) {
    const ResultOf<finance::CodeLookup> p = ledger::lookUpPartner(bazaFirma(), f->partner);
    if (!reportResult(p)) return;
    if (p.value.name) {
      cyr::setCaption(lblImeDob_, *p.value.name);
    } else if (!p.value.listEmpty) {
      requestPick(Caller::Izvestaj, def_.codePartner, "frmDelPar1", this);
      ok = false;
    }
  }
  if (ok && f->vidDok > 0) {
    const ResultOf<finance::CodeLookup> k = lookUpDocKind(bazaFirma(), f->vidDok);
    if (!reportResult(k)) return;
    if (k.value.name) {
      cyr::setCaption(lblImeDok_, *k.value.name);
    } else if (!k.value.listEmpty) {
      requestPick(Caller::Izvestaj, def_.codeVidDok, "frmViddok1", this);
      ok = false;
    }
  }
  if (!ok) return;

  ResultOf<StockList> r = readStockList(bazaFirma(), def_, *f);
  if (!reportResult(r)) return;
  list_ = std::move(r.value);
  if (list_.anyRows) lastBalance_ = list_.lastBalance;
  model_->reload(f->kgr, f->cena);
  txtVlez_->setText(shownQuantity(def_, list_.vlez));
  txtIzlez_->setText(shownQuantity(def_, list_.izlez));
  txtSaldo_->setText(shownQuantity(def_, list_.saldo()));
  txtNabVrednost_->setText(value::amount(list_.vrednost));
  if (list_.printable()) cmdPecati_->setEnabled(true);
  grid_->setEnabled(true);
  if (!list_.lines.empty()) grid_->setCurrentIndex(model_->index(0, 0));
  grid_->setFocus();
}

bool FrmLagerLista::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      openRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// The card of the line's article, with this window's store, period, partner
// and kind as the boxes hold them; a card already open is only brought
// forward.
void FrmLagerLista::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= static_cast<int>(list_.lines.size())) return;
  if (!mayView()) return;
  txtArtikal_->setText(list_.lines[i.row()].kluc);
  const std::optional<StockListFilter> f = readFilter();
  if (!f) return;
  const QString card = QString::fromLatin1(def_.card);
  if (!windowBuilt(card)) return;
  if (!findWindow(card)) {
    cards::CardRequest r{&def_ == &StockListDef::konsignacija() ? cards::Road::LagerKons : cards::Road::LagerLista};
    r.artikal = txtArtikal_->text().trimmed();
    r.magacin = f->magacin;
    r.partner = f->partner;
    r.vidDok = f->vidDok;
    r.datPoc = txtDatPoc_->text();
    r.datZav = txtDatZav_->text();
    r.opener = this;
    cards::postRequest(card, r);
    firma().caller(Caller::Lager) = 7;
  }
  showWindow(card);
}

// The lines the boxes and options select as they stand now.
void FrmLagerLista::print() {
  if (!mayView()) return;
  const std::optional<StockListFilter> f = readFilter();
  if (!f) return;
  report::Launch l = report::Launch::forSession(QString::fromLatin1(def_.templateFile));
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::parameterData();
  l.dataFiles[2] = report::companyData();
  if (def_.dataSlot3) l.dataFiles[3] = report::companyData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  StockListPrintState s{txtDatPoc_->text(),         txtDatZav_->text(),          cyr::caption(lblImeMagacin_),
                        cyr::caption(lblImeDob_), cyr::caption(lblImeDok_), lastBalance_,
                        txtGrupa1_->text(), txtGrupa2_->text()};
  l.naslov = stockListNaslov(def_, *f, s);
  l.formula = stockListFormula(def_, *f);
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

void registerStockListWindows() {
  registerWindow("frmLagerLista", [] { return new FrmLagerLista(StockListDef::lager()); });
  registerWindow("frmLagerKons", [] { return new FrmLagerLista(StockListDef::konsignacija()); });
}

}  // namespace dx::materials
