#include "materials/ui/frmmatkartica.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

#include "common/ui/busy_cursor.h"
#include "common/core/answer_table.h"
#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "finance/cards/core/card_opener.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/ledger_rights.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/card_ui.h"
#include "materials/ui/frmkartprodmat.h"
#include "materials/ui/frmprikazdokmat.h"
#include "materials/ui/stock_list_ui.h"

namespace dx::materials {

namespace cardui {

// The grid of each card.
const finance::GridColumnDef kMetgCols[] = {
    {"  #  ", Qt::AlignRight, 600},          {"datum kni`ewe", Qt::AlignCenter, 1200},
    {"broj dokument", Qt::AlignLeft, 1000},  {"datum dokument", Qt::AlignCenter, 1200},
    {"vid", Qt::AlignRight, 400},            {"i naziv dokument", Qt::AlignLeft, 1600},
    {"vlez", Qt::AlignRight, 1805},          {"izlez", Qt::AlignRight, 1805},
    {"sostojba", Qt::AlignRight, 1805},      {"del.", Qt::AlignRight, 650},
    {"partner", Qt::AlignLeft, 1500},        {"tarifa", Qt::AlignCenter, 755},
    {"grupa", Qt::AlignCenter, 655},
};
std::span<const finance::GridColumnDef> columnsOf(CardKind k) {
  return k == CardKind::Metg ? std::span<const finance::GridColumnDef>(kMetgCols) : kMovementColumns;
}


const char* nameOf(CardKind k) {
  switch (k) {
    case CardKind::Artikal: return FrmMatKartica::kArtikal;
    case CardKind::Konsignacija: return FrmMatKartica::kKonsignacija;
    case CardKind::Metg: return FrmMatKartica::kMetg;
    case CardKind::Prodavnica: return FrmMatKartica::kProdavnica;
    case CardKind::Ugostitel: return FrmMatKartica::kUgostitel;
  }
  return FrmMatKartica::kArtikal;
}

const char* titleOf(CardKind k) {
  switch (k) {
    case CardKind::Artikal: return "Kartica na artikal";
    case CardKind::Konsignacija: return "Kartica na artikal na Konsignacija";
    case CardKind::Metg: return "Materijalna kartica (METG)";
    case CardKind::Prodavnica: return "Kartica na Artikal vo Prodavnica";
    case CardKind::Ugostitel: return "Kartica  na Artikal vo Ugostitelstvo";
  }
  return "";
}

// A quantity as the card shows it: in whole units on the consignment card.
QString shownQuantity(CardKind k, double q) { return k == CardKind::Konsignacija ? value::whole(q) : value::quantity(q); }

}  // namespace cardui



// ---- the movement cards -----------------------------------------------------------

namespace {

QVariant priced(CardKind kind, const CardLine& l, int c) {
  const bool moves = l.smer != CardDirection::None;
  switch (c) {
    case 0: return value::date(l.datum);
    case 1: return QString::number(l.vid);
    case 2: return l.broj;
    case 3: return QString::number(l.partner);
    case 4: return l.dobIme;
    case 5: return !moves ? QString() : l.smer == CardDirection::In ? cardui::shownQuantity(kind, l.kolicina) : "0";
    case 6: return !moves ? QString() : l.smer == CardDirection::Out ? cardui::shownQuantity(kind, l.kolicina) : "0";
    case 7: return moves ? cardui::shownQuantity(kind, l.saldo) : QString();
    case 8: return kind == CardKind::Ugostitel ? value::amount(l.cena) : value::price(l.cena);
    case 9: return value::amount(l.vrednost);
    case 10: return QString::number(l.tarifa);
    case 11: return QString::number(l.grupa);
  }
  return {};
}

QVariant metgCell(const CardLine& l, int row, int c) {
  switch (c) {
    case 6: return l.smer == CardDirection::In ? value::quantity(l.kolicina) : "0";
    case 7: return l.smer == CardDirection::Out ? value::quantity(l.kolicina) : "0";
    case 8: return value::quantity(l.saldo);
    case 9: return QString::number(l.partner);
    case 10: return l.dobIme;
    case 11: return QString::number(l.tarifa);
    case 12: return QString::number(l.grupa);
  }
  return cardui::metgHeadCell(l, row, c);
}

}  // namespace

// The lines of the last display; the price column is titled by the price
// of the display that filled it.
class CardGridModel : public cardui::RowsModel<CardLine> {
 public:
  CardGridModel(CardKind kind, const Card& card, QObject* parent)
      : RowsModel(cardui::columnsOf(kind), card.lines,
                  [kind](const CardLine& l, int row, int c) {
                    return kind == CardKind::Metg ? metgCell(l, row, c) : priced(kind, l, c);
                  },
                  parent),
        kind_(kind) {
    setPriceTitle("nab.cena");
    // The consignment card names its movements as charged and returned.
    if (kind == CardKind::Konsignacija) {
      setCaption(5, "zadol`.");
      setCaption(6, "odjavi");
    }
  }
  void setPriceTitle(const char* t) {
    if (kind_ != CardKind::Metg) setCaption(8, t);
  }

