#include "warehouse/ui/frmmagkartica.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <span>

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
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/article_card.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/stock_list_ui.h"
#include "warehouse/ui/report_kit.h"

namespace dx::warehouse {

namespace {

using finance::GridColumnDef;

const GridColumnDef kMetgCols[] = {
    {"  #  ", Qt::AlignRight, 600},          {"datum kni`ewe", Qt::AlignHCenter, 1200},
    {"broj dokument", Qt::AlignLeft, 1000},  {"datum dokument", Qt::AlignHCenter, 1200},
    {"vid", Qt::AlignRight, 400},            {"i naziv dokument", Qt::AlignLeft, 1600},
    {"vlez", Qt::AlignRight, 1805},          {"izlez", Qt::AlignRight, 1805},
    {"sostojba", Qt::AlignRight, 1805},      {"cena", Qt::AlignRight, 1805},
    {"vredn.sost.", Qt::AlignRight, 1805},   {"del.", Qt::AlignRight, 650},
    {"partner", Qt::AlignLeft, 1500},        {"tarifa", Qt::AlignHCenter, 755},
    {"grupa", Qt::AlignHCenter, 655},
};

std::span<const GridColumnDef> columnsOf(FrmMagCard::Kind k) {
  if (k == FrmMagCard::Kind::Metg) return kMetgCols;
  return materials::cardui::kMovementColumns;
}

QVariant metgCell(const MagCardLine& l, int row, int c) {
  switch (c) {
    case 6: return l.izlez ? QStringLiteral("0") : value::quantity(l.kolicina);
    case 7: return l.izlez ? value::quantity(l.kolicina) : QStringLiteral("0");
    case 8: return value::quantity(l.saldo);
    case 9: return value::amount(l.cena);
    case 10: return value::amount(l.vrednost);
    case 11: return QString::number(l.partner);
    case 12: return l.dobIme;
    case 13: return QString::number(l.tarifa);
    case 14: return QString::number(l.grupa);
  }
  return materials::cardui::metgHeadCell(l, row, c);
}

QVariant artikalCell(const MagCardLine& l, int, int c) {
  switch (c) {
    case 0: return value::date(l.datum);
    case 1: return QString::number(l.vid);
    case 2: return l.broj;
    case 3: return QString::number(l.partner);
    case 4: return l.dobIme;
    case 5: return l.izlez ? QStringLiteral("0") : value::whole(l.kolicina);
    case 6: return l.izlez ? value::whole(l.kolicina) : QStringLiteral("0");
    case 7: return value::whole(l.saldo);
    case 8: return value::price(l.cena);
    case 9: return value::amount(l.vrednost);
    case 10: return QString::number(l.tarifa);
    case 11: return QString::number(l.grupa);
  }
  return {};
}

}  // namespace

// The lines of the last display; the article card's price column is titled
// by the price of the display that filled it.
class MagCardModel : public materials::cardui::RowsModel<MagCardLine> {
 public:
  MagCardModel(FrmMagCard::Kind kind, const MagCard& card, QObject* parent)
      : RowsModel(columnsOf(kind), card.lines, kind == FrmMagCard::Kind::Metg ? &metgCell : &artikalCell, parent),
        kind_(kind) {}
  void showPrice(bool prodazna) {
    if (kind_ == FrmMagCard::Kind::Artikal) setCaption(8, prodazna ? "prod.cena" : "nab.cena");
  }

