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

#include "common/ui/busy_cursor.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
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
#include "finance/cards/core/card_opener.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/stock_list.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/stock_list_ui.h"
#include "warehouse/ui/report_kit.h"

namespace dx::warehouse {

namespace {

const finance::GridColumnDef kLagerCols[] = {
    {" # ", Qt::AlignLeft, 400},        {"{ifra", Qt::AlignLeft, 800},      {"artikal", Qt::AlignLeft, 2750},
    {"edm", Qt::AlignHCenter, 450},     {"vlez", Qt::AlignRight, 1405},     {"izlez", Qt::AlignRight, 1405},
    {"saldo", Qt::AlignRight, 1405},    {"cena+ddv", Qt::AlignRight, 1405}, {"iznos", Qt::AlignRight, 1405},
};

QVariant lagerCell(const LagerRow& r, int row, int c) {
  const std::optional<Money> cena = r.cena();
  switch (c) {
    case 0: return QString::number(row + 1);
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

}  // namespace

// The rows of the last display.
class LagerGridModel : public materials::cardui::RowsModel<LagerRow> {
 public:
  LagerGridModel(const LagerList& list, QObject* parent) : RowsModel(kLagerCols, list.rows, &lagerCell, parent) {}
};

FrmLagerMag::FrmLagerMag(QWidget* parent) : StockWindow(parent) {
  setObjectName(kName);
  setWindowTitle(kCaption);
  using cyr::option;

  materials::StockHeadDef d;
  d.kindBox = "txtVidDok";
  d.codeMagacin = d.codePartner = d.codeVidDok = kCode;
  d.codeGrupaOd = 101;
  d.codeGrupaDo = 102;
  head_ = materials::StockHead::make(this, d);

  optSite_ = option(this, "optSite", "site dokum.");
  optPriem_ = option(this, "optPriem", "samo priemi");
  optIzlez_ = option(this, "optIzlez", "samo izlezi");
  optSifra_ = option(this, "optSifra", "{ifra");
  optNaziv_ = option(this, "optNaziv", "naziv");
  auto* options = new QVBoxLayout;
  options->addWidget(materials::listOptionFrame(this, "Frame1", nullptr, {optSite_, optPriem_, optIzlez_},
                                                Qt::Vertical, true));
  options->addWidget(materials::listOptionFrame(this, "Frame2", "podred.po", {optSifra_, optNaziv_}, Qt::Vertical, true));
  options->addStretch(1);
  optSite_->setChecked(true);
  optNaziv_->setChecked(true);

  QVBoxLayout* buttons = makeButtons();
  auto* main = new QVBoxLayout(this);
  model_ = new LagerGridModel(list_, this);
  layOut(main, head_.grid, options, head_.artikal, buttons, model_, model_->widthsTw());
  grid_->installEventFilter(new materials::kit::EnterActs(grid_, [this] { openRow(); }));
  txtVlez_ = repkit::totalBox(this, "txtVlez", false);
  txtIzlez_ = repkit::totalBox(this, "txtIzlez", false);
  txtSaldo_ = repkit::totalBox(this, "txtSaldo", false);
  txtNabVrednost_ = repkit::totalBox(this, "txtNabVrednost", true);
  addTotals(main, "lblVkupno", {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_});

  // Enter, and the tab order: box to box, then "prika`i".
  head_.wire(this, cmdPregled_, cmdPecati_, cmdIzlez_);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cmdPregled_, optSite_, optPriem_, optIzlez_,
                                                                     optSifra_, optNaziv_})
    connect(b, &QAbstractButton::clicked, this, [this] {
      // The grid hands its focus to the show button, not on to the warehouse
      // box, whose entering would start a new choice.
      leaveGrid();
      grid_->setEnabled(false);
      Prikazi();
    });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(grid_, &QTableView::doubleClicked, this, [this] { openRow(); });
  ledger::closesOnExit(cmdIzlez_, this);

  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, 11955, 8040);
  head_.magacin->setFocus();
}

FrmLagerMag::~FrmLagerMag() = default;

std::optional<LagerFilter> FrmLagerMag::readFilter() {
  if (head_.vid->text().trimmed().isEmpty()) head_.vid->setText("0");
  const auto period = materials::cardui::periodOf(head_.datPoc, head_.datZav);
  if (!period) return std::nullopt;
  const std::optional<qint64> m = repkit::number(head_.magacin, ledger::kMsgMagacinNeBroj);
  if (!m) return std::nullopt;
  const std::optional<qint64> g1 = repkit::number(head_.grupa1, materials::kMsgGrupaNeBroj);
  if (!g1) return std::nullopt;
  const std::optional<qint64> g2 = repkit::number(head_.grupa2, materials::kMsgGrupaNeBroj);
  if (!g2) return std::nullopt;
  const std::optional<qint64> p = repkit::number(head_.partner, ledger::kMsgPartnerNeBroj);
  if (!p) return std::nullopt;
  const std::optional<qint64> v = repkit::number(head_.vid, materials::kMsgVidNeBroj);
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
  const std::optional<bool> store = head_.showStore(db, f->magacin, f->vidDok);
  if (!store || !*store) return;
  const std::optional<bool> codes = head_.showPartnerAndKind(this, db, f->partner, f->vidDok);
  if (!codes || !*codes) return;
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

// The METG card of the row's article with this window's warehouse, period,
// partner and kind as the boxes hold them (not its movement, groups or
// order); a card already open is only brought forward.
void FrmLagerMag::openRow() {
  const QModelIndex i = grid_->currentIndex();
  if (!grid_->isEnabled() || !i.isValid() || i.row() >= int(list_.rows.size())) return;
  head_.artikal->setText(list_.rows[size_t(i.row())].artikal);
  const char* card = "frmKartMETGmag";
  cards::CardRequest r{cards::Road::LagerMag};
  r.artikal = head_.artikal->text();
  r.magacin = head_.magacin->text().trimmed().toLongLong();
  r.partner = head_.partner->text().trimmed().toLongLong();
  r.vidDok = head_.vid->text().trimmed().toLongLong();
  r.datPoc = head_.datPoc->text();
  r.datZav = head_.datZav->text();
  r.opener = this;
  materials::openCardOfRow(card, r, 7);
}

// The lines the boxes and options select as they stand now.
void FrmLagerMag::print() {
  const std::optional<LagerFilter> f = readFilter();
  if (!f) return;
  report::Launch l = report::Launch::forSession(kTplSosMag);
  for (int i = 0; i <= 2; ++i) l.dataFiles[size_t(i)] = report::companyData();
  l.dataFiles[3] = report::parameterData();
  l.sortFields[0] = kSortMagDatum;
  l.naslov = lagerNaslov(*f, {head_.datPoc->text(), head_.datZav->text(), cyr::caption(head_.imeMagacin),
                              cyr::caption(head_.imePartner), cyr::caption(head_.imeVid)});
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