 private:
  CardKind kind_;
};

FrmMatKartica::FrmMatKartica(CardKind kind, QWidget* parent) : CardWindow(parent), kind_(kind) {
  setObjectName(cardui::nameOf(kind));
  setWindowTitle(cardui::titleOf(kind));
  const bool metg = kind == CardKind::Metg;
  const bool kons = kind == CardKind::Konsignacija;
  const bool shop = isShopCard(kind);
  // The shop's card has masked period boxes, completed on leaving; every
  // other card keeps its dates as typed and only checks them.
  const bool masked = kind == CardKind::Prodavnica;
  auto* main = new QVBoxLayout(this);

  cardui::CardHeadDef d = cardui::CardHeadDef::movement(metg);
  d.storeAtLoad = kind == CardKind::Prodavnica ? "10" : kind == CardKind::Ugostitel ? "20" : "1";
  d.storeCaption = kind == CardKind::Ugostitel ? "del.objekt" : "magacin";
  d.maskedDates = masked;
  head_ = cardui::CardHead::make(this, d);
  if (metg) {
    txtEdm_ = finance::display(this, "txtEdm", "edm");
    holdsText(txtEdm_, 5);
    head_.grid->addWidget(txtEdm_, 0, 5);
  }

  auto frame = [this](const char* name, std::initializer_list<cardui::OptionDef> opts) {
    return cardui::optionFrame(this, name, opts, false);
  };
  auto* opts = new QHBoxLayout;
  opts->addWidget(frame("fraPromet", {{&optSite_, "optSite", "site dokum."},
                                      {&optPriem_, "optPriem", kons ? "samo zadol`" : "samo priemi"},
                                      {&optIzlez_, "optIzlez", kons ? "samo odjavi" : "samo izlezi"}}));
  if (shop) {
    opts->addWidget(frame("fraCena", {{&optNabCena_, "optNabCena", "nabavna"},
                                      {&optFakCena_, "optFakCena", "fakturna"},
                                      {&optDevCena_, "optDevCena", "devizna"},
                                      {&optCenovnik_, "optCenovnik", "cenovnik"},
                                      {&optProdCena_, "optProdCena", "proda`na"}}));
    optCenovnik_->setChecked(true);
  } else if (!metg) {
    opts->addWidget(frame("fraCena", {{&optNabCena_, "optNabCena", "nab.cena"},
                                      {&optFakCena_, "optFakCena", "fakt.cena"},
                                      {&optDevCena_, "optDevCena", "dev. cena"},
                                      {&optProdCena_, "optProdCena", "prod.cena"}}));
    opts->addWidget(frame("fraPismo", {{&optKirilica_, "optKirilica", "kirilica"},
                                       {&optLatinica_, "optLatinica", "latinica"}}));
  }
  QVBoxLayout* buttons = makeButtons();
  if (kind == CardKind::Artikal) {
    chkOdjava_ = new QCheckBox(this);
    chkOdjava_->setObjectName("chkOdjava");
    cyr::setCaption(chkOdjava_, "bez konsignacija");
    buttons->insertWidget(0, chkOdjava_);
  }
  model_ = new CardGridModel(kind, card_, this);
  layOut(main, opts, buttons, model_, model_->widthsTw());

  txtVlez_ = finance::display(this, "txtVlez", "0");
  txtIzlez_ = finance::display(this, "txtIzlez", "0");
  txtSaldo_ = finance::display(this, "txtSaldo", "0");
  if (!metg) txtNabVrednost_ = finance::display(this, "txtNabVrednost", "0");
  for (QLineEdit* t : {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_}) {
    if (!t) continue;
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(t, schema::ColType::Money, t == txtNabVrednost_ ? value::Format::Amount : value::Format::Quantity);
  }
  addTotals(main, metg ? "lblIznos" : nullptr, {txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_});

  // Enter goes box to box, then to "prika`i".
  head_.enterChain(cmdPregled_, cardui::CardHead::Tabs::AsMade);
  focus::onEnter(head_.magacin, [this] { articleOnEntry(); });
  focus::onEnter(head_.datPoc, [this] { head_.storeOnEntry([this](const char* list) { pick(list); }); });
  if (!masked) {
    focus::onLeave(head_.datPoc, [this] { ProveriDatum(head_.datPoc->text(), kPrefixPocetenDatum, head_.datPoc); });
    focus::onLeave(head_.datZav, [this] { ProveriDatum(head_.datZav->text(), kPrefixKraenDatum, head_.datZav); });
  }

  head_.listButtons([this](const char* list) { pick(list); });
  auto fresh = [this] {
    grid_->setEnabled(false);
    Prikazi();
  };
  connect(cmdPregled_, &QPushButton::clicked, this, fresh);
  if (chkOdjava_) connect(chkOdjava_, &QCheckBox::clicked, this, fresh);
  for (QRadioButton* o : {optSite_, optPriem_, optIzlez_, optNabCena_, optFakCena_, optDevCena_, optProdCena_, optCenovnik_})
    if (o) connect(o, &QRadioButton::clicked, this, [this] { Prikazi(); });
  if (optKirilica_) {
    connect(optKirilica_, &QRadioButton::clicked, this, [this] { switchScript(); });
    connect(optLatinica_, &QRadioButton::clicked, this, [this] { switchScript(); });
  }
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });

  placeCentered(this, 11955, metg ? 7740 : 7950);

  // Loading.
  head_.datPoc->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  head_.datZav->setText(value::date(firma().RabotenDatum));
  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  takeOpener();
}

