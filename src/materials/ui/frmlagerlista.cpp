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
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/journal_number.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/stock_list_ui.h"

namespace dx::materials {


namespace {

// The ten columns; their widths are the list's.
const finance::GridColumnDef kStockCols[] = {
    {" # ", Qt::AlignLeft, 0},      {"{ifra", Qt::AlignLeft, 0},    {"artikal", Qt::AlignLeft, 0},
    {"edm", Qt::AlignHCenter, 0},   {"", Qt::AlignRight, 0},        {"", Qt::AlignRight, 0},
    {"saldo", Qt::AlignRight, 0},   {"nab.cena", Qt::AlignRight, 0}, {"nab.iznos", Qt::AlignRight, 0},
    {"grupa", Qt::AlignRight, 0}};

QLineEdit* totalBox(QWidget* parent, const char* name) {
  return listTotal(parent, name, schema::ColType::Money, value::Format::Amount, 14);
}

}  // namespace

// The lines of the last display; the titles follow the unit and the price
// of the display that filled them.
class StockGridModel : public cardui::RowsModel<StockListLine> {
 public:
  StockGridModel(const StockListDef& def, const StockList& list, QObject* parent)
      : RowsModel(kStockCols, list.lines,
                  [&def](const StockListLine& l, int row, int c) -> QVariant {
                    switch (c) {
                      case 0: return QString::number(row + 1);
                      case 1: return cyr::asTyped(l.kluc);  // as the article box shows it
                      case 2: return l.opis;
                      case 3: return l.edm;
                      case 4: return shownQuantity(def, l.vlez);
                      case 5: return shownQuantity(def, l.izlez);
                      case 6: return shownQuantity(def, l.saldo());
                      case 7: return def.priceDecimals == 2 ? value::amount(l.cena()) : value::price(l.cena());
                      case 8: return value::amount(l.vrednost);
                      case 9: return QString::number(l.grupa);
                    }
                    return {};
                  },
                  parent),
        def_(def) {
    setTitles(false, StockValuation::Nabavna);
  }
  void reload(bool kgr, StockValuation cena = StockValuation::Nabavna, qint64 magacin = 0) {
    listCaption_ = priceListCaption(def_, magacin).toLatin1();
    setTitles(kgr, cena);
    RowsModel::reload();
  }

 private:
  void setTitles(bool kgr, StockValuation cena) {
    setCaption(4, kgr ? def_.colInKgr : def_.colIn);
    setCaption(5, kgr ? def_.colOutKgr : def_.colOut);
    setCaption(6, kgr ? "saldo kgr" : "saldo");
    // The price and value columns under the price option.
    const bool nabavna = def_.prices == StockPriceLists::None || cena == StockValuation::Nabavna;
    // Under "cenovnik" the caption names the price list read.
    setCaption(7, kgr ? "cena/kgr"
                  : nabavna                          ? "nab.cena"
                  : cena == StockValuation::Prodazna ? "prod.cena"
                                                     : listCaption_.constData());
    setCaption(8, nabavna ? "nab.iznos" : cena == StockValuation::Prodazna ? "prod.iznos" : "  iznos");
  }