 private:
  FrmMagCard::Kind kind_;
};

FrmMagCard::FrmMagCard(Kind kind, QWidget* parent) : CardWindow(parent), kind_(kind) {
  namespace ui = materials::cardui;
  const bool metg = kind == Kind::Metg;
  setObjectName(metg ? kMetg : kArtikal);
  setWindowTitle(metg ? "Magacinska kartica - METG" : "Magacinska Kartica");
  auto* main = new QVBoxLayout(this);

  ui::CardHeadDef d = ui::CardHeadDef::movement(metg);
  // A whole article code, of the 15 characters articles are keyed by.
  d.articleWidth = 15;
  d.kindBox = metg ? "txtVidDok" : "txtViddok";
  d.datPoc = materials::defaultStart();
  d.datZav = materials::defaultEnd();
  head_ = ui::CardHead::make(this, d);

  auto frame = [this](const char* name, std::initializer_list<ui::OptionDef> opts) {
    return ui::optionFrame(this, name, opts, true);
  };
  auto* opts = new QHBoxLayout;
  if (!metg)
    opts->addWidget(frame("fraCena", {{&optNabCena_, "optNabCena", "nab.cena"}, {&optProdCena_, "optProdCena", "prod.cena"}}));
  opts->addWidget(frame("fraPromet", {{&optSite_, "optSite", "site dokum."},
                                      {&optPriem_, "optPriem", "samo priemi"},
                                      {&optIzlez_, "optIzlez", "samo izlezi"}}));
  if (!metg)
    opts->addWidget(frame("fraPismo", {{&optKirilica_, "optKirilica", "kirilica"}, {&optLatinica_, "optLatinica", "latinica"}}));
  QVBoxLayout* buttons = makeButtons();
  model_ = new MagCardModel(kind, card_, this);
  layOut(main, opts, buttons, model_, model_->widthsTw());

  txtVlez_ = repkit::totalBox(this, "txtVlez", false);
  txtIzlez_ = repkit::totalBox(this, "txtIzlez", false);
  txtSaldo_ = repkit::totalBox(this, "txtSaldo", false);
  if (!metg) txtNabVrednost_ = repkit::totalBox(this, "txtNabVrednost", true);
  addTotals(main, "lblVkupno", {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_});

  // Enter goes box to box, then to "prika`i".
  head_.enterChain(cmdPregled_, ui::CardHead::Tabs::AlongEnter);
  focus::onEnter(head_.magacin, [this] { articleOnEntry(); });
  focus::onEnter(head_.datPoc,
                 [this] { head_.storeOnEntry([this](const char* list) { pick(list); }, kind_ == Kind::Metg ? "1" : "0"); });
  checkPeriodOnLeave(head_.datPoc, head_.datZav);

  head_.listButtons([this](const char* list) { pick(list); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] {
    leaveGrid();
    grid_->setEnabled(false);
    Prikazi();
  });
  // The options show the card at once; the script only renames.
  for (QRadioButton* o : {optSite_, optPriem_, optIzlez_, optNabCena_, optProdCena_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  for (QRadioButton* o : {optKirilica_, optLatinica_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] { showArticle(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });

  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, 11955, metg ? 8040 : 7950);
  takeOpener();
}

FrmMagCard::~FrmMagCard() = default;

void FrmMagCard::pick(const char* list) { requestPick(Caller::Izvestaj, code(), list, this); }

// A row of the stock list: its boxes as they stood, shown at once with
// every movement.
void FrmMagCard::takeOpener() {
  const std::optional<cards::CardRequest> req = cards::takeRequest(objectName());
  if (kind_ != Kind::Metg) return;
  std::uint8_t& lager = firma().caller(Caller::Lager);
  if (lager != 7 && !(req && req->road == cards::Road::LagerMag)) return;
  lager = 0;
  if (!req || req->road != cards::Road::LagerMag) return;
  head_.partner->setText(QString::number(req->partner));
  head_.vid->setText(QString::number(req->vidDok));
  head_.datPoc->setText(req->datPoc);
  head_.datZav->setText(req->datZav);
  head_.magacin->setText(QString::number(req->magacin));
  head_.artikal->setText(req->artikal);
  Prikazi();
}

std::optional<bool> FrmMagCard::findArticle() {
  const QString key = head_.artikal->text();
  quoted_ = "'" + key + "'";
  if (key.trimmed().isEmpty()) return false;
  const ResultOf<materials::CardCode> a = materials::lookUpCardArticle(bazaFirma(), key);
  if (!reportResult(a)) return std::nullopt;
  if (!a.value.row) return a.value.listEmpty;
  opis_ = a.value.row->value(0);
  opis1_ = a.value.row->value(1);
  showArticle();
  return true;
}

void FrmMagCard::showArticle() {
  if (opis_.isNull() && opis1_.isNull()) return;
  const bool latin = optLatinica_ && optLatinica_->isChecked();
  materials::cardui::showArticleName(head_.imeArtikal, opis_, opis1_, latin);
  // The desktop draws the caption: the name stands in it as stored.
  const QString prefix =
      kind_ == Kind::Metg ? "Magacinska kartica - METG  za Artikal: " : "Kartica na Artikal: ";
  setWindowTitle(prefix + quoted_ + " - " + (latin ? opis1_ : opis_));
}

void FrmMagCard::articleOnEntry() {
  if (head_.artikal->text().trimmed().isEmpty()) {
    pick("frmArtikal1");
    return;
  }
  const std::optional<bool> found = findArticle();
  if (found && !*found) pick("frmArtikal1");
}

std::optional<MagCardFilter> FrmMagCard::readFilter() {
  const std::optional<materials::cardui::CardCodes> c = materials::cardui::readCodes(head_, true);
  if (!c) return std::nullopt;
  MagCardFilter f;
  f.artikal = head_.artikal->text();
  materials::cardui::putCodes(f, *c);
  f.movement = optPriem_->isChecked() ? Movement::Priem : optIzlez_->isChecked() ? Movement::Izlez : Movement::Site;
  f.prodazna = optProdCena_ && optProdCena_->isChecked();
  return f;
}

void FrmMagCard::Prikazi() {
  // Boxes that hold no code or date are refused before anything is read.
  const std::optional<MagCardFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  // The article and the warehouse are both tested, each with its message;
  // the partner and the kind only after them, one not found opens its list.
  // A code of 0 leaves its name as it was.
  const std::optional<bool> found = head_.articleAndStore(findArticle(), db, f->magacin);
  if (!found) return;
  const std::optional<bool> codes = showPartnerAndKind(db, f->partner, f->vid, *found,
                                                       materials::cardui::ZeroCode::LeftAsIs,
                                                       [this](const char* list) { pick(list); });
  if (!codes || !*codes) return;

  if (!take(readMagCard(db, *f), card_, model_)) return;
  model_->showPrice(f->prodazna);
  showTotals(txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_, kind_ != Kind::Metg, card_.vlez, card_.izlez, card_.saldo,
             card_.vrednost);
  displayed(card_.moved(), false);
}

// The card the boxes select as they stand, with the names of the last
// look-ups.
void FrmMagCard::print() {
  const std::optional<MagCardFilter> f = readFilter();
  if (!f) return;
  const bool metg = kind_ == Kind::Metg;
  CardHeading h{head_.datPoc->text(), head_.datZav->text()};
  putNames(h);
  h.latinica = optLatinica_ && optLatinica_->isChecked();
  report::Launch l = materials::cardui::cardLaunch(metg ? kTplKartMETG : kTplMagKartica,
                                                   metg ? kSortMagDatum : kSortMagKartica);
  l.naslov = metg ? metgNaslov(*f, h) : magKarticaNaslov(*f, h);
  l.formula = metg ? metgFormula(*f) : magKarticaFormula(*f);
  materials::cardui::showCardPrint(l, this, cmdPecati_);
}

}  // namespace dx::warehouse