FrmMatKartica::~FrmMatKartica() = default;

std::uint8_t FrmMatKartica::pickCode(const char* list) const {
  // The shop's and outlet's cards answer the store list under a code of
  // their own, the other lists under another.
  const bool store = QByteArray(list) == "frmDelobj1";
  switch (kind_) {
    case CardKind::Artikal: return 11;
    case CardKind::Konsignacija: return 10;
    case CardKind::Metg: return 12;
    case CardKind::Prodavnica: return store ? 7 : 8;
    case CardKind::Ugostitel: return store ? 8 : 9;
  }
  return 11;
}

void FrmMatKartica::pick(const char* list) { requestPick(Caller::Izvestaj, pickCode(list), list, this); }

void FrmMatKartica::takeOpener() {
  const char* self = cardui::nameOf(kind_);
  // The opener's request names what to show; one left by a road this card
  // does not answer is dropped with it.
  const std::optional<cards::CardRequest> req = cards::takeRequest(self);
  if (kind_ == CardKind::Metg) return;
  std::uint8_t& lager = firma().caller(Caller::Lager);
  if (isShopCard(kind_) && !(req && req->road == cards::Road::LagerLista)) {
    // Only their stock list opens these cards with an article.
    if (lager == 7) lager = 0;
    return;
  }
  if (req && (req->road == cards::Road::PrikazDok || req->road == cards::Road::LagerLista ||
              req->road == cards::Road::LagerKons)) {
    lager = 0;
    head_.artikal->setText(req->artikal);
    head_.magacin->setText(QString::number(req->magacin));
    head_.partner->setText(QString::number(req->partner));
    head_.vid->setText(QString::number(req->vidDok));
    if (!req->datPoc.isEmpty()) head_.datPoc->setText(req->datPoc);
    if (!req->datZav.isEmpty()) head_.datZav->setText(req->datZav);
    grid_->setEnabled(true);
    Prikazi();
    return;
  }
  if (lager == 77) {
    // A line of the document display: its store and article, every partner
    // and kind, the calendar year around today.
    lager = 0;
    head_.partner->setText("0");
    head_.vid->setText("0");
    const QDate d = today();
    head_.datPoc->setText(value::date(QDate(d.addDays(-10).year(), 1, 1)));
    head_.datZav->setText(value::date(QDate(d.addDays(10).year(), 12, 31)));
    if (auto* w = findWindow<FrmPrikazDokMat>(FrmPrikazDokMat::kName)) {
      head_.magacin->setText(QString::number(w->key().magacin));
      const QModelIndex cur = w->grid()->currentIndex();
      if (cur.isValid()) head_.artikal->setText(w->grid()->model()->index(cur.row(), 1).data(Qt::EditRole).toString());
    }
    grid_->setEnabled(true);
    Prikazi();
  } else if (lager == 7) {
    // A row of the stock list: its boxes as they stand.
    lager = 0;
    QWidget* list = findWindow(kind_ == CardKind::Artikal ? "frmLagerLista" : "frmLagerKons");
    if (!list) return;
    for (QLineEdit* b : {head_.artikal, head_.magacin, head_.datPoc, head_.datZav, head_.partner, head_.vid})
      b->setText(cardui::openerBox(list, b->objectName().toLatin1().constData()));
    grid_->setEnabled(true);
    Prikazi();
  }
}