  const StockListDef& def_;
  QByteArray listCaption_ = "cenovnik";
};

FrmLagerLista::FrmLagerLista(const StockListDef& def, QWidget* parent) : StockWindow(parent), def_(def) {
  setObjectName(def.window);
  setWindowTitle(def.caption);
  using cyr::option;

  StockHeadDef d;
  d.storeAtLoad = def.magacinAtLoad;
  d.storeCaption = def.labelMagacin;
  d.maskedDates = def.maskedDates;
  d.grupaOd = def.grupaOdAtLoad;
  const bool pelmora = *def.grupaDoPelmora && isPelmora(firma().ProfilFirma);
  d.grupaDo = pelmora ? def.grupaDoPelmora : def.grupaDo;
  d.groupCaption = def.labelGrupaOd;
  d.groupPickers = def.hasGroupPickers;
  d.hasPartner = def.hasPartner;
  // The outlet's chain goes from the end date to the kind.
  d.datesToKind = def.plainDates;
  d.articleWidth = kStockKeyWidth;
  d.codeMagacin = std::uint8_t(def.codeMagacin);
  d.codePartner = std::uint8_t(def.codePartner);
  d.codeVidDok = std::uint8_t(def.codeVidDok);
  d.codeGrupaOd = std::uint8_t(def.codeGrupaOd);
  d.codeGrupaDo = std::uint8_t(def.codeGrupaDo);
  head_ = StockHead::make(this, d);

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
  auto frame = [this](const char* name, std::initializer_list<QWidget*> opts) {
    return listOptionFrame(this, name, nullptr, opts);
  };
  auto* options = new QGridLayout;
  options->addWidget(frame("Frame1", {optSite_, optPriem_, optIzlez_}), 0, 0);
  options->addWidget(frame("frame5", {optSe_, optSoRazl_, optSo0_}), 0, 1);
  options->addWidget(frame("Frame3", {optGrupa_, optSifra_, optNaziv_}), 0, 2);
  options->addWidget(frame("Frame4", {optKomada_, optKgr_}), 1, 0);
  if (def.prices != StockPriceLists::None) {
    optNabavna_ = option(this, "optNabavna", "nabavna");
    optProdazna_ = option(this, "optProdazna", "proda`na");
    optCenovnik_ = option(this, "optCenovnik", "cenovnik");
    optNabavna_->setToolTip("prosecna nabavna cena");
    optProdazna_->setToolTip("prodazna cena od DOKUMENTI");
    optCenovnik_->setToolTip("prodazna cena od CENOVNIK");
    options->addWidget(frame("Frame2", {optNabavna_, optProdazna_, optCenovnik_}), 1, 1);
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

  QVBoxLayout* buttons = makeButtons();
  auto* main = new QVBoxLayout(this);
  model_ = new StockGridModel(def_, list_, this);
  layOut(main, head_.grid, options, head_.artikal, buttons, model_, def_.widthsTw);
  grid_->installEventFilter(new kit::EnterActs(grid_, [this] { openRow(); }));
  txtVlez_ = totalBox(this, "txtVlez");
  txtIzlez_ = totalBox(this, "txtIzlez");
  txtSaldo_ = totalBox(this, "txtSaldo");
  txtNabVrednost_ = totalBox(this, "txtNabVrednost");
  addTotals(main, "lblIznos", {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_});

  head_.wire(this, cmdPregled_, cmdPecati_, cmdIzlez_);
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
  head_.magacin->setFocus();
}

FrmLagerLista::~FrmLagerLista() = default;

bool FrmLagerLista::mayView() const {
  if (def_.prices == StockPriceLists::None) return mayViewStock();
  return materials::mayView(def_.rightsField, def_.rightsMessage);
}

std::optional<StockListFilter> FrmLagerLista::readFilter() {
  const std::optional<ListHeadCodes> c =
      readListHead({head_.datPoc, head_.datZav, head_.magacin, head_.grupa1, head_.grupa2, head_.partner, head_.vid});
  if (!c) return std::nullopt;
  StockListFilter f;
  putListHead(f, *c);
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
  leaveGrid();
  if (!mayView()) return;
  // Boxes that do not read are refused before anything is looked up.
  const std::optional<StockListFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const std::optional<bool> store = head_.showStore(bazaFirma(), f->magacin, f->vidDok);
  if (!store) return;
  cyr::setCaption(head_.imePartner, ledger::kSitePartner);
  if (!*store) return;
  const std::optional<bool> codes = head_.showPartnerAndKind(this, bazaFirma(), f->partner, f->vidDok);
  if (!codes || !*codes) return;

  ResultOf<StockList> r = readStockList(bazaFirma(), def_, *f);
  if (!reportResult(r)) return;
  list_ = std::move(r.value);
  if (list_.anyRows) lastBalance_ = list_.lastBalance;
  model_->reload(f->kgr, f->cena, f->magacin);
  txtVlez_->setText(shownQuantity(def_, list_.vlez));
  txtIzlez_->setText(shownQuantity(def_, list_.izlez));
  txtSaldo_->setText(shownQuantity(def_, list_.saldo()));
  txtNabVrednost_->setText(value::amount(list_.vrednost));
  if (list_.printable()) cmdPecati_->setEnabled(true);
  grid_->setEnabled(true);
  if (!list_.lines.empty()) grid_->setCurrentIndex(model_->index(0, 0));
  grid_->setFocus();
}

// The card of the line's article, with this window's store, period, partner
// and kind as the boxes hold them; a card already open is only brought
// forward.
void FrmLagerLista::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= static_cast<int>(list_.lines.size())) return;
  if (!mayView()) return;
  head_.artikal->setText(list_.lines[i.row()].kluc);
  const std::optional<StockListFilter> f = readFilter();
  if (!f) return;
  const QString card = QString::fromLatin1(def_.card);
  if (!windowBuilt(card)) return;
  cards::CardRequest r{&def_ == &StockListDef::konsignacija() ? cards::Road::LagerKons : cards::Road::LagerLista};
  r.artikal = head_.artikal->text().trimmed();
  r.magacin = f->magacin;
  r.partner = f->partner;
  r.vidDok = f->vidDok;
  r.datPoc = head_.datPoc->text();
  r.datZav = head_.datZav->text();
  r.opener = this;
  openCardOfRow(card, r, 7);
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
  StockListPrintState s{head_.datPoc->text(),         head_.datZav->text(),          cyr::caption(head_.imeMagacin),
                        cyr::caption(head_.imePartner), cyr::caption(head_.imeVid), lastBalance_,
                        head_.grupa1->text(), head_.grupa2->text()};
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