void FrmMatKartica::showArticle(const QStringList& row) {
  article_ = row;
  const bool latin = optLatinica_ && optLatinica_->isChecked();
  cardui::showArticleName(head_.imeArtikal, row.value(0), row.value(1), latin);
  if (txtEdm_) txtEdm_->setText(row.value(2));
  const char* prefix = kind_ == CardKind::Metg ? "METG Kartica na Artikal: " : "Kartica na Artikal: ";
  // The desktop draws the caption: the name stands in it as stored.
  setWindowTitle(prefix + quoted_ + " - " + (latin ? row.value(1) : row.value(0)));
}

void FrmMatKartica::switchScript() {
  if (article_.isEmpty()) return;
  showArticle(article_);
}

void FrmMatKartica::articleOnEntry() {
  const QString code = head_.artikal->text().trimmed();
  if (code.isEmpty()) {
    pick("frmArtikal1");
    return;
  }
  const ResultOf<CardCode> a = lookUpCardArticle(bazaFirma(), code);
  if (!reportResult(a)) return;
  if (a.value.listEmpty) return;
  quoted_ = cardui::readQuoted(code);
  if (!a.value.row) {
    pick("frmArtikal1");
    return;
  }
  showArticle(*a.value.row);
}

std::optional<CardFilter> FrmMatKartica::readFilter() {
  const std::optional<cardui::CardCodes> c = cardui::readCodes(head_);
  if (!c) return std::nullopt;
  CardFilter f;
  f.artikal = head_.artikal->text().trimmed();
  cardui::putCodes(f, *c);
  f.movement = optPriem_->isChecked() ? CardMovement::Priem
               : optIzlez_->isChecked() ? CardMovement::Izlez
                                        : CardMovement::Site;
  f.bezKonsignacija = chkOdjava_ && chkOdjava_->isChecked();
  if (optNabCena_ && optNabCena_->isChecked()) f.cena = CardPrice::Nabavna;
  if (optCenovnik_ && optCenovnik_->isChecked()) f.cena = CardPrice::Cenovnik;
  else if (optFakCena_ && optFakCena_->isChecked()) f.cena = CardPrice::Faktura;
  else if (optDevCena_ && optDevCena_->isChecked()) f.cena = CardPrice::Deviza;
  else if (optProdCena_ && optProdCena_->isChecked()) f.cena = CardPrice::Prodazna;
  return f;
}

void FrmMatKartica::Prikazi() {
  // Boxes that hold no code or date are refused before anything is read.
  const std::optional<CardFilter> f = readFilter();
  if (!f) return;
  BusyCursor busy;
  const QSqlDatabase db = bazaFirma();
  bool ok = true;
  // The article and the store are both tested, each with its message.
  if (f->artikal.isEmpty()) {
    msgBox(cardui::kMsgArtikalPrazen, MsgIcon::Information, ledger::kTitlePogresenArtikal);
    ok = false;
  } else {
    const ResultOf<CardCode> a = lookUpCardArticle(db, f->artikal);
    if (!reportResult(a)) return;
    quoted_ = cardui::readQuoted(f->artikal);
    if (a.value.row) {
      showArticle(*a.value.row);
    } else if (!a.value.listEmpty) {
      msgBox(ledger::kMsgOdberiArtikal, MsgIcon::Information, ledger::kTitlePogresenArtikal);
      ok = false;
    }
  }
  const std::optional<bool> store = head_.showStore(db, f->magacin);
  if (!store) return;
  ok = ok && *store;
  // The partner and the kind only after the article and the store; one not
  // found opens its list.
  const std::optional<bool> codes = showPartnerAndKind(db, f->partner, f->vid, ok, cardui::ZeroCode::AllNamed,
                                                       [this](const char* list) { pick(list); });
  if (!codes || !*codes) return;

  if (!take(readCard(db, kind_, *f), card_, model_)) return;
  model_->setPriceTitle(priceTitle(f->cena));
  showTotals(txtVlez_, txtIzlez_, txtSaldo_, txtNabVrednost_, kind_ == CardKind::Konsignacija, card_.vlez, card_.izlez,
             card_.saldo, card_.vrednost);
  displayed(card_.moved(), kind_ == CardKind::Metg);
}

void FrmMatKartica::print() {
  const std::optional<CardFilter> f = readFilter();
  if (!f) return;
  CardHeading h;
  putNames(h);
  h.imeArtikal = cyr::caption(head_.imeArtikal);
  h.edm = txtEdm_ ? txtEdm_->text() : QString();
  h.latinica = optLatinica_ && optLatinica_->isChecked();
  if (kind_ == CardKind::Metg) {
    // The company's own heading from partner 1.
    const ResultOf<CardCode> firm = lookUpCardPartner(bazaFirma(), 1);
    if (!reportResult(firm)) return;
    h.firma = firm.value.row;
  }
  report::Launch l = cardui::cardLaunch(cardTemplate(kind_), kCardSort, cardLastSlot(kind_), cardParameterSlot(kind_));
  l.naslov = cardNaslov(kind_, *f, h);
  l.formula = cardFormula(kind_, *f);
  cardui::showCardPrint(l, this, cmdPecati_);
}

void registerShopCardWindows() {
  for (CardKind k : {CardKind::Prodavnica, CardKind::Ugostitel})
    registerWindow(cardui::nameOf(k), [k]() -> QWidget* {
      if (!mayView("dozSostojbaProd", k == CardKind::Prodavnica
                                          ? "Nemate dozvola za pristap do Sostojbata vo Prodavnica"
                                          : "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule")) {
        firma().caller(Caller::Lager) = 0;
        return nullptr;
      }
      return new FrmMatKartica(k);
    });
}

void registerCardWindows() {
  for (CardKind k : {CardKind::Artikal, CardKind::Konsignacija, CardKind::Metg})
    registerWindow(cardui::nameOf(k), [k]() -> QWidget* {
      // Every road into a card needs the right to see the stock; an
      // opener's code is not left waiting for a card that did not open.
      if (!cardui::mayOpen()) {
        firma().caller(Caller::Lager) = 0;
        return nullptr;
      }
      return new FrmMatKartica(k);
    });
  registerWindow(FrmKartProdMat::kName, []() -> QWidget* {
    if (!cardui::mayOpen()) {
      firma().caller(Caller::Faktura) = 0;
      return nullptr;
    }
    return new FrmKartProdMat;
  });
}


}  // namespace dx::materials
